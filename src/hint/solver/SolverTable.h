#pragma once

#include <cstddef>
#include <cstdint>

/// The solver's transposition table: a set of positions, each a keyed position (two 64-bit
/// keys) in one of up to kVariants variants. One slot of 16 bytes holds a keyed position with
/// the set of its variants seen: key1, then the high bits of key2 with the variant bits below
/// them (open addressing). It starts small and doubles at half load (from 64 MB on, at four
/// fifths) up to a byte limit, so easy positions cost little memory and time.
///
/// Layout: four slots make one 64-byte line, and a key's probe starts at the first slot of its
/// line, so a probe almost always reads one cache line. A large table is aligned to 2 MB and
/// asked for huge pages (Linux), which takes most of the page-walk misses out of its random
/// reads. Which positions are stored, and when the table is full, do not depend on the layout.
class SolverTable {
public:
    static constexpr int kVariants = 35;

    SolverTable() = default;
    ~SolverTable();
    SolverTable(const SolverTable&) = delete;
    SolverTable& operator=(const SolverTable&) = delete;

    /// Empties the table and sets its limit; a table that grew large before is given back.
    void reset(std::size_t maxBytes);

    enum class Insert { Added, Present, Full };
    /// Present when `variant` (0 .. kVariants - 1) of the position, or one of the variants in
    /// the mask `coveredBy`, is in the table already; otherwise adds `variant`.
    Insert insert(std::uint64_t key1, std::uint64_t key2, int variant, std::uint64_t coveredBy);

    /// True when `variant` of the position is in the table.
    bool contains(std::uint64_t key1, std::uint64_t key2, int variant) const;
    /// Starts loading the line `insert` or `contains` will read first for `key1`.
    void prefetch(std::uint64_t key1) const { __builtin_prefetch(m_slots + firstSlot(key1)); }
    /// Positions added (variants count apart).
    std::uint64_t size() const { return m_count; }
    std::size_t maxBytes() const { return m_maxSlots * sizeof(Slot); }
    std::size_t bytes() const { return m_slotCount * sizeof(Slot); }

private:
    struct Slot {
        std::uint64_t key1;
        std::uint64_t word;  // key2's high bits | variant bits; 0 marks an empty slot
    };
    static constexpr std::uint64_t kVariantMask = (std::uint64_t{1} << kVariants) - 1;
    static constexpr std::size_t kSlotsPerLine = 4;

    std::size_t firstSlot(std::uint64_t key1) const { return (key1 * kSlotsPerLine) & m_mask; }
    void allocate(std::size_t slots);
    void release();
    void grow();

    Slot* m_slots = nullptr;
    std::size_t m_slotCount = 0;
    void* m_block = nullptr;  // what allocate got: a mapping, or aligned heap memory
    std::size_t m_blockBytes = 0;
    bool m_mapped = false;
    std::uint64_t m_mask = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_used = 0;  // slots taken
    std::size_t m_maxSlots = 0;
};
