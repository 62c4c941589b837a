/*
 * Forwards ad requests to the platform host and routes the host's answers back to the callers'
 * callbacks. A load or show call first stores its callbacks in the slots of that ad kind, then
 * turns to the host, whose answers arrive through the on... methods. Each slot holds one callback,
 * so a newer request replaces the older one's. Loads and the banner reach the host at once, while
 * reward, full and open ads are shown through the scheduler after kHandOffDelay.
 */
#include "platform/AdSdk.h"

#include <utility>

#include "engine/math/NumberConvert.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "platform/PlatformFunc.h"

namespace {

// Empties the slot, then calls what it held (nothing when it was empty).
template <class Slot, class... Args>
void callOnce(Slot& slot, Args&&... args) {
    // The slot is emptied before the call, so a callback that starts a new request can fill it
    // again without losing the new value afterwards. The explicit nullptr is needed because a
    // moved-from std::function is not guaranteed to be empty.
    Slot taken = std::move(slot);
    slot = nullptr;
    if (taken) {
        taken(std::forward<Args>(args)...);
    }
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; they look up the host
// when the timer fires, not when the show is requested.
void scheduleHostCall(const void* target, const char* key, void (*call)()) {
    engine::Director::getInstance()->getScheduler()->scheduleOnce([call](float) { call(); }, target,
                                                                  AdSdk::kHandOffDelay, key);
}

}  // namespace

AdSdk* AdSdk::getInstance() {
    // Built on first use and never deleted. init runs inside the static's initialiser, so it must
    // not call getInstance itself.
    static AdSdk* instance = [] {
        auto* created = new AdSdk();
        created->init();
        return created;
    }();
    return instance;
}

bool AdSdk::init() {
    m_isAdMobInit = false;
    m_isShowBannerAd = false;
    m_needRewardedAdClearCallbacks = true;
    m_fullAdClosedErrorCode = 0;
    m_rewardLoaded = nullptr;
    m_rewardLoadFailed = nullptr;
    m_rewardViewed = nullptr;
    m_rewardCanceled = nullptr;
    m_rewardClicked = nullptr;
    m_rewardImpression = nullptr;
    m_openLoaded = nullptr;
    m_openLoadFailed = nullptr;
    m_openClosed = nullptr;
    m_openClicked = nullptr;
    m_openImpression = nullptr;
    m_fullLoaded = nullptr;
    m_fullClosed = nullptr;
    m_fullClicked = nullptr;
    m_fullImpression = nullptr;
    m_paidEvent = nullptr;
    return true;
}

// [SECTION] Host calls

void AdSdk::loadRewardAd(Callback loaded, CodeCallback failed, bool clearCallbacks) {
    // The slots are filled before the host is called, so even an answer given during that call
    // finds them.
    m_rewardLoaded = std::move(loaded);
    m_rewardLoadFailed = std::move(failed);
    // One flag governs both outcomes, and the latest load decides it for whichever answer comes
    // next.
    m_needRewardedAdClearCallbacks = clearCallbacks;
    PlatformFunc::getHost().loadRewardAd();
}

void AdSdk::loadFullAd(Callback loaded) {
    m_fullLoaded = std::move(loaded);
    PlatformFunc::getHost().loadFullAd();
}

void AdSdk::loadBannerAd(Callback loaded, CodeCallback failed) {
    m_bannerLoaded = std::move(loaded);
    m_bannerLoadFailed = std::move(failed);
    PlatformFunc::getHost().loadBannerAd();
}

void AdSdk::loadOpenAd(Callback loaded, CodeCallback failed) {
    m_openLoaded = std::move(loaded);
    m_openLoadFailed = std::move(failed);
    PlatformFunc::getHost().loadOpenAd();
}

bool AdSdk::isRewardAdLoaded() const { return PlatformFunc::getHost().isRewardAdLoaded(); }
bool AdSdk::isFullAdLoaded() const { return PlatformFunc::getHost().isFullAdLoaded(); }
bool AdSdk::isOpenAdLoaded() const { return PlatformFunc::getHost().isOpenAdLoaded(); }
bool AdSdk::isBannerLoaded() const { return PlatformFunc::getHost().isBannerLoaded(); }
bool AdSdk::isBannerAdVisible() const { return PlatformFunc::getHost().isBannerAdVisible(); }

int AdSdk::getBannerAdHeight() const {
    return engine::clampToInt(static_cast<double>(PlatformFunc::getHost().getBannerAdHeight()), 0);
}

void AdSdk::showRewardAdVideo(Callback viewed, Callback canceled, TextCallback clicked, TextCallback impression) {
    m_rewardViewed = std::move(viewed);
    m_rewardCanceled = std::move(canceled);
    m_rewardClicked = std::move(clicked);
    m_rewardImpression = std::move(impression);
    scheduleHostCall(this, "adsdk_show_reward_ad", [] { PlatformFunc::getHost().showRewardAd(); });
}

void AdSdk::showFullAdVideo(CodeCallback closed, TextCallback clicked, TextCallback impression) {
    m_fullClosed = std::move(closed);
    m_fullClicked = std::move(clicked);
    m_fullImpression = std::move(impression);
    scheduleHostCall(this, "adsdk_show_full_ad", [] { PlatformFunc::getHost().showFullAd(); });
}

void AdSdk::showOpenAdVideo(Callback closed, TextCallback clicked, TextCallback impression) {
    m_openClosed = std::move(closed);
    m_openClicked = std::move(clicked);
    m_openImpression = std::move(impression);
    scheduleHostCall(this, "adsdk_show_open_ad", [] { PlatformFunc::getHost().showOpenAd(); });
}

void AdSdk::showBannerAd(bool show, TextCallback clicked, TextCallback impression) {
    // Records what was last requested; isBannerAdVisible asks the host instead.
    m_isShowBannerAd = show;
    m_bannerClicked = std::move(clicked);
    m_bannerImpression = std::move(impression);
    PlatformFunc::getHost().showBannerAd(show);
}

// [SECTION] Host answers

void AdSdk::onAdInitialized() {
    // Set before the callback runs, so code called from it already sees the initialised state.
    m_isAdMobInit = true;
    callOnce(m_initCompleted);
}

void AdSdk::onRewardAdLoaded() {
    if (!m_needRewardedAdClearCallbacks) {
        if (m_rewardLoaded) {
            Callback loaded = m_rewardLoaded;  // a copy: the slot stays set for the next load
            loaded();
        }
        return;
    }
    // A load has one outcome, so both slots are cleared, and before the call: if the callback
    // calls loadRewardAd again, the callbacks it stores survive.
    Callback loaded = std::move(m_rewardLoaded);
    m_rewardLoaded = nullptr;
    m_rewardLoadFailed = nullptr;
    if (loaded) {
        loaded();
    }
}

void AdSdk::onRewardAdLoadFailed(int code) {
    if (!m_needRewardedAdClearCallbacks) {
        if (m_rewardLoadFailed) {
            // The copy keeps the function alive while it runs, even if it calls loadRewardAd and
            // so replaces the slot.
            CodeCallback failed = m_rewardLoadFailed;
            failed(code);
        }
        return;
    }
    // Taken out first for the same reason as in onRewardAdLoaded: a retry started from the failure
    // callback keeps its new callbacks.
    CodeCallback failed = std::move(m_rewardLoadFailed);
    m_rewardLoaded = nullptr;
    m_rewardLoadFailed = nullptr;
    if (failed) {
        failed(code);
    }
}

void AdSdk::onRewardAdViewed() {
    // Viewed and canceled exclude each other and the first answer wins: a cancel reported after a
    // view finds its slot empty and calls nothing.
    m_rewardCanceled = nullptr;
    callOnce(m_rewardViewed);
}

void AdSdk::onRewardAdCanceled() {
    m_rewardViewed = nullptr;
    callOnce(m_rewardCanceled);
}

void AdSdk::onFullAdClosed(int code) { callOnce(m_fullClosed, code); }

void AdSdk::onOpenAdLoaded() {
    // Dropped before the loaded callback runs, so a failure callback stored by a load started from
    // there is kept.
    m_openLoadFailed = nullptr;
    callOnce(m_openLoaded);
}

void AdSdk::onOpenAdClosed() { callOnce(m_openClosed); }

void AdSdk::onBannerAdLoaded() {
    callOnce(m_bannerLoaded);
    // Reads the click and impression slots after the loaded callback, so handlers set by it are
    // used. The by-value parameters copy them before showBannerAd assigns the slots, which
    // therefore keep their contents.
    showBannerAd(true, m_bannerClicked, m_bannerImpression);
}
