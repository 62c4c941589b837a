/*
 * Checks how a celebration is chosen, how path files become window points, and how a layer is put
 * up and taken down. The choice depends on the count of finished games and, later on, on the last
 * random id, so those tests reset both around each run. The path tests write small JSON files and
 * read them back through the factory, which keeps one path per type number. The remaining tests
 * use the full scene, because they need built cards, the loaded spade path and a parent for the
 * layer. The factory and the game data are shared singletons, so state left behind by one test is
 * visible to the next.
 */
#include "celebrate/WinActionFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "celebrate/CelebrateFixture.h"
#include "celebrate/WinActionLayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "player/GameData.h"
#include "support/TestEnv.h"

namespace {

using celebratetest::CelebrateTest;

WinActionFactory* factory() { return WinActionFactory::getInstance(); }

// Stores one counter and re-reads the game data from it, then checks that the total follows. A
// failed ASSERT leaves only this helper, so the calling test goes on.
void setGameCountAll(int count) {
    engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", count);
    GameData::getInstance()->init();
    ASSERT_EQ(GameData::getInstance()->getGameCountAll(), count);
}

class WinActionChoice : public ::testing::Test {
protected:
    // init() sets the remembered random id back to -1, which means that no random choice has been
    // made yet.
    void SetUp() override { factory()->init(); }
    void TearDown() override {
        setGameCountAll(0);
        factory()->init();
    }
};

TEST_F(WinActionChoice, TheFirstSixFinishedGamesShowTheSixAnimationsInTurn) {
    // Game n shows id n - 1, and 0 games are treated like 1. With 4 finished games the entry is 3.
    const int expected[] = {0, 0, 1, 2, 3, 4, 5};  // by finished games 0..6
    for (int games = 0; games <= 6; ++games) {
        setGameCountAll(games);
        EXPECT_EQ(factory()->getWinActionID(), expected[games]) << games << " finished games";
        EXPECT_EQ(factory()->getLastId(), -1) << "the fixed sequence leaves the random memory alone";
    }
}

TEST_F(WinActionChoice, APlayerWhoLostThreeGamesFirstSeesTheStarAtTheFirstWin) {
    // Finished games are counted, not wins, so the player skips the first three animations: count
    // 4 gives id 3.
    setGameCountAll(4);  // three losses and this win
    EXPECT_EQ(factory()->getWinActionID(), WIN_ACTION_FIVE_STAR);
}

TEST_F(WinActionChoice, FromTheSeventhGameTwoChoicesInARowAreNeverTheSame) {
    setGameCountAll(7);
    engine::Random::seed(99);
    std::vector<int> seen(kWinActionCount, 0);
    // The first choice is drawn before the loop, so that every counted one has a predecessor to
    // differ from.
    int previous = factory()->getWinActionID();
    for (int i = 0; i < 1000; ++i) {
        const int id = factory()->getWinActionID();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, kWinActionCount);
        ASSERT_NE(id, previous) << "choice " << i;
        // The random choice is remembered at once, which is how the next call can exclude it.
        EXPECT_EQ(factory()->getLastId(), id);
        ++seen[static_cast<std::size_t>(id)];
        previous = id;
    }
    for (int id = 0; id < kWinActionCount; ++id) {
        // Uniform over the five others: 200 expected for each.
        EXPECT_GT(seen[static_cast<std::size_t>(id)], 120) << "animation " << id;
        EXPECT_LT(seen[static_cast<std::size_t>(id)], 280) << "animation " << id;
    }
}

TEST_F(WinActionChoice, TheFirstRandomChoiceOfARunMayBeAnyOfTheSix) {
    // Any count above six reaches the random choice; 40 is well past the fixed sequence.
    setGameCountAll(40);
    std::set<int> firsts;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::seed(seed);
        // Without this reset the id chosen for the previous seed would be excluded, and the draw
        // would be among five instead of six.
        factory()->init();
        firsts.insert(factory()->getWinActionID());
    }
    EXPECT_EQ(firsts.size(), static_cast<std::size_t>(kWinActionCount));
}

// [SECTION] Path files

class WinActionPathFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testenv::freshDir("paths");
        // Path points depend on the window size, so a director with a 720 x 1280 window must exist
        // before a file is loaded. Its centre is (360, 640).
        m_harness = std::make_unique<engine::TestHarness>(engine::Size(720.0f, 1280.0f), engine::Size(720.0f, 1280.0f));
    }
    // Returns the full path, so the result can be passed straight to the loader.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = m_dir + name;
        engine::FileUtils::getInstance()->writeStringToFile(text, path);
        return path;
    }

    std::string m_dir;
    // Held by pointer because it is built in SetUp with explicit sizes; it goes away with the
    // fixture after each test.
    std::unique_ptr<engine::TestHarness> m_harness;
};

