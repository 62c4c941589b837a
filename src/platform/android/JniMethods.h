#pragma once

#include <cstddef>
#include <string>

/// The contract with the Java host: every class, static method and native callback the game
/// uses, with its exact JNI signature. JniHost looks the outgoing methods up from this table,
/// JniCallbacks registers the natives from its own table (jniNativeEntries, with the function
/// pointers beside the names), and a test compares both with `javap -s` of the host classes.
///
/// Class paths are relative to the host's package root (slashes, no trailing slash); an empty
/// root leaves them as they are ("Tools/FunctionLibrary").

enum class JniClass {
    FunctionLibrary,    // Tools/FunctionLibrary: the general bridge, and its natives
    FirebaseManager,    // Tools/FirebaseManager: the two analytics calls
    AdSdk,              // AdSdk/AdSdk
    GdprSdk,            // GDPR/GdprSdk
    GameEngineAdapter,  // BaseSdk/GameEngineAdapter: natives only
    Count
};

/// The outgoing static methods, in table order.
enum class JniMethod {
    InitAndroidData,
    GetVersionName,
    GetVersionCode,
    IsInDebugModel,
    IsChromeBook,
    DoRate,
    DoShareText,
    DoAlert,
    CopyToClipboard,
    SupportCustom,
    GetPhotoByGallery,
    TrackAdjustEvent,
    LogSingularEvent,
    GetIntRemoteConfig,
    GetStringRemoteConfig,
    LogNullParamEvent,
    LogParamsEvent,
    LoadRewardAd,
    LoadFullAd,
    LoadBannerAd,
    LoadOpenAd,
    IsRewardAdLoaded,
    IsFullAdLoaded,
    IsOpenAdLoaded,
    IsBannerLoaded,
    IsBannerAdVisible,
    ShowRewardAd,
    ShowFullAd,
    ShowOpenAd,
    ShowBannerAd,
    GetBannerAdHeight,
    IsGDPRCountry,
    GetAdLevels,
    StartGDPR,
    UpdateGDPR,
    SetURL,
    Count
};

struct JniMethodEntry {
    JniClass owner;
    const char* name;
    const char* signature;
};

/// A native callback the host declares (`static native`); `function` is its C entry point.
struct JniNativeEntry {
    JniClass owner;
    const char* name;
    const char* signature;
    void* function;
};

inline constexpr std::size_t kJniClassCount = static_cast<std::size_t>(JniClass::Count);
inline constexpr std::size_t kJniMethodCount = static_cast<std::size_t>(JniMethod::Count);

/// The class path relative to the package root ("Tools/FunctionLibrary").
const char* jniClassPath(JniClass owner);
/// The full slash-separated class name under `packageRoot` ("com/example/Tools/FunctionLibrary").
std::string jniClassName(JniClass owner, const std::string& packageRoot);
const JniMethodEntry& jniMethodEntry(JniMethod method);

/// The native callbacks (defined beside their functions in JniCallbacks.cpp); `count` is set.
const JniNativeEntry* jniNativeEntries(std::size_t& count);

/// The package root compiled in (the CMake cache value BRAMBLETON_JNI_PACKAGE_ROOT).
const char* jniDefaultPackageRoot();
