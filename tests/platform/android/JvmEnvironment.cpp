#include "platform/android/JvmEnvironment.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/android/JniCallbacks.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (g_vm != nullptr) {
            return;  // --gtest_repeat sets the environment up again
        }
        const std::string classPath = std::string("-Djava.class.path=") + BRAMBLETON_HOST_STUBS_JAR + ":" +
                                      BRAMBLETON_BROKEN_STUBS_JAR;
        // JavaVMOption takes a non-const char pointer, so the options are kept in mutable strings
        // that stay alive until the VM has been created.
        std::string options[] = {classPath, "-Xcheck:jni", "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
                                 "-XX:-UsePerfData"};
        JavaVMOption vmOptions[sizeof(options) / sizeof(options[0])];
        for (std::size_t i = 0; i < sizeof(options) / sizeof(options[0]); ++i) {
            vmOptions[i].optionString = options[i].data();
            vmOptions[i].extraInfo = nullptr;
        }
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(sizeof(vmOptions) / sizeof(vmOptions[0]));
        args.options = vmOptions;
        // An option this VM does not know makes the start fail instead of being dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        const jint status = JNI_CreateJavaVM(&g_vm, &env, &args);
        ASSERT_EQ(status, JNI_OK) << "the JVM did not start";
        g_env = static_cast<JNIEnv*>(env);
        // The good host's natives, as JNI_OnLoad registers them in the app.
        registerJniCallbacks(g_env, "");
    }
};

// Runs during static initialization, before main starts the tests. GoogleTest takes ownership of
// the object, so it is not deleted here.
[[maybe_unused]] const auto* const g_registered = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Returns a global reference that is kept for the life of the process. Callers must not delete it.
// A name that is not found is reported as a test failure, gives null and is not cached.
jclass cachedClass(const char* name) {
    static std::map<std::string, jclass> classes;
    auto found = classes.find(name);
    if (found != classes.end()) {
        return found->second;
    }
    jclass local = g_env->FindClass(name);
    if (local == nullptr) {
        ADD_FAILURE() << "class " << name << " not on the class path: " << jvm::takeException();
        return nullptr;
    }
    // FindClass returns a local reference, which ends with its frame. Only the global one may be
    // stored in the map.
    auto global = static_cast<jclass>(g_env->NewGlobalRef(local));
    g_env->DeleteLocalRef(local);
    classes[name] = global;
    return global;
}

// The type is a JNI descriptor such as "Z" or "Ljava/lang/String;", and it must match the declared
// field exactly.
jfieldID staticField(const char* className, const char* field, const char* type) {
    jfieldID id = g_env->GetStaticFieldID(cachedClass(className), field, type);
    if (id == nullptr) {
        ADD_FAILURE() << "no field " << className << "." << field << ": " << jvm::takeException();
    }
    return id;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// HotSpot uses SIGSEGV itself (safepoint polls, implicit null checks), so AddressSanitizer must
// leave that signal to it. The VM is never destroyed: what it and its native libraries hold at
// exit (code caches, method ids, the jar readers' inflaters, freed only by the garbage
// collector's cleaners) is not a leak of ours. Options from ASAN_OPTIONS still apply on top.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\nleak:libjimage.so\n";
}
#endif

namespace jvm {

JavaVM* vm() { return g_vm; }
JNIEnv* env() { return g_env; }

jclass findClass(const char* name) { return cachedClass(name); }

std::u16string units(jstring text) {
    if (text == nullptr) {
        // A visible marker keeps a null argument apart from an empty string.
        return u"<null>";
    }
    // Counts UTF-16 units, not characters: an emoji outside the Basic Multilingual Plane counts as
    // 2.
    const jsize length = g_env->GetStringLength(text);
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    g_env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(out.data()));
    return out;
}

