#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The reproducible deals of the deal generator. Deal `index` of `seed` is fixed by this
/// algorithm alone (no implementation-defined library distribution is involved), so a manifest's
/// seed and index name one deal on every platform:
///   1. a std::mt19937_64 seeded with std::seed_seq{seed low 32 bits, seed high 32 bits,
///      index low 32 bits, index high 32 bits};
///   2. the deck in the order of DealManager::init52Cards (suit 0 ace to king, then suits 1, 2, 3);
///   3. Fisher-Yates from the end: for i = 51 down to 1, swap card i with card j, j uniform in
///      0..i, drawn as the first generator output x with x >= (2^64 mod (i + 1)), taken mod (i + 1);
///   4. the shuffled deck read front to back is the deal in deal-file order.
class DealShuffle {
public:
    /// The 52 card codes ("01".."3K") of the deal, in deal-file order.
    static std::vector<std::string> dealCodes(std::uint64_t seed, std::uint64_t index);
};
