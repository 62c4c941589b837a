#include "hint/solver/KlondikeSolver.h"

#include <algorithm>
#include <chrono>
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

    // The phases, each with a share of the budget (the last takes what is left):
    // - draw three only: the same position under draw one. Every draw three line is a draw
    //   one line, so a position draw one cannot win is lost; draw one searches are far smaller.
    // - a short complete search, which decides most positions;
    // - a search for a win with every card that can go up played up at once (it may miss wins,
    //   so its failure proves nothing, but it finds many of the hard wins quickly);
    // - the complete search with the rest of the budget.
    struct Phase {
        int draw;
        bool greedy;
        double share;
    };
    std::vector<Phase> phases;
    if (draw == 3) phases.push_back({1, false, kRelaxedShare});
    phases.push_back({draw, false, kShortShare});
    phases.push_back({draw, true, kGreedyShare});
    phases.push_back({draw, false, 1.0});

    double spent = 0.0;
    SearchEnd end = SearchEnd::OutOfNodes;
    for (size_t i = 0; i < phases.size(); ++i) {
        const Phase& phase = phases[i];
        const bool last = i + 1 == phases.size();
        spent = last ? 1.0 : std::min(1.0, spent + phase.share);
        SolverBudget slice = budget;
        slice.maxNodes = last ? budget.maxNodes : static_cast<std::uint64_t>(spent * static_cast<double>(budget.maxNodes));
        slice.maxSeconds = spent * budget.maxSeconds;
        m_state.load(position, phase.draw, phase.greedy);
        m_table.reset(budget.maxTableBytes);
        m_records.clear();
        m_state.applySafeMoves(m_records);
        end = search(slice, start, outcome.nodes);
        outcome.positions = std::max(outcome.positions, m_table.size());
        if (phase.draw != draw) {
            if (end == SearchEnd::Exhausted) break;  // lost under draw one: lost
            continue;
        }
        if (end == SearchEnd::Won || (end == SearchEnd::Exhausted && !phase.greedy)) break;
        if (end == SearchEnd::OutOfMemory) break;
    }

    switch (end) {
        case SearchEnd::Won: {
            // The answer stands only when the game's own areas and rules replay it to the end.
            std::vector<SolverStep> steps = expandSteps(position, draw, m_records);
            const ReplayResult replay = SolutionReplay::replay(position, draw, steps);
            if (!replay.won) {
                engine::log("Korrath Error: the solution does not replay (%s) by KlondikeSolver::solve",
                            replay.reason.c_str());
                break;
            }
            outcome.verdict = SolverVerdict::Winnable;
            outcome.moves = static_cast<int>(m_records.size());
            outcome.steps = std::move(steps);
            break;
        }
        case SearchEnd::Exhausted: outcome.verdict = SolverVerdict::NotWinnable; break;
        case SearchEnd::OutOfNodes: outcome.outOfNodes = true; break;
        case SearchEnd::OutOfTime: outcome.outOfTime = true; break;
        case SearchEnd::OutOfMemory: outcome.outOfMemory = true; break;
    }
    outcome.seconds = secondsSince(start);
    return outcome;
}

KlondikeSolver::SearchEnd KlondikeSolver::search(const SolverBudget& budget, Clock::time_point start,
                                                 std::uint64_t& nodes) {
    m_moves.clear();
    m_frames.clear();
    if (m_state.isWon() || (m_state.isTriviallyWon() && m_state.finishTrivially(m_records))) return SearchEnd::Won;
    m_table.insert(m_state.key1(), m_state.key2());
    m_frames.push_back(Frame{0, 0, 0, m_records.size()});
    m_state.generateMoves(m_moves);
    m_frames.back().end = m_moves.size();

    while (!m_frames.empty()) {
        Frame& frame = m_frames.back();
        if (frame.next == frame.end) {
            while (m_records.size() > frame.undoMark) {
                m_state.undo(m_records.back());
                m_records.pop_back();
            }
            m_moves.resize(frame.movesBegin);
            m_frames.pop_back();
            continue;
        }
        const SolverMove move = m_moves[frame.next++];
        const std::size_t mark = m_records.size();
        m_records.push_back(m_state.apply(move));
        m_state.applySafeMoves(m_records);
        ++nodes;

        if (m_state.isWon() || (m_state.isTriviallyWon() && m_state.finishTrivially(m_records))) return SearchEnd::Won;
        const SolverTable::Insert inserted = m_table.insert(m_state.key1(), m_state.key2());
        if (inserted != SolverTable::Insert::Added) {
            while (m_records.size() > mark) {
                m_state.undo(m_records.back());
                m_records.pop_back();
            }
            if (inserted == SolverTable::Insert::Present) continue;
            return SearchEnd::OutOfMemory;
        }
        if (nodes >= budget.maxNodes) return SearchEnd::OutOfNodes;
        if ((nodes & 1023u) == 0 && secondsSince(start) > budget.maxSeconds) return SearchEnd::OutOfTime;
        const std::size_t begin = m_moves.size();
        m_state.generateMoves(m_moves);
        m_frames.push_back(Frame{begin, begin, m_moves.size(), mark});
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
