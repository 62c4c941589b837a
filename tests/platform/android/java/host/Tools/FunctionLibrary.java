package Tools;

import testhost.Calls;

/** Test stand-in for the host's bridge class: records each call and answers from its fields. */
public final class FunctionLibrary {
    public static String versionName = "";
    public static String versionCode = "";
    public static boolean debugModel;
    public static boolean chromeBook;
    public static boolean custom;
    public static int intConfig;
    public static String stringConfig = "";
    /** When set, every query throws instead of answering. */
    public static boolean throwing;

    private FunctionLibrary() {}

    private static void check() {
        if (throwing) {
            throw new IllegalStateException("host stub told to throw");
        }
    }

    public static void initAndroidData(int width, int height) { Calls.add("FunctionLibrary.initAndroidData|" + width + "|" + height); }
    public static String getVersionName() { Calls.add("FunctionLibrary.getVersionName"); check(); return versionName; }
    public static String getVersionCode() { Calls.add("FunctionLibrary.getVersionCode"); check(); return versionCode; }
    public static boolean isInDebugModel() { Calls.add("FunctionLibrary.isInDebugModel"); check(); return debugModel; }
    public static boolean isChromeBook() { Calls.add("FunctionLibrary.isChromeBook"); check(); return chromeBook; }
    public static void doRate() { Calls.add("FunctionLibrary.doRate"); }
    public static void doShareText(String text) { Calls.add("FunctionLibrary.doShareText|" + text); }
    public static void doAlert(String text) { Calls.add("FunctionLibrary.doAlert|" + text); }
    public static void copyToClipboard(String text) { Calls.add("FunctionLibrary.copyToClipboard|" + text); }
    public static boolean supportCustom() { Calls.add("FunctionLibrary.supportCustom"); check(); return custom; }
    public static void getPhotoByGallery() { Calls.add("FunctionLibrary.getPhotoByGallery"); }
    public static void trackAdjustEvent(int count) { Calls.add("FunctionLibrary.trackAdjustEvent|" + count); }
    public static void logSingularEvent(String name) { Calls.add("FunctionLibrary.logSingularEvent|" + name); }

    public static int getIntRemoteConfig(String key) {
        Calls.add("FunctionLibrary.getIntRemoteConfig|" + key);
        check();
        return intConfig;
    }

    public static String getStringRemoteConfig(String key) {
        Calls.add("FunctionLibrary.getStringRemoteConfig|" + key);
        check();
        return stringConfig;
    }

    public static native void setTopNotchHeight(int height);
    public static native void onImageSaved(String path);
    public static native void onRemoteConfigLoaded();
}
