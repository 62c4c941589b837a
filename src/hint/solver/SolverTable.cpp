#include "hint/solver/SolverTable.h"

#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kInitialSlots = std::size_t{1} << 14;
constexpr std::size_t kLineBytes = 64;
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Tables of this many slots (64 MB) and more double at four fifths load, not half: doubling
// them costs a rehash of millions of positions and hundreds of MB of fresh pages, which the
// system zeroes (slowly, on virtual machines).
constexpr std::size_t kLargeSlots = std::size_t{1} << 22;
}  // namespace

SolverTable::~SolverTable() { release(); }

void SolverTable::release() {
    if (m_block == nullptr) return;
#if defined(__linux__)
    if (m_mapped) {
        munmap(m_block, m_blockBytes);
    } else
#endif
    {
        ::operator delete(m_block, std::align_val_t{kLineBytes});
    }
    m_block = nullptr;
    m_slots = nullptr;
    m_slotCount = 0;
    m_blockBytes = 0;
    m_mapped = false;
}

// Zeroed slots. Blocks of 2 MB and more are mapped (zero pages come lazily), trimmed to a 2 MB
// boundary and marked for huge pages; smaller ones come from the heap, line aligned.
void SolverTable::allocate(std::size_t slots) {
    release();
    const std::size_t bytes = slots * sizeof(Slot);
#if defined(__linux__)
    if (bytes >= kHugePageBytes) {
        const std::size_t span = bytes + kHugePageBytes;
        void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw != MAP_FAILED) {
            char* base = static_cast<char*>(raw);
            const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(base);
            const std::size_t head = (kHugePageBytes - address % kHugePageBytes) % kHugePageBytes;
            if (head > 0) munmap(base, head);
            const std::size_t tail = span - head - bytes;
            if (tail > 0) munmap(base + head + bytes, tail);
#if defined(MADV_HUGEPAGE)
            madvise(base + head, bytes, MADV_HUGEPAGE);
#endif
            m_block = base + head;
            m_blockBytes = bytes;
            m_mapped = true;
            m_slots = static_cast<Slot*>(m_block);
            m_slotCount = slots;
            return;
        }
    }
#endif
    m_block = ::operator new(bytes, std::align_val_t{kLineBytes});
    std::memset(m_block, 0, bytes);
    m_blockBytes = bytes;
    m_mapped = false;
    m_slots = static_cast<Slot*>(m_block);
    m_slotCount = slots;
}

void SolverTable::reset(std::size_t maxBytes) {
    m_maxSlots = kInitialSlots;
    while (m_maxSlots * 2 * sizeof(Slot) <= maxBytes) m_maxSlots *= 2;
    if (m_slotCount != kInitialSlots) {
        allocate(kInitialSlots);
    } else {
        std::memset(static_cast<void*>(m_slots), 0, kInitialSlots * sizeof(Slot));
    }
    m_mask = kInitialSlots - 1;
    m_count = 0;
    m_used = 0;
}

// The slots of one old line land in two new lines (the line's number, or that plus the old
// line count), so the new table is written in two running streams.
void SolverTable::grow() {
    Slot* const oldSlots = m_slots;
    const std::size_t oldCount = m_slotCount;
    void* const oldBlock = m_block;
    const std::size_t oldBlockBytes = m_blockBytes;
    const bool oldMapped = m_mapped;
    m_block = nullptr;  // kept until the slots are moved
    allocate(oldCount * 2);
    m_mask = m_slotCount - 1;
    for (std::size_t k = 0; k < oldCount; ++k) {
        const Slot& slot = oldSlots[k];
        if (slot.word == 0) continue;
        std::size_t i = firstSlot(slot.key1);
        while (m_slots[i].word != 0) i = (i + 1) & m_mask;
        m_slots[i] = slot;
    }
#if defined(__linux__)
    if (oldMapped) {
        munmap(oldBlock, oldBlockBytes);
    } else
#endif
    {
        (void)oldMapped;
        (void)oldBlockBytes;
        ::operator delete(oldBlock, std::align_val_t{kLineBytes});
    }
}

SolverTable::Insert SolverTable::insert(std::uint64_t key1, std::uint64_t key2, int variant,
                                        std::uint64_t coveredBy) {
    const std::uint64_t high = key2 & ~kVariantMask;
    const std::uint64_t bit = std::uint64_t{1} << variant;
    std::size_t i = firstSlot(key1);
    while (m_slots[i].word != 0) {
        Slot& slot = m_slots[i];
        if (slot.key1 == key1 && (slot.word & ~kVariantMask) == high) {
            if (slot.word & (bit | coveredBy)) return Insert::Present;
            slot.word |= bit;
            ++m_count;
            return Insert::Added;
        }
        i = (i + 1) & m_mask;
    }
    if ((m_used + 1) * 2 > m_slotCount) {
        if (m_slotCount < m_maxSlots && (m_slotCount < kLargeSlots || (m_used + 1) * 5 > m_slotCount * 4)) {
            grow();
            return insert(key1, key2, variant, coveredBy);
        }
        // At the limit the table may fill to 90 % before the search gives up.
        if ((m_used + 1) * 10 > m_slotCount * 9) return Insert::Full;
    }
    m_slots[i] = Slot{key1, high | bit};
    ++m_used;
    ++m_count;
    return Insert::Added;
}

bool SolverTable::contains(std::uint64_t key1, std::uint64_t key2, int variant) const {
    const std::uint64_t high = key2 & ~kVariantMask;
    std::size_t i = firstSlot(key1);
    while (m_slots[i].word != 0) {
        const Slot& slot = m_slots[i];
        if (slot.key1 == key1 && (slot.word & ~kVariantMask) == high) return (slot.word >> variant) & 1u;
        i = (i + 1) & m_mask;
    }
    return false;
}
