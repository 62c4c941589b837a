package testhost;

import java.util.ArrayList;
import java.util.List;

/** What the host stubs received, one entry per call: "Class.method|arg|arg". */
public final class Calls {
    private static final List<String> calls = new ArrayList<>();

    private Calls() {}

    public static synchronized void add(String call) { calls.add(call); }

    /** The calls so far, oldest first; the list is emptied. */
    public static synchronized String[] take() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
