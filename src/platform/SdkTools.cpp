/*
 * Decides when ads may load and show, on top of AdSdk, and handles the app's way to the background
 * and back. Loads pass a version check, and full, reward and banner loads also a limit check made
 * by GameData on limits pushed from here. A full-screen show first blocks touches and records a
 * resume type; GameEngineAdapter restores both when the ad ends. That resume type also decides
 * whether returning to the app may open an app-open ad. Limits and the no-ad version come from
 * remote configuration through updateAdLoadLimitRound.
 */
#include "platform/SdkTools.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "platform/AdSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/PlatformMessages.h"
#include "player/GameData.h"
#include "ui/UIHelper.h"

namespace {

// A fixed key, unlike the numbered keys of the ad answers: the resume step needs one timer, not
// one for each return.
constexpr const char* kResumeKey = "sdktools_resume";

}  // namespace

SdkTools* SdkTools::getInstance() {
    static SdkTools* instance = [] {
        auto* created = new SdkTools();
        // init runs while the static is still being created, so nothing it calls may ask for
        // SdkTools::getInstance again before it returns.
        created->init();
        return created;
    }();
    return instance;
}

bool SdkTools::init() {
    m_backgroundTime = 0;
    m_isAdMobInit = false;
    m_isInBackground = false;
    m_isInGameScene = false;
    m_appResumeType = APP_RESUME_NORMAL;
    m_canShowAppOpen = true;
    m_bannerLimitRound = 0;
    // Until remote configuration arrives, the full-screen limit is 1 and the other two are 0.
    m_fullLimitRound = 1;
    m_rewardLimitRound = 0;
    m_noAdVersion.clear();
    m_versionName.clear();
    pushLimitsToGameData();
    // Only installed here, not called. The lambda asks for the singleton when a height is queried,
    // by which time its creation has finished.
    PlatformFunc::setSafeAreaBottomProvider([] {
        SdkTools* tools = SdkTools::getInstance();
        // A banner that is loaded but hidden takes no room, so the answer is 0 whatever its
        // height.
        return tools->isBannerAdLoaded() && tools->isBannerAdVisible() ? tools->getBannerAdHeight() : 0;
    });
    return true;
}

void SdkTools::setBannerLimitRound(int round) {
    m_bannerLimitRound = round;
    pushLimitsToGameData();
}

void SdkTools::setFullLimitRound(int round) {
    m_fullLimitRound = round;
    pushLimitsToGameData();
}

void SdkTools::setRewardLimitRound(int round) {
    m_rewardLimitRound = round;
    pushLimitsToGameData();
}

// GameData judges by its own copy of the limits, so all three are sent together after any one
// changes; a changed member that is not pushed has no effect on the load checks.
void SdkTools::pushLimitsToGameData() const {
    GameData::AdLimits limits;
    limits.fullLimitRound = m_fullLimitRound;
    limits.bannerLimitRound = m_bannerLimitRound;
    limits.rewardLimitRound = m_rewardLimitRound;
    GameData::getInstance()->setAdLimits(limits);
}

// [SECTION] App lifecycle

void SdkTools::onAppEnterBackground() {
    engine::NotificationCenter::getInstance()->postNotification(kMsgAppEnterBackground);
    m_isInBackground = true;
    engine::Director::getInstance()->stopAnimation();
    // Wall-clock seconds, compared on return; the frame loop is stopped meanwhile and could not
    // measure the time away.
    m_backgroundTime = PlatformFunc::getUnixTimeSecond();
}

void SdkTools::onAppEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    // The foreground message and the cleared flag come after a short delay, so m_isInBackground is
    // still true while the rest of this method runs.
    director->getScheduler()->scheduleOnce(
        [this](float) {
            engine::NotificationCenter::getInstance()->postNotification(kMsgAppEnterForeground);
            m_isInBackground = false;
        },
        this, AdSdk::kHandOffDelay, kResumeKey);
    // Depends on onAppEnterBackground having stored the start. If the clock is set back meanwhile,
    // the difference can be negative, and no ad is shown.
    const int away = PlatformFunc::getUnixTimeSecond() - m_backgroundTime;
    // The time must exceed the minimum, not just equal it. While another ad is on screen the
    // resume type is not APP_RESUME_NORMAL, so coming back from that ad does not put an app-open
    // ad on top of it.
    if (away > kAppOpenMinBackgroundSeconds && m_appResumeType == APP_RESUME_NORMAL && isOpenAdLoaded()) {
        showOpenAd(nullptr);
    }
    // Cleared only after the test above: the skip covers this return, and the next one counts as
    // normal again. Clearing it earlier would let the ad through now.
    if (m_appResumeType == APP_RESUME_SKIP_ONCE) {
        m_appResumeType = APP_RESUME_NORMAL;
    }
}

void SdkTools::onAdSdkInitialized() {
    // Must be set before loadAllAds, which returns at once without it.
    m_isAdMobInit = true;
    AdSdk::getInstance()->onAdInitialized();
    loadAllAds();
}

// [SECTION] Loads

void SdkTools::loadAllAds() {
    if (!m_isAdMobInit) {
        return;
    }
    // App-open ads are not part of this round; they load through loadOpenAd only.
    loadFullAd(nullptr);
    loadRewardAd(nullptr, nullptr);
    loadBannerAd(nullptr, nullptr);
}

bool SdkTools::isNoAdVersion() {
    // The name is kept once the host gives one; an empty answer is asked for again at the next
    // check.
    if (m_versionName.empty()) {
        m_versionName = PlatformFunc::getVersionName();
    }
    // An unknown version never counts as ad-free, even when the no-ad version is empty too: ""
    // against "" gives false.
    return !m_versionName.empty() && m_versionName == m_noAdVersion;
}

