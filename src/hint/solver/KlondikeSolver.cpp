#include "hint/solver/KlondikeSolver.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "hint/solver/SolutionReplay.h"

namespace {

double secondsSince(KlondikeSolver::Clock::time_point start) {
    return std::chrono::duration<double>(KlondikeSolver::Clock::now() - start).count();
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

    // The phases, each until its part of the budget is spent (the last takes what is left):
    // - draw three only: the same position under draw one. Every draw three line is a draw
    //   one line, so a position draw one cannot win is lost; draw one searches are far smaller.
    // - the complete search, for a short while: it decides most positions;
    // - searches for a win with every card that can go up played up at once, in shuffled move
    //   orders (draw one: the plain order first). They may miss wins, so their failure proves
    //   nothing; but a search stuck in one corner of a winnable position often finds the win
    //   at once in another order.
    // - the draw one search again (draw three), then the complete search again, each going on
    //   where it stopped, the complete one with the rest of the budget.
    enum class Kind { Relaxed, Complete, Greedy };
    struct Phase {
        Kind kind;
        double until;  // share of the budget spent when the phase stops
        std::uint64_t orderSeed;
    };
    static const Phase kDrawOnePhases[] = {
        {Kind::Complete, 0.15, 0}, {Kind::Greedy, 0.3, 0}, {Kind::Greedy, 0.45, 1},
        {Kind::Greedy, 0.6, 2},    {Kind::Complete, 1.0, 0},
    };
    static const Phase kDrawThreePhases[] = {
        {Kind::Relaxed, 0.08, 0}, {Kind::Complete, 0.16, 0}, {Kind::Greedy, 0.4, 1},
        {Kind::Greedy, 0.6, 2},   {Kind::Relaxed, 0.72, 0},  {Kind::Complete, 1.0, 0},
    };
    const Phase* phases = draw == 3 ? kDrawThreePhases : kDrawOnePhases;
    const size_t phaseCount = draw == 3 ? std::size(kDrawThreePhases) : std::size(kDrawOnePhases);

    SearchEnd end = SearchEnd::OutOfNodes;
    Search* winner = &m_main;
    bool mainStarted = false;
    bool relaxedStarted = false;
    bool relaxedDone = false;
    bool greedyExhausted = false;
    for (size_t i = 0; i < phaseCount; ++i) {
        const Phase& phase = phases[i];
        const bool last = i + 1 == phaseCount;
        if (phase.kind == Kind::Greedy && greedyExhausted) continue;  // the order changes nothing then
        if (phase.kind == Kind::Relaxed && relaxedDone) continue;
        SolverBudget slice = budget;
        slice.maxNodes = last ? budget.maxNodes
                              : static_cast<std::uint64_t>(phase.until * static_cast<double>(budget.maxNodes));
        slice.maxSeconds = phase.until * budget.maxSeconds;
        // The tables share the byte budget: half for the complete search, a quarter each for
        // the others.
        Search* search = &m_side;
        if (phase.kind == Kind::Complete) {
            search = &m_main;
            if (!mainStarted) m_main.begin(position, draw, false, 0, budget.maxTableBytes / 2);
            mainStarted = true;
        } else if (phase.kind == Kind::Relaxed) {
            search = &m_relaxed;
            if (!relaxedStarted) m_relaxed.begin(position, 1, false, 0, budget.maxTableBytes / 4);
            relaxedStarted = true;
        } else {
            m_side.begin(position, draw, true, phase.orderSeed, budget.maxTableBytes / 4);
        }
        end = search->run(slice, start, outcome.nodes);
        outcome.positions = std::max(outcome.positions, search->table.size());
        winner = search;
        if (phase.kind == Kind::Relaxed) {
            if (end == SearchEnd::Exhausted) break;  // lost under draw one: lost
            if (end == SearchEnd::Won || end == SearchEnd::OutOfMemory) relaxedDone = true;
            if (relaxedDone) m_relaxed.table.reset(0);
            continue;
        }
        if (phase.kind == Kind::Greedy) {
            if (end == SearchEnd::Won) break;
            greedyExhausted = end == SearchEnd::Exhausted;
            m_side.table.reset(0);
            continue;
        }
        if (end == SearchEnd::Won || end == SearchEnd::Exhausted || end == SearchEnd::OutOfMemory) break;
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
    m_relaxed.table.reset(0);
    m_side.table.reset(0);
    m_main.table.reset(0);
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
    frames.clear();
    state.applySafeMoves(records);
    won = state.isWon() || (state.isTriviallyWon() && state.finishTrivially(records));
    if (won) return;
    table.insert(state.key1(), state.key2());
    frames.push_back(Frame{0, 0, 0, records.size()});
    state.generateMoves(moves);
    frames.back().end = moves.size();
}

KlondikeSolver::SearchEnd KlondikeSolver::Search::run(const SolverBudget& budget, Clock::time_point start,
                                                      std::uint64_t& nodes) {
    if (won) return SearchEnd::Won;
    // Each position entered is stacked with its moves before the budget is looked at, so the
    // search can stop between any two moves and go on later.
    while (!frames.empty()) {
        if (nodes >= budget.maxNodes) return SearchEnd::OutOfNodes;
        if ((nodes & 1023u) == 0 && secondsSince(start) > budget.maxSeconds) return SearchEnd::OutOfTime;
        Frame& frame = frames.back();
        if (frame.next == frame.end) {
            while (records.size() > frame.undoMark) {
                state.undo(records.back());
                records.pop_back();
            }
            moves.resize(frame.movesBegin);
            frames.pop_back();
            continue;
        }
        const SolverMove move = moves[frame.next++];
        const std::size_t mark = records.size();
        records.push_back(state.apply(move));
        state.applySafeMoves(records);
        ++nodes;

        if (state.isWon() || (state.isTriviallyWon() && state.finishTrivially(records))) {
            won = true;
            return SearchEnd::Won;
        }
        const SolverTable::Insert inserted = table.insert(state.key1(), state.key2());
        if (inserted != SolverTable::Insert::Added) {
            while (records.size() > mark) {
                state.undo(records.back());
                records.pop_back();
            }
            if (inserted == SolverTable::Insert::Present) continue;
            return SearchEnd::OutOfMemory;
        }
        const std::size_t begin = moves.size();
        state.generateMoves(moves);
        frames.push_back(Frame{begin, begin, moves.size(), mark});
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
