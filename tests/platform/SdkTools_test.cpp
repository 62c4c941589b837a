/*
 * Drives the SdkTools singleton against a fake host that records each request as a string, and
 * checks which requests get through, in what order and when. Settings travel from the host's
 * remote values through updateAdLoadLimitRound into SdkTools, where the version and game-count
 * gates read them before a load is passed on. Two clocks are moved by hand: m_harness steps the
 * frame loop, on which delayed host calls wait, and m_now is the time used to measure a stay in
 * the background. The singleton keeps its state between table rows, so the loops set or reset what
 * they depend on before acting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "platform/AdTestFixture.h"
#include "platform/PlatformMessages.h"

namespace {

class SdkToolsTest : public AdTestFixture {
protected:
    static SdkTools* tools() { return SdkTools::getInstance(); }

    // Filtering by prefix keeps other recorded requests, such as banner shows, out of the
    // comparison. The recorded order is kept, and the tests below rely on it.
    std::vector<std::string> loadCalls() const { return m_host->callsStartingWith("load"); }

    // The order full, reward, banner, open matters: expected calls and log lines are compared as
    // ordered vectors. Null callbacks are enough because these tests look at the request and not
    // at its answer.
    static void loadEveryKind() {
        tools()->loadFullAd(nullptr);
        tools()->loadRewardAd(nullptr, nullptr);
        tools()->loadBannerAd(nullptr, nullptr);
        tools()->loadOpenAd(nullptr, nullptr);
    }
};

// Same order as loadEveryKind; swapping entries in one place would fail the vector comparison.
const std::vector<std::string> kAllLoads = {"loadFullAd()", "loadRewardAd()", "loadBannerAd()", "loadOpenAd()"};

}  // namespace

// A row sets the host's own version and the remote no-ad version, then tries the loads and a
// banner show and hide. With 9.8.7 on both sides nothing is loaded and showBannerAd(1) is held
// back, while showBannerAd(0) still goes out, so a banner already on screen can be taken down.
TEST_F(SdkToolsTest, TheNoAdVersionRefusesEveryLoadAndIgnoresBannerShowsButNotHides) {
    struct Case {
        const char* hostVersion;
        const char* noAdVersion;  // null: no remote value
        bool loadsRefused;
        bool bannerShowPassed;
    };
    const Case cases[] = {
        {"9.8.7", "9.8.7", true, false},
        {"9.8.7", "9.8.6", false, true},
        {"9.8.7", nullptr, false, true},
        // An empty version never refuses a load, but an empty name equals an empty no-ad version.
        {"", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hostVersion) + " / " + (c.noAdVersion ? c.noAdVersion : "(none)"));
        tools()->init();
        // Cleared after init, so whatever init asks of the host is not counted as part of the row.
        m_host->calls.clear();
        m_host->remote.clear();
        m_host->versionName = c.hostVersion;
        if (c.noAdVersion != nullptr) {
            m_host->remote["noAd_version"] = c.noAdVersion;
        }
        // Has to follow the changes to m_host, because this call is what carries the remote no-ad
        // version into SdkTools.
        tools()->updateAdLoadLimitRound();
        // Opens the game-count gate for interstitials, leaving the version as the one reason for a
        // refusal. It comes after the update, which overwrites the limits from the remote strings.
        tools()->setFullLimitRound(0);
        // Capturing starts after the update, since that logs a line of its own when a no-ad
        // version is set.
        engine::LogCapture log;
        loadEveryKind();
        const std::vector<std::string> loads = c.loadsRefused ? std::vector<std::string>{} : kAllLoads;
        EXPECT_EQ(loadCalls(), loads);
        if (c.loadsRefused) {
            // Three lines for four refused loads: the app-open load is turned down without a
            // message.
            EXPECT_EQ(log.lines(), (std::vector<std::string>{
                                       "adsdk can't load full ad because current version is no ad version: 9.8.7",
                                       "adsdk can't load reward ad because current version is no ad version: 9.8.7",
                                       "adsdk can't load banner ad because current version is no ad version: 9.8.7",
                                   }));
        }
        m_host->calls.clear();
        tools()->setBannerAdVisible(true);
        tools()->setBannerAdVisible(false);
        const std::vector<std::string> passed =
            c.bannerShowPassed ? std::vector<std::string>{"showBannerAd(1)", "showBannerAd(0)"}
                               : std::vector<std::string>{"showBannerAd(0)"};
        EXPECT_EQ(m_host->callsStartingWith("showBannerAd"), passed);
    }
}

// A kind passes when games >= its round. With 2 games and rounds banner 3, full 3, reward 2, the
// reward load alone passes these gates; with 5 games and rounds 5, 6, 6 it is the banner alone.
TEST_F(SdkToolsTest, EachKindLoadsOnceTheGameCountReachesItsLimitRound) {
    struct Case {
        int games;
        int bannerRound, fullRound, rewardRound;
        bool full, reward, banner;
    };
    const Case cases[] = {
        {0, 0, 1, 0, false, true, true},  // the defaults: no interstitial before the first game
        {1, 0, 1, 0, true, true, true},
        {2, 3, 3, 2, false, true, false},
        {5, 5, 6, 6, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games);
        // The limits are set after this call because GameData holds them too, and re-initialising
        // it later could undo them.
        setGameCountAll(c.games);  // re-initialises GameData, as a new launch would
        tools()->setBannerLimitRound(c.bannerRound);
        tools()->setFullLimitRound(c.fullRound);
        tools()->setRewardLimitRound(c.rewardRound);
        m_host->calls.clear();
        loadEveryKind();
        std::vector<std::string> expected;
        if (c.full) expected.push_back("loadFullAd()");
        if (c.reward) expected.push_back("loadRewardAd()");
        if (c.banner) expected.push_back("loadBannerAd()");
        expected.push_back("loadOpenAd()");  // no game-count gate for app-open ads
        EXPECT_EQ(loadCalls(), expected);
    }
}

// The pair in a refusal reads games-limit, so 2-3 means two games played where three are needed.
// The banner limit equals the count, which passes and logs a start line instead; the app-open load
// adds no line.
TEST_F(SdkToolsTest, GateLogLinesNameTheGameCountAndTheLimit) {
    setGameCountAll(2);
    tools()->setFullLimitRound(3);
    tools()->setRewardLimitRound(4);
    tools()->setBannerLimitRound(2);
    engine::LogCapture log;
    loadEveryKind();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "adsdk can't load full ad because full limit: 2-3",
                               "adsdk can't load reward ad because reward limit: 2-4",
                               "adsdk cpp start load banner ad",
                           }));
}

// The expected rounds follow atoi: leading blanks are skipped, reading stops at the first
// character that is not a digit, and text without a number gives 0. So "7x" becomes 7 and " 12"
// becomes 12. A negative value is stored as it is, not raised to 0.
TEST_F(SdkToolsTest, LimitRoundsReadTheRemoteStringsWithAtoi) {
    struct Case {
        const char* text;  // null: the key is missing
        int round;
    };
    const Case cases[] = {{"5", 5}, {"abc", 0}, {nullptr, 0}, {"7x", 7}, {" 12", 12}, {"-2", -2}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // Without this the row for a missing key would still find the text of the row before it.
        m_host->remote.clear();
        if (c.text != nullptr) {
            for (const char* key : {"ad_banner_limit_round", "ad_full_limit_round", "ad_reward_limit_round"}) {
                m_host->remote[key] = c.text;
            }
        }
        tools()->updateAdLoadLimitRound();
        EXPECT_EQ(tools()->getBannerLimitRound(), c.round);
        EXPECT_EQ(tools()->getFullLimitRound(), c.round);
        EXPECT_EQ(tools()->getRewardLimitRound(), c.round);
        // The limit must be the same through both singletons, since either may be asked for it.
        EXPECT_EQ(GameData::getInstance()->getAdLimits().fullLimitRound, c.round);
    }
    m_host->remote["noAd_version"] = "2.0";
    engine::LogCapture log;
    tools()->updateAdLoadLimitRound();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"adsdk updateAdLoadLimitRound mNoAdVersion: 2.0"});
}

// A request made before the SDK is ready reaches no host. Readiness itself then starts the loads,
// with no second loadAllAds call, and app-open ads are not part of that set.
TEST_F(SdkToolsTest, LoadAllAdsWaitsForTheSdkAndThenLoadsFullRewardAndBanner) {
    // With the default round of 1 and no games played, the interstitial would be refused and
    // missing from the expected list.
    tools()->setFullLimitRound(0);
    tools()->loadAllAds();
    EXPECT_TRUE(loadCalls().empty());
    tools()->onAdSdkInitialized();
    EXPECT_TRUE(tools()->getIsAdMobInit());
    EXPECT_EQ(loadCalls(), (std::vector<std::string>{"loadFullAd()", "loadRewardAd()", "loadBannerAd()"}));
}

// The query has a side effect: a negative answer also sends a load request. Once the host reports
// the ad as loaded, asking again sends nothing, so the count stays at one.
TEST_F(SdkToolsTest, AskingForANotLoadedRewardAdStartsItsLoad) {
    EXPECT_FALSE(tools()->isRewardAdLoaded());
    EXPECT_EQ(loadCalls(), std::vector<std::string>{"loadRewardAd()"});
    m_host->rewardLoaded = true;
    EXPECT_TRUE(tools()->isRewardAdLoaded());
    EXPECT_EQ(loadCalls().size(), 1u);
}

TEST_F(SdkToolsTest, ShowingAnAdBlocksTouchesSetsItsResumeTypeAndCallsTheHostAfterATenthOfASecond) {
    struct Case {
        // Plain function pointers suffice because tools() is static and the lambdas capture
        // nothing.
        void (*show)();
        AppResumeTypeEnum type;
        const char* hostCall;
    };
    const Case cases[] = {
        {[] { tools()->showRewardAd(nullptr, nullptr); }, APP_RESUME_REWARD_AD, "showRewardAd()"},
        {[] { tools()->showFullAd(nullptr); }, APP_RESUME_FULL_AD, "showFullAd()"},
        {[] { tools()->showOpenAd(nullptr); }, APP_RESUME_OPEN_AD, "showOpenAd()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostCall);
        // The fake host gives no answer in this test, so the touch block and resume type of one
        // row would otherwise last into the next.
        resetAdSingletons();
        m_host->calls.clear();
        c.show();
        EXPECT_TRUE(touchesBlocked());
        EXPECT_EQ(tools()->getAppResumeType(), c.type);
        // Three frames are shorter than the delay, so the block and the resume type are already in
        // force while the host has heard nothing.
        m_harness->stepFrames(3);
        EXPECT_TRUE(m_host->callsStartingWith("show").empty());
        m_harness->stepSeconds(0.1f);
        EXPECT_EQ(m_host->callsStartingWith("show"), std::vector<std::string>{c.hostCall});
        EXPECT_TRUE(touchesBlocked());  // until the host answers
    }
}

// The limit is strict: 4 seconds away shows nothing, 5 seconds does. A return from another ad
// keeps its type and shows nothing however long it took, and APP_RESUME_SKIP_ONCE is used up by
// one return, falling back to normal.
TEST_F(SdkToolsTest, ReturningFromTheBackgroundShowsAnAppOpenAdOnlyAfterMoreThanFourSecondsOfNormalPlay) {
    struct Case {
        int awaySeconds;
        AppResumeTypeEnum typeBefore;
        bool openLoaded;
        bool shows;
        AppResumeTypeEnum typeAfter;
    };
    const Case cases[] = {
        {4, APP_RESUME_NORMAL, true, false, APP_RESUME_NORMAL},
        {5, APP_RESUME_NORMAL, true, true, APP_RESUME_OPEN_AD},
        {5, APP_RESUME_NORMAL, false, false, APP_RESUME_NORMAL},
        {60, APP_RESUME_REWARD_AD, true, false, APP_RESUME_REWARD_AD},  // back from a rewarded video
        {60, APP_RESUME_FULL_AD, true, false, APP_RESUME_FULL_AD},
        {60, APP_RESUME_SKIP_ONCE, true, false, APP_RESUME_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.awaySeconds << " s, type " << c.typeBefore);
        resetAdSingletons();
        m_host->calls.clear();
        m_host->openLoaded = c.openLoaded;
        tools()->setAppResumeType(c.typeBefore);
        tools()->onAppEnterBackground();
        // Time away is measured on this clock, not in frames, so no stepping is needed between
        // leaving and returning.
        m_now += c.awaySeconds;
        tools()->onAppEnterForeground();
        EXPECT_EQ(tools()->getAppResumeType(), c.typeAfter);
        EXPECT_EQ(touchesBlocked(), c.shows);
        // Twice the tenth of a second that a show waits before it reaches the host.
        m_harness->stepSeconds(0.2f);
        EXPECT_EQ(m_host->callsStartingWith("showOpenAd").size(), c.shows ? 1u : 0u);
    }
}

// Leaving takes effect within the call, while coming back has two stages: the director animates
// again at once, but the message and the cleared background flag follow after the delay. Code that
// asks getIsInBackground in between still gets true.
TEST_F(SdkToolsTest, BackgroundStopsTheFrameLoopAndTheReturnIsAnnouncedATenthOfASecondLater) {
    std::vector<std::string> heard;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (const char* name : {kMsgAppEnterBackground, kMsgAppEnterForeground}) {
        // The name is captured by value because the loop variable is gone when the message
        // arrives; the list is captured by reference and must outlive the observer.
        center->addObserver(this, name, [&heard, name](engine::Ref*) { heard.push_back(name); });
    }
    engine::Director* director = engine::Director::getInstance();

    tools()->onAppEnterBackground();
    EXPECT_EQ(heard, std::vector<std::string>{"msg_app_enter_background"});
    EXPECT_TRUE(tools()->getIsInBackground());
    EXPECT_FALSE(director->isAnimating());

    tools()->onAppEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    m_harness->stepFrames(3);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(tools()->getIsInBackground());
    m_harness->stepSeconds(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"msg_app_enter_background", "msg_app_enter_foreground"}));
    EXPECT_FALSE(tools()->getIsInBackground());
    // The observers write to a local vector, so they have to go before the test returns.
    center->removeAllObservers(this);
}

// Both conditions are needed: a loaded but hidden banner, or a visible one with nothing loaded,
// reserves no space. A height of 100.7 gives 100, where rounding would give 101.
TEST_F(SdkToolsTest, TheBottomSafeAreaIsTheBannerHeightWhileItIsLoadedAndVisible) {
    struct Case {
        bool loaded, visible;
        int bottom;
    };
    const Case cases[] = {{true, true, 100}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    m_host->bannerHeight = 100.7f;  // truncated
    for (const Case& c : cases) {
        m_host->bannerLoaded = c.loaded;
        m_host->bannerVisible = c.visible;
        EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), c.bottom) << c.loaded << c.visible;
    }
}
