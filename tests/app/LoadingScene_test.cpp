/*
 * Follows the loading scene from launch to the game table: the list of load steps, the pace at
 * which they run, the times stored on first entry and the clearing of the splash art. Tests set
 * the first-open flag before launching, because the step list depends on it. They then advance
 * frames, reading the scene's step index, until the fixture reaches the table. The harness runs 60
 * frames a second, so the waits are checked in frames.
 */
#include "app/LoadingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppMessages.h"
#include "app/ShellFixture.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionType.h"

namespace {

using shelltest::ShellTest;

// Joins kind and name, as in "2:cards", so a whole list can be compared at once and a failure
// prints readable steps.
std::vector<std::string> stepNames(const std::vector<LoadResourceInfo>& steps) {
    std::vector<std::string> names;
    for (const LoadResourceInfo& step : steps) {
        names.push_back(std::to_string(step.kind) + ":" + step.name);
    }
    return names;
}

class LoadingSceneTest : public ShellTest {
protected:
    /// Frames until the step index moves past `index`; -1 when it does not within 2 s.
    int framesUntilStep(std::size_t index) {
        // The limit of 120 frames is the 2 s. The result counts frames from 1, so 1 means the step
        // ran in the very next frame.
        for (int frames = 1; frames <= 120; ++frames) {
            m_harness->stepFrames(1);
            const LoadingScene* scene = loading();
            // A scene that is gone counts as having moved on, which also keeps the pointer from
            // being used when null.
            if (scene == nullptr || scene->getStepIndex() > index) {
                return frames;
            }
        }
        return -1;
    }
};

TEST_F(LoadingSceneTest, FirstAndLaterLaunchesRunTheirStepsOnePerFrameAfterASecondThenTheTableOnce) {
    struct Case {
        bool firstOpen;
        std::size_t steps;
    };
    const std::vector<std::string> later = {"2:common",          "2:cards",          "2:GameScene",
                                            "3:anim/CardCollect", "3:anim/claimwand", "3:anim/magicwand",
                                            "3:anim/coin_light", "7:1",              "7:2"};
    for (const Case c : {Case{true, 10}, Case{false, 9}}) {
        SCOPED_TRACE(c.firstOpen ? "first launch" : "later launch");
        UDManager::getInstance()->setIsFirstOpen(c.firstOpen);
        launch();
        LoadingScene* scene = loading();
        ASSERT_NE(scene, nullptr);
        std::vector<std::string> expected = later;
        // The first launch has the same nine steps and then the guide sheet, ten in all.
        if (c.firstOpen) {
            expected.push_back("2:LayerGuide");
        }
        EXPECT_EQ(stepNames(scene->getSteps()), expected);

        // Nothing for a second, then one step per frame.
        m_harness->stepFrames(59);
        EXPECT_EQ(scene->getStepIndex(), 0u);
        // Allows the first step to fall on frame 60 or 61, as adding up frame times may miss the
        // full second by a little.
        EXPECT_LE(framesUntilStep(0), 2);
        // Starts at 1 because the line above has already run the first step; each later one must
        // take exactly one frame.
        for (std::size_t step = 1; step < c.steps; ++step) {
            EXPECT_EQ(framesUntilStep(step), 1) << "step " << step;
        }
        EXPECT_EQ(scene->getStepIndex(), c.steps);
        // The table half a second after the last step, once.
        m_harness->stepFrames(25);
        EXPECT_EQ(loading(), scene);
        GameScene* table = runToTable(0.5f);
        ASSERT_NE(table, nullptr);
        // A second entry would replace the table, so the same pointer a second later shows that
        // there was just one.
        m_harness->stepSeconds(1.0f);
        EXPECT_EQ(ShellTest::table(), table);
    }
    // What the steps loaded is there: a sheet, a skeleton, the spade path.
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->isArmatureFileLoaded("anim/magicwand.ExportJson"));
    EXPECT_FALSE(WinActionFactory::getInstance()->getPath(WIN_ACTION_SPADE).empty());
}

