#include "hint/solver/SolverDeadEnds.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr std::uint32_t kMaxInterval = 1024;
constexpr std::uint64_t kClockEvery = 4096;  // probe moves between two looks at the clock
}  // namespace

void SolverDeadEnds::reset(std::size_t maxBytes, std::uint32_t warmUp) {
    m_dead.reset(maxBytes / 5 * 4);
    m_live.reset(maxBytes / 5);
    m_deadFull = false;
    m_winLines = false;
    m_seen.clear();  // small again: a probe set that fits the caches is much faster
    m_seen.shrink_to_fit();
    m_probes = 0;
    m_lost = 0;
    m_skip = warmUp;
    m_interval = 1;
}

bool SolverDeadEnds::shouldProbe() {
    if (m_skip > 0) {
        --m_skip;
        return false;
    }
    m_skip = m_interval - 1;
    return true;
}

bool SolverDeadEnds::isLost(const SolverState& position, std::uint64_t& nodes, std::uint64_t maxNodes,
                            Clock::time_point deadline) {
    ++m_probes;
    m_state = position;
    m_state.relaxToDrawOne();
    const std::uint64_t key1 = m_state.key1();
    const std::uint64_t key2 = m_state.key2();
    if (m_live.contains(key1, key2, 0)) return false;
    const ProbeEnd end = probe(nodes, maxNodes, deadline, m_probeLimit);
    if (end == ProbeEnd::OutOfBudget) return false;  // may be probed again
    const bool lost = end == ProbeEnd::Lost;
    if (!lost) m_live.insert(key1, key2, 0, 0);
    if (lost) {
        ++m_lost;
        m_interval = m_interval > 1 ? m_interval / 2 : 1;
    } else if (m_interval < kMaxInterval) {
        m_interval *= 2;
    }
    return lost;
}

// Makes room in the probe's full set of positions: the finished ones leave it (they are in
// m_dead, which the probe reads first; not once m_dead has refused one), and the set doubles,
// up to kMaxSeenSlots, while what stays would fill a quarter of it (half, when nothing leaves).
// False when that leaves no room. Open positions link only to open ones (a group is finished
// with every position stacked above it), and m_open holds them in ascending order, so the ones
// that stay are renumbered in their order.
bool SolverDeadEnds::makeRoom() {
    const bool forget = !m_deadFull;
    const std::size_t count = forget ? m_open.size() : m_met.size();
    const std::size_t share = forget ? 4 : 2;
    std::size_t slots = m_seen.size();
    while (count * share >= slots && slots < kMaxSeenSlots) slots *= 2;
    if (count * share >= slots) return false;
    if (forget) {
        const auto begin = m_open.begin();
        const auto end = m_open.end();
        const auto renumber = [begin, end](std::uint32_t order) {
            const auto at = std::lower_bound(begin, end, order);
            assert(at != end && *at == order);
            return static_cast<std::uint32_t>(at - begin);
        };
        for (std::size_t i = 0; i < count; ++i) {
            Met met = m_met[m_open[i]];
            met.low = renumber(met.low);
            m_met[i] = met;
        }
        for (Frame& frame : m_frames) frame.order = renumber(frame.order);
        m_met.resize(count);
        for (std::size_t i = 0; i < count; ++i) m_open[i] = static_cast<std::uint32_t>(i);
    }
    if (slots != m_seen.size()) {
        m_seen.assign(slots, SeenSlot{0, 0, 0});
        m_seenMask = static_cast<std::uint32_t>(slots - 1);
    }
    nextStamp();
    for (std::uint32_t order = 0; order < m_met.size(); ++order) {
        std::uint32_t slot = static_cast<std::uint32_t>(m_met[order].key1) & m_seenMask;
        while (m_seen[slot].stamp == m_stamp) slot = (slot + 1) & m_seenMask;
        m_seen[slot] = SeenSlot{m_met[order].key1, m_stamp, order};
    }
    return true;
}

void SolverDeadEnds::nextStamp() {
    if (++m_stamp == 0) {  // the stamps wrapped: clear the slots once
        for (SeenSlot& seen : m_seen) seen.stamp = 0;
        m_stamp = 1;
    }
}

// Remembers the positions on the way to the win just found (the probe's stack): each can win.
void SolverDeadEnds::keepWinLine() {
    for (const Frame& frame : m_frames) m_live.insert(frame.plain1, frame.plain2, 1, 0);
    m_winLines = true;
}

