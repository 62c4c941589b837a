#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"

namespace {

constexpr std::int64_t kMicros = 1000000;
// 2024-03-10 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1710028800;

// Leaves PlatformFunc with the null host, the system clock and no bottom provider.
class PlatformFuncTest : public ::testing::Test {
protected:
    void TearDown() override {
        PlatformFunc::setHost(nullptr);
        PlatformFunc::setClock(nullptr);
        PlatformFunc::setSafeAreaBottomProvider(nullptr);
        PlatformFunc::getInstance()->init();
    }

    static void setClockSeconds(std::int64_t seconds) {
        PlatformFunc::setClock([seconds] { return seconds * kMicros; });
    }
};

}  // namespace

TEST_F(PlatformFuncTest, WithoutAHostEveryQueryAnswersItsNeutralValue) {
    PlatformFunc::setHost(std::make_shared<RecordingHost>());
    PlatformFunc::setHost(nullptr);  // back to the null host

    EXPECT_EQ(PlatformFunc::getVersionName(), "");
    EXPECT_EQ(PlatformFunc::getVersionCode(), "");
    EXPECT_FALSE(PlatformFunc::isInDebugModel());
    EXPECT_FALSE(PlatformFunc::isChromeBook());
    EXPECT_FALSE(PlatformFunc::supportCustom());
    EXPECT_EQ(PlatformFunc::getIntRemoteConfig("front_random_count"), 0);
    EXPECT_EQ(PlatformFunc::getStringRemoteConfig("singular_config"), "");
    // The calls without a result are accepted and do nothing.
    PlatformFunc::initAndroidData(720, 1280);
    PlatformFunc::rateGame();
    PlatformFunc::shareText("t");
    PlatformFunc::showToast("t");
    PlatformFunc::copyToClipboard("t");
    PlatformFunc::getPhotoByGallery();
    PlatformFunc::trackAdjustEvent(3);
    PlatformFunc::logSingularEvent("e");
    PlatformFunc::logFBNullParamEvent("e");
    PlatformFunc::logFBParamsEvent("e", "a&b", "1&2");
}

TEST_F(PlatformFuncTest, EveryCallReachesTheInstalledHostWithItsArguments) {
    auto host = std::make_shared<RecordingHost>();
    host->remote["first_deal_id"] = "12";
    PlatformFunc::setHost(host);

    PlatformFunc::initAndroidData(720, 1280);
    PlatformFunc::rateGame();
    PlatformFunc::shareText("share me");
    PlatformFunc::showToast("Magic wand usage failed! error code: 101");
    PlatformFunc::copyToClipboard("layout");
    PlatformFunc::getPhotoByGallery();
    PlatformFunc::trackAdjustEvent(150);
    PlatformFunc::logSingularEvent("e_singular_open");
    PlatformFunc::logFBNullParamEvent("e_first_open");
    PlatformFunc::logFBParamsEvent("e_game_win", "count", "10");

    const std::vector<std::string> expected = {
        "initAndroidData(720,1280)",
        "rateGame()",
        "shareText(share me)",
        "showToast(Magic wand usage failed! error code: 101)",
        "copyToClipboard(layout)",
        "getPhotoByGallery()",
        "trackAdjustEvent(150)",
        "logSingularEvent(e_singular_open)",
        "logFBNullParamEvent(e_first_open)",
        "logFBParamsEvent(e_game_win,count,10)",
    };
    EXPECT_EQ(host->calls, expected);
    EXPECT_EQ(PlatformFunc::getVersionName(), "9.8.7");
    EXPECT_EQ(PlatformFunc::getVersionCode(), "987");
    EXPECT_TRUE(PlatformFunc::isInDebugModel());
    EXPECT_TRUE(PlatformFunc::isChromeBook());
    EXPECT_TRUE(PlatformFunc::supportCustom());
    EXPECT_EQ(PlatformFunc::getIntRemoteConfig("first_deal_id"), 12);
    EXPECT_EQ(PlatformFunc::getStringRemoteConfig("first_deal_id"), "12");
}

TEST_F(PlatformFuncTest, ZeroUnixTimeIsTheStartOfTheUtcDay) {
    struct Case {
        std::int64_t now;
        std::int64_t zero;
    };
    const Case cases[] = {
        {kMidnight, kMidnight},
        {kMidnight + 1, kMidnight},
        {kMidnight + 86399, kMidnight},
        {kMidnight + 86400, kMidnight + 86400},
        {kMidnight - 1, kMidnight - 86400},
        {0, 0},
    };
    for (const Case& c : cases) {
        setClockSeconds(c.now);
        EXPECT_EQ(PlatformFunc::getUnixTimeSecond(), c.now) << c.now;
        EXPECT_EQ(PlatformFunc::getZeroUnixTimeSecond(), c.zero) << c.now;
    }
}

TEST_F(PlatformFuncTest, ZeroUnixTimeIgnoresTheLocalTimeZone) {
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    ::setenv("TZ", "JST-9", 1);  // local midnight is 15:00 UTC
    ::tzset();

    setClockSeconds(kMidnight + 15 * 3600 - 1);
    const int beforeLocalMidnight = PlatformFunc::getZeroUnixTimeSecond();
    setClockSeconds(kMidnight + 15 * 3600);
    const int afterLocalMidnight = PlatformFunc::getZeroUnixTimeSecond();

    if (oldTz) {
        ::setenv("TZ", savedTz.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_EQ(beforeLocalMidnight, kMidnight);
    EXPECT_EQ(afterLocalMidnight, kMidnight);
}

TEST_F(PlatformFuncTest, MicrosecondsKeepTheFractionOfTheSecond) {
    PlatformFunc::setClock([] { return kMidnight * kMicros + 123456; });
    EXPECT_EQ(PlatformFunc::getUnixTimeMicroSeconds(), kMidnight * kMicros + 123456);
    EXPECT_EQ(PlatformFunc::getUnixTimeSecond(), kMidnight);
}

TEST_F(PlatformFuncTest, WithoutATestClockTheTimeIsTheSystemClock) {
    // std::time may read a coarser clock that lags a few milliseconds: compare with system_clock.
    const auto systemSeconds = [] {
        return static_cast<std::int64_t>(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    };
    const std::int64_t before = systemSeconds();
    const std::int64_t now = PlatformFunc::getUnixTimeSecond();
    const std::int64_t after = systemSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    EXPECT_EQ(PlatformFunc::getZeroUnixTimeSecond() % 86400, 0);
}

TEST_F(PlatformFuncTest, SafeAreaTopIsTheNotchHeightUntilInitClearsIt) {
    PlatformFunc* platform = PlatformFunc::getInstance();
    platform->setTopNotchHeight(88);
    EXPECT_EQ(platform->getTopNotchHeight(), 88);
    EXPECT_FLOAT_EQ(PlatformFunc::getSafeAreaTopHeight(), 88.0f);

    EXPECT_TRUE(platform->init());
    EXPECT_FLOAT_EQ(PlatformFunc::getSafeAreaTopHeight(), 0.0f);
}

TEST_F(PlatformFuncTest, SafeAreaBottomIsZeroUntilAProviderIsInstalled) {
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 0);
    int bannerHeight = 150;
    PlatformFunc::setSafeAreaBottomProvider([&bannerHeight] { return bannerHeight; });
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 150);
    bannerHeight = 0;  // banner hidden
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 0);
}
