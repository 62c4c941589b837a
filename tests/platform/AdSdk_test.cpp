#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AdTestFixture.h"

namespace {

class AdSdkTest : public AdTestFixture {
protected:
    static AdSdk* sdk() { return AdSdk::getInstance(); }
};

// Counts the calls of each callback a test hands over.
struct Counts {
    int loaded = 0, failed = 0, viewed = 0, canceled = 0, closed = 0;
    int lastCode = -1;
};

}  // namespace

TEST_F(AdSdkTest, ARewardAnswerRunsOnceAndEmptiesTheOtherOutcome) {
    struct Case {
        bool viewedFirst;
        int viewed, canceled;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        Counts n;
        sdk()->showRewardAdVideo([&n] { ++n.viewed; }, [&n] { ++n.canceled; }, nullptr, nullptr);
        for (int i = 0; i < 2; ++i) {  // a second answer of either kind finds empty slots
            c.viewedFirst ? sdk()->onRewardAdViewed() : sdk()->onRewardAdCanceled();
        }
        c.viewedFirst ? sdk()->onRewardAdCanceled() : sdk()->onRewardAdViewed();
        EXPECT_EQ(n.viewed, c.viewed);
        EXPECT_EQ(n.canceled, c.canceled);
    }
}

TEST_F(AdSdkTest, AViewedCallbackMayAskForTheNextVideoWithoutLosingItsCallbacks) {
    Counts n;
    sdk()->showRewardAdVideo(
        [&n] {
            ++n.viewed;
            sdk()->showRewardAdVideo([&n] { ++n.viewed; }, [&n] { ++n.canceled; }, nullptr, nullptr);
        },
        [&n] { ++n.canceled; }, nullptr, nullptr);
    sdk()->onRewardAdViewed();
    sdk()->onRewardAdCanceled();  // the second video's answer
    EXPECT_EQ(n.viewed, 1);
    EXPECT_EQ(n.canceled, 1);
}

TEST_F(AdSdkTest, TheClearFlagDecidesWhetherRewardLoadAnswersEmptyBothLoadSlots) {
    struct Case {
        bool clear;
        bool failFirst;
        int loaded, failed;
    };
    // Each case answers twice: loaded then failed, or failed then loaded.
    const Case cases[] = {
        {true, false, 1, 0},
        {true, true, 0, 1},
        {false, false, 1, 1},
        {false, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clear << c.failFirst);
        Counts n;
        sdk()->loadRewardAd([&n] { ++n.loaded; },
                            [&n](int code) {
                                ++n.failed;
                                n.lastCode = code;
                            },
                            c.clear);
        EXPECT_EQ(sdk()->getNeedRewardedAdClearCallbacks(), c.clear);
        if (c.failFirst) {
            sdk()->onRewardAdLoadFailed(7);
            sdk()->onRewardAdLoaded();
        } else {
            sdk()->onRewardAdLoaded();
            sdk()->onRewardAdLoadFailed(7);
        }
        EXPECT_EQ(n.loaded, c.loaded);
        EXPECT_EQ(n.failed, c.failed);
        EXPECT_EQ(n.lastCode, c.failed > 0 ? 7 : -1);
    }
}

TEST_F(AdSdkTest, OpenAndFullAnswersAreOneShot) {
    Counts n;
    sdk()->loadOpenAd([&n] { ++n.loaded; }, [&n](int) { ++n.failed; });
    sdk()->showOpenAdVideo([&n] { ++n.closed; }, nullptr, nullptr);
    sdk()->onOpenAdLoaded();
    sdk()->onOpenAdLoaded();
    sdk()->onOpenAdClosed();
    sdk()->onOpenAdClosed();
    EXPECT_EQ(n.loaded, 1);
    EXPECT_EQ(n.closed, 1);

    Counts full;
    sdk()->showFullAdVideo(
        [&full](int code) {
            ++full.closed;
            full.lastCode = code;
        },
        nullptr, nullptr);
    sdk()->onFullAdClosed(4);
    sdk()->onFullAdClosed(5);
    EXPECT_EQ(full.closed, 1);
    EXPECT_EQ(full.lastCode, 4);
}

TEST_F(AdSdkTest, ALoadedBannerIsShownAtOnce) {
    int loaded = 0;
    sdk()->loadBannerAd([&loaded] { ++loaded; }, nullptr);
    EXPECT_EQ(m_host->calls, std::vector<std::string>{"loadBannerAd()"});
    sdk()->onBannerAdLoaded();
    sdk()->onBannerAdLoaded();  // a refresh shows it again, the callback stays spent
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(sdk()->getIsShowBannerAd());
    EXPECT_EQ(m_host->callsStartingWith("showBannerAd"),
              (std::vector<std::string>{"showBannerAd(1)", "showBannerAd(1)"}));
}

TEST_F(AdSdkTest, RepeatedShowRequestsMakeOneHostCallATenthOfASecondLater) {
    sdk()->showRewardAdVideo(nullptr, nullptr, nullptr, nullptr);
    m_harness->stepFrames(2);
    sdk()->showRewardAdVideo(nullptr, nullptr, nullptr, nullptr);
    sdk()->showFullAdVideo(nullptr, nullptr, nullptr);
    m_harness->stepFrames(3);
    EXPECT_TRUE(m_host->callsStartingWith("show").empty());
    m_harness->stepSeconds(0.5f);
    EXPECT_EQ(m_host->callsStartingWith("show"), (std::vector<std::string>{"showRewardAd()", "showFullAd()"}));
}

TEST_F(AdSdkTest, InitEmptiesTheRewardOpenAndFullSlotsAndRestoresTheFlags) {
    Counts n;
    sdk()->loadRewardAd([&n] { ++n.loaded; }, nullptr, false);
    sdk()->showRewardAdVideo([&n] { ++n.viewed; }, nullptr, nullptr, nullptr);
    sdk()->showFullAdVideo([&n](int) { ++n.closed; }, nullptr, nullptr);
    sdk()->showOpenAdVideo([&n] { ++n.closed; }, nullptr, nullptr);
    sdk()->setFullAdClosedErrorCode(9);
    sdk()->setIsAdMobInit(true);
    sdk()->init();
    sdk()->onRewardAdLoaded();
    sdk()->onRewardAdViewed();
    sdk()->onFullAdClosed(0);
    sdk()->onOpenAdClosed();
    EXPECT_EQ(n.loaded + n.viewed + n.closed, 0);
    EXPECT_TRUE(sdk()->getNeedRewardedAdClearCallbacks());
    EXPECT_EQ(sdk()->getFullAdClosedErrorCode(), 0);
    EXPECT_FALSE(sdk()->getIsAdMobInit());
}

TEST_F(AdSdkTest, WithoutAHostAdsAndConsentAnswerTheirNeutralValues) {
    installHost(nullptr);
    EXPECT_FALSE(sdk()->isRewardAdLoaded());
    EXPECT_FALSE(sdk()->isFullAdLoaded());
    EXPECT_FALSE(sdk()->isOpenAdLoaded());
    EXPECT_FALSE(sdk()->isBannerLoaded());
    EXPECT_FALSE(sdk()->isBannerAdVisible());
    EXPECT_EQ(sdk()->getBannerAdHeight(), 0);
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 0);
    EXPECT_FALSE(GDPRSdk::isGDPRCountry());
    EXPECT_EQ(GDPRSdk::getAdLevels(), 0);
    int level = -1;
    GDPRSdk::startGDPR([&level](bool, int answered) { level = answered; });
    EXPECT_EQ(level, 3);
}
