#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "hint/solver/SolverDeadEnds.h"
#include "hint/solver/SolverPosition.h"
#include "hint/solver/SolverState.h"
#include "hint/solver/SolverStep.h"
#include "hint/solver/SolverTable.h"

// The complete Klondike solver: decides whether a position with every card known can be won,
// draw one or draw three, unlimited passes through the stock, cards allowed back from the
// foundations, and gives the winning steps.
//
// Design. A depth-first search over positions with a transposition table of every position
// seen (SolverTable: two 64-bit Zobrist keys a position, of which 93 bits are stored; pile
// order, foundation slots and equivalent talon boundaries folded away, see SolverState). The
// talon boundaries of one keyed position share its slot, and a draw three position is not
// entered when the same position with a boundary that reaches every talon card its own reaches
// has been (see
// SolverState::dominatingVariants). Each search move is a macro:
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
// Searches (see solve): for draw three a draw one search (a loss there is a loss), the
// complete search, and greedy searches for wins in shuffled move orders (a stuck search is often
// stuck in one corner, a restart in another order finds the win elsewhere). They take turns in
// rounds of doubling slices, each going on where it stopped, so none of their work is done
// twice and a position any one of them decides quickly is decided quickly. Past the first
// rounds the greedy searches get a tenth of a slice: the hard draw three deals are decided by the
// other two.
//
// Draw three dead ends (SolverDeadEnds): most of a hard draw three search lies below positions
// whose cards even draw one cannot win any more. Once the searches have grown past a few
// thousand positions, new positions of the complete and the greedy searches are probed with a
// draw one search, and those draw one cannot win are cut; what the probes prove is remembered
// and shared, so a lost region costs about one draw one search of it.
//
// A win is expanded into single game steps and replayed on the game's own areas
// (SolutionReplay) before it is answered; a win that does not replay is logged and answered
// Unknown.
//
// Speed. Most moves lead to positions already in the table, so once the search comes back to
// a position after its first move, the keys its other moves lead to are worked out at once (for
// most moves to the tableau without playing them, SolverState::keysAfter) and their table
// lines fetched; a move to a known position is then never played. (The first move is played
// as it comes, so a line that goes straight to a win costs no more.) The table uses huge pages
// where the system offers them.
//
// Cost. About 2 million moves a second on one core; at most 16 bytes a stored position. The
// answer is Unknown when the budget (moves, seconds, table bytes) runs out; a timeout never
// counts as a win.
class KlondikeSolver {
public:
    /// Decides `position` for draw `drawCount` (1 or 3; anything else is read as 1). An invalid
    /// position gives Unknown and a log line. One solver serves many searches in turn (its
    /// buffers are kept); use one solver per thread.
    SolverOutcome solve(const SolverPosition& position, int drawCount, const SolverBudget& budget = {});

    /// Draw three: new positions searched before the first dead-end probe (SolverDeadEnds).
    /// Tests set 0 so that small searches probe too.
    void setDeadEndWarmUp(std::uint32_t positions) { m_probeWarmUp = positions; }

    /// Expands the search moves `records` (played from `position`) into single game steps.
    static std::vector<SolverStep> expandSteps(const SolverPosition& position, int drawCount,
                                               const std::vector<SolverUndo>& records);

    using Clock = std::chrono::steady_clock;

private:
    enum class SearchEnd { Won, Exhausted, OutOfNodes, OutOfTime, OutOfMemory };
    struct Frame {
        std::size_t movesBegin;
        std::size_t next;
        std::size_t end;
        std::size_t undoMark;  // records to keep when this position is left
        bool alive = false;    // draw three: a probe found no loss here, or is taken to find none
    };

    // One depth-first search with its own table; it can stop at a budget and go on later where
    // it stopped (every position in its table has its moves on the stack or fully searched).
    // A stacked move's result, worked out when its position's moves are generated: the keys
    // of the position it leads to (safe moves played), and whether that may finish the game.
    struct Child {
        std::uint64_t key1;
        std::uint64_t key2;
        std::uint8_t variant;  // its talon boundary (SolverState::boundaryVariant)
        bool mayFinish;
    };

    struct Search {
        SolverState state;
        SolverTable table;
        std::vector<SolverMove> moves;
        std::vector<Child> children;  // entry k for moves[k] (may run longer than `moves`)
        std::vector<SolverUndo> records;
        std::vector<Frame> frames;
        SolverDeadEnds* deadEnds = nullptr;  // draw three: probes cut what draw one cannot win
        bool won = false;

        /// Loads `position` (safe moves played, the records from the start in `records`) and
        /// stacks it as the root.
        void begin(const SolverPosition& position, int drawCount, bool greedy, std::uint64_t orderSeed,
                   std::size_t maxTableBytes);
        /// Searches on until `budget` (cumulative from `start`, nodes counted in `nodes`) runs
        /// out, a probe under way until `whole` does; on Won, `records` holds the winning moves.
        SearchEnd run(const SolverBudget& budget, const SolverBudget& whole, Clock::time_point start,
                      std::uint64_t& nodes);
        /// Works out the children of moves[first, end) (moves of the current position); their
        /// table lines are fetched meanwhile, and a move to a position seen before is then
        /// never played.
        void keyChildren(std::size_t first, std::size_t end);
        void enter(std::size_t mark, std::uint64_t& nodes, std::uint64_t maxNodes, Clock::time_point deadline);
    };

    Search m_main;     // the complete search
    Search m_side;     // the greedy searches
    SolverDeadEnds m_deadEnds;
    std::uint32_t m_probeWarmUp = SolverDeadEnds::kWarmUp;
};