void SdkTools::loadFullAd(Callback loaded) {
    // On this and the limit return below, the callback is dropped without being called, so a
    // caller must not wait for it. The reward and banner loads do the same.
    if (isNoAdVersion()) {
        engine::log("adsdk can't load full ad because current version is no ad version: %s", m_noAdVersion.c_str());
        return;
    }
    pushLimitsToGameData();
    GameData* data = GameData::getInstance();
    if (!data->canLoadFullAdmob()) {
        engine::log("adsdk can't load full ad because full limit: %d-%d", data->getGameCountAll(), m_fullLimitRound);
        return;
    }
    engine::log("adsdk cpp start load full ad");
    AdSdk::getInstance()->loadFullAd(std::move(loaded));
}

void SdkTools::loadRewardAd(Callback loaded, CodeCallback failed) {
    if (isNoAdVersion()) {
        engine::log("adsdk can't load reward ad because current version is no ad version: %s", m_noAdVersion.c_str());
        return;
    }
    pushLimitsToGameData();
    GameData* data = GameData::getInstance();
    if (!data->canLoadRewardAdmob()) {
        engine::log("adsdk can't load reward ad because reward limit: %d-%d", data->getGameCountAll(),
                    m_rewardLimitRound);
        return;
    }
    engine::log("adsdk cpp start load reward ad");
    AdSdk::getInstance()->loadRewardAd(std::move(loaded), std::move(failed), true);
}

void SdkTools::loadBannerAd(Callback loaded, CodeCallback failed) {
    if (isNoAdVersion()) {
        engine::log("adsdk can't load banner ad because current version is no ad version: %s", m_noAdVersion.c_str());
        return;
    }
    pushLimitsToGameData();
    GameData* data = GameData::getInstance();
    if (!data->canShowBannerAdmob()) {
        engine::log("adsdk can't load banner ad because banner limit: %d-%d", data->getGameCountAll(),
                    m_bannerLimitRound);
        return;
    }
    engine::log("adsdk cpp start load banner ad");
    AdSdk::getInstance()->loadBannerAd(std::move(loaded), std::move(failed));
}

void SdkTools::loadOpenAd(Callback loaded, CodeCallback failed) {
    // Checks the version only; no round limit applies to app-open ads.
    if (isNoAdVersion()) {
        return;
    }
    AdSdk::getInstance()->loadOpenAd(std::move(loaded), std::move(failed));
}

void SdkTools::updateAdLoadLimitRound() {
    // A missing key reads as "" and becomes 0, so a configuration without "ad_full_limit_round"
    // lowers the full-screen limit from its initial 1 to 0. Each setter pushes to GameData by
    // itself.
    setBannerLimitRound(engine::textToIntClamped(PlatformFunc::getStringRemoteConfig("ad_banner_limit_round").c_str()));
    setFullLimitRound(engine::textToIntClamped(PlatformFunc::getStringRemoteConfig("ad_full_limit_round").c_str()));
    setRewardLimitRound(engine::textToIntClamped(PlatformFunc::getStringRemoteConfig("ad_reward_limit_round").c_str()));
    m_noAdVersion = PlatformFunc::getStringRemoteConfig("noAd_version");
    engine::log("adsdk updateAdLoadLimitRound mNoAdVersion: %s", m_noAdVersion.c_str());
}

// [SECTION] Shows

void SdkTools::beginAdOnScreen(AppResumeTypeEnum type) {
    // Called before AdSdk is asked to show, so the reset that follows the ad's completion answer
    // comes last. In the opposite order, touches could stay off after the ad has gone.
    UIHelper::getInstance()->setTouchEnable(false);
    m_appResumeType = type;
}

bool SdkTools::isRewardAdLoaded() {
    if (AdSdk::getInstance()->isRewardAdLoaded()) {
        return true;
    }
    // Asking has a side effect: a miss starts a load, so a later call may find an ad. The full and
    // app-open queries only report.
    loadRewardAd(nullptr, nullptr);
    return false;
}

void SdkTools::showRewardAd(Callback viewed, Callback canceled) {
    beginAdOnScreen(APP_RESUME_REWARD_AD);
    AdSdk::getInstance()->showRewardAdVideo(std::move(viewed), std::move(canceled), nullptr, nullptr);
}

bool SdkTools::isFullAdLoaded() { return AdSdk::getInstance()->isFullAdLoaded(); }

void SdkTools::showFullAd(CodeCallback closed) {
    beginAdOnScreen(APP_RESUME_FULL_AD);
    AdSdk::getInstance()->showFullAdVideo(std::move(closed), nullptr, nullptr);
}

bool SdkTools::isOpenAdLoaded() { return AdSdk::getInstance()->isOpenAdLoaded(); }

void SdkTools::showOpenAd(Callback closed) {
    beginAdOnScreen(APP_RESUME_OPEN_AD);
    AdSdk::getInstance()->showOpenAdVideo(std::move(closed), nullptr, nullptr);
}

// [SECTION] Banner

void SdkTools::setBannerAdVisible(bool visible) {
    // Unlike the load gate, an empty version name equal to an empty no-ad version counts here.
    if (visible && m_versionName == m_noAdVersion) {
        return;
    }
    // Hiding gets here whatever the version. The check above compares the stored name without
    // asking the host, so it relies on isNoAdVersion having filled it.
    AdSdk::getInstance()->showBannerAd(visible, nullptr, nullptr);
}

bool SdkTools::isBannerAdLoaded() { return AdSdk::getInstance()->isBannerLoaded(); }
bool SdkTools::isBannerAdVisible() { return AdSdk::getInstance()->isBannerAdVisible(); }
int SdkTools::getBannerAdHeight() { return AdSdk::getInstance()->getBannerAdHeight(); }
