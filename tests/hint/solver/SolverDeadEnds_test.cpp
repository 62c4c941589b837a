#include "hint/solver/SolverDeadEnds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "hint/solver/KlondikeSolver.h"
#include "hint/solver/SolverPosition.h"

namespace {

std::vector<std::string> deckCodes() {
    std::vector<std::string> codes;
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value) codes.push_back(SolverPosition::codeOf(suit * 16 + value));
    return codes;
}

SolverBudget nodeBudget(std::uint64_t nodes) {
    SolverBudget budget;
    budget.maxSeconds = 1e9;
    budget.maxNodes = nodes;
    return budget;
}

// Plays one of the position's moves at random; false when it has none.
bool randomStep(SolverState& state, std::vector<SolverUndo>& records, std::mt19937& random) {
    std::vector<SolverMove> moves;
    state.generateMoves(moves);
    if (moves.empty()) return false;
    records.push_back(state.apply(moves[random() % moves.size()]));
    return true;
}

}  // namespace

// Random walks through draw three deals, a probe at every position, the probes sharing what
// they proved: each position called lost must be one the complete draw one search cannot win.
// Full deals, so that probes run into their move limit and leave groups of positions
// unfinished (which they must not remember as lost).
TEST(SolverDeadEnds, CallsLostOnlyPositionsDrawOneCannotWin) {
    std::mt19937 random(4021);
    std::vector<std::string> codes = deckCodes();
    KlondikeSolver solver;
    const SolverBudget budget = nodeBudget(2'000'000);
    SolverDeadEnds deadEnds;
    deadEnds.reset(std::size_t{32} << 20, 0);
    deadEnds.setProbeLimit(400);  // small, so that many probes are cut off
    int lost = 0;
    int open = 0;
    for (int deal = 0; deal < 40; ++deal) {
        std::shuffle(codes.begin(), codes.end(), random);
        SolverState state;
        ASSERT_TRUE(state.load(SolverPosition::fromDealCodes(codes), 3));
        std::vector<SolverUndo> records;
        for (int step = 0; step < 80 && !state.isWon(); ++step) {
            state.applySafeMoves(records);
            std::uint64_t nodes = 0;
            if (deadEnds.isLost(state, nodes)) {
                ++lost;
                const SolverOutcome truth = solver.solve(state.toPosition(), 1, budget);
                EXPECT_NE(truth.verdict, SolverVerdict::Winnable) << "deal " << deal << " step " << step;
            } else {
                ++open;
            }
            if (!randomStep(state, records, random)) break;
        }
    }
    EXPECT_GT(lost, 30);
    EXPECT_GT(open, 30);
}

// A probe stopped by the search's budget proves nothing about its start, and must not remember
// it as a position not worth probing again: the same probe with room enough proves the loss.
TEST(SolverDeadEnds, ProbeStoppedByTheBudgetLeavesItsStartOpen) {
    std::mt19937 random(77);
    std::vector<std::string> codes = deckCodes();
    bool found = false;
    for (int deal = 0; deal < 200 && !found; ++deal) {
        std::shuffle(codes.begin(), codes.end(), random);
        SolverState state;
        ASSERT_TRUE(state.load(SolverPosition::fromDealCodes(codes), 3));
        std::vector<SolverUndo> records;
        for (int step = 0; step < 60 && !found; ++step) {
            state.applySafeMoves(records);
            SolverDeadEnds measure;
            measure.reset(std::size_t{8} << 20, 0);
            std::uint64_t cost = 0;
            if (measure.isLost(state, cost) && cost > 3 * 4096) {
                found = true;
                SolverDeadEnds deadEnds;
                deadEnds.reset(std::size_t{8} << 20, 0);
                std::uint64_t nodes = 0;
                EXPECT_FALSE(deadEnds.isLost(state, nodes, 4096));
                EXPECT_LT(nodes, cost);
                nodes = 0;
                EXPECT_FALSE(deadEnds.isLost(state, nodes, ~std::uint64_t{0}, SolverDeadEnds::Clock::now()));
                nodes = 0;
                EXPECT_TRUE(deadEnds.isLost(state, nodes));
            }
            if (!randomStep(state, records, random)) break;
        }
    }
    EXPECT_TRUE(found) << "no lost position with a long probe in the sample";
}

// The draw one search of a whole deal, taken in small steps (each going on from what the steps
// before proved), must come to the complete draw one search's answer; also with a probe set that
// starts so small that the search keeps dropping its finished positions from it, renumbering the
// rest, and growing it; and with a lost table so small that it fills, after which the finished
// positions must stay in the probe's set.
TEST(SolverDeadEnds, RootSearchInStepsAgreesWithTheCompleteDrawOneSearch) {
    struct Case {
        std::uint32_t slots;
        std::size_t bytes;
    };
    constexpr std::size_t kRoomy = std::size_t{32} << 20;
    constexpr std::size_t kTiny = std::size_t{1} << 18;  // the lost table's smallest size: it fills
    const Case cases[] = {{SolverDeadEnds::kFirstSeenSlots, kRoomy}, {1u << 7, kRoomy}, {1u << 7, kTiny}};
    for (const Case& set : cases) {
        SCOPED_TRACE(testing::Message() << "probe set of " << set.slots << " slots, " << set.bytes << " bytes");
        std::mt19937 random(9001);
        std::vector<std::string> codes = deckCodes();
        KlondikeSolver solver;
        const SolverBudget budget = nodeBudget(5'000'000);
        int answers[2] = {0, 0};  // lost, won
        for (int deal = 0; deal < 40; ++deal) {
            std::shuffle(codes.begin(), codes.end(), random);
            SolverState state;
            ASSERT_TRUE(state.load(SolverPosition::fromDealCodes(codes), 3));
            std::vector<SolverUndo> records;
            const int walk = static_cast<int>(random() % 30);
            for (int step = 0; step < walk; ++step) {  // random moves make lost positions common
                state.applySafeMoves(records);
                if (!randomStep(state, records, random)) break;
            }
            state.applySafeMoves(records);
            if (state.isWon()) continue;
            const SolverOutcome truth = solver.solve(state.toPosition(), 1, budget);
            if (truth.verdict == SolverVerdict::Unknown) continue;
            SolverDeadEnds deadEnds;
            deadEnds.reset(set.bytes, 0);
            deadEnds.setProbeSetSlots(set.slots);
            std::uint64_t nodes = 0;
            SolverDeadEnds::RootEnd end = SolverDeadEnds::RootEnd::Stopped;
            int steps = 0;
            for (; end == SolverDeadEnds::RootEnd::Stopped && steps < 2000; ++steps)
                end = deadEnds.searchRoot(state, nodes, nodes + 5000, SolverDeadEnds::Clock::time_point::max());
            ASSERT_NE(end, SolverDeadEnds::RootEnd::Stopped) << "deal " << deal;
            if (end == SolverDeadEnds::RootEnd::Stuck) continue;
            const bool won = end == SolverDeadEnds::RootEnd::Won;
            EXPECT_EQ(won, truth.verdict == SolverVerdict::Winnable)
                << "deal " << deal << " after " << steps << " steps";
            ++answers[won ? 1 : 0];
        }
        EXPECT_GT(answers[0], 5);
        EXPECT_GT(answers[1], 5);
    }
}