jstring newString(const std::u16string& text) {
    return g_env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

// Fetches the recorded calls in order and empties the record. On failure it reports a test failure
// and returns what it has so far.
std::vector<std::u16string> takeCalls() {
    jclass calls = cachedClass("testhost/Calls");
    jmethodID take = g_env->GetStaticMethodID(calls, "take", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(g_env->CallStaticObjectMethod(calls, take));
    std::vector<std::u16string> out;
    // The exception is tested before the array is used, as further JNI calls with one pending are
    // not allowed.
    if (g_env->ExceptionCheck() == JNI_TRUE || array == nullptr) {
        ADD_FAILURE() << "Calls.take failed: " << takeException();
        return out;
    }
    const jsize count = g_env->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto item = static_cast<jstring>(g_env->GetObjectArrayElement(array, i));
        if (g_env->ExceptionCheck() == JNI_TRUE) {
            ADD_FAILURE() << "Calls.take gave a broken array: " << takeException();
            break;
        }
        out.push_back(units(item));
        // Released in each pass, because the array can hold thousands of entries and the leak test
        // calls this inside a frame of 16 references.
        g_env->DeleteLocalRef(item);
    }
    g_env->DeleteLocalRef(array);
    return out;
}

void setStatic(const char* className, const char* field, const std::u16string& value) {
    jstring text = newString(value);
    g_env->SetStaticObjectField(cachedClass(className), staticField(className, field, "Ljava/lang/String;"), text);
    g_env->DeleteLocalRef(text);
}

void setStatic(const char* className, const char* field, bool value) {
    g_env->SetStaticBooleanField(cachedClass(className), staticField(className, field, "Z"),
                                 value ? JNI_TRUE : JNI_FALSE);
}

void setStatic(const char* className, const char* field, int value) {
    g_env->SetStaticIntField(cachedClass(className), staticField(className, field, "I"), value);
}

void setStatic(const char* className, const char* field, float value) {
    g_env->SetStaticFloatField(cachedClass(className), staticField(className, field, "F"), value);
}

// Returns the planted fields to neutral values: empty text, false and 0. A stub field that a test
// plants needs a line here as well, or its value carries over into later tests.
void resetStubs() {
    const char* library = "Tools/FunctionLibrary";
    for (const char* field : {"versionName", "versionCode", "stringConfig"}) {
        setStatic(library, field, std::u16string());
    }
    for (const char* field : {"debugModel", "chromeBook", "custom", "throwing"}) {
        setStatic(library, field, false);
    }
    setStatic(library, "intConfig", 0);
    for (const char* field : {"rewardLoaded", "fullLoaded", "openLoaded", "bannerLoaded", "bannerVisible"}) {
        setStatic("AdSdk/AdSdk", field, false);
    }
    setStatic("AdSdk/AdSdk", "bannerHeight", 0.0f);
    setStatic("GDPR/GdprSdk", "gdprCountry", false);
    setStatic("GDPR/GdprSdk", "adLevels", 0);
    // The result is thrown away: the aim is to discard calls recorded by earlier tests.
    takeCalls();
}

// Calls a registered native from Java, through a testhost.Fire method chosen by signature. An
// empty result means that the call threw nothing; otherwise the text tells what went wrong.
std::string fireNative(const std::string& className, const char* name, const char* signature,
                       const std::vector<jvalue>& args) {
    static const std::map<std::string, const char*> kFireSignatures = {
        {"()V", "noArgs"},
        {"(I)V", "withInt"},
        {"(Ljava/lang/String;)V", "withString"},
        {"(ZI)V", "withBooleanInt"},
        {"(DLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "withDoubleStrings"},
    };
    const auto fire = kFireSignatures.find(signature);
    if (fire == kFireSignatures.end()) {
        return std::string("no way to fire a native of signature ") + signature;
    }
    // Fire's method: (String className, String name, <the native's own parameters>)V.
    std::string fireSignature = std::string("(Ljava/lang/String;Ljava/lang/String;") + (signature + 1);
    jclass fireClass = cachedClass("testhost/Fire");
    // Skipping the first "(" of the native's signature joins the two parts: "(I)V" becomes
    // "(Ljava/lang/String;Ljava/lang/String;I)V", looked up under the name withInt.
    jmethodID method = g_env->GetStaticMethodID(fireClass, fire->second, fireSignature.c_str());
    if (method == nullptr) {
        return "testhost.Fire." + std::string(fire->second) + " missing: " + takeException();
    }
    // Slots 0 and 1 hold the class and method names; the native's own arguments follow, in the
    // order of the joined signature. The caller keeps ownership of any references among them.
    std::vector<jvalue> all(2);
    all[0].l = g_env->NewStringUTF(className.c_str());
    all[1].l = g_env->NewStringUTF(name);
    if (g_env->ExceptionCheck() == JNI_TRUE) {
        return "out of memory: " + takeException();
    }
    all.insert(all.end(), args.begin(), args.end());
    g_env->CallStaticVoidMethodA(fireClass, method, all.data());
    const std::string thrown = takeException();
    g_env->DeleteLocalRef(all[0].l);
    g_env->DeleteLocalRef(all[1].l);
    return thrown;
}

// Clears the pending exception and returns its toString() text, or an empty string if there was
// none.
std::string takeException() {
    jthrowable thrown = g_env->ExceptionOccurred();
    if (thrown == nullptr) {
        return std::string();
    }
    // Must come before the look-ups below, which may not run with an exception pending. The local
    // reference in thrown stays valid.
    g_env->ExceptionClear();
    jclass throwable = g_env->FindClass("java/lang/Throwable");
    jmethodID toString = g_env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(g_env->CallObjectMethod(thrown, toString));
    // Remains the answer when toString() itself throws or returns null, so the caller still learns
    // that there was an exception.
    std::string out = "<exception>";
    if (g_env->ExceptionCheck() == JNI_TRUE) {
        g_env->ExceptionClear();
    } else if (text != nullptr) {
        const char* chars = g_env->GetStringUTFChars(text, nullptr);
        // Copied before the release, after which the characters may no longer be read.
        out = chars;
        g_env->ReleaseStringUTFChars(text, chars);
        g_env->DeleteLocalRef(text);
    }
    g_env->ExceptionClear();
    g_env->DeleteLocalRef(throwable);
    g_env->DeleteLocalRef(thrown);
    return out;
}

}  // namespace jvm
