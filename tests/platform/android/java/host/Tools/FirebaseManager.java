package Tools;

import testhost.Calls;

/** Test stand-in for the host's analytics class. */
public final class FirebaseManager {
    private FirebaseManager() {}

    public static void logNullParamEvent(String name) { Calls.add("FirebaseManager.logNullParamEvent|" + name); }

    public static void logParamsEvent(String name, String paramNames, String paramValues) {
        Calls.add("FirebaseManager.logParamsEvent|" + name + "|" + paramNames + "|" + paramValues);
    }
}
