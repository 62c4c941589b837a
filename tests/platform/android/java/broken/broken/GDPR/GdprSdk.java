package broken.GDPR;

import testhost.Calls;

/** A consent class with instance methods where statics are expected. */
public final class GdprSdk {
    public boolean isGDPRCountry() { Calls.add("broken.GdprSdk.isGDPRCountry"); return true; }
    public int getAdLevels() { Calls.add("broken.GdprSdk.getAdLevels"); return 2; }
}
