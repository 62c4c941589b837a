package broken.AdSdk;

import testhost.Calls;

/** An ad class whose methods have the wrong types, or are missing. */
public final class AdSdk {
    private AdSdk() {}

    public static int isRewardAdLoaded() { Calls.add("broken.AdSdk.isRewardAdLoaded"); return 1; }
    public static double getBannerAdHeight() { Calls.add("broken.AdSdk.getBannerAdHeight"); return 50.0; }
    public static void showBannerAd(int show) { Calls.add("broken.AdSdk.showBannerAd|" + show); }
    public static void loadRewardAd(String placement) { Calls.add("broken.AdSdk.loadRewardAd|" + placement); }
}
