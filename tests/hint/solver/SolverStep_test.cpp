#include "hint/solver/SolverStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SolverStep makeStep(SolverStepKind kind, int fromQueue, int fromIndex, int toQueue, int count, int card,
                    bool reveals) {
    SolverStep step;
    step.kind = kind;
    step.fromQueue = static_cast<std::int8_t>(fromQueue);
    step.fromIndex = static_cast<std::int8_t>(fromIndex);
    step.toQueue = static_cast<std::int8_t>(toQueue);
    step.count = static_cast<std::int8_t>(count);
    step.card = static_cast<std::uint8_t>(card);
    step.revealsCard = reveals;
    return step;
}

bool sameStep(const SolverStep& a, const SolverStep& b) {
    return a.kind == b.kind && a.fromQueue == b.fromQueue && a.fromIndex == b.fromIndex && a.toQueue == b.toQueue &&
           a.count == b.count && a.card == b.card && a.revealsCard == b.revealsCard;
}

}  // namespace

TEST(SolverStep, SolutionTextRoundTripsEveryKindAndField) {
    const std::vector<SolverStep> steps = {
        makeStep(SolverStepKind::TurnStock, 0, 0, 0, 3, 0x2D, false),
        makeStep(SolverStepKind::Recycle, 0, 0, 0, 24, 0, false),
        makeStep(SolverStepKind::WasteToFoundation, 0, 51, 3, 1, 0x01, false),
        makeStep(SolverStepKind::WasteToTableau, 0, 7, 6, 1, 0x1A, false),
        makeStep(SolverStepKind::TableauToFoundation, 6, 12, 2, 1, 0x3B, true),
        makeStep(SolverStepKind::TableauToTableau, 4, 5, 0, 13, 0x0D, true),
        makeStep(SolverStepKind::FoundationToTableau, 1, 9, 5, 1, 0x2A, false),
    };
    const std::string text = solutionToText(steps);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::vector<SolverStep> read;
    ASSERT_TRUE(solutionFromText(text, read)) << text;
    ASSERT_EQ(read.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_TRUE(sameStep(read[i], steps[i])) << i << ": " << text;
    EXPECT_EQ(solutionToText(read), text);

    EXPECT_TRUE(solutionFromText("", read));
    EXPECT_TRUE(read.empty());
}

TEST(SolverStep, SolutionTextRejectsMalformedText) {
    const std::string good = solutionToText({makeStep(SolverStepKind::TableauToTableau, 4, 5, 0, 2, 0x0D, true)});
    std::vector<SolverStep> read;
    ASSERT_TRUE(solutionFromText(good, read));
    const std::string bad[] = {
        good.substr(0, good.size() - 1),        // cut short
        good + "t",                             // a partial step
        "x" + good.substr(1),                   // no such kind
        good.substr(0, 1) + "?" + good.substr(2),  // a field out of range
        good.substr(0, 5) + "4K",               // no suit 4
        good.substr(0, 5) + "-1",               // half a "no card"
        good.substr(0, 3) + " " + good.substr(4),  // a space in a field
    };
    for (const std::string& text : bad) {
        read.assign(3, SolverStep{});
        EXPECT_FALSE(solutionFromText(text, read)) << text;
        EXPECT_TRUE(read.empty()) << text;
    }
}