TEST_F(LoadingSceneTest, FirstOpenTimesAreWrittenOnTheFirstEntryToTheTableAndKeptLater) {
    // The clock counts in microseconds, hence the factor of 1000000 and the 64-bit type, which the
    // product needs.
    PlatformFunc::setClock([] { return std::int64_t{1767225600} * 1000000 + 7 * 3600 * std::int64_t{1000000}; });
    UDManager::getInstance()->setIsFirstOpen(true);
    launch();
    m_harness->stepSeconds(1.0f);
    EXPECT_LT(UDManager::getInstance()->getFirstOpenTime(), 1);  // still loading
    ASSERT_NE(runToTable(), nullptr);
    // Stored in seconds, 7 hours past the start of the day; the second value is that start,
    // 1767225600, which is 86400 times 20454.
    EXPECT_EQ(UDManager::getInstance()->getFirstOpenTime(), 1767225600 + 7 * 3600);
    EXPECT_EQ(UDManager::getInstance()->getFirstOpenTimeZero(), 1767225600);

    // Three days later on a launch that is not the first: the stored time must not follow the
    // clock.
    PlatformFunc::setClock([] { return std::int64_t{1767225600 + 86400 * 3} * 1000000; });
    UDManager::getInstance()->setIsFirstOpen(false);
    launch();
    ASSERT_NE(runToTable(), nullptr);
    EXPECT_EQ(UDManager::getInstance()->getFirstOpenTime(), 1767225600 + 7 * 3600);
    PlatformFunc::setClock(nullptr);
}

TEST_F(LoadingSceneTest, TermsMessageEntersTheTableHalfASecondLaterAndTheEndOfTheListDoesNotEnterItAgain) {
    UDManager::getInstance()->setIsFirstOpen(false);
    launch();
    LoadingScene* scene = loading();
    ASSERT_NE(scene, nullptr);
    // Gets past the initial second and into the list, so that the message arrives while steps are
    // still left, as the assertion below requires.
    m_harness->stepSeconds(1.0f);
    m_harness->stepFrames(2);
    const std::size_t done = scene->getStepIndex();
    ASSERT_LT(done, scene->getSteps().size());
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameTerms);
    // Again short of half a second; the 0.2 s that follow take the time since the message past it.
    m_harness->stepFrames(25);
    EXPECT_EQ(loading(), scene);
    GameScene* table = runToTable(0.2f);
    ASSERT_NE(table, nullptr);
    // Long enough for the rest of the list and its own half second to run out, had they still been
    // able to trigger an entry.
    m_harness->stepSeconds(2.0f);
    EXPECT_EQ(ShellTest::table(), table);
}

TEST_F(LoadingSceneTest, SplashShowsTheVersionAndLeavesNoSplashArtInTheCachesAfterward) {
    UDManager::getInstance()->setIsFirstOpen(false);
    launch();
    LoadingScene* scene = loading();
    ASSERT_NE(scene, nullptr);
    // The version label is expected to be the last child of the scene.
    auto* label = dynamic_cast<engine::Label*>(scene->getChildren().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "9.8.7(987)");
    EXPECT_EQ(label->getLocalZOrder(), LoadingScene::kVersionLabelZOrder);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Proves that the art was cached in the first place; without this the null checks after the
    // change of scene would mean little.
    EXPECT_NE(cache->getTextureForKey(LoadingScene::kSplashImage), nullptr);
    EXPECT_TRUE(engine::ArmatureDataManager::getInstance()->getArmatureData(LoadingScene::kSplashArmature) != nullptr);

    ASSERT_NE(runToTable(), nullptr);
    EXPECT_EQ(cache->getTextureForKey(LoadingScene::kSplashImage), nullptr);
    EXPECT_EQ(cache->getTextureForKey(LoadingScene::kSplashArmatureImage), nullptr);
    EXPECT_EQ(engine::ArmatureDataManager::getInstance()->getArmatureData(LoadingScene::kSplashArmature), nullptr);
}

TEST_F(LoadingSceneTest, BackKeyDuringTheSplashDoesNothing) {
    launch();
    // The capture begins before the key press, so an attempt to open a dialog would show up in the
    // log.
    engine::LogCapture log;
    m_harness->pressBack();
    EXPECT_FALSE(log.contains("LayerHandler::open"));
    EXPECT_NE(loading(), nullptr);
}

TEST_F(LoadingSceneTest, SkippedWaitsRunTheSameStepsAndReachTheTableWithinAFewFrames) {
    // The setting is static and outlives the scene, so it is set before the launch and taken back
    // at the end of the test.
    LoadingScene::setSkipWaits(true);
    UDManager::getInstance()->setIsFirstOpen(false);
    launch();
    LoadingScene* scene = loading();
    ASSERT_NE(scene, nullptr);
    const std::size_t steps = scene->getSteps().size();
    // As many frames as steps: with the waits skipped the first step runs in the first frame,
    // still one per frame.
    m_harness->stepFrames(static_cast<int>(steps));
    EXPECT_EQ(scene->getStepIndex(), steps);
    EXPECT_NE(runToTable(0.05f), nullptr);
    LoadingScene::setSkipWaits(false);
}

}  // namespace