std::uint32_t SolverDeadEnds::find(std::uint64_t key1, std::uint64_t key2, bool& added) {
    std::uint32_t i = static_cast<std::uint32_t>(key1) & m_seenMask;
    while (m_seen[i].stamp == m_stamp) {
        if (m_seen[i].key1 == key1 && m_met[m_seen[i].order].key2 == key2) {
            added = false;
            return m_seen[i].order;
        }
        i = (i + 1) & m_seenMask;
    }
    const std::uint32_t order = static_cast<std::uint32_t>(m_met.size());
    m_seen[i] = SeenSlot{key1, m_stamp, order};
    m_met.push_back(Met{key1, key2, order, true});
    m_open.push_back(order);
    added = true;
    return order;
}

// Keys the moves m_moves[begin, end) lead to where that needs no move played, and starts loading
// the lines their look-ups will read.
void SolverDeadEnds::keyChildren(std::uint32_t begin, std::uint32_t end) {
    if (m_children.size() < end) m_children.resize(std::max<std::size_t>(end, m_children.size() * 2));
    for (std::uint32_t k = begin; k < end; ++k) {
        Child& child = m_children[k];
        std::uint8_t variant = 0;
        child.known = m_state.keysAfter(m_moves[k], child.key1, child.key2, variant);
    }
    prefetchChildren(begin, end);
}

void SolverDeadEnds::prefetchChildren(std::uint32_t begin, std::uint32_t end) const {
    for (std::uint32_t k = begin; k < end; ++k) {
        const Child& child = m_children[k];
        if (!child.known) continue;
        m_dead.prefetch(child.key1);
        __builtin_prefetch(&m_seen[static_cast<std::uint32_t>(child.key1) & m_seenMask]);
    }
}

SolverDeadEnds::RootEnd SolverDeadEnds::searchRoot(const SolverState& position, std::uint64_t& nodes,
                                                   std::uint64_t maxNodes, Clock::time_point deadline) {
    m_state = position;
    m_state.relaxToDrawOne();
    const std::size_t provenBefore = m_dead.size();
    const ProbeEnd end = probe(nodes, maxNodes, deadline, ~std::uint64_t{0});
    if (end == ProbeEnd::Lost) return RootEnd::Lost;
    if (m_won) return RootEnd::Won;
    if (end == ProbeEnd::OutOfBudget || m_dead.size() > provenBefore) return RootEnd::Stopped;
    return RootEnd::Stuck;
}

