#include "hint/solver/KlondikeSolver.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "hint/solver/SolutionReplay.h"

namespace {

double secondsSince(KlondikeSolver::Clock::time_point start) {
    return std::chrono::duration<double>(KlondikeSolver::Clock::now() - start).count();
}

// `seconds` after `start`; budgets of 1e9 seconds and more never end.
KlondikeSolver::Clock::time_point deadlineAfter(KlondikeSolver::Clock::time_point start, double seconds) {
    using Clock = KlondikeSolver::Clock;
    if (seconds >= 1e9) return Clock::time_point::max();
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

SolverOutcome KlondikeSolver::solve(const SolverPosition& position, int drawCount, const SolverBudget& budget) {
    const Clock::time_point start = Clock::now();
    SolverOutcome outcome;
    const int draw = drawCount == 3 ? 3 : 1;
    std::string reason;
    if (!position.isValid(&reason)) {
        engine::log("Korrath Error: %s by KlondikeSolver::solve", reason.c_str());
        return outcome;
    }

    // The searches take turns in rounds whose slices double (a share of the budget each, the
    // last cut to what is left), each going on where it stopped, so a position one of them
    // decides in time t is decided after about (number of searches) * 2t whichever it is:
    // - draw three only: the same position under draw one. Every draw three line is a draw
    //   one line, so a position draw one cannot win is lost; draw one searches are far smaller.
    //   It leaves the rounds once it wins. It is searched as the probes search
    //   (SolverDeadEnds::searchRoot), so that what it proves lost cuts the probes short and
    //   what they prove cuts it short.
    // - the complete search;
    // - searches for a win with every card that can go up played up at once, in a move order
    //   shuffled anew each round (draw one: the plain order first). They may miss wins, so their
    //   failure proves nothing; but a search stuck in one corner of a winnable position often
    //   finds the win at once in another order. They leave the rounds once one is exhausted
    //   (the order changes nothing then). Under draw three they are probed for dead ends too,
    //   sharing what the complete search's probes proved: a greedy search that skips what
    //   draw one cannot win reaches its wins much sooner.
    enum class Kind { Relaxed, Complete, Greedy };
    Kind order[3] = {Kind::Complete, Kind::Greedy, Kind::Greedy};
    int kinds = 2;
    if (draw == 3) {
        order[0] = Kind::Relaxed;
        order[1] = Kind::Complete;
        order[2] = Kind::Greedy;
        kinds = 3;
    }
    constexpr double kFirstShare = 1.0 / 128.0;
    constexpr double kFullShare = 1.0 / 32.0;

    const bool probing = draw == 3;
    if (probing) m_deadEnds.reset(budget.maxTableBytes / 8 * 5, m_probeWarmUp);
    SearchEnd end = SearchEnd::OutOfNodes;
    Search* winner = &m_main;
    bool mainStarted = false;
    bool relaxedDone = false;
    bool greedyDone = false;
    std::uint64_t greedySeed = draw == 3 ? 1 : 0;
    bool finished = false;
    for (double share = kFirstShare; !finished; share *= 2.0) {
        for (int k = 0; k < kinds && !finished; ++k) {
            const Kind kind = order[k];
            if (kind == Kind::Relaxed && relaxedDone) continue;
            if (kind == Kind::Greedy && greedyDone) continue;
            const double elapsed = secondsSince(start);
            if (outcome.nodes >= budget.maxNodes || elapsed >= budget.maxSeconds) {
                end = outcome.nodes >= budget.maxNodes ? SearchEnd::OutOfNodes : SearchEnd::OutOfTime;
                finished = true;
                break;
            }
            SolverBudget slice = budget;
            // Draw three, from the fourth round on: a tenth of a slice for the greedy searches. By
            // then the complete search (whose probes find most of the hard wins as well) and
            // the draw one search are the ones that decide.
            const double weight = probing && share > kFullShare && kind == Kind::Greedy ? 0.1 : 1.0;
            const double sliceShare = share * weight;
            const double nodeSlice = sliceShare * static_cast<double>(budget.maxNodes);
            slice.maxNodes = nodeSlice >= static_cast<double>(budget.maxNodes - outcome.nodes)
                                 ? budget.maxNodes
                                 : outcome.nodes + static_cast<std::uint64_t>(nodeSlice) + 1;
            slice.maxSeconds = std::min(budget.maxSeconds, elapsed + sliceShare * budget.maxSeconds);
            // The tables share the byte budget. Draw one: half for the complete search, a quarter
            // for the greedy searches. Draw three: a quarter for the complete search, an eighth
            // for the greedy searches, five eighths for the draw one search and the probes (what
            // they prove lost is most of what a hard draw three search stores).
            if (kind == Kind::Relaxed) {
                // Steps of the draw one search go on until the slice is used up (a step also
                // ends when its set of open positions is full).
                SolverState root;
                root.load(position, 3);
                const Clock::time_point deadline = deadlineAfter(start, slice.maxSeconds);
                SolverDeadEnds::RootEnd ended = SolverDeadEnds::RootEnd::Stopped;
                while (ended == SolverDeadEnds::RootEnd::Stopped && outcome.nodes < slice.maxNodes &&
                       Clock::now() < deadline)
                    ended = m_deadEnds.searchRoot(root, outcome.nodes, slice.maxNodes, deadline);
                if (ended == SolverDeadEnds::RootEnd::Lost) {  // lost under draw one: lost
                    end = SearchEnd::Exhausted;
                    finished = true;
                } else if (ended != SolverDeadEnds::RootEnd::Stopped) {
                    relaxedDone = true;
                }
                continue;
            }
            Search* search = &m_side;
            if (kind == Kind::Complete) {
                search = &m_main;
                if (!mainStarted) {
                    m_main.begin(position, draw, false, 0, budget.maxTableBytes / (draw == 3 ? 4 : 2));
                    m_main.deadEnds = probing ? &m_deadEnds : nullptr;
                }
                mainStarted = true;
            } else {
                m_side.begin(position, draw, true, greedySeed++, budget.maxTableBytes / (draw == 3 ? 8 : 4));
                m_side.deadEnds = probing ? &m_deadEnds : nullptr;
            }
            const SearchEnd ended = search->run(slice, budget, start, outcome.nodes);
            outcome.positions = std::max(outcome.positions, search->table.size());
            if (kind == Kind::Greedy) {
                if (ended == SearchEnd::Won) {
                    end = ended;
                    winner = &m_side;
                    finished = true;
                    continue;
                }
                greedyDone = ended == SearchEnd::Exhausted || ended == SearchEnd::OutOfMemory;
                m_side.table.reset(0);
                continue;
            }
            end = ended;
            winner = &m_main;
            if (ended == SearchEnd::Won || ended == SearchEnd::Exhausted || ended == SearchEnd::OutOfMemory)
                finished = true;
        }
    }

    switch (end) {
        case SearchEnd::Won: {
            // The answer stands only when the game's own areas and rules replay it to the end.
            const std::vector<SolverUndo>& records = winner->records;
            std::vector<SolverStep> steps = expandSteps(position, draw, records);
            const ReplayResult replay = SolutionReplay::replay(position, draw, steps);
            if (!replay.won) {
                engine::log("Korrath Error: the solution does not replay (%s) by KlondikeSolver::solve",
                            replay.reason.c_str());
                break;
            }
            outcome.verdict = SolverVerdict::Winnable;
            outcome.moves = static_cast<int>(records.size());
            outcome.steps = std::move(steps);
            break;
        }
        case SearchEnd::Exhausted: outcome.verdict = SolverVerdict::NotWinnable; break;
        case SearchEnd::OutOfNodes: outcome.outOfNodes = true; break;
        case SearchEnd::OutOfTime: outcome.outOfTime = true; break;
        case SearchEnd::OutOfMemory: outcome.outOfMemory = true; break;
    }
    m_side.table.reset(0);
    m_main.table.reset(0);
    m_deadEnds.reset(0);
    outcome.seconds = secondsSince(start);
    return outcome;
}

void KlondikeSolver::Search::begin(const SolverPosition& position, int drawCount, bool greedy,
                                   std::uint64_t orderSeed, std::size_t maxTableBytes) {
    state.load(position, drawCount, greedy);
    state.setOrderSeed(orderSeed);
    table.reset(maxTableBytes);
    records.clear();
    moves.clear();
    children.clear();
    frames.clear();
    state.applySafeMoves(records);
    won = state.isWon() || (state.isTriviallyWon() && state.finishTrivially(records));
    if (won) return;
    table.insert(state.key1(), state.key2(), state.boundaryVariant(), 0);
    frames.push_back(Frame{0, 0, 0, records.size()});
    state.generateMoves(moves);
    frames.back().end = moves.size();
}

void KlondikeSolver::Search::keyChildren(std::size_t first, std::size_t end) {
    if (children.size() < end) children.resize(end);  // never shrunk
    for (std::size_t k = first; k < end; ++k) {
        Child& child = children[k];
        const bool known = state.keysAfter(moves[k], child.key1, child.key2, child.variant);
#ifdef NDEBUG
        if (known) {
            child.mayFinish = false;
            table.prefetch(child.key1);
            continue;
        }
#endif
        const std::size_t mark = records.size();
        records.push_back(state.apply(moves[k]));
        state.applySafeMoves(records);
        assert(!known || (records.size() == mark + 1 && child.key1 == state.key1() && child.key2 == state.key2() &&
                          child.variant == state.boundaryVariant() && !state.isWon() && !state.isTriviallyWon()));
        child.key1 = state.key1();
        child.key2 = state.key2();
        child.variant = static_cast<std::uint8_t>(state.boundaryVariant());
        child.mayFinish = state.isWon() || state.isTriviallyWon();
        table.prefetch(child.key1);
        state.undoTo(records, mark);
    }
}

// A position entered (its safe moves played, `mark` the records before its move): cut when the
// dead-end probe proves it lost, otherwise stacked with its moves.
//
// A card going up or coming down from a foundation is not probed after a position whose probe
// found no loss: such a move almost never leaves draw one without a win (a card come down can
// go straight back up), and the probes it would cost mostly find wins. Skipped probes change
// only the time to an answer.
void KlondikeSolver::Search::enter(std::size_t mark, std::uint64_t& nodes, std::uint64_t maxNodes,
                                   Clock::time_point deadline) {
    bool alive = false;
    if (deadEnds != nullptr) {
        const Frame& parent = frames.back();
        const std::uint8_t kind = moves[parent.next - 1].kind;
        if (parent.alive && kind != kMoveTalonToTableau && kind != kMoveTableauToTableau) {
            alive = true;
        } else if (deadEnds->shouldProbe()) {
            if (deadEnds->isLost(state, nodes, maxNodes, deadline)) {
                state.undoTo(records, mark);
                return;
            }
            alive = true;
        }
    }
    const std::size_t begin = moves.size();
    state.generateMoves(moves);
    frames.push_back(Frame{begin, begin, moves.size(), mark, alive});
}

KlondikeSolver::SearchEnd KlondikeSolver::Search::run(const SolverBudget& budget, const SolverBudget& whole,
                                                      Clock::time_point start, std::uint64_t& nodes) {
    if (won) return SearchEnd::Won;
    const Clock::time_point deadline = deadlineAfter(start, budget.maxSeconds);
    // A probe runs on past the end of a slice (its work would be lost), not past the whole budget.
    const Clock::time_point probeDeadline = deadlineAfter(start, whole.maxSeconds);
    // Each position entered is stacked with its moves before the budget is looked at, so the
    // search can stop between any two moves and go on later. The clock is read every 1,024
    // moves (a probe counts its own moves at once).
    std::uint64_t nextClock = nodes + 1024;
    while (!frames.empty()) {
        if (nodes >= budget.maxNodes) return SearchEnd::OutOfNodes;
        if (nodes >= nextClock) {
            nextClock = nodes + 1024;
            if (Clock::now() > deadline) return SearchEnd::OutOfTime;
        }
        Frame& frame = frames.back();
        if (frame.next == frame.end) {
            state.undoTo(records, frame.undoMark);
            moves.resize(frame.movesBegin);
            frames.pop_back();
            continue;
        }
        const std::size_t index = frame.next++;
        const std::size_t mark = records.size();
        ++nodes;
        if (index == frame.movesBegin) {
            // The first move is played as it comes: on a line that goes straight to a win the
            // other moves are never keyed.
            records.push_back(state.apply(moves[index]));
            state.applySafeMoves(records);
            if (state.isWon() || (state.isTriviallyWon() && state.finishTrivially(records))) {
                won = true;
                return SearchEnd::Won;
            }
            const int variant = state.boundaryVariant();
            const SolverTable::Insert inserted =
                table.insert(state.key1(), state.key2(), variant, SolverState::dominatingVariants(variant));
            if (inserted != SolverTable::Insert::Added) {
                state.undoTo(records, mark);
                if (inserted == SolverTable::Insert::Present) continue;
                return SearchEnd::OutOfMemory;
            }
            enter(mark, nodes, whole.maxNodes, probeDeadline);
            continue;
        }
        if (index == frame.movesBegin + 1) keyChildren(index, frame.end);
        const Child child = children[index];
        if (child.mayFinish) {
            records.push_back(state.apply(moves[index]));
            state.applySafeMoves(records);
            if (state.isWon() || state.finishTrivially(records)) {
                won = true;
                return SearchEnd::Won;
            }
            state.undoTo(records, mark);
        }
        const SolverTable::Insert inserted =
            table.insert(child.key1, child.key2, child.variant, SolverState::dominatingVariants(child.variant));
        if (inserted == SolverTable::Insert::Present) continue;
        if (inserted == SolverTable::Insert::Full) return SearchEnd::OutOfMemory;
        records.push_back(state.apply(moves[index]));
        state.applySafeMoves(records);
        enter(mark, nodes, whole.maxNodes, probeDeadline);
    }
    return SearchEnd::Exhausted;
}

std::vector<SolverStep> KlondikeSolver::expandSteps(const SolverPosition& position, int drawCount,
                                                    const std::vector<SolverUndo>& records) {
    std::vector<SolverStep> steps;
    SolverState sim;
    if (!sim.load(position, drawCount)) return steps;
    const int draw = sim.drawCount();

    // Foundation slots follow the game: an ace takes the lowest empty slot.
    int slotOfSuit[4] = {-1, -1, -1, -1};
    bool slotUsed[4] = {false, false, false, false};
    for (int slot = 0; slot < 4; ++slot) {
        const std::vector<int>& queue = position.foundations[static_cast<size_t>(slot)];
        if (queue.empty()) continue;
        slotOfSuit[queue[0] / 16] = slot;
        slotUsed[slot] = true;
    }
    auto slotFor = [&](int suit) {
        if (slotOfSuit[suit] < 0) {
            int slot = 0;
            while (slotUsed[slot]) ++slot;
            slotOfSuit[suit] = slot;
            slotUsed[slot] = true;
        }
        return slotOfSuit[suit];
    };
    auto turn = [&]() {
        const int waste = sim.wasteSize();
        const int n = std::min(draw, sim.talonSize() - waste);
        SolverStep step;
        step.kind = SolverStepKind::TurnStock;
        step.count = static_cast<std::int8_t>(n);
        step.card = static_cast<std::uint8_t>(SolverState::hexOf(sim.talonCard(waste)));
        steps.push_back(step);
        sim.setWasteSize(waste + n);
    };
    auto recycle = [&]() {
        SolverStep step;
        step.kind = SolverStepKind::Recycle;
        step.count = static_cast<std::int8_t>(sim.talonSize());
        step.card = 0;
        steps.push_back(step);
        sim.setWasteSize(0);
    };

    for (const SolverUndo& record : records) {
        const SolverMove& move = record.move;
        SolverStep step;
        switch (move.kind) {
            case kMoveTalonToFoundation:
            case kMoveTalonToTableau: {
                const int target = move.index;
                const int waste = sim.wasteSize();
                const int n = sim.talonSize();
                if (target != waste) {
                    const bool forward = target > waste && ((target - waste) % draw == 0 || target == n);
                    if (!forward) {
                        while (sim.wasteSize() < n) turn();
                        recycle();
                    }
                    while (sim.wasteSize() < target) turn();
                }
                step.kind = move.kind == kMoveTalonToFoundation ? SolverStepKind::WasteToFoundation
                                                                : SolverStepKind::WasteToTableau;
                step.fromIndex = static_cast<std::int8_t>(target - 1);
                const int card = sim.talonCard(target - 1);
                step.card = static_cast<std::uint8_t>(SolverState::hexOf(card));
                step.toQueue = static_cast<std::int8_t>(move.kind == kMoveTalonToFoundation
                                                            ? slotFor(SolverState::suitOf(card))
                                                            : move.to);
                break;
            }
            case kMoveTableauToFoundation: {
                const int index = sim.pileSize(move.from) - 1;
                const int card = sim.pileCard(move.from, index);
                step.kind = SolverStepKind::TableauToFoundation;
                step.fromQueue = static_cast<std::int8_t>(move.from);
                step.fromIndex = static_cast<std::int8_t>(index);
                step.toQueue = static_cast<std::int8_t>(slotFor(SolverState::suitOf(card)));
                step.card = static_cast<std::uint8_t>(SolverState::hexOf(card));
                break;
            }
            case kMoveTableauToTableau:
                step.kind = SolverStepKind::TableauToTableau;
                step.fromQueue = static_cast<std::int8_t>(move.from);
                step.fromIndex = static_cast<std::int8_t>(move.index);
                step.toQueue = static_cast<std::int8_t>(move.to);
                step.count = static_cast<std::int8_t>(sim.pileSize(move.from) - move.index);
                step.card = static_cast<std::uint8_t>(SolverState::hexOf(sim.pileCard(move.from, move.index)));
                break;
            case kMoveFoundationToTableau: {
                const int suit = move.from;
                const int height = sim.foundationHeight(suit);
                step.kind = SolverStepKind::FoundationToTableau;
                step.fromQueue = static_cast<std::int8_t>(slotFor(suit));
                step.fromIndex = static_cast<std::int8_t>(height - 1);
                step.toQueue = static_cast<std::int8_t>(move.to);
                step.card = static_cast<std::uint8_t>(SolverState::hexOf(SolverState::cardOf(suit, height)));
                if (height == 1) {
                    slotUsed[slotOfSuit[suit]] = false;
                    slotOfSuit[suit] = -1;
                }
                break;
            }
            default: break;
        }
        step.revealsCard = sim.apply(move).revealed;
        steps.push_back(step);
    }
    return steps;
}
