/*
 * Carries the game's host requests to static Java methods through one shared path. The constructor
 * fills two tables, classes by JniClass and method ids by JniMethod, and a null slot marks
 * whatever the host lacks. Each public method is a thin wrapper that names its method, the result
 * kind and the arguments; call does the checks, conversion, invocation and exception handling. The
 * wrapper then reads the one Answer field that belongs to its kind.
 */
#include "platform/android/JniHost.h"

#include "engine/core/Log.h"
#include "platform/android/JniStrings.h"

namespace {

// Local references one call needs at most: three string arguments and a string result.
constexpr jint kCallFrameCapacity = 8;

// True (and the exception cleared) when the last JNI operation threw.
bool clearException(JNIEnv* env) {
    // ExceptionCheck and ExceptionClear are among the few JNI functions that may be called while
    // an exception is pending.
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

}  // namespace

// Runs in two passes, because a method can only be looked up on a class that was already found.
// The given env is used here only: a JNIEnv belongs to one thread, so later calls fetch their own.
JniHost::JniHost(JavaVM* vm, JNIEnv* env, const std::string& packageRoot) : m_vm(vm), m_packageRoot(packageRoot) {
    for (std::size_t index = 0; index < kJniClassCount; ++index) {
        const auto owner = static_cast<JniClass>(index);
        if (owner == JniClass::GameEngineAdapter) {
            continue;  // natives only; JniCallbacks registers them
        }
        const std::string name = jniClassName(owner, m_packageRoot);
        jclass local = env->FindClass(name.c_str());
        // clearException has to stand first: if the null test came first, it would short-circuit
        // and leave the exception of the failed look-up pending for the next JNI call.
        if (clearException(env) || local == nullptr) {
            engine::log("Korrath JNI: class %s not found; its calls do nothing", name.c_str());
            continue;
        }
        // The reference from FindClass is local and dies when control returns to Java; the global
        // one lasts for later calls and keeps the class loaded, which the method ids depend on.
        m_classes[index] = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        // If the global reference cannot be made, the slot stays null and the second pass skips
        // every method of this class.
        if (clearException(env)) {
            m_classes[index] = nullptr;
        }
    }
    for (std::size_t index = 0; index < kJniMethodCount; ++index) {
        const JniMethodEntry& row = jniMethodEntry(static_cast<JniMethod>(index));
        jclass owner = m_classes[static_cast<std::size_t>(row.owner)];
        if (owner == nullptr) {
            continue;  // the class was logged
        }
        // The look-up can run the class's static initialiser, so an exception here may come from
        // the host's own code and not just from a missing method.
        jmethodID id = env->GetStaticMethodID(owner, row.name, row.signature);
        if (clearException(env) || id == nullptr) {
            engine::log("Korrath JNI: method %s.%s%s not found; the call does nothing",
                        jniClassName(row.owner, m_packageRoot).c_str(), row.name, row.signature);
            continue;
        }
        m_methods[index] = id;
    }
}

JniHost::~JniHost() {
    JNIEnv* env = nullptr;
    if (m_vm == nullptr || m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return;  // not attached: the references stay with the VM
    }
    for (jclass& owner : m_classes) {
        if (owner != nullptr) {
            env->DeleteGlobalRef(owner);
            owner = nullptr;
        }
    }
}

// One test covers both cases, since a missing class leaves its methods' ids null too.
bool JniHost::hasMethod(JniMethod method) const { return m_methods[static_cast<std::size_t>(method)] != nullptr; }

JNIEnv* JniHost::attachedEnv(JniMethod method) const {
    JNIEnv* env = nullptr;
    // GetEnv only asks whether this thread is attached and does not attach it, so a refused call
    // leaves the thread as it was.
    const jint status = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
    const JniMethodEntry& row = jniMethodEntry(method);
    engine::log("Korrath JNI: %s.%s refused: the calling thread is not attached to the JVM",
                jniClassName(row.owner, m_packageRoot).c_str(), row.name);
    return nullptr;
}

JniHost::Answer JniHost::call(JniMethod method, Kind kind, std::initializer_list<Arg> args) {
    Answer answer;
    const jmethodID id = m_methods[static_cast<std::size_t>(method)];
    // A missing method returns before any JNI work and without a log line, so calling it
    // repeatedly does not fill the log.
    if (id == nullptr) {
        return answer;
    }
    JNIEnv* env = attachedEnv(method);
    if (env == nullptr) {
        return answer;
    }
    const JniMethodEntry& row = jniMethodEntry(method);
    // The frame collects every local reference made below. If the push fails there is no frame to
    // pop, so this path clears the pending OutOfMemoryError and returns directly.
    if (env->PushLocalFrame(kCallFrameCapacity) != JNI_OK) {
        env->ExceptionClear();
        engine::log("Korrath JNI: %s.%s skipped: no room for local references", row.name, row.signature);
        return answer;
    }
    jclass owner = m_classes[static_cast<std::size_t>(row.owner)];
    // The calls ending in A read their arguments from this array as the Java signature dictates,
    // with no check. The wrapper's arguments must therefore match that signature in number, order
    // and type.
    jvalue values[3] = {};
    std::size_t count = 0;
    bool argumentsMade = true;
    for (const Arg& arg : args) {
        if (count == sizeof(values) / sizeof(values[0])) {
            break;  // no host method takes more
        }
        jvalue& value = values[count++];
        switch (arg.type) {
        case Kind::String:
            value.l = newJavaString(env, *arg.text);
            argumentsMade = argumentsMade && value.l != nullptr;
            break;
        case Kind::Int:
            value.i = arg.integer;
            break;
        case Kind::Boolean:
            value.z = arg.boolean ? JNI_TRUE : JNI_FALSE;
            break;
        default:
            break;
        }
    }
    // If a string argument could not be made, Java is not called at all, and the failure is
    // handled below like an exception.
    bool threw = !argumentsMade;
    if (argumentsMade) {
        switch (kind) {
        case Kind::Void:
            env->CallStaticVoidMethodA(owner, id, values);
            threw = clearException(env);
            break;
        case Kind::Boolean: {
            const jboolean result = env->CallStaticBooleanMethodA(owner, id, values);
            threw = clearException(env);
            // After an exception the returned value means nothing, so the result is used only when
            // the call did not throw.
            answer.boolean = !threw && result == JNI_TRUE;
            break;
        }
        case Kind::Int: {
            const jint result = env->CallStaticIntMethodA(owner, id, values);
            threw = clearException(env);
            answer.integer = threw ? 0 : result;
            break;
        }
        case Kind::Float: {
            const jfloat result = env->CallStaticFloatMethodA(owner, id, values);
            threw = clearException(env);
            answer.real = threw ? 0.0f : result;
            break;
        }
        case Kind::String: {
            auto result = static_cast<jstring>(env->CallStaticObjectMethodA(owner, id, values));
            threw = clearException(env);
            if (!threw) {
                // The Java string is a local reference of this frame, so its text must be copied
                // out before PopLocalFrame.
                answer.text = javaStringToUtf8(env, result);
                // The conversion makes JNI calls of its own, so the exception state is checked a
                // second time.
                threw = clearException(env);
            }
            break;
        }
        }
    }
    if (threw) {
        // Needed for a failed argument, whose exception nothing has cleared yet; after a failed
        // call it was already cleared and this has no effect.
        env->ExceptionClear();
        engine::log("Korrath JNI: %s.%s failed with a Java exception; neutral answer",
                    jniClassName(row.owner, m_packageRoot).c_str(), row.name);
        // Drops anything already stored, such as text whose conversion then failed, so a caller
        // never sees half an answer.
        answer = Answer();
    }
    // Reached on success and failure alike, so each pushed frame is popped once. Passing null
    // carries no reference out of it.
    env->PopLocalFrame(nullptr);
    return answer;
}

// [SECTION] Tools/FunctionLibrary and Tools/FirebaseManager

void JniHost::initAndroidData(int width, int height) { call(JniMethod::InitAndroidData, Kind::Void, {width, height}); }
// The Kind and the field read must agree: with Kind::Int here, text would stay empty whatever Java
// returned.
std::string JniHost::getVersionName() { return call(JniMethod::GetVersionName, Kind::String).text; }
std::string JniHost::getVersionCode() { return call(JniMethod::GetVersionCode, Kind::String).text; }
bool JniHost::isInDebugModel() { return call(JniMethod::IsInDebugModel, Kind::Boolean).boolean; }
bool JniHost::isChromeBook() { return call(JniMethod::IsChromeBook, Kind::Boolean).boolean; }
void JniHost::rateGame() { call(JniMethod::DoRate, Kind::Void); }
void JniHost::shareText(const std::string& text) { call(JniMethod::DoShareText, Kind::Void, {text}); }
void JniHost::showToast(const std::string& text) { call(JniMethod::DoAlert, Kind::Void, {text}); }
void JniHost::copyToClipboard(const std::string& text) { call(JniMethod::CopyToClipboard, Kind::Void, {text}); }
bool JniHost::supportCustom() { return call(JniMethod::SupportCustom, Kind::Boolean).boolean; }
void JniHost::getPhotoByGallery() { call(JniMethod::GetPhotoByGallery, Kind::Void); }
void JniHost::trackAdjustEvent(int count) { call(JniMethod::TrackAdjustEvent, Kind::Void, {count}); }
void JniHost::logSingularEvent(const std::string& name) { call(JniMethod::LogSingularEvent, Kind::Void, {name}); }

// A failed call also gives 0, so the result alone does not tell it from a configured 0; hasMethod
// can at least rule out a missing method.
int JniHost::getIntRemoteConfig(const std::string& key) {
    return call(JniMethod::GetIntRemoteConfig, Kind::Int, {key}).integer;
}

std::string JniHost::getStringRemoteConfig(const std::string& key) {
    return call(JniMethod::GetStringRemoteConfig, Kind::String, {key}).text;
}

void JniHost::logFBNullParamEvent(const std::string& name) { call(JniMethod::LogNullParamEvent, Kind::Void, {name}); }

void JniHost::logFBParamsEvent(const std::string& name, const std::string& paramNames,
                               const std::string& paramValues) {
    // Three strings fill the argument array in call exactly. A host method with a fourth argument
    // needs a larger array there, or the last one is silently left out.
    call(JniMethod::LogParamsEvent, Kind::Void, {name, paramNames, paramValues});
}

// [SECTION] AdSdk/AdSdk

void JniHost::loadRewardAd() { call(JniMethod::LoadRewardAd, Kind::Void); }
void JniHost::loadFullAd() { call(JniMethod::LoadFullAd, Kind::Void); }
void JniHost::loadBannerAd() { call(JniMethod::LoadBannerAd, Kind::Void); }
void JniHost::loadOpenAd() { call(JniMethod::LoadOpenAd, Kind::Void); }
// False means either "not loaded" or that the question could not be asked; the same holds for the
// other yes-or-no queries.
bool JniHost::isRewardAdLoaded() { return call(JniMethod::IsRewardAdLoaded, Kind::Boolean).boolean; }
bool JniHost::isFullAdLoaded() { return call(JniMethod::IsFullAdLoaded, Kind::Boolean).boolean; }
bool JniHost::isOpenAdLoaded() { return call(JniMethod::IsOpenAdLoaded, Kind::Boolean).boolean; }
bool JniHost::isBannerLoaded() { return call(JniMethod::IsBannerLoaded, Kind::Boolean).boolean; }
bool JniHost::isBannerAdVisible() { return call(JniMethod::IsBannerAdVisible, Kind::Boolean).boolean; }
void JniHost::showRewardAd() { call(JniMethod::ShowRewardAd, Kind::Void); }
void JniHost::showFullAd() { call(JniMethod::ShowFullAd, Kind::Void); }
void JniHost::showOpenAd() { call(JniMethod::ShowOpenAd, Kind::Void); }
// A bool selects Arg's Boolean constructor, not the int one, so true is stored as JNI_TRUE in the
// jvalue's z member, as a Java boolean parameter requires.
void JniHost::showBannerAd(bool show) { call(JniMethod::ShowBannerAd, Kind::Void, {show}); }
float JniHost::getBannerAdHeight() { return call(JniMethod::GetBannerAdHeight, Kind::Float).real; }

// [SECTION] GDPR/GdprSdk

bool JniHost::isGDPRCountry() { return call(JniMethod::IsGDPRCountry, Kind::Boolean).boolean; }
// The neutral 0 equals SimulatedConsentForm::kUnansweredLevel, so a failed call reads like a
// player who has not answered yet.
int JniHost::getAdLevels() { return call(JniMethod::GetAdLevels, Kind::Int).integer; }
void JniHost::startGDPR() { call(JniMethod::StartGDPR, Kind::Void); }
void JniHost::updateGDPR() { call(JniMethod::UpdateGDPR, Kind::Void); }

void JniHost::setURL(const std::string& first, const std::string& second) {
    call(JniMethod::SetURL, Kind::Void, {first, second});
}