TEST_F(WinActionPathFiles, PointsAreOffsetsFromTheWindowCentreInFileOrder) {
    const std::string file = write("good.json",
                                   R"({"time": 1.5, "length": 3, "points": [{"x": 0, "y": 0, "time": 0},)"
                                   R"( {"x": -10.5, "y": 20, "time": 0.25}, {"x": 300, "y": -600, "time": 2}]})");
    // Type 7 lies outside the six animations, so loading it leaves the shared spade path alone.
    // The other tests here use numbers above that for the same reason.
    factory()->preloadWinActionPath(7, file);
    const std::vector<WinActionPath>& path = factory()->getPath(7);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_FLOAT_EQ(path[0].x, 360.0f);
    EXPECT_FLOAT_EQ(path[0].y, 640.0f);
    // The second point is 360 - 10.5 = 349.5 and 640 + 20 = 660; the third is 360 + 300 = 660 and
    // 640 - 600 = 40.
    EXPECT_FLOAT_EQ(path[1].x, 349.5f);
    EXPECT_FLOAT_EQ(path[1].y, 660.0f);
    EXPECT_DOUBLE_EQ(path[1].time, 0.25);
    EXPECT_FLOAT_EQ(path[2].x, 660.0f);
    EXPECT_FLOAT_EQ(path[2].y, 40.0f);
    EXPECT_DOUBLE_EQ(path[2].time, 2.0);
}

TEST_F(WinActionPathFiles, ABadFileStoresNothingAndKeepsWhatWasLoaded) {
    const std::string good = write("keep.json", R"({"points": [{"x": 1, "y": 2, "time": 0}]})");
    struct Case {
        const char* name;
        const char* text;  // null: no such file
    };
    const Case cases[] = {
        {"missing.json", nullptr},
        {"broken.json", R"({"points": [{"x": 1, )"},
        {"array.json", R"([{"x": 1, "y": 2, "time": 0}])"},
        {"nopoints.json", R"({"time": 1, "length": 2})"},
        {"object.json", R"({"points": {"x": 1, "y": 2, "time": 0}})"},
        {"empty.json", ""},
    };
    for (const Case& c : cases) {
        // The good path is loaded again for each case, so a file that wrongly clears or replaces
        // it shows up under its own name.
        factory()->preloadWinActionPath(8, good);
        // With null text nothing is written, and the fresh directory guarantees that no such file
        // exists.
        const std::string file = c.text != nullptr ? write(c.name, c.text) : m_dir + c.name;
        factory()->preloadWinActionPath(8, file);
        const std::vector<WinActionPath>& path = factory()->getPath(8);
        ASSERT_EQ(path.size(), 1u) << c.name;
        // 361 is 360 + 1, the single point of the good file.
        EXPECT_FLOAT_EQ(path[0].x, 361.0f) << c.name;
    }
    EXPECT_TRUE(factory()->getPath(9).empty()) << "a type never loaded";
}

TEST_F(WinActionPathFiles, MalformedPointsAreSkippedAndTheRestKept) {
    // The entries between the two good points fail in different ways: x is a string, the entry is
    // a bare number, x is absent.
    const std::string file = write("mixed.json", R"({"points": [{"x": 1, "y": 2, "time": 3}, {"x": "a", "y": 2, "time": 0},)"
                                                 R"( 5, {"y": 1, "time": 0}, {"x": 4, "y": 5, "time": 0.5}]})");
    factory()->preloadWinActionPath(10, file);
    const std::vector<WinActionPath>& path = factory()->getPath(10);
    // The first and the fifth entry remain, in file order. The second kept point has x = 360 + 4 =
    // 364, and its time of 0.5 after 3 shows that times need not rise.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_FLOAT_EQ(path[1].x, 364.0f);
    EXPECT_DOUBLE_EQ(path[0].time, 3.0);
}

