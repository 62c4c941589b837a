/*
 * Checks the text form of a pool manifest, which has comment lines at the top and then one line of
 * six fields for each deal. A sample with two entries is written and parsed back field by field,
 * and then single bad lines are added to it. A bad line must make the whole parse fail, with its
 * line number in the error and no entries left.
 */
#include "deal/pool/PoolManifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hint/solver/SolverStep.h"

namespace {

// The card is a byte with the suit in the high hex digit and the rank, counted from 1, in the low
// one: 0x3D is suit 3, rank 13.
SolverStep turn(int card) {
    SolverStep step;
    step.kind = SolverStepKind::TurnStock;
    step.count = 1;
    step.card = static_cast<std::uint8_t>(card);
    return step;
}

PoolManifest sample() {
    PoolManifest manifest;
    const std::vector<SolverStep> steps = {turn(0x01), turn(0x3D)};
    manifest.entries.push_back({1, 20261223, 0, "greedy-won", 2, solutionToText(steps)});
    // The deal index is the largest 64-bit unsigned value, so a parser that went through a signed
    // or narrower type would lose it.
    manifest.entries.push_back({2, 20261223, 18446744073709551615ull, "greedy-lost", 1, solutionToText({turn(0x2A)})});
    return manifest;
}

}  // namespace

TEST(PoolManifest, TextRoundTripsEveryField) {
    const PoolManifest original = sample();
    const std::string text = original.toText("deal_one: draw 1");
    EXPECT_EQ(text.rfind("# deal_one: draw 1\n", 0), 0u);
    PoolManifest read;
    std::string error;
    ASSERT_TRUE(PoolManifest::parse(text, read, &error)) << error;
    ASSERT_EQ(read.entries.size(), original.entries.size());
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const PoolManifestEntry& a = read.entries[i];
        const PoolManifestEntry& b = original.entries[i];
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_EQ(a.dealIndex, b.dealIndex);
        EXPECT_EQ(a.grade, b.grade);
        EXPECT_EQ(a.solutionLength, b.solutionLength);
        EXPECT_EQ(a.solution, b.solution);
    }
    // Lookup goes by deal number, not by position: number 2 is the entry at index 1.
    ASSERT_NE(read.find(2), nullptr);
    EXPECT_EQ(read.find(2)->grade, "greedy-lost");
    EXPECT_EQ(read.find(3), nullptr);
}

TEST(PoolManifest, AMalformedLineIsRejectedByItsNumber) {
    const std::string good = solutionToText({turn(0x01)});
    // Each line has one flaw in an otherwise good entry for deal 3. The last one is well formed by
    // itself and fails only because the sample already holds deal 1.
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"five fields", "3 1 4 greedy-won 1"},
        {"seven fields", "3 1 4 greedy-won 1 " + good + " x"},
        {"two spaces", "3  1 4 greedy-won 1 " + good},
        {"deal number 0", "0 1 4 greedy-won 1 " + good},
        {"a deal number that is not a number", "3a 1 4 greedy-won 1 " + good},
        {"a negative seed", "3 -1 4 greedy-won 1 " + good},
        {"an unknown grade", "3 1 4 easy 1 " + good},
        {"a length that is not the solution's", "3 1 4 greedy-won 2 " + good},
        {"a solution text cut short", "3 1 4 greedy-won 1 " + good.substr(0, 5)},
        {"a deal number given twice", "1 1 4 greedy-won 1 " + good},
    };
    const std::string head = sample().toText("title");  // comment lines 1-2, entries on 3-4
    for (const auto& test : cases) {
        // Starting from a filled manifest shows that a failed parse drops old entries as well as
        // those read before the bad line.
        PoolManifest read = sample();
        std::string error;
        EXPECT_FALSE(PoolManifest::parse(head + test.line + "\n", read, &error)) << test.what;
        EXPECT_TRUE(read.entries.empty()) << test.what;
        EXPECT_EQ(error.rfind("line 5: ", 0), 0u) << test.what << ": " << error;
    }
}
