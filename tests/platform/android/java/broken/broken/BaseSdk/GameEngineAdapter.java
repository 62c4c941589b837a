package broken.BaseSdk;

/** Declares a few of the answers, some with other argument types; the rest are missing. */
public final class GameEngineAdapter {
    private GameEngineAdapter() {}

    public static native void onRewardAdLoadedNative();
    public static native void onRewardAdLoadFailedNative(long code);
    public static native void onGDPRShowedNative(int accepted, int level);
}
