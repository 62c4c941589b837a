package GDPR;

import testhost.Calls;

/** Test stand-in for the host's consent class. */
public final class GdprSdk {
    public static boolean gdprCountry;
    public static int adLevels;

    private GdprSdk() {}

    public static boolean isGDPRCountry() { Calls.add("GdprSdk.isGDPRCountry"); return gdprCountry; }
    public static int getAdLevels() { Calls.add("GdprSdk.getAdLevels"); return adLevels; }
    public static void startGDPR() { Calls.add("GdprSdk.startGDPR"); }
    public static void updateGDPR() { Calls.add("GdprSdk.updateGDPR"); }
    public static void setURL(String first, String second) { Calls.add("GdprSdk.setURL|" + first + "|" + second); }
}
