/*
 * Tests the choice of design resolution, the launch, and the trip to the background and back. The
 * first test calls static functions under a recording host of its own; the other two use the shell
 * fixture's launch, harness and host. They act through the app's entry points and taps, then read
 * the engine singletons, the recorded host calls and the counted messages. Game time moves with
 * the harness's frames, while the minimise test replaces the platform clock with a variable, so
 * each can move without the other.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ShellFixture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/render/ImageCrypto.h"
#include "platform/PlatformMessages.h"
#include "view/UIHandCardArea.h"

namespace {

using engine::Size;
using shelltest::PostCounter;
using shelltest::ShellTest;

TEST(AppDelegate, DesignResolutionKeepsTheDesignWidthOrHeightAndIsPortraitOnAChromebook) {
    struct Case {
        Size frame;
        bool chromeBook;
        Size design;
    };
    // The larger of the two scale factors wins, so neither side falls below 720 x 1280. For 1080 x
    // 2340 they are 720/1080 = 0.667 and 1280/2340 = 0.547, which gives 720 x 1560; for 1536 x
    // 2048 the height decides with 0.625, which gives 960 x 1280.
    const Case cases[] = {
        {Size(1080, 2340), false, Size(720, 1560)},
        {Size(1536, 2048), false, Size(960, 1280)},
        {Size(432, 768), false, Size(720, 1280)},
        {Size(1920, 1080), true, Size(720, 1280)},
    };
    auto host = std::make_shared<RecordingHost>();
    PlatformFunc::setHost(host);
    for (const Case& c : cases) {
        host->chromeBook = c.chromeBook;
        EXPECT_EQ(AppDelegate::designResolution(c.frame), c.design) << c.frame.width << " x " << c.frame.height;
    }
    host->chromeBook = false;
    EXPECT_EQ(AppDelegate::windowSize(), Size(432, 768));
    PlatformFunc::setHost(nullptr);
}

class AppDelegateTest : public ShellTest {};

TEST_F(AppDelegateTest, LaunchDecodesResourcesFitsTheDesignTellsTheHostAndStartsTheLoadingScene) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The hook and the image decoding may still be set from an earlier launch in this process;
    // cleared here, they can only come from the launch below.
    files->setDecodeHook(nullptr, 0);
    engine::ImageCrypto::reset();
    launch();
    EXPECT_NE(files->getDecodeHook(), nullptr);
    EXPECT_TRUE(engine::ImageCrypto::isEnabled());
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize(), Size(720, 1280));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(m_host->callsStartingWith("initAndroidData("), std::vector<std::string>{"initAndroidData(432,768)"});
    // "Configs/Configs.plist" lists the resource root; a second launch does not list it again.
    const std::vector<std::string> paths = files->getSearchPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), std::string()), 1);
    launch();
    EXPECT_EQ(files->getSearchPaths(), paths);
    EXPECT_NE(loading(), nullptr);
    EXPECT_GE(UDManager::getInstance()->getUserLoginCount(), 1);  // the launch statistics ran
}

TEST_F(AppDelegateTest, MinimiseAndRestoreGoToTheAdPolicyAndTheClockDoesNotCountTheTimeAway) {
    GameScene* scene = startTable(true);
    ASSERT_NE(scene, nullptr);
    engine::RefPtr<PostCounter> posts(new PostCounter({kMsgAppEnterBackground, kMsgAppEnterForeground}));
    // The RefPtr took its own reference, so the one from new is given back and the counter dies
    // with posts.
    posts->release();
    // The first move starts the game clock.
    const engine::Vec2 stock = scene->getGameLayer()->getHandView()->getNextCloseCardPosW();
    m_harness->tap(stock);
    m_harness->stepSeconds(3.0f);
    GameData* data = GameData::getInstance();
    const int running = data->getTime();
    ASSERT_GE(running, 2);

    std::int64_t now = std::int64_t{1767225600} * 1000000;
    // The clock captures now by reference, so adding to the variable later moves the time the app
    // sees without installing a new clock.
    PlatformFunc::setClock([&now] { return now; });
    m_host->openLoaded = true;
    const std::string backup = engine::UserDefault::getInstance()->getFilePath() + ".bak";
    // A backup left by an earlier run would make the exists check below pass without anything
    // being written.
    std::filesystem::remove(backup);
    m_app.applicationDidEnterBackground();
    EXPECT_TRUE(std::filesystem::exists(backup));  // the settings store was backed up
    EXPECT_TRUE(SdkTools::getInstance()->getIsInBackground());
    EXPECT_EQ(posts->count(kMsgAppEnterBackground), 1);
    m_harness->stepSeconds(30.0f);  // frames the window system may still deliver while minimised
    now += std::int64_t{600} * 1000000;
    // The frames alone would have added about 30 and the clock 600, so an unchanged value shows
    // that neither source was counted.
    EXPECT_EQ(data->getTime(), running);

    m_app.applicationWillEnterForeground();
    m_harness->stepSeconds(0.2f);
    EXPECT_EQ(m_host->callsStartingWith("showOpenAd(").size(), 1u);  // away for more than 4 s
    EXPECT_EQ(posts->count(kMsgAppEnterForeground), 1);
    EXPECT_FALSE(SdkTools::getInstance()->getIsInBackground());
    // The app-open ad blocks the table until the host closes it; without one the clock runs on.
    m_host->openLoaded = false;
    // No ad-closed callback is sent here, so the resume type and the touches are put back by hand.
    SdkTools::getInstance()->setAppResumeType(APP_RESUME_NORMAL);
    UIHelper::getInstance()->setTouchEnable(true);
    m_harness->stepSeconds(3.0f);
    EXPECT_GE(data->getTime(), running + 2);
    // Three seconds of frames may land one tick either side of 3; the upper bound also catches
    // time away being added late.
    EXPECT_LE(data->getTime(), running + 4);
}

}  // namespace
