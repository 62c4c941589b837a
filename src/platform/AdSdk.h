#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

/// The thin native side of the host's ad layer: stores the caller's callbacks, makes the host's
/// ad calls (PlatformFunc::getHost()) and receives the host's answers, which GameEngineAdapter
/// has already moved to the main thread. The policy (what may load, touch blocking, app-open
/// ads) is SdkTools; game code goes through SdkTools, not through this class.
///
/// Callback slots are empty until set. Unless said otherwise a slot is one-shot: it is emptied
/// before its callback runs, so the callback may set the slot again (a viewed callback that
/// asks for the next video keeps its new callbacks).
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class AdSdk : public engine::Ref {
public:
    using Callback = std::function<void()>;
    using CodeCallback = std::function<void(int code)>;
    /// Clicked and impression callbacks receive the host's text about the ad.
    using TextCallback = std::function<void(const std::string& text)>;
    using PaidEventCallback = std::function<void(double value, const std::string& currency,
                                                 const std::string& precision, const std::string& source)>;

    /// Seconds between a show request and the host's show call, and between the host's
    /// completion answer and the caller's callback.
    static constexpr float kHandOffDelay = 0.1f;

    static AdSdk* getInstance();

    /// Clears the flags and the error code, sets the clear-reward-callbacks flag, empties the
    /// reward, open and full callbacks and the paid-event callback. Always true.
    virtual bool init();
    virtual bool getIsAdMobInit() const { return m_isAdMobInit; }
    virtual void setIsAdMobInit(bool initialised) { m_isAdMobInit = initialised; }
    /// The last value given to showBannerAd.
    virtual bool getIsShowBannerAd() const { return m_isShowBannerAd; }
    virtual void setIsShowBannerAd(bool show) { m_isShowBannerAd = show; }
    /// Whether a reward load answer (loaded or failed) empties both reward load slots.
    virtual bool getNeedRewardedAdClearCallbacks() const { return m_needRewardedAdClearCallbacks; }
    virtual void setNeedRewardedAdClearCallbacks(bool clear) { m_needRewardedAdClearCallbacks = clear; }
    /// The code the host gave with the last interstitial closed answer (the caller gets 0).
    virtual int getFullAdClosedErrorCode() const { return m_fullAdClosedErrorCode; }
    virtual void setFullAdClosedErrorCode(int code) { m_fullAdClosedErrorCode = code; }

    // [SECTION] Host calls
    /// Stores the callbacks, and `clearCallbacks` as the clear-reward-callbacks flag.
    void loadRewardAd(Callback loaded, CodeCallback failed, bool clearCallbacks);
    void loadFullAd(Callback loaded);
    void loadBannerAd(Callback loaded, CodeCallback failed);
    void loadOpenAd(Callback loaded, CodeCallback failed);
    bool isRewardAdLoaded() const;
    bool isFullAdLoaded() const;
    bool isOpenAdLoaded() const;
    bool isBannerLoaded() const;
    bool isBannerAdVisible() const;
    /// Design points, truncated.
    int getBannerAdHeight() const;
    /// Store the callbacks and call the host's show kHandOffDelay seconds later on the main loop;
    /// repeated requests within that time make one host call.
    void showRewardAdVideo(Callback viewed, Callback canceled, TextCallback clicked, TextCallback impression);
    void showFullAdVideo(CodeCallback closed, TextCallback clicked, TextCallback impression);
    void showOpenAdVideo(Callback closed, TextCallback clicked, TextCallback impression);
    /// Stores `show` as the show-banner flag and the callbacks, then calls the host at once.
    void showBannerAd(bool show, TextCallback clicked, TextCallback impression);
    void setInitCompletedCallback(Callback completed) { m_initCompleted = std::move(completed); }
    void setPaidEventCallback(PaidEventCallback paid) { m_paidEvent = std::move(paid); }

    // [SECTION] Host answers (main thread; see GameEngineAdapter)
    /// Sets the ads-initialised flag and calls the init-completed callback once.
    void onAdInitialized();
    /// Calls the loaded callback; with the clear flag set, both reward load slots are emptied.
    void onRewardAdLoaded();
    /// Calls the failed callback with the host's code; with the clear flag, empties both slots.
    void onRewardAdLoadFailed(int code);
    /// Calls the viewed callback once; the canceled slot is emptied (and vice versa).
    void onRewardAdViewed();
    void onRewardAdCanceled();
    void onFullAdClosed(int code);
    /// Calls the open loaded callback once and empties the open failed slot.
    void onOpenAdLoaded();
    void onOpenAdClosed();
    /// Calls the banner loaded callback once, then shows the banner.
    void onBannerAdLoaded();

private:
    AdSdk() = default;
    ~AdSdk() override = default;  // never called: the singleton lives until the process ends

    bool m_isAdMobInit = false;
    bool m_isShowBannerAd = false;
    bool m_needRewardedAdClearCallbacks = true;
    int m_fullAdClosedErrorCode = 0;

    Callback m_rewardLoaded;
    CodeCallback m_rewardLoadFailed;
    Callback m_rewardViewed;
    Callback m_rewardCanceled;
    TextCallback m_rewardClicked;
    TextCallback m_rewardImpression;
    Callback m_fullLoaded;
    CodeCallback m_fullClosed;
    TextCallback m_fullClicked;
    TextCallback m_fullImpression;
    Callback m_openLoaded;
    CodeCallback m_openLoadFailed;
    Callback m_openClosed;
    TextCallback m_openClicked;
    TextCallback m_openImpression;
    Callback m_bannerLoaded;
    CodeCallback m_bannerLoadFailed;
    TextCallback m_bannerClicked;
    TextCallback m_bannerImpression;
    Callback m_initCompleted;
    PaidEventCallback m_paidEvent;
};
