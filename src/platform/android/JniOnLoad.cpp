// The library's entry point: System.loadLibrary("brambleton") runs JNI_OnLoad on the loading Java
// thread, whose class loader sees the host's classes, so every look-up happens here.
#include <jni.h>

#include <memory>

#include "platform/PlatformFunc.h"
#include "platform/android/JniCallbacks.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniMethods.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    registerJniCallbacks(env, jniDefaultPackageRoot());
    // Before the game's loop starts, so the main thread sees the host from its first frame.
    PlatformFunc::setHost(std::make_shared<JniHost>(vm, env, jniDefaultPackageRoot()));
    return JNI_VERSION_1_6;
}
