#include "hint/solver/SolverState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "hint/solver/SolverPosition.h"

namespace {

// `talon` cards in the talon, `waste` of them in the waste, the others on the foundations.
SolverState talonOnly(int talon, int waste) {
    SolverPosition position;
    for (int k = 0; k < 52; ++k) {
        const int hex = (k / 13) * 16 + k % 13 + 1;
        if (k < 52 - talon)
            position.foundations[static_cast<size_t>(k / 13)].push_back(hex);
        else if (k - (52 - talon) < waste)
            position.waste.push_back(hex);
        else
            position.stock.insert(position.stock.begin(), hex);
    }
    SolverState state;
    EXPECT_TRUE(state.load(position, 3));
    return state;
}

SolverPosition randomDeal(std::mt19937_64& random) {
    std::vector<std::string> codes;
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value) codes.push_back(SolverPosition::codeOf(suit * 16 + value));
    std::shuffle(codes.begin(), codes.end(), random);
    return SolverPosition::fromDealCodes(codes);
}

void playWithSafeMoves(SolverState& state, const SolverMove& move, std::vector<SolverUndo>& records) {
    records.push_back(state.apply(move));
    state.applySafeMoves(records);
}

bool sameMoves(const std::vector<SolverMove>& a, const std::vector<SolverMove>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SolverMove& x, const SolverMove& y) {
        return x.kind == y.kind && x.from == y.from && x.index == y.index && x.to == y.to;
    });
}

}  // namespace

// The search cuts a position when the same one with a dominating boundary is in its table:
// that must hold exactly when every talon card the cut boundary reaches, the other reaches.
TEST(SolverState, ABoundaryDominatesExactlyTheBoundariesThatReachNoOtherTalonCard) {
    for (int talon = 1; talon <= 52; ++talon) {
        for (int b = 0; b <= talon; ++b) {
            const SolverState kept = talonOnly(talon, b);
            for (int cut = 0; cut <= talon; ++cut) {
                const SolverState other = talonOnly(talon, cut);
                const int keptVariant = kept.boundaryVariant();
                const int cutVariant = other.boundaryVariant();
                ASSERT_GE(keptVariant, 0);
                ASSERT_LT(keptVariant, 35);
                const std::uint64_t reachKept = kept.reachableTalon();
                const std::uint64_t reachCut = other.reachableTalon();
                // One variant for boundaries that reach the same cards, apart otherwise.
                EXPECT_EQ(keptVariant == cutVariant, reachKept == reachCut)
                    << "talon " << talon << " boundaries " << b << " " << cut;
                if (keptVariant == cutVariant) continue;
                const bool dominates = (SolverState::dominatingVariants(cutVariant) >> keptVariant) & 1u;
                EXPECT_EQ(dominates, (reachCut & ~reachKept) == 0)
                    << "talon " << talon << " boundary " << b << " over " << cut;
            }
        }
    }
}

// Draw one reaches every talon card from every boundary: one variant.
TEST(SolverState, DrawOneKeysEveryBoundaryAlike) {
    SolverPosition position;
    for (int k = 0; k < 52; ++k) position.stock.push_back((k / 13) * 16 + k % 13 + 1);
    for (int waste = 0; waste <= 52; waste += 5) {
        SolverState state;
        ASSERT_TRUE(state.load(position, 1));
        state.setWasteSize(waste);
        EXPECT_EQ(state.boundaryVariant(), 0) << waste;
    }
}

// Random walks through random deals. At every position each generated move is tried (played
// with its safe moves, its own moves generated, then undone) before one of them is taken; a second state plays only the
// moves taken. Both must then agree on the keys and the moves, and every key worked out
// without playing must be the key of the position the move leads to.
TEST(SolverState, TriedAndUndoneMovesLeaveNoTraceAndKeysWorkedOutAheadMatch) {
    std::mt19937_64 random(77);
    int keysAhead = 0;
    int keysAheadUp = 0;  // of them, cards going up
    for (int draw : {1, 3}) {
        for (int deal = 0; deal < 150; ++deal) {
            const SolverPosition position = randomDeal(random);
            SolverState state;
            SolverState taken;
            ASSERT_TRUE(state.load(position, draw));
            ASSERT_TRUE(taken.load(position, draw));
            std::vector<SolverUndo> records;
            std::vector<SolverUndo> takenRecords;
            state.applySafeMoves(records);
            taken.applySafeMoves(takenRecords);
            for (int step = 0; step < 80 && !state.isWon(); ++step) {
                std::vector<SolverMove> moves;
                std::vector<SolverMove> takenMoves;
                state.generateMoves(moves);
                taken.generateMoves(takenMoves);
                ASSERT_TRUE(sameMoves(moves, takenMoves)) << "draw " << draw << " deal " << deal << " step " << step;
                ASSERT_EQ(state.key1(), taken.key1());
                ASSERT_EQ(state.key2(), taken.key2());
                if (moves.empty()) break;
                for (const SolverMove& move : moves) {
                    std::uint64_t key1 = 0;
                    std::uint64_t key2 = 0;
                    std::uint8_t variant = 0;
                    const bool ahead = state.keysAfter(move, key1, key2, variant);
                    const std::size_t mark = records.size();
                    playWithSafeMoves(state, move, records);
                    if (ahead) {
                        ++keysAhead;
                        if (move.kind == kMoveTableauToFoundation || move.kind == kMoveTalonToFoundation) ++keysAheadUp;
                        EXPECT_EQ(records.size(), mark + 1) << "a foundation move followed";
                        EXPECT_EQ(key1, state.key1());
                        EXPECT_EQ(key2, state.key2());
                        EXPECT_EQ(variant, state.boundaryVariant());
                        EXPECT_FALSE(state.isWon() || state.isTriviallyWon());
                    }
                    std::vector<SolverMove> next;  // what the search does before it backs up
                    state.generateMoves(next);
                    state.undoTo(records, mark);
                }
                const SolverMove& move = moves[random() % moves.size()];
                playWithSafeMoves(state, move, records);
                playWithSafeMoves(taken, move, takenRecords);
            }
        }
    }
    EXPECT_GT(keysAhead, 1000);
    EXPECT_GT(keysAheadUp, 100);
}
