package AdSdk;

import testhost.Calls;

/** Test stand-in for the host's ad class: records each call and answers from its fields. */
public final class AdSdk {
    public static boolean rewardLoaded;
    public static boolean fullLoaded;
    public static boolean openLoaded;
    public static boolean bannerLoaded;
    public static boolean bannerVisible;
    public static float bannerHeight;

    private AdSdk() {}

    public static void loadRewardAd() { Calls.add("AdSdk.loadRewardAd"); }
    public static void loadFullAd() { Calls.add("AdSdk.loadFullAd"); }
    public static void loadBannerAd() { Calls.add("AdSdk.loadBannerAd"); }
    public static void loadOpenAd() { Calls.add("AdSdk.loadOpenAd"); }
    public static boolean isRewardAdLoaded() { Calls.add("AdSdk.isRewardAdLoaded"); return rewardLoaded; }
    public static boolean isFullAdLoaded() { Calls.add("AdSdk.isFullAdLoaded"); return fullLoaded; }
    public static boolean isOpenAdLoaded() { Calls.add("AdSdk.isOpenAdLoaded"); return openLoaded; }
    public static boolean isBannerLoaded() { Calls.add("AdSdk.isBannerLoaded"); return bannerLoaded; }
    public static boolean isBannerAdVisible() { Calls.add("AdSdk.isBannerAdVisible"); return bannerVisible; }
    public static void showRewardAd() { Calls.add("AdSdk.showRewardAd"); }
    public static void showFullAd() { Calls.add("AdSdk.showFullAd"); }
    public static void showOpenAd() { Calls.add("AdSdk.showOpenAd"); }
    public static void showBannerAd(boolean show) { Calls.add("AdSdk.showBannerAd|" + show); }
    public static float getBannerAdHeight() { Calls.add("AdSdk.getBannerAdHeight"); return bannerHeight; }
}
