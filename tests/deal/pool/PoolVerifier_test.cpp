/*
 * Generates a library of two small pools, damages copies of it in known ways and checks what
 * PoolVerifier reports. The library is built once for the suite, and a damage case works on a
 * copy, so the original stays intact. A verifier gets the resources and deals folders and is then
 * given one pool after the other; the order matters, because a deal is also compared with those of
 * pools verified earlier. The last tests check how sample numbers are spread and run the same
 * verification on the library in the assets folder.
 */
#include "deal/pool/PoolVerifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "deal/pool/DealFileCodec.h"
#include "deal/pool/DealGenerator.h"
#include "deal/pool/PoolManifest.h"
#include "deal/support/RecordingHost.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Each pool has two files, numbered from 1: the number replaces %d, as in game_1_1.json and
// game_1_2.json.
const DealPoolInfo kSimple{"deal_simple", "data/deal_simple/game_1_%d.json", 2, 1, PoolGrade::GreedyWon};
const DealPoolInfo kThree{"deal_three", "data/deal_three/game_3_%d.json", 2, 3, PoolGrade::Proven};

// Looks for a part of the message in the whole list, so a case passes even when its damage causes
// other errors too.
bool hasError(const PoolReport& report, const std::string& part) {
    for (const std::string& error : report.errors) {
        if (error.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// A small generated library (assets folder layout: resources/data/<pool>/, deals/).
class PoolVerifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dealtest::freshStore();
        s_library = new std::string(testenv::freshDir("library"));
        GeneratorConfig config;
        config.seed = 7;
        config.threads = 2;
        config.budget = DealGenerator::defaultBudget();
        config.budget.maxNodes = 100'000;
        config.pools = {PoolTarget{&kSimple, kSimple.count}, PoolTarget{&kThree, kThree.count}};
        const GeneratorResult result = DealGenerator::run(config);
        ASSERT_TRUE(result.complete);
        ASSERT_TRUE(DealGenerator::writeLibrary(config, result, *s_library));
    }
    static void TearDownTestSuite() {
        delete s_library;
        s_library = nullptr;
    }

    /// A copy of the library to damage.
    static std::string copyLibrary() {
        const std::string copy = testenv::freshDir("damaged");
        fs::copy(*s_library, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy;
    }

    // Shared by the tests of the suite, which may read or copy the library but must not change its
    // files.
    static std::string* s_library;
};

std::string* PoolVerifierTest::s_library = nullptr;

}  // namespace

TEST_F(PoolVerifierTest, AGeneratedLibraryPassesEveryCheck) {
    PoolVerifier verifier(*s_library + "resources", *s_library + "deals");
    for (const DealPoolInfo* info : {&kSimple, &kThree}) {
        // Without a sample size every deal is replayed, so replayChecked equals the pool's count.
        const PoolReport report = verifier.verify(*info);
        EXPECT_TRUE(report.passed()) << info->name << ": " << (report.errors.empty() ? "" : report.errors[0]);
        EXPECT_EQ(report.present, info->count);
        EXPECT_EQ(report.loaded, info->count);
        EXPECT_EQ(report.matched, info->count);
        EXPECT_EQ(report.replayChecked, info->count);
        EXPECT_EQ(report.replayed, info->count);
    }
}

TEST_F(PoolVerifierTest, EveryKindOfDamageIsReported) {
    const auto file = [](const std::string& root, const DealPoolInfo& info, int number) {
        return root + "resources/" + info.filePath(number);
    };
    const auto rewriteManifest = [](const std::string& root, const std::function<void(PoolManifest&)>& change) {
        const std::string path = root + "deals/deal_three.manifest";
        PoolManifest manifest;
        ASSERT_TRUE(PoolManifest::readFile(path, manifest));
        change(manifest);
        ASSERT_TRUE(manifest.writeFile(path, "changed"));
    };
    // damage changes a copy in place, given its root folder, and error is a part of one message
    // that verifying kThree must then give.
    const struct {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* error;
    } cases[] = {
        {"a missing file", [&](const std::string& root) { fs::remove(file(root, kThree, 2)); }, "game_3_2.json: missing"},
        {"a file beyond the count",
         [&](const std::string& root) { fs::copy_file(file(root, kThree, 1), file(root, kThree, 3)); },
         "game_3_3.json: not a file of this pool"},
        {"a stray file", [](const std::string& root) { std::ofstream(root + "resources/data/deal_three/notes.txt"); },
         "notes.txt: not a file of this pool"},
        {"a file the game cannot read",
         [&](const std::string& root) { std::ofstream(file(root, kThree, 2)) << "not a deal"; },
         "game_3_2.json: DealManager::parseJson rejects it"},
        {"a deal of another pool",
         [&](const std::string& root) {
             // The target exists, so the copy would fail without overwrite_existing.
             fs::copy_file(file(root, kSimple, 1), file(root, kThree, 1), fs::copy_options::overwrite_existing);
         },
         "the same deal as deal_simple #1"},
        {"a file that is not its manifest's deal",
         [&](const std::string& root) {
             std::vector<std::string> codes;
             ASSERT_TRUE(DealFileCodec::readFile(file(root, kThree, 2), codes));
             // Swapping two cards leaves a full deck that still loads, so it takes the comparison
             // with the manifest's deal to find the change.
             std::swap(codes[0], codes[51]);
             ASSERT_TRUE(DealFileCodec::writeFile(file(root, kThree, 2), codes));
         },
         "game_3_2.json: not the deal of seed 7"},
        {"a solution that stops short",
         [&](const std::string& root) {
             rewriteManifest(root, [](PoolManifest& manifest) {
                 // Files are numbered from 1 and entries from 0, so entry 1 belongs to
                 // game_3_2.json.
                 PoolManifestEntry& entry = manifest.entries[1];
                 entry.solution.resize(entry.solution.size() - 7);
                 // The length goes down along with the shortened text; the error expected is that
                 // the replay does not win.
                 --entry.solutionLength;
             });
         },
         "game_3_2.json: the solution does not win"},
        {"a deal without a manifest entry",
         [&](const std::string& root) {
             // The entry of file 2 moves to the front, yet the report must name file 1, so entries
             // cannot be matched by position.
             rewriteManifest(root, [](PoolManifest& manifest) { manifest.entries.erase(manifest.entries.begin()); });
         },
         "game_3_1.json: no manifest entry"},
        {"no manifest", [](const std::string& root) { fs::remove(root + "deals/deal_three.manifest"); },
         "deal_three.manifest: cannot read"},
    };
    for (const auto& test : cases) {
        const std::string root = copyLibrary();
        test.damage(root);
        PoolVerifier verifier(root + "resources", root + "deals");
        // This has to run first: it shows that deal_simple is unharmed and lets the verifier know
        // its deals before deal_three is compared with them.
        EXPECT_TRUE(verifier.verify(kSimple).passed()) << test.what;
        const PoolReport report = verifier.verify(kThree);
        EXPECT_FALSE(report.passed()) << test.what;
        EXPECT_TRUE(hasError(report, test.error)) << test.what << ": "
                                                  << (report.errors.empty() ? "no error" : report.errors[0]);
    }
}

TEST(PoolVerifierSample, ASampleIsSpreadOverThePoolEndsIncluded) {
    // The middle of 1 to 10 is 5.5, which becomes 5. A size of 0, or one above the pool's 4 files,
    // selects them all.
    EXPECT_EQ(PoolVerifier::sampleNumbers(10, 3), (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(PoolVerifier::sampleNumbers(4, 0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(PoolVerifier::sampleNumbers(4, 9), (std::vector<int>{1, 2, 3, 4}));
    const std::vector<int> big = PoolVerifier::sampleNumbers(1428, 25);
    ASSERT_EQ(big.size(), 25u);
    EXPECT_EQ(big.front(), 1);
    EXPECT_EQ(big.back(), 1428);
}

TEST(ShippedDealLibrary, EveryPoolIsCompleteLoadsOnceAndASampleReplaysToAWin) {
    dealtest::freshStore();
    const fs::path assets = (fs::path(BRAMBLETON_SOURCE_DIR) / "assets").lexically_normal();
    // One verifier serves all the pools, so a deal that appears in two of them is an error.
    PoolVerifier verifier((assets / "resources").string(), (assets / "deals").string());
    for (const DealPoolInfo& info : DealPoolInfo::all()) {
        // The full pool is loaded and matched, but only 25 deals are replayed. A pool has to hold
        // at least 25 for the last two counts to be met.
        const PoolReport report = verifier.verify(info, 25);
        EXPECT_TRUE(report.passed()) << info.name << ": " << report.errors.size() << " faults, the first: "
                                     << (report.errors.empty() ? "" : report.errors[0]);
        EXPECT_EQ(report.present, info.count) << info.name;
        EXPECT_EQ(report.loaded, info.count) << info.name;
        EXPECT_EQ(report.matched, info.count) << info.name;
        EXPECT_EQ(report.replayChecked, 25) << info.name;
        EXPECT_EQ(report.replayed, 25) << info.name;
    }
}
