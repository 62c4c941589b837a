#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "hint/solver/SolverPosition.h"
#include "hint/solver/SolverState.h"
#include "hint/solver/SolverStep.h"
#include "hint/solver/SolverTable.h"

// The complete Klondike solver: decides whether a position with every card known can be won,
// draw one or draw three, unlimited passes through the stock, cards allowed back from the
// foundations, and gives the winning steps.
//
// Design. A depth-first search over positions with a transposition table of every position
// seen (SolverTable: two 64-bit Zobrist keys a position, pile order, foundation slots and
// equivalent talon boundaries folded away, see SolverState). Each search move is a macro:
// "bring talon card k to the waste top by turning and recycling, then play it" counts as one
// move, which removes the long chains of single turns that make draw three searches explode.
// After every move the foundation moves that can never cost a win are played without branching.
// Moves are tried best first: cards to the foundations, runs that turn a card face up (deepest
// pile first), talon cards, moves that empty a pile, pull-backs from the foundations.
// Pruned as dominated (each provably never needed for a win): a king moving from the bottom of a
// pile; a run moving from one fitting card to its twin unless the card it uncovers goes up next;
// a card coming back from a foundation unless a card to build on it is within reach; a second
// empty pile as target. A position with no hidden card and only runs in the piles (and, for draw
// three, an empty talon) is finished directly: the lowest remaining card is always playable.
//
// Rejected: suit-symmetry folding of whole positions. Within one deal the face-down cards fix
// the suits, so a position is almost never the suit-swapped image of another reachable one;
// the foundations are keyed by suit (not slot), which is the part of that symmetry that occurs.
// A 64-bit key alone was rejected too: a key collision would turn a win into "not winnable".
//
// A win is expanded into single game steps and replayed on the game's own areas
// (SolutionReplay) before it is answered; a win that does not replay is logged and answered
// Unknown.
//
// Cost. About a million moves a second on one core; 16 bytes a stored position. The answer is
// Unknown when the budget (moves, seconds, table bytes) runs out; a timeout never counts as a win.
class KlondikeSolver {
public:
    /// Decides `position` for draw `drawCount` (1 or 3; anything else is read as 1). An invalid
    /// position gives Unknown and a log line. One solver serves many searches in turn (its
    /// buffers are kept); use one solver per thread.
    SolverOutcome solve(const SolverPosition& position, int drawCount, const SolverBudget& budget = {});

    /// Expands the search moves `records` (played from `position`) into single game steps.
    static std::vector<SolverStep> expandSteps(const SolverPosition& position, int drawCount,
                                               const std::vector<SolverUndo>& records);

    using Clock = std::chrono::steady_clock;

private:
    enum class SearchEnd { Won, Exhausted, OutOfNodes, OutOfTime, OutOfMemory };
    // Shares of the budget of the phases before the last (see solve).
    static constexpr double kRelaxedShare = 0.2;
    static constexpr double kShortShare = 0.1;
    static constexpr double kGreedyShare = 0.25;

    /// Depth-first search from m_state (safe moves played, the records from the start in
    /// m_records) until `budget` (cumulative from `start`, nodes counted in `nodes`) runs out;
    /// on Won, m_records holds the winning moves.
    SearchEnd search(const SolverBudget& budget, Clock::time_point start, std::uint64_t& nodes);

    struct Frame {
        std::size_t movesBegin;
        std::size_t next;
        std::size_t end;
        std::size_t undoMark;  // records to keep when this position is left
    };

    SolverState m_state;
    SolverTable m_table;
    std::vector<SolverMove> m_moves;
    std::vector<SolverUndo> m_records;
    std::vector<Frame> m_frames;

};
