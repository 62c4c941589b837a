package broken.Tools;

import testhost.Calls;

/**
 * A host bridge that does not match: most methods are missing, some have other signatures
 * (an int where a string is expected, an instance method). doRate alone matches.
 */
public final class FunctionLibrary {
    private FunctionLibrary() {}

    public static int getVersionName() { Calls.add("broken.FunctionLibrary.getVersionName"); return 1; }
    public static void doShareText(int text) { Calls.add("broken.FunctionLibrary.doShareText|" + text); }
    public static Object getStringRemoteConfig(String key) { Calls.add("broken.FunctionLibrary.getStringRemoteConfig"); return key; }
    public boolean isInDebugModel() { Calls.add("broken.FunctionLibrary.isInDebugModel"); return true; }
    public static long getIntRemoteConfig(String key) { Calls.add("broken.FunctionLibrary.getIntRemoteConfig"); return 7L; }
    public static void doRate() { Calls.add("broken.FunctionLibrary.doRate"); }

    public static native void setTopNotchHeight(long height);
    public static native void onImageSaved(String path);
}
