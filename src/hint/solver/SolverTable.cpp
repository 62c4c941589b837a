#include "hint/solver/SolverTable.h"

#include <algorithm>

namespace {
constexpr std::size_t kInitialSlots = std::size_t{1} << 14;
}

void SolverTable::reset(std::size_t maxBytes) {
    m_maxSlots = kInitialSlots;
    while (m_maxSlots * 2 * sizeof(Slot) <= maxBytes) m_maxSlots *= 2;
    if (m_slots.size() != kInitialSlots) {
        std::vector<Slot>(kInitialSlots, Slot{0, 0}).swap(m_slots);
    } else {
        std::fill(m_slots.begin(), m_slots.end(), Slot{0, 0});
    }
    m_mask = kInitialSlots - 1;
    m_count = 0;
}

void SolverTable::grow() {
    std::vector<Slot> old(m_slots.size() * 2, Slot{0, 0});
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key2 == 0) continue;
        std::uint64_t i = slot.key1 & m_mask;
        while (m_slots[i].key2 != 0) i = (i + 1) & m_mask;
        m_slots[i] = slot;
    }
}

SolverTable::Insert SolverTable::insert(std::uint64_t key1, std::uint64_t key2) {
    if (key2 == 0) key2 = 1;
    std::uint64_t i = key1 & m_mask;
    while (m_slots[i].key2 != 0) {
        if (m_slots[i].key2 == key2 && m_slots[i].key1 == key1) return Insert::Present;
        i = (i + 1) & m_mask;
    }
    if ((m_count + 1) * 2 > m_slots.size()) {
        if (m_slots.size() < m_maxSlots) {
            grow();
            return insert(key1, key2);
        }
        // At the limit the table may fill to 90 % before the search gives up.
        if ((m_count + 1) * 10 > m_slots.size() * 9) return Insert::Full;
    }
    m_slots[i] = Slot{key1, key2};
    ++m_count;
    return Insert::Added;
}

bool SolverTable::contains(std::uint64_t key1, std::uint64_t key2) const {
    if (key2 == 0) key2 = 1;
    std::uint64_t i = key1 & m_mask;
    while (m_slots[i].key2 != 0) {
        if (m_slots[i].key2 == key2 && m_slots[i].key1 == key1) return true;
        i = (i + 1) & m_mask;
    }
    return false;
}

void SolverTable::insertAll(const SolverTable& other) {
    for (const Slot& slot : other.m_slots)
        if (slot.key2 != 0 && insert(slot.key1, slot.key2) == Insert::Full) return;
}
