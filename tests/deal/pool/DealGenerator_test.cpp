/*
 * Runs the deal generator on a handful of tiny pools and checks its result against independent
 * means: the shuffle rebuilds each deal from seed and index, the replay plays the stored solution,
 * and the greedy player is run again for the grade. The same configuration is then run on four
 * threads and has to give the same deals in the same order. A last test covers deals barred by
 * their key and a run that is stopped before its pools are full.
 */
#include "deal/pool/DealGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "deal/pool/DealFileCodec.h"
#include "deal/pool/DealShuffle.h"
#include "deal/support/RecordingHost.h"
#include "hint/GreedyPlayout.h"
#include "hint/solver/SolutionReplay.h"

namespace {

// Small pools of every grade and both draw modes.
const DealPoolInfo kSimple{"deal_simple", "data/deal_simple/game_1_%d.json", 2, 1, PoolGrade::GreedyWon};
const DealPoolInfo kDifficult{"daily_difficult", "data/daily_difficult/daily_difficult_%d.json", 1, 1,
                              PoolGrade::GreedyLost};
const DealPoolInfo kOne{"deal_one", "data/deal_one/game_1_%d.json", 2, 1, PoolGrade::Proven};
const DealPoolInfo kThree{"deal_three", "data/deal_three/game_3_%d.json", 1, 3, PoolGrade::Proven};

// The configurations differ only in the thread count, so results can be compared between runs. The
// order of the pools here is also the order of deals and stats in the result.
GeneratorConfig tinyConfig(int threads) {
    GeneratorConfig config;
    config.seed = 42;
    config.threads = threads;
    config.budget = DealGenerator::defaultBudget();
    config.budget.maxNodes = 100'000;  // hard deals come out Unknown and are passed over
    // A target keeps a pointer to its pool, which is valid for as long as needed because the four
    // pools are constants at namespace scope.
    for (const DealPoolInfo* info : {&kSimple, &kDifficult, &kOne, &kThree}) {
        config.pools.push_back(PoolTarget{info, info->count});
    }
    return config;
}

class DealGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { dealtest::freshStore(); }
};

}  // namespace

TEST_F(DealGeneratorTest, EveryDealIsProvenGradedOnceAndTheSameOnAnyNumberOfThreads) {
    const GeneratorConfig config = tinyConfig(1);
    const GeneratorResult single = DealGenerator::run(config);
    ASSERT_TRUE(single.complete);
    // One set serves all the pools, so a deal that was put into two different pools is found as
    // well as one repeated inside a pool.
    std::set<std::string> keys;
    for (std::size_t t = 0; t < config.pools.size(); ++t) {
        const DealPoolInfo& info = *config.pools[t].info;
        const std::vector<GeneratedDeal>& deals = single.deals[t];
        EXPECT_EQ(static_cast<int>(deals.size()), info.count) << info.name;
        EXPECT_EQ(single.stats[t].filled, info.count) << info.name;
        for (std::size_t i = 0; i < deals.size(); ++i) {
            const GeneratedDeal& deal = deals[i];
            const std::string where = std::string(info.name) + " #" + std::to_string(i + 1);
            if (i > 0) {
                // Strictly rising indexes mean that a pool takes its deals in the order they are
                // drawn, not in the order the searches end.
                EXPECT_LT(deals[i - 1].dealIndex, deal.dealIndex) << where << ": not in deal order";
            }
            // Seed and index alone must be enough to rebuild the cards.
            EXPECT_EQ(deal.codes, DealShuffle::dealCodes(config.seed, deal.dealIndex)) << where;
            EXPECT_TRUE(keys.insert(DealFileCodec::dealKey(deal.codes)).second) << where << " is a duplicate";
            const SolverPosition start = SolverPosition::fromDealCodes(deal.codes);
            // The solution is played from the start position with the pool's own draw count, so a
            // win does not rest on the solver's word.
            const ReplayResult replay = SolutionReplay::replay(start, info.drawCount, deal.steps);
            EXPECT_TRUE(replay.won) << where << ": " << replay.reason;
            // The stored flag is compared in every pool, but only the two greedy grades demand a
            // certain result; a Proven pool takes deals of either kind.
            const bool greedyWon = GreedyPlayout::play(start, info.drawCount).won;
            EXPECT_EQ(deal.greedyWon, greedyWon) << where;
            if (info.grade == PoolGrade::GreedyWon) {
                EXPECT_TRUE(greedyWon) << where;
            }
            if (info.grade == PoolGrade::GreedyLost) {
                EXPECT_FALSE(greedyWon) << where;
            }
        }
    }

    // Searches end in another order on more threads; the grading order does not change.
    const GeneratorResult parallel = DealGenerator::run(tinyConfig(4));
    ASSERT_TRUE(parallel.complete);
    EXPECT_EQ(parallel.dealsDrawn, single.dealsDrawn);
    ASSERT_EQ(parallel.deals.size(), single.deals.size());
    for (std::size_t t = 0; t < parallel.deals.size(); ++t) {
        ASSERT_EQ(parallel.deals[t].size(), single.deals[t].size()) << "pool " << t;
        for (std::size_t i = 0; i < parallel.deals[t].size(); ++i) {
            EXPECT_EQ(parallel.deals[t][i].dealIndex, single.deals[t][i].dealIndex) << "pool " << t << " #" << i;
            // Comparing the solutions as text also shows that the search for a deal takes the same
            // path whatever the thread count.
            EXPECT_EQ(solutionToText(parallel.deals[t][i].steps), solutionToText(single.deals[t][i].steps))
                << "pool " << t << " #" << i;
        }
    }
}

TEST_F(DealGeneratorTest, ExcludedDealsAreNeverTakenAndAShortRunReportsItself) {
    GeneratorConfig config = tinyConfig(3);
    constexpr std::uint64_t kExcluded = 8;
    for (std::uint64_t index = 0; index < kExcluded; ++index) {
        // Deals are barred by the key of their cards, not by index. Indexes 0 to 7 are barred
        // here, so the first one that may be taken is 8.
        config.excluded.insert(DealFileCodec::dealKey(DealShuffle::dealCodes(config.seed, index)));
    }
    const GeneratorResult result = DealGenerator::run(config);
    // Without this, a run that found nothing would pass, since the loops below would have no deals
    // to look at.
    ASSERT_TRUE(result.complete);
    for (const std::vector<GeneratedDeal>& pool : result.deals) {
        for (const GeneratedDeal& deal : pool) {
            EXPECT_GE(deal.dealIndex, kExcluded);
        }
    }

    GeneratorConfig shortRun = tinyConfig(2);
    // The four pools want 2 + 1 + 2 + 1 = 6 deals and a deal fills one place at most, so two draws
    // cannot complete them.
    shortRun.maxDeals = 2;
    const GeneratorResult partial = DealGenerator::run(shortRun);
    EXPECT_FALSE(partial.complete);
    EXPECT_EQ(partial.dealsDrawn, 2u);
}
