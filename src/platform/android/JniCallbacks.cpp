/*
 * Connects the host's static Java natives to PlatformFunc and GameEngineAdapter. Thin functions
 * with JNI signatures turn Java arguments into C++ values and forward them; kNatives pairs each
 * one with its Java class, name and type signature. registerJniCallbacks walks that table once per
 * class and binds the rows the host declares, and jniNativeEntries exposes the same table to other
 * code. A new callback therefore needs both a function and a row, since a function without a row
 * is never bound.
 */
#include "platform/android/JniCallbacks.h"

#include "engine/core/Log.h"
#include "platform/GameEngineAdapter.h"
#include "platform/PlatformFunc.h"
#include "platform/android/JniMethods.h"
#include "platform/android/JniStrings.h"

namespace {

// [SECTION] Tools/FunctionLibrary

void JNICALL setTopNotchHeight(JNIEnv* /*env*/, jclass /*owner*/, jint height) {
    PlatformFunc::getInstance()->setTopNotchHeight(height);
}

void JNICALL onImageSaved(JNIEnv* env, jclass /*owner*/, jstring path) {
    // A null path is dropped here, so PlatformFunc is told of a saved image only when the host
    // names one.
    if (path == nullptr) {
        engine::log("Korrath JNI: onImageSaved without a path; ignored");
        return;
    }
    PlatformFunc::onImageSaved(javaStringToUtf8(env, path));
}

void JNICALL onRemoteConfigLoaded(JNIEnv* /*env*/, jclass /*owner*/) { PlatformFunc::onRemoteConfigLoaded(); }

// [SECTION] BaseSdk/GameEngineAdapter

void JNICALL onAdInitialized(JNIEnv*, jclass) { GameEngineAdapter::onAdInitializedNative(); }
// The callbacks in this group carry at most an int code, which is passed through unchanged, so
// they need no JNIEnv and copy nothing.
void JNICALL onRewardAdLoaded(JNIEnv*, jclass) { GameEngineAdapter::onRewardAdLoadedNative(); }
void JNICALL onRewardAdLoadFailed(JNIEnv*, jclass, jint code) { GameEngineAdapter::onRewardAdLoadFailedNative(code); }
void JNICALL onRewardAdViewed(JNIEnv*, jclass) { GameEngineAdapter::onRewardAdViewedNative(); }
void JNICALL onRewardAdCanceled(JNIEnv*, jclass) { GameEngineAdapter::onRewardAdCanceledNative(); }
void JNICALL onFullAdClosed(JNIEnv*, jclass, jint code) { GameEngineAdapter::onFullAdClosedNative(code); }
void JNICALL onOpenAdLoaded(JNIEnv*, jclass) { GameEngineAdapter::onOpenAdLoadedNative(); }
void JNICALL onOpenAdClosed(JNIEnv*, jclass) { GameEngineAdapter::onOpenAdClosedNative(); }
void JNICALL onBannerAdLoaded(JNIEnv*, jclass) { GameEngineAdapter::onBannerAdLoadedNative(); }
void JNICALL onBannerAdShown(JNIEnv*, jclass) { GameEngineAdapter::onBannerAdShownNative(); }
void JNICALL onFullAdLoaded(JNIEnv*, jclass) { GameEngineAdapter::onFullAdLoadedNative(); }
void JNICALL onFullAdLoadFailed(JNIEnv*, jclass, jint code) { GameEngineAdapter::onFullAdLoadFailedNative(code); }
void JNICALL onBannerAdLoadFailed(JNIEnv*, jclass, jint code) { GameEngineAdapter::onBannerAdLoadFailedNative(code); }
void JNICALL onOpenAdLoadFailed(JNIEnv*, jclass, jint code) { GameEngineAdapter::onOpenAdLoadFailedNative(code); }

// The text answers: the string is copied, then handed on (the adapter drops it).
template <void (*Handler)(const char*)>
void JNICALL onText(JNIEnv* env, jclass /*owner*/, jstring text) {
    const std::string copied = javaStringToUtf8(env, text);
    // A null jstring reaches the handler as a null pointer, not as "", so the two stay distinct.
    // The pointer refers to the local copy and is valid only until Handler returns.
    Handler(text == nullptr ? nullptr : copied.c_str());
}

void JNICALL onPaidEvent(JNIEnv* env, jclass /*owner*/, jdouble value, jstring currency, jstring precision,
                         jstring source) {
    // The three copies are named locals so that the c_str pointers passed below stay valid for the
    // whole adapter call.
    const std::string currencyText = javaStringToUtf8(env, currency);
    const std::string precisionText = javaStringToUtf8(env, precision);
    const std::string sourceText = javaStringToUtf8(env, source);
    GameEngineAdapter::onPaidEventNative(value, currencyText.c_str(), precisionText.c_str(), sourceText.c_str());
}

void JNICALL onGDPRShowed(JNIEnv*, jclass, jboolean accepted, jint level) {
    // Only JNI_TRUE counts as consent; a jboolean is a byte, and any other value is reported as a
    // refusal.
    GameEngineAdapter::onGDPRShowedNative(accepted == JNI_TRUE, level);
}

template <class Function>
void* entry(Function function) {
    // RegisterNatives takes the function as an untyped pointer. The cast ends the compiler's
    // checking, so only the signature text in the table row ties a function to the arguments Java
    // will pass.
    return reinterpret_cast<void*>(function);
}

// JNI type signatures: the argument types stand in the brackets and the result follows, so "(I)V"
// takes one int and returns nothing. The JNIEnv* and jclass parameters do not appear in them.
constexpr const char* kVoid = "()V";
constexpr const char* kCode = "(I)V";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr JniClass kLibrary = JniClass::FunctionLibrary;
constexpr JniClass kAdapter = JniClass::GameEngineAdapter;

// Name and signature must match the Java declaration exactly, and the signature must match the C++
// parameters after the first two. For example "(ZI)V" stands for the jboolean and jint of
// onGDPRShowed. Rows may stand in any order, but an owner other than kLibrary or kAdapter would
// never be registered, because registerJniCallbacks visits just these two.
const JniNativeEntry kNatives[] = {
    {kLibrary, "setTopNotchHeight", kCode, entry(&setTopNotchHeight)},
    {kLibrary, "onImageSaved", kText, entry(&onImageSaved)},
    {kLibrary, "onRemoteConfigLoaded", kVoid, entry(&onRemoteConfigLoaded)},
    {kAdapter, "onAdInitializedNative", kVoid, entry(&onAdInitialized)},
    {kAdapter, "onRewardAdLoadedNative", kVoid, entry(&onRewardAdLoaded)},
    {kAdapter, "onRewardAdLoadFailedNative", kCode, entry(&onRewardAdLoadFailed)},
    {kAdapter, "onRewardAdViewedNative", kVoid, entry(&onRewardAdViewed)},
    {kAdapter, "onRewardAdCanceledNative", kVoid, entry(&onRewardAdCanceled)},
    {kAdapter, "onFullAdClosedNative", kCode, entry(&onFullAdClosed)},
    {kAdapter, "onOpenAdLoadedNative", kVoid, entry(&onOpenAdLoaded)},
    {kAdapter, "onOpenAdClosedNative", kVoid, entry(&onOpenAdClosed)},
    {kAdapter, "onBannerAdLoadedNative", kVoid, entry(&onBannerAdLoaded)},
    {kAdapter, "onBannerAdShownNative", kVoid, entry(&onBannerAdShown)},
    {kAdapter, "onFullAdLoadedNative", kVoid, entry(&onFullAdLoaded)},
    {kAdapter, "onFullAdLoadFailedNative", kCode, entry(&onFullAdLoadFailed)},
    {kAdapter, "onBannerAdLoadFailedNative", kCode, entry(&onBannerAdLoadFailed)},
    {kAdapter, "onOpenAdLoadFailedNative", kCode, entry(&onOpenAdLoadFailed)},
    {kAdapter, "onRewardAdClickedNative", kText, entry(&onText<&GameEngineAdapter::onRewardAdClickedNative>)},
    {kAdapter, "onRewardAdImpressionNative", kText, entry(&onText<&GameEngineAdapter::onRewardAdImpressionNative>)},
    {kAdapter, "onFullAdClickedNative", kText, entry(&onText<&GameEngineAdapter::onFullAdClickedNative>)},
    {kAdapter, "onFullAdImpressionNative", kText, entry(&onText<&GameEngineAdapter::onFullAdImpressionNative>)},
    {kAdapter, "onBannerAdClickedNative", kText, entry(&onText<&GameEngineAdapter::onBannerAdClickedNative>)},
    {kAdapter, "onBannerAdImpressionNative", kText, entry(&onText<&GameEngineAdapter::onBannerAdImpressionNative>)},
    {kAdapter, "onOpenAdClickedNative", kText, entry(&onText<&GameEngineAdapter::onOpenAdClickedNative>)},
    {kAdapter, "onOpenAdImpressionNative", kText, entry(&onText<&GameEngineAdapter::onOpenAdImpressionNative>)},
    {kAdapter, "onPaidEventNative", "(DLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
     entry(&onPaidEvent)},
    {kAdapter, "onGDPRShowedNative", "(ZI)V", entry(&onGDPRShowed)},
};

}  // namespace

