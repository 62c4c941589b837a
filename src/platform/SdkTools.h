#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "platform/AppResumeTypeEnum.h"

/// The ad policy: whether an ad kind may load (a remotely configured no-ad version and the
/// game-count thresholds of GameData), blocking touches while an ad is on screen, the app-open
/// ad on return from the background, and the banner's room at the bottom of the screen.
///
/// The limit rounds belong here and are handed to GameData (setAdLimits) whenever they change
/// and before every load gate, so GameData's gates always see them. init() installs the
/// safe-area bottom provider of PlatformFunc (the banner height while a banner is loaded and
/// visible, else 0).
///
/// Log lines start with "adsdk ". A refused load only logs; the caller's callbacks are kept
/// unused.
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class SdkTools : public engine::Ref {
public:
    using Callback = std::function<void()>;
    using CodeCallback = std::function<void(int code)>;

    /// Seconds in the background after which a return may show an app-open ad (strictly more).
    static constexpr int kAppOpenMinBackgroundSeconds = 4;

    static SdkTools* getInstance();

    /// Restores every default (limit rounds: banner 0, full 1, reward 0; resume type 1) and
    /// installs the bottom safe-area provider. Always true.
    virtual bool init();
    virtual bool getIsAdMobInit() const { return m_isAdMobInit; }
    virtual void setIsAdMobInit(bool initialised) { m_isAdMobInit = initialised; }
    virtual bool getIsInBackground() const { return m_isInBackground; }
    virtual void setIsInBackground(bool background) { m_isInBackground = background; }
    virtual bool getIsInGameScene() const { return m_isInGameScene; }
    virtual void setIsInGameScene(bool inGame) { m_isInGameScene = inGame; }
    virtual AppResumeTypeEnum getAppResumeType() const { return m_appResumeType; }
    virtual void setAppResumeType(AppResumeTypeEnum type) { m_appResumeType = type; }
    virtual bool getCanshowAppOpen() const { return m_canShowAppOpen; }
    virtual void setCanshowAppOpen(bool canShow) { m_canShowAppOpen = canShow; }
    virtual int getBannerLimitRound() const { return m_bannerLimitRound; }
    virtual void setBannerLimitRound(int round);
    virtual int getFullLimitRound() const { return m_fullLimitRound; }
    virtual void setFullLimitRound(int round);
    virtual int getRewardLimitRound() const { return m_rewardLimitRound; }
    virtual void setRewardLimitRound(int round);

    /// The version name for which no ad loads ("noAd_version" of remote configuration).
    const std::string& getNoAdVersion() const { return m_noAdVersion; }

    // [SECTION] App lifecycle
    /// Posts "msg_app_enter_background", stops the frame loop, remembers the time.
    void onAppEnterBackground();
    /// Restarts the frame loop; 0.1 s later posts "msg_app_enter_foreground". Shows a loaded
    /// app-open ad after more than kAppOpenMinBackgroundSeconds away in normal play; a resume
    /// type of APP_RESUME_SKIP_ONCE becomes APP_RESUME_NORMAL.
    void onAppEnterForeground();
    /// The host's ad SDK is ready: loads the full, reward and banner ads.
    void onAdSdkInitialized();

    // [SECTION] Loads
    /// Full, reward and banner loads with empty callbacks; nothing before the SDK is ready.
    void loadAllAds();
    void loadFullAd(Callback loaded);
    void loadRewardAd(Callback loaded, CodeCallback failed);
    void loadBannerAd(Callback loaded, CodeCallback failed);
    void loadOpenAd(Callback loaded, CodeCallback failed);
    /// Reads "ad_banner_limit_round", "ad_full_limit_round", "ad_reward_limit_round" (atoi of
    /// the string value: missing or not a number gives 0) and "noAd_version".
    void updateAdLoadLimitRound();

    // [SECTION] Shows
    /// Asks the host; when not loaded starts a reward load and answers false.
    bool isRewardAdLoaded();
    /// Blocks touches until the host's answer, which runs exactly one of the callbacks.
    void showRewardAd(Callback viewed, Callback canceled);
    bool isFullAdLoaded();
    /// `closed` always receives 0; the host's code is AdSdk::getFullAdClosedErrorCode().
    void showFullAd(CodeCallback closed);
    bool isOpenAdLoaded();
    void showOpenAd(Callback closed);

    // [SECTION] Banner
    /// A show request is ignored for the no-ad version; a hide is always passed on.
    void setBannerAdVisible(bool visible);
    bool isBannerAdLoaded();
    bool isBannerAdVisible();
    /// Design points.
    int getBannerAdHeight();

private:
    SdkTools() = default;
    ~SdkTools() override = default;  // never called: the singleton lives until the process ends

    /// Fetches the host's version name once; true when loads are refused for it.
    bool isNoAdVersion();
    void pushLimitsToGameData() const;
    void beginAdOnScreen(AppResumeTypeEnum type);

    int m_backgroundTime = 0;
    bool m_isAdMobInit = false;
    bool m_isInBackground = false;
    bool m_isInGameScene = false;
    AppResumeTypeEnum m_appResumeType = APP_RESUME_NORMAL;
    bool m_canShowAppOpen = true;
    int m_bannerLimitRound = 0;
    int m_fullLimitRound = 1;
    int m_rewardLimitRound = 0;
    std::string m_noAdVersion;
    std::string m_versionName;
};
