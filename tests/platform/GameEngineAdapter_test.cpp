/*
 * Sends the host's ad answers into GameEngineAdapter from a second thread and checks when and how
 * they reach the game. Load answers run at the next frame. Answers that end an ad wait a tenth of
 * a second longer, and touches and the resume type are back to normal before the callback runs.
 * Answers the game has no use for must leave the main-thread queue empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "platform/AdTestFixture.h"
#include "platform/GameEngineAdapter.h"
#include "platform/PlatformMessages.h"

namespace {

// Records a callback's name, marked when it runs while the game is still closed off.
void note(std::vector<std::string>& log, const std::string& name) {
    // The state is read at the moment the callback runs. One that comes too early is logged as
    // "viewed (still blocked)" and fails the exact comparison in the test.
    const bool open = UIHelper::getInstance()->getTouchEnable() &&
                      SdkTools::getInstance()->getAppResumeType() == APP_RESUME_NORMAL;
    log.push_back(open ? name : name + " (still blocked)");
}

// The join in fromHostThread means the entry point has returned before the test goes on, so the
// checks after it do not race with the thread.
class GameEngineAdapterTest : public AdTestFixture {
protected:
    // Calls the entry point from another thread, as the host does.
    static void fromHostThread(const std::function<void()>& call) { std::thread(call).join(); }
};

}  // namespace

TEST_F(GameEngineAdapterTest, LoadAnswersFromAnotherThreadRunOnTheMainLoopAtTheNextFrame) {
    std::vector<std::string> ran;
    AdSdk::getInstance()->loadRewardAd([&ran] { ran.push_back("reward loaded"); }, nullptr, false);
    // Takes the place of the registration above: "reward loaded" is expected once, not twice. The
    // failure callback still runs after the loaded answer, so that answer does not clear it.
    AdSdk::getInstance()->loadRewardAd([&ran] { ran.push_back("reward loaded"); },
                                       [&ran](int code) { ran.push_back("reward failed " + std::to_string(code)); },
                                       false);
    AdSdk::getInstance()->loadOpenAd([&ran] { ran.push_back("open loaded"); }, nullptr);
    AdSdk::getInstance()->loadBannerAd([&ran] { ran.push_back("banner loaded"); }, nullptr);
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgBannerShown,
                                                           [&ran](engine::Ref*) { ran.push_back("banner shown"); });
    // The answers are sent in the order in which their callbacks are expected below.
    fromHostThread([] {
        GameEngineAdapter::onRewardAdLoadedNative();
        GameEngineAdapter::onRewardAdLoadFailedNative(3);
        GameEngineAdapter::onOpenAdLoadedNative();
        GameEngineAdapter::onBannerAdLoadedNative();
        GameEngineAdapter::onBannerAdShownNative();
        GameEngineAdapter::onAdInitializedNative();
    });
    // Everything has been sent by now, so an empty list shows that no callback ran on the sending
    // thread.
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(SdkTools::getInstance()->getIsAdMobInit());
    m_harness->stepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"reward loaded", "reward failed 3", "open loaded", "banner loaded",
                                             "banner shown"}));
    EXPECT_TRUE(SdkTools::getInstance()->getIsAdMobInit());
    EXPECT_FALSE(m_host->callsStartingWith("loadRewardAd").empty());  // the ready SDK loads the ads
    // The observer writes to the local list, while the notification centre lives on after the
    // test.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(GameEngineAdapterTest, CompletionAnswersWaitATenthOfASecondThenReopenTouchesBeforeTheCallback) {
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> show;  // records the callback it hands over
        std::function<void()> answer;
        std::string expected;
    };
    // Each case pairs a show call with the answer that ends it. The interstitial is closed with 5
    // but expects "closed 0", since its callback does not receive the host's code.
    const Case cases[] = {
        {"viewed",
         [](std::vector<std::string>& log) {
             SdkTools::getInstance()->showRewardAd([&log] { note(log, "viewed"); },
                                                   [&log] { note(log, "canceled"); });
         },
         [] { GameEngineAdapter::onRewardAdViewedNative(); }, "viewed"},
        {"canceled",
         [](std::vector<std::string>& log) {
             SdkTools::getInstance()->showRewardAd([&log] { note(log, "viewed"); },
                                                   [&log] { note(log, "canceled"); });
         },
         [] { GameEngineAdapter::onRewardAdCanceledNative(); }, "canceled"},
        {"full closed",
         [](std::vector<std::string>& log) {
             SdkTools::getInstance()->showFullAd([&log](int code) { note(log, "closed " + std::to_string(code)); });
         },
         [] { GameEngineAdapter::onFullAdClosedNative(5); }, "closed 0"},
        {"open closed",
         [](std::vector<std::string>& log) {
             SdkTools::getInstance()->showOpenAd([&log] { note(log, "open closed"); });
         },
         [] { GameEngineAdapter::onOpenAdClosedNative(); }, "open closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the slots, whose callbacks from the previous case refer to a log that no longer
        // exists.
        resetAdSingletons();
        std::vector<std::string> log;
        c.show(log);
        m_harness->stepSeconds(0.2f);  // the host's show call
        fromHostThread(c.answer);
        // Enough frames to take the answer off the queue, but short of the tenth of a second, so
        // the game must still be closed off.
        m_harness->stepFrames(4);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(touchesBlocked());
        EXPECT_NE(SdkTools::getInstance()->getAppResumeType(), APP_RESUME_NORMAL);
        m_harness->stepSeconds(0.1f);
        // Comparing the whole list also shows that the callback ran once and that its counterpart,
        // such as "canceled" for a viewed ad, did not run.
        EXPECT_EQ(log, std::vector<std::string>{c.expected});  // unmarked: the game was open again
        EXPECT_TRUE(touchesOpen());
        EXPECT_EQ(SdkTools::getInstance()->getAppResumeType(), APP_RESUME_NORMAL);
    }
}

TEST_F(GameEngineAdapterTest, TheInterstitialsHostCodeIsKeptWhileItsCallbackReceivesZero) {
    // Starts at -1, so a callback that never ran cannot pass for one that received 0.
    int received = -1;
    SdkTools::getInstance()->showFullAd([&received](int code) { received = code; });
    fromHostThread([] { GameEngineAdapter::onFullAdClosedNative(17); });
    // Long enough to cover the wait of a tenth of a second before the callback.
    m_harness->stepSeconds(0.3f);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(AdSdk::getInstance()->getFullAdClosedErrorCode(), 17);
}

TEST_F(GameEngineAdapterTest, AnswersThatMeanNothingQueueNoWork) {
    fromHostThread([] {
        GameEngineAdapter::onFullAdLoadedNative();
        GameEngineAdapter::onFullAdLoadFailedNative(1);
        GameEngineAdapter::onBannerAdLoadFailedNative(2);
        GameEngineAdapter::onOpenAdLoadFailedNative(3);
        // Each entry point must cope with a null text as well as a real one. The cast gives both
        // list elements the type const char*; a bare nullptr would not compile here.
        for (const char* text : {static_cast<const char*>(nullptr), "ad unit 1"}) {
            GameEngineAdapter::onRewardAdClickedNative(text);
            GameEngineAdapter::onRewardAdImpressionNative(text);
            GameEngineAdapter::onFullAdClickedNative(text);
            GameEngineAdapter::onFullAdImpressionNative(text);
            GameEngineAdapter::onBannerAdClickedNative(text);
            GameEngineAdapter::onBannerAdImpressionNative(text);
            GameEngineAdapter::onOpenAdClickedNative(text);
            GameEngineAdapter::onOpenAdImpressionNative(text);
            GameEngineAdapter::onPaidEventNative(0.25, text, text, text);
        }
    });
    // Counted before any frame is stepped, because a frame would run the queue and hide work that
    // had been added.
    EXPECT_EQ(scheduler()->queuedFunctionCount(), 0u);
}
