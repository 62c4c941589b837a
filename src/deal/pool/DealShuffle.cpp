/*
 * Builds a full deck and shuffles it with a generator seeded from seed and index, so equal
 * arguments give equal deals.
 */
#include "deal/pool/DealShuffle.h"

#include <random>
#include <utility>

#include "hint/solver/SolverPosition.h"

namespace {

/// Uniform in 0..n-1 by rejection: the outputs below 2^64 mod n are refused, which leaves a whole
/// number of copies of every residue.
std::uint64_t uniformBelow(std::mt19937_64& generator, std::uint64_t n) {
    // Unsigned wrap-around makes 0 - n equal 2^64 - n, whose remainder is 2^64 mod n. For n = 52
    // that is 16, so outputs 0 to 15 are drawn again. n must not be 0.
    const std::uint64_t refused = (0 - n) % n;
    for (;;) {
        const std::uint64_t x = generator();
        if (x >= refused) {
            return x % n;
        }
    }
}

}  // namespace

std::vector<std::string> DealShuffle::dealCodes(std::uint64_t seed, std::uint64_t index) {
    // seed_seq keeps 32 bits of each element, so both numbers are split to preserve their upper
    // halves.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
    std::mt19937_64 generator(sequence);
    std::vector<int> deck;
    deck.reserve(52);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            deck.push_back(suit * 16 + value);
        }
    }
    for (std::uint64_t i = deck.size() - 1; i > 0; --i) {
        std::swap(deck[i], deck[uniformBelow(generator, i + 1)]);
    }
    std::vector<std::string> codes;
    codes.reserve(deck.size());
    for (const int hex : deck) {
        codes.push_back(SolverPosition::codeOf(hex));
    }
    return codes;
}