// A depth-first search like the complete one, with the probe's own small set of positions; the
// positions proven lost before count as searched, and so does a position whose cards are proven
// lost without the move restrictions (the restrictions only take moves away). It keeps Tarjan's
// order and low links, so a probe cut off by its move limit still proves lost every group of
// positions it finished: a group whose positions reach one another, and beyond it only
// positions already finished (lost) or proven lost, holds no win. When the probe's set fills,
// the finished positions leave it (makeRoom): they are in m_dead, so the probe goes on. A
// position on a win line found before (keepWinLine) ends the probe: not lost. The keys of most
// moves are worked out when their position is stacked, so a move to a position met before is
// never played.
SolverDeadEnds::ProbeEnd SolverDeadEnds::probe(std::uint64_t& nodes, std::uint64_t maxNodes,
                                               Clock::time_point deadline, std::uint64_t moveLimit) {
    if (m_seen.empty()) {  // the first probe after reset
        m_seen.assign(m_firstSeenSlots, SeenSlot{0, 0, 0});
        m_seenMask = m_firstSeenSlots - 1;
    }
    nextStamp();
    m_met.clear();
    m_open.clear();
    m_records.clear();
    m_moves.clear();
    m_frames.clear();
    m_state.applySafeMoves(m_records);
    m_won = m_state.isWon() || m_state.isTriviallyWon();
    if (m_won) return ProbeEnd::NotLost;
    if (m_dead.contains(m_state.key1(), m_state.key2(), 0)) return ProbeEnd::Lost;
    bool added = false;
    const std::uint32_t root = find(m_state.key1(), m_state.key2(), added);
    m_state.generateMoves(m_moves);
    keyChildren(0, static_cast<std::uint32_t>(m_moves.size()));
    std::uint64_t plain1 = 0;
    std::uint64_t plain2 = 0;
    m_state.plainKeys(plain1, plain2);
    m_frames.push_back(Frame{0, 0, static_cast<std::uint32_t>(m_moves.size()), 0, root, plain1, plain2});
    std::uint64_t tried = 0;
    while (!m_frames.empty()) {
        Frame& frame = m_frames.back();
        const std::uint32_t order = frame.order;
        if (frame.next == frame.end) {
            m_state.undoTo(m_records, frame.undoMark);
            m_moves.resize(frame.movesBegin);
            m_frames.pop_back();
            const Met& met = m_met[order];
            if (met.low == order) {  // a finished group: lost
                std::uint32_t member;
                do {
                    member = m_open.back();
                    m_open.pop_back();
                    m_met[member].open = false;
                    if (m_dead.insert(m_met[member].key1, m_met[member].key2, 0, 0) == SolverTable::Insert::Full)
                        m_deadFull = true;
                } while (member != order);
            } else if (!m_frames.empty()) {
                Met& parent = m_met[m_frames.back().order];
                parent.low = std::min(parent.low, met.low);
            }
            if (!m_frames.empty()) prefetchChildren(m_frames.back().next, m_frames.back().end);
            continue;
        }
        if (tried >= moveLimit || (m_met.size() * 2 >= m_seen.size() && !makeRoom())) {
            nodes += tried;
            return ProbeEnd::NotLost;
        }
        if (tried % kClockEvery == kClockEvery - 1 &&
            (nodes + tried >= maxNodes || Clock::now() >= deadline)) {
            nodes += tried;
            return ProbeEnd::OutOfBudget;
        }
        const std::uint32_t index = frame.next++;
        const SolverMove move = m_moves[index];
        const Child known = m_children[index];
        const std::uint32_t mark = static_cast<std::uint32_t>(m_records.size());
        ++tried;
        std::uint64_t key1 = known.key1;
        std::uint64_t key2 = known.key2;
        if (!known.known) {
            m_records.push_back(m_state.apply(move));
            m_state.applySafeMoves(m_records);
            if (m_state.isWon() || m_state.isTriviallyWon()) {
                m_won = true;
                nodes += tried;
                keepWinLine();
                return ProbeEnd::NotLost;
            }
            key1 = m_state.key1();
            key2 = m_state.key2();
            __builtin_prefetch(&m_seen[static_cast<std::uint32_t>(key1) & m_seenMask]);
        }
        // The last move: the position's own line is read when its group is finished.
        if (frame.next == frame.end) m_dead.prefetch(m_met[order].key1);
        const bool provenLost = m_dead.contains(key1, key2, 0);
        const std::uint32_t child = provenLost ? 0 : find(key1, key2, added);
        if (provenLost || !added) {
            // Proven lost, finished in this probe (lost too), or open: an open one links back.
            if (!provenLost && m_met[child].open) m_met[order].low = std::min(m_met[order].low, child);
            m_state.undoTo(m_records, mark);
            continue;
        }
        if (known.known) {
            m_records.push_back(m_state.apply(move));
#ifndef NDEBUG
            m_state.applySafeMoves(m_records);
            assert(m_records.size() == mark + 1 && m_state.key1() == key1 && m_state.key2() == key2 &&
                   !m_state.isWon() && !m_state.isTriviallyWon());
#endif
        }
        m_state.plainKeys(plain1, plain2);
        if (plain1 != key1 && m_dead.contains(plain1, plain2, 0)) {
            // The same cards without the move restrictions are lost, so these are: finished.
            m_met[child].open = false;
            m_open.pop_back();
            if (m_dead.insert(key1, key2, 0, 0) == SolverTable::Insert::Full) m_deadFull = true;
            m_state.undoTo(m_records, mark);
            continue;
        }
        if (m_winLines && m_live.contains(plain1, plain2, 1)) {  // on the line of a win found before
            m_won = true;
            nodes += tried;
            keepWinLine();
            return ProbeEnd::NotLost;
        }
        const std::uint32_t begin = static_cast<std::uint32_t>(m_moves.size());
        m_state.generateMoves(m_moves);
        const std::uint32_t end = static_cast<std::uint32_t>(m_moves.size());
        keyChildren(begin, end);
        m_frames.push_back(Frame{begin, begin, end, mark, child, plain1, plain2});
    }
    nodes += tried;
    return ProbeEnd::Lost;  // the start's group finished without a win
}
