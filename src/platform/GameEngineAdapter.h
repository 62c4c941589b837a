#pragma once

/// The host's answers to the ad and consent calls, as plain entry points. Each one may be called
/// from any thread (the host calls back on its own); it copies its arguments and hands the work
/// to the main thread, so no stored callback ever runs on the caller's thread:
/// - load results, the SDK-ready signal, the banner shown signal and the consent answer go
///   through the engine's main-thread queue and run at the start of the next frame;
/// - completion answers (reward viewed or canceled, interstitial or app-open closed) run
///   AdSdk::kHandOffDelay seconds later on the main loop, after touches are re-enabled and the
///   resume type is back to APP_RESUME_NORMAL.
/// The answers marked "no effect" are accepted and dropped; their strings may be null and are
/// never kept.
class GameEngineAdapter {
public:
    GameEngineAdapter() = delete;

    // [SECTION] Ads
    static void onAdInitializedNative();
    static void onRewardAdLoadedNative();
    static void onRewardAdLoadFailedNative(int code);
    static void onRewardAdViewedNative();
    static void onRewardAdCanceledNative();
    /// The code is kept as AdSdk's full-ad closed error code; the caller's callback gets 0.
    static void onFullAdClosedNative(int code);
    static void onOpenAdLoadedNative();
    static void onOpenAdClosedNative();
    static void onBannerAdLoadedNative();
    /// Posts "Msg_Banner_Shown".
    static void onBannerAdShownNative();

    /// No effect.
    static void onFullAdLoadedNative();
    static void onFullAdLoadFailedNative(int code);
    static void onBannerAdLoadFailedNative(int code);
    static void onOpenAdLoadFailedNative(int code);
    static void onRewardAdClickedNative(const char* text);
    static void onRewardAdImpressionNative(const char* text);
    static void onFullAdClickedNative(const char* text);
    static void onFullAdImpressionNative(const char* text);
    static void onBannerAdClickedNative(const char* text);
    static void onBannerAdImpressionNative(const char* text);
    static void onOpenAdClickedNative(const char* text);
    static void onOpenAdImpressionNative(const char* text);
    static void onPaidEventNative(double value, const char* currency, const char* precision, const char* source);

    // [SECTION] Consent
    /// Calls the pending consent answer once (GDPRSdk::onGDPRShowed).
    static void onGDPRShowedNative(bool accepted, int level);
};
