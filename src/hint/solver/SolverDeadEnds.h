#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "hint/solver/SolverState.h"
#include "hint/solver/SolverTable.h"

// Proves draw three positions lost through their draw one relaxation (SolverState::
// relaxToDrawOne): a depth-first search under draw one, cut off after kMaxProbeNodes moves.
// When it has tried every move without a win, every draw one position it met is lost (each is
// reachable from its start, so a win from one would be a win from the start); cut off earlier,
// it still proves lost each group of positions it finished (see probe). What it proves is
// remembered: later probes stop there, so the probes of a region that draw one cannot win cost
// little more than one search of that region. Starts whose probe found no loss are remembered
// too and not probed again, and so is every position on the line of a draw one win: a later
// probe (or root search) that meets one has found a win as well. Probes of neighbouring draw
// three positions soon meet each other's lines, so a probe of a position draw one can win costs
// a few moves instead of the whole way to the win.
//
// A draw three search spends most of its time below positions whose cards draw one cannot win
// any more; a probe at each new position cuts those early. Where probes keep finding wins they
// are made less often (they never change an answer, only the time to it).
//
// The move limit is high because the lost draw one regions below a hard draw three search are
// large: with a limit of a few hundred moves nearly every probe that proved nothing had been cut
// off, not stopped by a win, and the next probe walked the same unfinished region again.
class SolverDeadEnds {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint32_t kWarmUp = 4096;
    static constexpr std::uint64_t kMaxProbeNodes = 200'000;
    // A probe's set of positions starts with kFirstSeenSlots slots and grows as its open
    // positions need, up to kMaxSeenSlots.
    static constexpr std::uint32_t kFirstSeenSlots = 1u << 13;
    static constexpr std::uint32_t kMaxSeenSlots = 1u << 17;

    /// Empties the remembered positions; `maxBytes` bounds their tables (four fifths for the
    /// positions proven lost). The first probe comes after `warmUp` calls of shouldProbe: most
    /// searches end sooner and never pay for one.
    void reset(std::size_t maxBytes, std::uint32_t warmUp = kWarmUp);

    /// Whether to probe the next new position: rarer while probes find no loss.
    bool shouldProbe();

    /// True when draw one cannot win `position` (a draw three position); false when it can or
    /// when the probe ran out of moves. `nodes` counts the moves tried; the probe also stops
    /// (false) once `nodes` reaches `maxNodes` or the clock passes `deadline`, and then
    /// remembers nothing about `position` itself.
    bool isLost(const SolverState& position, std::uint64_t& nodes, std::uint64_t maxNodes = ~std::uint64_t{0},
                Clock::time_point deadline = Clock::time_point::max());

    enum class RootEnd { Lost, Won, Stopped, Stuck };
    /// The draw one relaxation of a whole deal, searched in steps: each call searches
    /// `position` (a draw three position) under draw one until `nodes` reaches `maxNodes` or
    /// the clock passes `deadline`, remembering every group it finishes as probes do, so that
    /// the next call and every probe skip what it proved. Lost: draw one cannot win it; Won:
    /// it can; Stopped: call again; Stuck: the call proved nothing new (the lost positions' table
    /// is full, or the open positions filled the probe's set), and further calls would not either.
    RootEnd searchRoot(const SolverState& position, std::uint64_t& nodes, std::uint64_t maxNodes,
                       Clock::time_point deadline);

    /// Moves one probe may try (kMaxProbeNodes unless set; tests set small limits).
    void setProbeLimit(std::uint64_t nodes) { m_probeLimit = nodes; }
    /// Slots a probe's set of positions starts with after reset, a power of two up to
    /// kMaxSeenSlots (kFirstSeenSlots unless set; tests set small sets, which fill often).
    void setProbeSetSlots(std::uint32_t slots) { m_firstSeenSlots = slots; }

    std::uint64_t probes() const { return m_probes; }
    std::uint64_t lost() const { return m_lost; }

private:
    struct Frame {
        std::uint32_t movesBegin;
        std::uint32_t next;
        std::uint32_t end;
        std::uint32_t undoMark;
        std::uint32_t order;  // the position's entry in m_met
        std::uint64_t plain1;  // its keys without the move restrictions (SolverState::plainKeys)
        std::uint64_t plain2;
    };
    // The keys a move leads to, worked out before it is tried (SolverState::keysAfter); a move
    // that is not `known` is played to find them.
    struct Child {
        std::uint64_t key1;
        std::uint64_t key2;
        bool known;
    };
    // The positions of one probe: a hash set of small slots, cleared by a new stamp instead of a
    // fill, naming each position by its order in m_met.
    struct SeenSlot {
        std::uint64_t key1;
        std::uint32_t stamp;
        std::uint32_t order;  // when the probe first met it
    };
    struct Met {
        std::uint64_t key1;
        std::uint64_t key2;
        std::uint32_t low;  // the earliest open position it reaches
        bool open;          // its group is not finished yet
    };
    enum class ProbeEnd { Lost, NotLost, OutOfBudget };
    ProbeEnd probe(std::uint64_t& nodes, std::uint64_t maxNodes, Clock::time_point deadline,
                   std::uint64_t moveLimit);
    bool makeRoom();
    void nextStamp();
    std::uint32_t find(std::uint64_t key1, std::uint64_t key2, bool& added);
    void keepWinLine();
    void keyChildren(std::uint32_t begin, std::uint32_t end);
    void prefetchChildren(std::uint32_t begin, std::uint32_t end) const;

    SolverTable m_dead;  // draw one positions proven lost
    // Variant 0: relaxed positions whose probe found no loss, not probed again. Variant 1:
    // positions a draw one win passed through, keyed without the move restrictions.
    SolverTable m_live;
    SolverState m_state;
    std::vector<SolverMove> m_moves;
    std::vector<Child> m_children;  // one for each entry of m_moves
    std::vector<SolverUndo> m_records;
    std::vector<Frame> m_frames;
    std::vector<SeenSlot> m_seen;
    std::vector<Met> m_met;  // the positions met in this probe, in order
    std::vector<std::uint32_t> m_open;  // Tarjan's stack: positions whose group is not finished
    std::uint32_t m_stamp = 0;
    std::uint64_t m_probes = 0;
    std::uint64_t m_lost = 0;
    std::uint32_t m_seenMask = 0;
    std::uint32_t m_firstSeenSlots = kFirstSeenSlots;
    bool m_winLines = false;  // m_live holds a win line
    bool m_deadFull = false;  // m_dead refused a position: finished ones stay in the probe's set
    bool m_won = false;       // the last probe found a draw one win
    // Probe rate: each probe that does not prove a loss makes the next ones rarer.
    std::uint32_t m_skip = 0;
    std::uint32_t m_interval = 1;
    std::uint64_t m_probeLimit = kMaxProbeNodes;
};
