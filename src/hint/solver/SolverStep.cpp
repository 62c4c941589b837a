/*
 * Names verdicts, works out which areas a step moves between, and turns steps into text for people
 * or for storage. fromArea and toArea derive the areas from the kind alone, so a step stores only
 * queue numbers, and describe builds on both. solutionToText and solutionFromText are a pair
 * sharing one fixed-width layout and the tables kKinds and kDigits, so a change to either table or
 * to the field order must suit both directions and makes texts already stored read differently.
 */
#include "hint/solver/SolverStep.h"

#include "hint/solver/SolverPosition.h"

namespace {
// These numbers also index the letters "FTSW" in describe, so the two must keep the same order.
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
    // Stock and waste have no queue number, and a negative index leaves out the ":index" part, as
    // for every destination. Pile 3 from index 2 to pile 5 gives "T3:2>T5".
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

// [SECTION] Solution text

namespace {

// One kind letter, four single-character numbers and a two-character card code.
constexpr int kStepChars = 7;
constexpr char kKinds[] = "trwvfmb";  // in SolverStepKind order
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Leaves out the terminating null, giving 62 digits for the values 0 to 61.
constexpr int kDigitCount = sizeof(kDigits) - 1;

char digitOf(int value, int limit) { return value >= 0 && value < limit ? kDigits[value] : '?'; }

// Searches only the first `limit` digits: 'a' is 10 with limit 62 but -1 with limit 10.
int valueOf(char ch, int limit) {
    for (int i = 0; i < limit; ++i)
        if (kDigits[i] == ch) return i;
    return -1;
}

}  // namespace

std::string solutionToText(const std::vector<SolverStep>& steps) {
    std::string text;
    text.reserve(steps.size() * kStepChars);
    for (const SolverStep& step : steps) {
        const int kind = static_cast<int>(step.kind);
        char letter = kind >= 0 && kind < 7 ? kKinds[kind] : '?';
        // The letter's case carries revealsCard, so the flag takes no extra character. A tableau
        // move from pile 3, index 12, to pile 5 with 2 cards starts "m3c52", or "M3c52" when it
        // reveals a card.
        if (step.revealsCard && letter != '?') letter = static_cast<char>(letter - 'a' + 'A');
        text += letter;
        text += digitOf(step.fromQueue, 10);
        text += digitOf(step.fromIndex, kDigitCount);
        text += digitOf(step.toQueue, 10);
        text += digitOf(step.count, kDigitCount);
        text += step.card == 0 ? std::string("--") : SolverPosition::codeOf(step.card);
    }
    return text;
}

bool solutionFromText(const std::string& text, std::vector<SolverStep>& steps) {
    steps.clear();
    if (text.size() % kStepChars != 0) return false;
    // Steps collect here and are swapped in only at the end, so a failure midway leaves `steps`
    // empty rather than half filled.
    std::vector<SolverStep> read;
    read.reserve(text.size() / kStepChars);
    for (std::size_t at = 0; at < text.size(); at += kStepChars) {
        SolverStep step;
        char letter = text[at];
        step.revealsCard = letter >= 'A' && letter <= 'Z';
        if (step.revealsCard) letter = static_cast<char>(letter - 'A' + 'a');
        int kind = -1;
        for (int k = 0; k < 7; ++k)
            if (kKinds[k] == letter) kind = k;
        const int fromQueue = valueOf(text[at + 1], 10);
        const int fromIndex = valueOf(text[at + 2], kDigitCount);
        const int toQueue = valueOf(text[at + 3], 10);
        const int count = valueOf(text[at + 4], kDigitCount);
        const std::string code = text.substr(at + 5, 2);
        const int card = code == "--" ? 0 : SolverPosition::parseCode(code);
        // Card 0 is accepted only when written as "--"; from any other code it counts as a parse
        // failure.
        if (kind < 0 || fromQueue < 0 || fromIndex < 0 || toQueue < 0 || count < 0 || (card == 0 && code != "--"))
            return false;
        step.kind = static_cast<SolverStepKind>(kind);
        step.fromQueue = static_cast<std::int8_t>(fromQueue);
        step.fromIndex = static_cast<std::int8_t>(fromIndex);
        step.toQueue = static_cast<std::int8_t>(toQueue);
        step.count = static_cast<std::int8_t>(count);
        step.card = static_cast<std::uint8_t>(card);
        read.push_back(step);
    }
    steps.swap(read);
    return true;
}
