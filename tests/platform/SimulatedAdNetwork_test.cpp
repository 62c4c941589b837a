/*
 * Plays ads on the desktop through SimulatedAdNetwork, which completes loads after a delay and
 * puts shown ads into the running scene as nodes. Requests go in through SdkTools, and the answers
 * come back through callbacks that append to m_log. The order is initialize, wait out the load
 * delay, show, wait for the overlay, close it, and wait again for the answer. Both waits exist
 * because a show and its answer are each handed over with a short delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Label.h"
#include "platform/DesktopAdTestFixture.h"
#include "platform/PlatformMessages.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/SimulatedButton.h"

using Kind = SimulatedAdNetwork::AdKind;

namespace {

class SimulatedAdNetworkTest : public DesktopAdTestFixture {
protected:
    // The base fixture is set up first because network() is reached through it. The full limit of
    // 0 lets interstitials load with no games played, and the two-second countdown is what the
    // watch times below are measured against.
    void SetUp() override {
        DesktopAdTestFixture::SetUp();
        SdkTools::getInstance()->setFullLimitRound(0);
        network().setCountdown(2.0f);
    }

    // The SDK reports ready and every load of loadAllAds completes.
    void startNetwork() {
        network().initialize();
        // The load delay counts from the start of the loads, which begin when the SDK reports
        // ready, up to a frame after initialize. The extra 0.2 s covers that gap.
        m_harness->stepSeconds(SimulatedAdNetwork::kDefaultLoadDelay + 0.2f);
    }

    // Needs an ad on screen, since the overlay is used without a null check. A child that is
    // missing or is not a Label gives an empty string, because dynamic_cast yields null in both
    // cases.
    std::string overlayText(const char* name) const {
        const auto* label = dynamic_cast<const engine::Label*>(network().getOverlay()->getChildByName(name));
        return label != nullptr ? label->getString() : std::string();
    }
    // overlayText is const and needs this overload. Declaring it hides the base class's network(),
    // which the using-declaration below brings back for calls that change the network.
    const SimulatedAdNetwork& network() const { return m_desktop->adNetwork(); }
    using DesktopAdTestFixture::network;

    // A member rather than a local, so callbacks that capture this can still write to it after the
    // statement that registered them.
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(SimulatedAdNetworkTest, ALoadBecomesAvailableAfterTheDelayAndReportsLoaded) {
    network().initialize();
    m_harness->stepFrames(1);
    EXPECT_TRUE(SdkTools::getInstance()->getIsAdMobInit());
    // Asked for after readiness has already started the game's own loads; the caller's callback
    // still runs exactly once.
    SdkTools::getInstance()->loadRewardAd([this] { m_log.push_back("loaded"); },
                                          [this](int code) { m_log.push_back("failed " + std::to_string(code)); });
    // The two checks bracket the delay: nothing is available 0.5 s after the request, and the ad
    // is there at 1.1 s.
    m_harness->stepSeconds(0.5f);
    EXPECT_FALSE(AdSdk::getInstance()->isRewardAdLoaded());
    EXPECT_TRUE(m_log.empty());
    m_harness->stepSeconds(0.6f);
    EXPECT_TRUE(AdSdk::getInstance()->isRewardAdLoaded());
    // The test did not ask for an interstitial; it was loaded because the SDK became ready.
    EXPECT_TRUE(AdSdk::getInstance()->isFullAdLoaded());
    EXPECT_EQ(m_log, std::vector<std::string>{"loaded"});

    // Even with a reward ad already held, the next load runs its full course and ends in the
    // failure callback with code 3.
    network().setAvailable(Kind::Reward, false);
    SdkTools::getInstance()->loadRewardAd([this] { m_log.push_back("loaded"); },
                                          [this](int code) { m_log.push_back("failed " + std::to_string(code)); });
    m_harness->stepSeconds(1.2f);
    EXPECT_EQ(m_log, (std::vector<std::string>{"loaded", "failed 3"}));
}

// The outcome depends on when the close button is pressed. The overlay opens about 0.1 s after the
// request, so by the tap it has been up for roughly 2.3 s in the first row, past the 2 s
// countdown, and for roughly 0.6 s in the second, well short of it.
TEST_F(SimulatedAdNetworkTest, ARewardedAdIsViewedWhenClosedAfterItsCountdownAndCancelledBefore) {
    struct Case {
        float watchSeconds;
        const char* outcome;
    };
    for (const Case& c : {Case{2.2f, "viewed"}, Case{0.5f, "canceled"}}) {
        SCOPED_TRACE(c.outcome);
        m_log.clear();
        // Repeated for each row because a show uses up the loaded ad.
        startNetwork();
        ASSERT_TRUE(SdkTools::getInstance()->isRewardAdLoaded());
        SdkTools::getInstance()->showRewardAd([this] { m_log.push_back("viewed"); },
                                              [this] { m_log.push_back("canceled"); });
        EXPECT_TRUE(touchesBlocked());
        m_harness->stepSeconds(0.2f);

        ASSERT_TRUE(network().isShowingAd());
        SimulatedAdOverlay* overlay = network().getOverlay();
        EXPECT_EQ(overlay->getParent(), m_scene);
        // The game's touch blocker is still active under the ad; at a lower z-order the overlay's
        // close button would not get the tap.
        EXPECT_GT(overlay->getLocalZOrder(), UIHelper::kTouchBlockerZOrder);
        EXPECT_EQ(overlay->getKind(), "Rewarded video");
        // Label texts are compared only when m_fonts is set; the rest of the row does not depend
        // on them. The countdown shows whole seconds, so it still reads 2 shortly after opening.
        if (m_fonts) {
            EXPECT_EQ(overlayText(SimulatedAdOverlay::kTitleName), "TEST AD");
            EXPECT_EQ(overlayText(SimulatedAdOverlay::kCountdownName), "Reward in 2 s");
        }
        EXPECT_FALSE(gameHearsATap());
        EXPECT_FALSE(AdSdk::getInstance()->isRewardAdLoaded());  // used up by the show

        m_harness->stepSeconds(c.watchSeconds);
        // The player presses the close button, above the game's touch blocker.
        EXPECT_TRUE(m_harness->tap(worldCentre(overlay->getCloseButton())));
        EXPECT_FALSE(network().isShowingAd());
        // Closing removes the overlay at once, but the callback follows later, together with the
        // release of touches and the return to the normal resume type.
        EXPECT_TRUE(m_log.empty());
        m_harness->stepSeconds(0.2f);
        EXPECT_EQ(m_log, std::vector<std::string>{c.outcome});
        EXPECT_TRUE(touchesOpen());
        EXPECT_EQ(SdkTools::getInstance()->getAppResumeType(), APP_RESUME_NORMAL);
        EXPECT_TRUE(gameHearsATap());
    }
}

TEST_F(SimulatedAdNetworkTest, InterstitialAndAppOpenAdsAnswerClosedWhenTheyAreClosed) {
    startNetwork();
    // The loads started on readiness leave out app-open ads, so this one is requested separately
    // and given its own load time.
    SdkTools::getInstance()->loadOpenAd(nullptr, nullptr);
    m_harness->stepSeconds(1.2f);
    ASSERT_TRUE(SdkTools::getInstance()->isFullAdLoaded());
    ASSERT_TRUE(SdkTools::getInstance()->isOpenAdLoaded());

    SdkTools::getInstance()->showFullAd([this](int code) { m_log.push_back("full " + std::to_string(code)); });
    m_harness->stepSeconds(0.2f);
    ASSERT_TRUE(network().isShowingAd());
    EXPECT_EQ(network().getShowingKind(), Kind::Full);
    EXPECT_TRUE(network().closeCurrentAd());
    // Lets the first ad's answer arrive before the next show begins; the expected log depends on
    // that order.
    m_harness->stepSeconds(0.2f);

    SdkTools::getInstance()->showOpenAd([this] { m_log.push_back("open"); });
    m_harness->stepSeconds(0.2f);
    ASSERT_TRUE(network().isShowingAd());
    EXPECT_EQ(network().getOverlay()->getKind(), "App open");
    EXPECT_TRUE(network().closeCurrentAd());
    m_harness->stepSeconds(0.2f);

    EXPECT_EQ(m_log, (std::vector<std::string>{"full 0", "open"}));
    EXPECT_TRUE(touchesOpen());
}

// A show that cannot be served must still be answered, or the touch block set at the request would
// stay. The rewarded callback reports a cancel. The interstitial callback gets 0, and the real
// reason is kept apart in getFullAdClosedErrorCode.
TEST_F(SimulatedAdNetworkTest, AShowWithNothingLoadedIsAnsweredSoTheGameOpensAgain) {
    network().initialize();
    m_harness->stepFrames(1);  // loads started, none complete
    SdkTools::getInstance()->showRewardAd([this] { m_log.push_back("viewed"); },
                                          [this] { m_log.push_back("canceled"); });
    SdkTools::getInstance()->showFullAd([this](int code) { m_log.push_back("full " + std::to_string(code)); });
    // Long enough for two hand-overs in a row: the request to the network and the answer back to
    // the game.
    m_harness->stepSeconds(0.4f);
    EXPECT_FALSE(network().isShowingAd());
    EXPECT_EQ(m_log, (std::vector<std::string>{"canceled", "full 0"}));
    EXPECT_EQ(AdSdk::getInstance()->getFullAdClosedErrorCode(), SimulatedAdNetwork::kNotReadyCode);
    EXPECT_TRUE(touchesOpen());
}

// The script replaces both the countdown and the tap: "viewed" arrives within 0.5 s although the
// countdown is set to 2 s.
TEST_F(SimulatedAdNetworkTest, AScriptedOutcomeEndsRewardedAdsWithoutAPlayer) {
    struct Case {
        SimulatedAdNetwork::RewardOutcome outcome;
        const char* expected;
    };
    for (const Case& c : {Case{SimulatedAdNetwork::RewardOutcome::Viewed, "viewed"},
                          Case{SimulatedAdNetwork::RewardOutcome::Cancelled, "canceled"}}) {
        m_log.clear();
        network().scriptRewardOutcome(c.outcome);
        startNetwork();
        SdkTools::getInstance()->showRewardAd([this] { m_log.push_back("viewed"); },
                                              [this] { m_log.push_back("canceled"); });
        m_harness->stepSeconds(0.5f);
        EXPECT_EQ(m_log, std::vector<std::string>{c.expected});
        EXPECT_FALSE(network().isShowingAd());
        EXPECT_TRUE(touchesOpen());
    }
}

// The banner reserves bottom space only while it is visible, and it belongs to whichever scene is
// running. Hiding removes its node within the call, whereas moving to a new scene and showing
// again are checked after one frame.
TEST_F(SimulatedAdNetworkTest, TheBannerIsAStripAtTheBottomThatFollowsSceneChanges) {
    int shown = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgBannerShown, [&shown](engine::Ref*) { ++shown; });
    startNetwork();
    engine::Node* banner = network().getBannerNode();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), m_scene);
    EXPECT_EQ(banner->getPosition().y, 0.0f);
    EXPECT_EQ(banner->getContentSize().height, SimulatedAdNetwork::kBannerHeight);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 100);

    engine::Scene* next = engine::Scene::create();
    m_harness->runScene(next);
    m_harness->stepFrames(1);
    // The node is fetched again rather than reused, because the earlier pointer need not be valid
    // once the scene has changed.
    ASSERT_NE(network().getBannerNode(), nullptr);
    EXPECT_EQ(network().getBannerNode()->getParent(), next);

    SdkTools::getInstance()->setBannerAdVisible(false);
    EXPECT_EQ(network().getBannerNode(), nullptr);
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 0);
    SdkTools::getInstance()->setBannerAdVisible(true);
    m_harness->stepFrames(1);
    EXPECT_EQ(PlatformFunc::getSafeAreaBottomHeight(), 100);
    // The scene change and the second show together add one message to the first.
    EXPECT_EQ(shown, 2);
    // Keeps the fixture's scene pointer on the scene that is now running.
    m_scene = next;
    // The observer counts into a local variable and must not outlive it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}
