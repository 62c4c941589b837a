package testhost;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/**
 * Calls a static native of the host classes from a new Java thread, as the host's SDKs answer on
 * their own threads. Whatever the native throws (UnsatisfiedLinkError when it was never
 * registered) is thrown again on the caller's thread.
 */
public final class Fire {
    private Fire() {}

    public static void noArgs(String className, String name) throws Throwable {
        run(className, name, new Class<?>[] {});
    }

    public static void withInt(String className, String name, int value) throws Throwable {
        run(className, name, new Class<?>[] {int.class}, value);
    }

    public static void withString(String className, String name, String value) throws Throwable {
        run(className, name, new Class<?>[] {String.class}, value);
    }

    public static void withBooleanInt(String className, String name, boolean flag, int value) throws Throwable {
        run(className, name, new Class<?>[] {boolean.class, int.class}, flag, value);
    }

    public static void withDoubleStrings(String className, String name, double value, String a, String b, String c)
            throws Throwable {
        run(className, name, new Class<?>[] {double.class, String.class, String.class, String.class}, value, a, b, c);
    }

    private static void run(String className, String name, Class<?>[] types, Object... args) throws Throwable {
        Method method = Class.forName(className).getDeclaredMethod(name, types);
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                method.invoke(null, args);
            } catch (InvocationTargetException e) {
                failure[0] = e.getCause();
            } catch (Throwable e) {
                failure[0] = e;
            }
        }, "host-sdk");
        thread.start();
        thread.join();
        if (failure[0] != null) {
            throw failure[0];
        }
    }
}
