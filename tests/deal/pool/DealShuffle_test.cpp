#include "deal/pool/DealShuffle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hint/solver/SolverPosition.h"

TEST(DealShuffle, ADealIsAFullDeckFixedByItsSeedAndIndex) {
    std::set<std::vector<std::string>> deals;
    for (const std::uint64_t seed : {1ull, 2ull, 0x100000001ull}) {
        for (std::uint64_t index = 0; index < 20; ++index) {
            const std::vector<std::string> codes = DealShuffle::dealCodes(seed, index);
            EXPECT_TRUE(SolverPosition::fromDealCodes(codes).isValid()) << seed << "/" << index;
            EXPECT_EQ(DealShuffle::dealCodes(seed, index), codes) << seed << "/" << index;
            deals.insert(codes);
        }
    }
    // Seeds that differ only in their high half give other deals too.
    EXPECT_EQ(deals.size(), 60u);
}

TEST(DealShuffle, EveryCardReachesEveryPosition) {
    // Over 2000 deals each of the 52 cards should visit each of the 52 places; a shuffle that
    // never moves a card to some place (an off-by-one in the swap range) fails this.
    std::vector<std::vector<int>> seen(52, std::vector<int>(52, 0));
    for (std::uint64_t index = 0; index < 2000; ++index) {
        const std::vector<std::string> codes = DealShuffle::dealCodes(9, index);
        for (std::size_t place = 0; place < codes.size(); ++place) {
            const int hex = SolverPosition::parseCode(codes[place]);
            ++seen[static_cast<std::size_t>((hex / 16) * 13 + hex % 16 - 1)][place];
        }
    }
    for (std::size_t card = 0; card < 52; ++card) {
        for (std::size_t place = 0; place < 52; ++place) {
            EXPECT_GT(seen[card][place], 0) << "card " << card << " never at " << place;
        }
    }
}
