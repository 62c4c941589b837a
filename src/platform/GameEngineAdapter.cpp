/*
 * Moves the host's ad and consent answers from whatever thread they arrive on to the main thread,
 * then passes them to AdSdk, SdkTools, GDPRSdk or the notification center. Load results and
 * signals take one hop through the scheduler's queue. Answers that end an ad take two: the queue
 * first, then a one-shot timer, after which the on-screen state is undone and AdSdk is told. That
 * undoing is the counterpart of SdkTools::beginAdOnScreen, which runs before each show.
 */
#include "platform/GameEngineAdapter.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "platform/AdSdk.h"
#include "platform/GDPRSdk.h"
#include "platform/PlatformMessages.h"
#include "platform/SdkTools.h"
#include "ui/UIHelper.h"

namespace {

// Identifies the delayed answers in the scheduler; never dereferenced.
const char kHandOffTarget = 0;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

void runOnMainThread(std::function<void()> work) { scheduler()->performFunctionInMainThread(std::move(work)); }

// Scheduler timers are main-thread only, so the delay starts once the queue has moved the work
// there. Each answer gets its own key: two answers close together must not replace each other.
void runAfterHandOffDelay(std::function<void()> work) {
    // The closure owns the work, because the host's call has long returned by the time it runs.
    runOnMainThread([work = std::move(work)] {
        static unsigned counter = 0;  // main thread only
        const std::string key = "ad_answer_" + std::to_string(++counter);
        // All these timers share one target, so the key alone tells them apart: a reward answer
        // and a close answer arriving together become "ad_answer_1" and "ad_answer_2", and both
        // fire.
        scheduler()->scheduleOnce([work](float) { work(); }, &kHandOffTarget, AdSdk::kHandOffDelay, key);
    });
}

// The ad on screen has gone: the game takes touches again and leaves the ad resume type.
void endAdOnScreen() {
    UIHelper::getInstance()->setTouchEnable(true);
    SdkTools::getInstance()->setAppResumeType(APP_RESUME_NORMAL);
}

}  // namespace

// [SECTION] Ads

void GameEngineAdapter::onAdInitializedNative() {
    // Goes to SdkTools rather than straight to AdSdk, because SdkTools must set its ready flag
    // before it starts the first loads.
    runOnMainThread([] { SdkTools::getInstance()->onAdSdkInitialized(); });
}

void GameEngineAdapter::onRewardAdLoadedNative() {
    runOnMainThread([] { AdSdk::getInstance()->onRewardAdLoaded(); });
}

void GameEngineAdapter::onRewardAdLoadFailedNative(int code) {
    runOnMainThread([code] { AdSdk::getInstance()->onRewardAdLoadFailed(code); });
}

void GameEngineAdapter::onRewardAdViewedNative() {
    runAfterHandOffDelay([] {
        // Must come before the AdSdk call: a callback that shows the next ad turns touches off and
        // sets its own resume type, and a later reset would wipe both. The other completion
        // answers keep the same order.
        endAdOnScreen();
        AdSdk::getInstance()->onRewardAdViewed();
    });
}

void GameEngineAdapter::onRewardAdCanceledNative() {
    runAfterHandOffDelay([] {
        endAdOnScreen();
        AdSdk::getInstance()->onRewardAdCanceled();
    });
}

void GameEngineAdapter::onFullAdClosedNative(int code) {
    runAfterHandOffDelay([code] {
        // Stored first, so the code of this closing is already in place when onFullAdClosed runs
        // with its fixed 0.
        AdSdk::getInstance()->setFullAdClosedErrorCode(code);
        endAdOnScreen();
        AdSdk::getInstance()->onFullAdClosed(0);
    });
}

void GameEngineAdapter::onOpenAdLoadedNative() {
    runOnMainThread([] { AdSdk::getInstance()->onOpenAdLoaded(); });
}

void GameEngineAdapter::onOpenAdClosedNative() {
    runAfterHandOffDelay([] {
        endAdOnScreen();
        AdSdk::getInstance()->onOpenAdClosed();
    });
}

void GameEngineAdapter::onBannerAdLoadedNative() {
    runOnMainThread([] { AdSdk::getInstance()->onBannerAdLoaded(); });
}

void GameEngineAdapter::onBannerAdShownNative() {
    runOnMainThread([] { engine::NotificationCenter::getInstance()->postNotification(kMsgBannerShown); });
}

// These answers queue nothing. One that came to need its string on the main thread would have to
// copy it into the closure, as the pointer belongs to the caller.
void GameEngineAdapter::onFullAdLoadedNative() {}
void GameEngineAdapter::onFullAdLoadFailedNative(int code) { (void)code; }
void GameEngineAdapter::onBannerAdLoadFailedNative(int code) { (void)code; }
void GameEngineAdapter::onOpenAdLoadFailedNative(int code) { (void)code; }
void GameEngineAdapter::onRewardAdClickedNative(const char* text) { (void)text; }
void GameEngineAdapter::onRewardAdImpressionNative(const char* text) { (void)text; }
void GameEngineAdapter::onFullAdClickedNative(const char* text) { (void)text; }
void GameEngineAdapter::onFullAdImpressionNative(const char* text) { (void)text; }
void GameEngineAdapter::onBannerAdClickedNative(const char* text) { (void)text; }
void GameEngineAdapter::onBannerAdImpressionNative(const char* text) { (void)text; }
void GameEngineAdapter::onOpenAdClickedNative(const char* text) { (void)text; }
void GameEngineAdapter::onOpenAdImpressionNative(const char* text) { (void)text; }

void GameEngineAdapter::onPaidEventNative(double value, const char* currency, const char* precision,
                                          const char* source) {
    (void)value;
    (void)currency;
    (void)precision;
    (void)source;
}

// [SECTION] Consent

void GameEngineAdapter::onGDPRShowedNative(bool accepted, int level) {
    // Both values are captured by copy; the pending callback is looked up only once this runs on
    // the main thread.
    runOnMainThread([accepted, level] { GDPRSdk::onGDPRShowed(accepted, level); });
}
