package BaseSdk;

/** Test stand-in for the host's ad and consent answers: natives only, called through testhost.Fire. */
public final class GameEngineAdapter {
    private GameEngineAdapter() {}

    public static native void onAdInitializedNative();
    public static native void onRewardAdLoadedNative();
    public static native void onRewardAdLoadFailedNative(int code);
    public static native void onRewardAdViewedNative();
    public static native void onRewardAdCanceledNative();
    public static native void onFullAdClosedNative(int code);
    public static native void onOpenAdLoadedNative();
    public static native void onOpenAdClosedNative();
    public static native void onBannerAdLoadedNative();
    public static native void onBannerAdShownNative();
    public static native void onFullAdLoadedNative();
    public static native void onFullAdLoadFailedNative(int code);
    public static native void onBannerAdLoadFailedNative(int code);
    public static native void onOpenAdLoadFailedNative(int code);
    public static native void onRewardAdClickedNative(String text);
    public static native void onRewardAdImpressionNative(String text);
    public static native void onFullAdClickedNative(String text);
    public static native void onFullAdImpressionNative(String text);
    public static native void onBannerAdClickedNative(String text);
    public static native void onBannerAdImpressionNative(String text);
    public static native void onOpenAdClickedNative(String text);
    public static native void onOpenAdImpressionNative(String text);
    public static native void onPaidEventNative(double value, String currency, String precision, String source);
    public static native void onGDPRShowedNative(boolean accepted, int level);
}