// The table has static storage, so the returned pointer stays valid and the caller must not free
// it. The count follows the array when rows are added.
const JniNativeEntry* jniNativeEntries(std::size_t& count) {
    count = sizeof(kNatives) / sizeof(kNatives[0]);
    return kNatives;
}

// Needs a thread on which FindClass can see the host's classes. With both classes present and
// every native declared the result is 27; if only the library class is found it is at most 3.
int registerJniCallbacks(JNIEnv* env, const std::string& packageRoot) {
    int registered = 0;
    for (const JniClass owner : {kLibrary, kAdapter}) {
        const std::string name = jniClassName(owner, packageRoot);
        jclass found = env->FindClass(name.c_str());
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. It is cleared here so the next class can still be tried.
        if (env->ExceptionCheck() == JNI_TRUE || found == nullptr) {
            env->ExceptionClear();
            engine::log("Korrath JNI: class %s not found; its native callbacks are not registered", name.c_str());
            continue;
        }
        for (const JniNativeEntry& row : kNatives) {
            if (row.owner != owner) {
                continue;
            }
            // JNINativeMethod's fields are non-const char* in older jni.h headers.
            const JNINativeMethod method = {const_cast<char*>(row.name), const_cast<char*>(row.signature),
                                            row.function};
            // One row per call keeps a failure to that row. The failed call leaves a
            // NoSuchMethodError pending, which must go before the next row is tried.
            if (env->RegisterNatives(found, &method, 1) != JNI_OK) {
                env->ExceptionClear();
                engine::log("Korrath JNI: native %s.%s%s is not declared by the host; not registered", name.c_str(),
                            row.name, row.signature);
                continue;
            }
            ++registered;
        }
        // The bindings belong to the class itself, so this local reference is no longer needed
        // once its rows are done.
        env->DeleteLocalRef(found);
    }
    return registered;
}