TEST_F(WinActionPathFiles, PointsBeyondFloatRangeAreSkippedAndPointsJustInsideKept) {
    // The largest float is about 3.4028e38, so 3.5e38 is out and 3.4e38 is in. 2147483648 is one
    // more than a 32-bit int can hold, which would expose a conversion through int.
    const struct {
        const char* point;
        bool kept;
    } cases[] = {
        {R"({"x": 1e300, "y": 0, "time": 0})", false},
        {R"({"x": 0, "y": -1e300, "time": 0})", false},
        {R"({"x": 3.5e38, "y": 0, "time": 0})", false},
        {R"({"x": 0, "y": 0, "time": 1e309})", false},  // not JSON: nothing at all is kept
        {R"({"x": 0, "y": 0, "time": 1e300})", false},
        {R"({"x": 2147483648, "y": -2147483648, "time": 1e30})", true},
        {R"({"x": -3.4e38, "y": 3.4e38, "time": 0})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        const std::string file = write("numbers.json", std::string(R"({"points": [)") + c.point + "]}");
        // Two points are loaded first so that the outcomes differ in size: 1 when the point is
        // kept, 0 when it is skipped, 2 when the whole file is refused.
        factory()->preloadWinActionPath(11, write("one.json", R"({"points": [{"x": 1, "y": 2, "time": 0}, {"x": 1, "y": 2, "time": 0}]})"));
        factory()->preloadWinActionPath(11, file);
        const std::vector<WinActionPath>& path = factory()->getPath(11);
        if (c.kept) {
            ASSERT_EQ(path.size(), 1u);
            EXPECT_TRUE(std::isfinite(path[0].x) && std::isfinite(path[0].y));
        } else {
            // The old pair and an empty path both pass here; what must not happen is that the
            // out-of-range point is stored.
            EXPECT_NE(path.size(), 1u);  // skipped (empty path), or the file refused (the old two points stay)
        }
    }
}

TEST_F(CelebrateTest, TheBuiltSpadePathIsAClosedOutlineInsideTheWindow) {
    const std::vector<WinActionPath>& path = factory()->getPath(WIN_ACTION_SPADE);
    ASSERT_EQ(path.size(), 1348u);
    const engine::Size& card = CardNode::getCardSize();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A card scaled 0.8 on any point stays whole in the window.
        ASSERT_GE(path[i].x - 0.4f * card.width, 0.0f) << i;
        ASSERT_LE(path[i].x + 0.4f * card.width, 720.0f) << i;
        ASSERT_GE(path[i].y - 0.4f * card.height, 0.0f) << i;
        ASSERT_LE(path[i].y + 0.4f * card.height, 1280.0f) << i;
        // The index wraps, so the last point is compared with the first. This is what makes the
        // outline closed and lets a card run several laps without a jump.
        const WinActionPath& next = path[(i + 1) % path.size()];
        EXPECT_LT(std::hypot(next.x - path[i].x, next.y - path[i].y), 3.0f) << "a jump after point " << i;
    }
}

// [SECTION] Showing and removing

TEST_F(CelebrateTest, RunWinActionShowsTheChosenAnimationOverTheScene) {
    // Three finished games give id 2, the circle, so the random choice is not involved.
    setGameCountAll(3);
    WinActionLayer* layer = factory()->runWinAction(celebratetest::kSuits, celebratetest::foundationPositions(),
                                                    celebratetest::kStockPos);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getWinActionID(), WIN_ACTION_CIRCLE);
    EXPECT_EQ(layer->getParent(), m_scene);
    EXPECT_EQ(layer->getName(), "WinActionLayer");
    EXPECT_EQ(layer->getLocalZOrder(), WinActionFactory::kLayerZOrder);
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getWinSize());
    ASSERT_EQ(layer->getColumns().size(), 4u);
    for (std::size_t f = 0; f < 4; ++f) {
        ASSERT_EQ(layer->getColumns()[f].size(), 13u);
        for (int v = 1; v <= 13; ++v) {
            CardNode* card = layer->getColumns()[f][static_cast<std::size_t>(v - 1)];
            EXPECT_EQ(card->getCardData(), Card(celebratetest::kSuits[f], v, true));
            EXPECT_TRUE(card->getCardData().open);
            // The tag encodes column and value: the King of column 2 is 200 + 12 = 212. Using it
            // as z order as well puts higher values over lower ones within a column.
            EXPECT_EQ(card->getTag(), 100 * static_cast<int>(f) + v - 1);
            EXPECT_EQ(card->getLocalZOrder(), card->getTag());
            EXPECT_EQ(card->getPosition(), celebratetest::foundationPositions()[f]);
        }
    }
    EXPECT_EQ(layer->getStockPos(), celebratetest::kStockPos);
    // The stored count outlives this test, and the fixture does not reset it.
    setGameCountAll(0);
}

TEST_F(CelebrateTest, ANewWinReplacesAShownCelebrationWithoutItsCallback) {
    show(WIN_ACTION_TRIGON);
    // Half a second lets the first animation get under way, so it is replaced while its cards are
    // moving.
    m_harness.stepSeconds(0.5f);
    WinActionLayer* second = show(WIN_ACTION_SQUARE);
    m_harness.stepFrames(1);
    EXPECT_EQ(m_closeRuns, 0);
    // getChildByName returns a single match, so counting by name is needed to show that the old
    // layer has really gone.
    int shown = 0;
    for (engine::Node* child : m_scene->getChildren()) {
        shown += child->getName() == WinActionLayer::kLayerName ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(m_scene->getChildByName(WinActionLayer::kLayerName), second);
}

TEST_F(CelebrateTest, RemoveWinActionFindsALayerAddedUnderAnotherParent) {
    engine::Node* table = engine::Node::create();
    m_scene->addChild(table);
    // The layer goes under the given parent instead of the running scene, so removal cannot rely
    // on searching the scene's direct children.
    WinActionLayer* layer = factory()->showWinAction(WIN_ACTION_TRIGON, celebratetest::kSuits,
                                                     celebratetest::foundationPositions(), celebratetest::kStockPos, table);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), table);
    EXPECT_TRUE(factory()->removeWinAction());
    EXPECT_EQ(table->getChildrenCount(), 0u);
    // A second call has nothing left to remove and reports that.
    EXPECT_FALSE(factory()->removeWinAction());
}

}  // namespace
