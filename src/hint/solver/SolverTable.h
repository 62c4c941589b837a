#pragma once

#include <cstdint>
#include <vector>

/// The solver's transposition table: a set of positions, each stored as its two 64-bit keys
/// (16 bytes, open addressing with linear probing). It starts small and doubles at half load
/// up to a byte limit, so easy positions cost little memory and time.
class SolverTable {
public:
    /// Empties the table and sets its limit; a table that grew large before is given back.
    void reset(std::size_t maxBytes);

    enum class Insert { Added, Present, Full };
    Insert insert(std::uint64_t key1, std::uint64_t key2);

    bool contains(std::uint64_t key1, std::uint64_t key2) const;
    /// Adds every position of `other` (as far as the limit allows).
    void insertAll(const SolverTable& other);

    std::uint64_t size() const { return m_count; }
    std::size_t maxBytes() const { return m_maxSlots * sizeof(Slot); }
    std::size_t bytes() const { return m_slots.size() * sizeof(Slot); }

private:
    struct Slot {
        std::uint64_t key1;
        std::uint64_t key2;  // 0 marks an empty slot
    };
    void grow();

    std::vector<Slot> m_slots;
    std::uint64_t m_mask = 0;
    std::uint64_t m_count = 0;
    std::size_t m_maxSlots = 0;
};
