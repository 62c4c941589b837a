#include "hint/ParseGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "deal/DealManager.h"
#include "deal/support/RecordingHost.h"
#include "deal/support/TablePlay.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "hint/HintMessages.h"
#include "hint/support/SolverDeals.h"
#include "player/GameData.h"
#include "support/TestEnv.h"
#include "util/Base64.h"
#include "util/StringHelper.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getRawDataFromFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The 52 card codes of the unshuffled deck: 01..0K, 11..1K, 21..2K, 31..3K.
std::vector<std::string> orderedCodes() {
    std::vector<std::string> codes;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            codes.push_back(DealManager::getCardString(Card(suit, value, false)));
        }
    }
    return codes;
}

class ParseGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dealtest::freshStore();
        GameData::getInstance()->setIsThreeCardCurGame(false);
        host->debug = true;
        m_savedWritable = files.getWritablePath();
        useFolder(testenv::freshDir("parse"));
        deal.setExportFileId(1);
        engine::NotificationCenter::getInstance()->addObserver(this, kMsgTestGameLive, [this](engine::Ref*) {
            ++posts;
            if (onPost) {
                onPost();
            }
        });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, kMsgTestGameLive);
        files.setWritablePath(m_savedWritable);
        deal.setExportFileId(1);
    }

    void useFolder(const std::string& path) {
        folder = path;
        files.setWritablePath(folder);
    }

    // The names of the deal files in the writable folder, sorted.
    std::vector<std::string> exported() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("draw_", 0) == 0) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    int start() {
        engine::RefPtr<ParseGame> game(ParseGame::create());
        return game->start();
    }

    dealtest::ScopedHost host;
    DealManager& deal = *DealManager::getInstance();
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    std::string folder;
    int posts = 0;
    std::function<void()> onPost;

private:
    std::string m_savedWritable;
};

}  // namespace

TEST_F(ParseGameTest, AWonDealIsExportedAsADealFileThatReadsBackIntoTheSameDeal) {
    const unsigned seed = hinttest::findSeed(true);
    ASSERT_NE(seed, 0u);
    hinttest::dealShuffled(seed);
    const std::string layout = dealtest::layoutText();
    const std::vector<std::string> codes = Split2String(deal.getCardsString(), ",");
    deal.setExportFileId(7);

    engine::LogCapture log;
    EXPECT_EQ(start(), 1);
    const std::string path = folder + "draw_7.json";
    EXPECT_EQ(exported(), std::vector<std::string>{"draw_7.json"});
    EXPECT_EQ(deal.getExportFileId(), 8);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(log.contains("Korrath save data path :: " + path));
    EXPECT_TRUE(log.contains("export file success"));

    // One line of Base64 over the compact JSON array of the codes in deal-file order.
    std::string json = "[";
    for (const std::string& code : codes) {
        json += (json.size() > 1 ? ",\"" : "\"") + code + "\"";
    }
    json += "]";
    EXPECT_EQ(readFile(path), wirkSaveData(json));

    ASSERT_TRUE(deal.parseJson(path));
    deal.reset();
    deal.initEachArea();
    deal.openPlaceLastCards();
    EXPECT_EQ(dealtest::layoutText(), layout);
}

TEST_F(ParseGameTest, TheExportAtTheLimitIsTheLastOne) {
    const unsigned seed = hinttest::findSeed(true);
    ASSERT_NE(seed, 0u);
    const struct {
        int id;
        const char* file;
        int posts;
    } cases[] = {
        {1998, "draw_1998.json", 1},
        {1999, "draw_1999.json", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file);
        useFolder(testenv::freshDir("limit"));
        posts = 0;
        hinttest::dealShuffled(seed);
        deal.setExportFileId(test.id);
        EXPECT_EQ(start(), 1);
        EXPECT_EQ(exported(), std::vector<std::string>{test.file});
        EXPECT_EQ(deal.getExportFileId(), test.id + 1);
        EXPECT_EQ(posts, test.posts);
    }
}

TEST_F(ParseGameTest, ALostDealWritesNothingAndAsksForTheNextGame) {
    const unsigned seed = hinttest::findSeed(false);
    ASSERT_NE(seed, 0u);
    hinttest::dealShuffled(seed);
    engine::LogCapture log;
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(exported().empty());
    EXPECT_EQ(deal.getExportFileId(), 1);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(log.lines().back(), "fail");
    EXPECT_FALSE(log.contains("save data path"));
}

