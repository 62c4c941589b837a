#include "hint/solver/SolverStep.h"

#include "hint/solver/SolverPosition.h"

namespace {
constexpr int kAreaCollect = 0;
constexpr int kAreaPlace = 1;
constexpr int kAreaStock = 2;
constexpr int kAreaWaste = 3;
}  // namespace

const char* solverVerdictName(SolverVerdict verdict) {
    switch (verdict) {
        case SolverVerdict::Winnable: return "winnable";
        case SolverVerdict::NotWinnable: return "not winnable";
        case SolverVerdict::Unknown: return "unknown";
    }
    return "unknown";
}

int SolverStep::fromArea() const {
    switch (kind) {
        case SolverStepKind::TurnStock: return kAreaStock;
        case SolverStepKind::Recycle:
        case SolverStepKind::WasteToFoundation:
        case SolverStepKind::WasteToTableau: return kAreaWaste;
        case SolverStepKind::TableauToFoundation:
        case SolverStepKind::TableauToTableau: return kAreaPlace;
        case SolverStepKind::FoundationToTableau: return kAreaCollect;
    }
    return kAreaPlace;
}

int SolverStep::toArea() const {
    switch (kind) {
        case SolverStepKind::TurnStock: return kAreaWaste;
        case SolverStepKind::Recycle: return kAreaStock;
        case SolverStepKind::WasteToFoundation:
        case SolverStepKind::TableauToFoundation: return kAreaCollect;
        case SolverStepKind::WasteToTableau:
        case SolverStepKind::TableauToTableau:
        case SolverStepKind::FoundationToTableau: return kAreaPlace;
    }
    return kAreaPlace;
}

std::string SolverStep::describe() const {
    auto place = [](int area, int queue, int index) {
        static const char kArea[] = "FTSW";
        std::string text(1, kArea[area]);
        if (area == kAreaCollect || area == kAreaPlace) text += std::to_string(queue);
        if (index >= 0) text += ":" + std::to_string(index);
        return text;
    };
    if (kind == SolverStepKind::TurnStock) return "turn " + std::to_string(count);
    if (kind == SolverStepKind::Recycle) return "recycle " + std::to_string(count);
    return place(fromArea(), fromQueue, fromIndex) + ">" + place(toArea(), toQueue, -1) + " (" +
           SolverPosition::codeOf(card) + (count > 1 ? " x" + std::to_string(count) : "") + ")";
}