TEST_F(ParseGameTest, ExportFileWritesOnlyFiftyTwoDifferentCardCodes) {
    const std::vector<std::string> deck = orderedCodes();
    const auto changed = [&deck](const std::function<void(std::vector<std::string>&)>& change) {
        std::vector<std::string> codes = deck;
        change(codes);
        return codes;
    };
    const struct {
        const char* name;
        std::vector<std::string> codes;
        bool written;
    } cases[] = {
        {"the deck", deck, true},
        {"no codes", {}, false},
        {"51 codes", changed([](std::vector<std::string>& c) { c.pop_back(); }), false},
        {"53 codes", changed([](std::vector<std::string>& c) { c.push_back("01"); }), false},
        {"a card twice", changed([](std::vector<std::string>& c) { c[1] = c[0]; }), false},
        {"suit 4", changed([](std::vector<std::string>& c) { c[5] = "46"; }), false},
        {"an unknown value", changed([](std::vector<std::string>& c) { c[5] = "0X"; }), false},
        {"an empty code", changed([](std::vector<std::string>& c) { c[5] = ""; }), false},
        {"a code with a tail", changed([](std::vector<std::string>& c) { c[5] = "06,"; }), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        useFolder(testenv::freshDir("codes"));
        deal.setExportFileId(3);
        engine::LogCapture log;
        engine::RefPtr<ParseGame> game(ParseGame::create());
        EXPECT_EQ(game->exportFile(test.codes), test.written);
        EXPECT_EQ(exported().size(), test.written ? 1u : 0u);
        EXPECT_EQ(deal.getExportFileId(), test.written ? 4 : 3);
        EXPECT_TRUE(log.contains(test.written ? "export file success" : "export file fail"));
    }
}

// The cards string changes only when a deck is shuffled: a fixed deal leaves the previous one.
TEST_F(ParseGameTest, AStaleCardsStringGivesWayToTheDealOnTheTable) {
    const unsigned seed = hinttest::findSeed(true);
    ASSERT_NE(seed, 0u);
    hinttest::dealShuffled(seed + 1);
    const std::string stale = deal.getCardsString();
    engine::Random::seed(seed);
    deal.reset();
    deal.init52Cards();
    deal.shuffleRandom();
    deal.initEachArea();
    deal.openPlaceLastCards();
    ASSERT_EQ(deal.getCardsString(), stale);
    const std::string layout = dealtest::layoutText();

    engine::LogCapture log;
    EXPECT_EQ(start(), 1);
    EXPECT_TRUE(log.contains("the cards string is not the deal on the table"));
    ASSERT_TRUE(deal.parseJson(folder + "draw_1.json"));
    deal.reset();
    deal.initEachArea();
    deal.openPlaceLastCards();
    EXPECT_EQ(dealtest::layoutText(), layout);
}

TEST_F(ParseGameTest, AWonDealThatCannotBeExportedStopsTheLoop) {
    const unsigned seed = hinttest::findSeed(true);
    ASSERT_NE(seed, 0u);

    // A played table (not a layout as dealt) with an empty cards string: nothing to export.
    deal.reset();
    deal.init52Cards();
    deal.initEachArea();
    deal.toCardsString();  // the deck is empty now: logs and empties the string
    ASSERT_EQ(deal.getCardsString(), "");
    const std::string s0 = hinttest::suitRun(0, 1, 9);
    const std::string s1 = hinttest::suitRun(1, 1, 13);
    const std::string s2 = hinttest::suitRun(2, 1, 13);
    const std::string s3 = hinttest::suitRun(3, 1, 13);
    const dealtest::Table played{
        {{s0.c_str(), s1.c_str(), s2.c_str(), s3.c_str()}}, {{"#0K 00", "", "", "", "", "", ""}}, "", "#0J #0Q"};

    // A folder that cannot be created: a file stands in its way.
    const std::string blocked = testenv::freshDir("blocked");
    std::ofstream(blocked + "file") << "x";

    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"no deal to export", [&] { dealtest::setTable(played); }},
        {"the writable folder cannot be written",
         [&] {
             hinttest::dealShuffled(seed);
             files.setWritablePath(blocked + "file/deals");
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        posts = 0;
        deal.setExportFileId(5);
        test.setUp();
        engine::LogCapture log;
        EXPECT_EQ(start(), 1);
        EXPECT_TRUE(log.contains("export file fail"));
        EXPECT_TRUE(log.contains("ParseGame::start stops"));
        EXPECT_EQ(deal.getExportFileId(), 5);
        EXPECT_EQ(posts, 0);
        files.setWritablePath(folder);
        EXPECT_TRUE(exported().empty());
    }
}

TEST_F(ParseGameTest, TheTableDealCodesAreThoseOfALayoutAsDealtOnly) {
    const struct {
        const char* name;
        std::function<void()> change;
        bool dealt;
    } cases[] = {
        {"as dealt", [] {}, true},
        {"a card turned from the stock",
         [] {
             dealtest::applyMove({CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0}, false);
         },
         false},
        {"a second face-up card in a pile",
         [this] {
             CardQueue pile = deal.getPlaceArea()->getQueue(6);
             pile.openAllCards();
             deal.getPlaceArea()->setQueue(pile, 6);
         },
         false},
        {"an empty table", [] { dealtest::setTable({}); }, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        hinttest::dealShuffled(3);
        const std::vector<std::string> codes = Split2String(deal.getCardsString(), ",");
        test.change();
        EXPECT_EQ(ParseGame::getTableDealCodes(), test.dealt ? codes : std::vector<std::string>());
    }
}

// [SECTION] The developer loop on a running layer

class ParseGameLoopTest : public ParseGameTest {
protected:
    void SetUp() override {
        ParseGameTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Node::create();
        scene->addChild(layer);
        harness.runScene(scene);
    }

    int parseGameChildren() const {
        int count = 0;
        for (const engine::Node* child : layer->getChildren()) {
            count += child->getName() == ParseGame::kNodeName ? 1 : 0;
        }
        return count;
    }

    engine::TestHarness harness;
    engine::Node* layer = nullptr;
};

TEST_F(ParseGameLoopTest, TheStepRunsOnceAfterItsDelayInANodeNamedParseGame) {
    const unsigned seed = hinttest::findSeed(true);
    ASSERT_NE(seed, 0u);
    hinttest::dealShuffled(seed);
    deal.setExportFileId(1999);

    ASSERT_TRUE(ParseGame::scheduleOn(layer));
    EXPECT_TRUE(layer->isScheduled(ParseGame::kTimerKey));
    harness.stepFrames(3);
    EXPECT_EQ(parseGameChildren(), 0);
    EXPECT_TRUE(exported().empty());

    harness.stepSeconds(ParseGame::kStepDelay);
    const auto* game = dynamic_cast<const ParseGame*>(layer->getChildByName(ParseGame::kNodeName));
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->getRoot(), nullptr);
    EXPECT_EQ(exported(), std::vector<std::string>{"draw_1999.json"});
    EXPECT_EQ(deal.getExportFileId(), 2000);
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(layer->isScheduled(ParseGame::kTimerKey));

    // The won table is not played out and exported again.
    harness.stepSeconds(1.0f);
    EXPECT_EQ(exported(), std::vector<std::string>{"draw_1999.json"});
    EXPECT_EQ(parseGameChildren(), 1);
}

// The handler of "msg_test_game_live" runs inside start() and removes the node that runs it.
TEST_F(ParseGameLoopTest, TheLoopDealsAndPlaysUntilTheLastFileIsWritten) {
    unsigned nextSeed = 1;
    onPost = [&] {
        hinttest::dealShuffled(nextSeed++);
        ASSERT_TRUE(ParseGame::scheduleOn(layer));
    };
    deal.setExportFileId(1996);
    onPost();
    for (int frame = 0; frame < 60 * 300 && deal.getExportFileId() < 2000; ++frame) {
        harness.stepFrames(1);
        ASSERT_LE(parseGameChildren(), 1);
    }
    EXPECT_EQ(deal.getExportFileId(), 2000);
    EXPECT_EQ(exported(),
              (std::vector<std::string>{"draw_1996.json", "draw_1997.json", "draw_1998.json", "draw_1999.json"}));
    for (const std::string& name : exported()) {
        EXPECT_TRUE(deal.parseJson(folder + name)) << name;
    }
    EXPECT_FALSE(layer->isScheduled(ParseGame::kTimerKey));
    EXPECT_EQ(posts, static_cast<int>(nextSeed) - 2);  // every play-out but the last asked for more
}

TEST_F(ParseGameLoopTest, OnlyADebugBuildSchedulesThePlayOut) {
    host->debug = false;
    engine::LogCapture log;
    EXPECT_FALSE(ParseGame::scheduleOn(layer));
    EXPECT_FALSE(layer->isScheduled(ParseGame::kTimerKey));
    EXPECT_TRUE(log.contains("debug builds only"));
    host->debug = true;
    EXPECT_FALSE(ParseGame::scheduleOn(nullptr));
}
