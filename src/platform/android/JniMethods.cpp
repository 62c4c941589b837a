/*
 * Holds the constant tables that turn the JniClass and JniMethod enumerators into Java class
 * paths, method names and JNI signatures. Each look-up casts the enumerator to an index, so row
 * order is the contract: a row moved without the same change in the enum hands callers another
 * method's name and signature. The tables are compile-time constants, so no set-up call has to
 * come first. jniClassName adds the one computed step, joining a relative path to the package
 * root.
 */
#include "platform/android/JniMethods.h"

#ifndef BRAMBLETON_JNI_PACKAGE_ROOT
// The empty fallback makes jniClassName return the relative path unchanged.
#define BRAMBLETON_JNI_PACKAGE_ROOT ""
#endif

namespace {

// In JniClass order. JniClass::Count fixes the bound, so a surplus entry does not compile, while a
// forgotten one compiles and leaves a null pointer.
constexpr const char* kClassPaths[kJniClassCount] = {
    "Tools/FunctionLibrary", "Tools/FirebaseManager", "AdSdk/AdSdk", "GDPR/GdprSdk", "BaseSdk/GameEngineAdapter",
};

constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kTakesString = "(Ljava/lang/String;)V";

// Same order as JniMethod.
constexpr JniMethodEntry kMethods[kJniMethodCount] = {
    {JniClass::FunctionLibrary, "initAndroidData", "(II)V"},
    {JniClass::FunctionLibrary, "getVersionName", kString},
    {JniClass::FunctionLibrary, "getVersionCode", kString},
    {JniClass::FunctionLibrary, "isInDebugModel", kBool},
    {JniClass::FunctionLibrary, "isChromeBook", kBool},
    {JniClass::FunctionLibrary, "doRate", kVoid},
    {JniClass::FunctionLibrary, "doShareText", kTakesString},
    {JniClass::FunctionLibrary, "doAlert", kTakesString},
    {JniClass::FunctionLibrary, "copyToClipboard", kTakesString},
    {JniClass::FunctionLibrary, "supportCustom", kBool},
    {JniClass::FunctionLibrary, "getPhotoByGallery", kVoid},
    {JniClass::FunctionLibrary, "trackAdjustEvent", "(I)V"},
    {JniClass::FunctionLibrary, "logSingularEvent", kTakesString},
    {JniClass::FunctionLibrary, "getIntRemoteConfig", "(Ljava/lang/String;)I"},
    {JniClass::FunctionLibrary, "getStringRemoteConfig", "(Ljava/lang/String;)Ljava/lang/String;"},
    {JniClass::FirebaseManager, "logNullParamEvent", kTakesString},
    {JniClass::FirebaseManager, "logParamsEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {JniClass::AdSdk, "loadRewardAd", kVoid},
    {JniClass::AdSdk, "loadFullAd", kVoid},
    {JniClass::AdSdk, "loadBannerAd", kVoid},
    {JniClass::AdSdk, "loadOpenAd", kVoid},
    {JniClass::AdSdk, "isRewardAdLoaded", kBool},
    {JniClass::AdSdk, "isFullAdLoaded", kBool},
    {JniClass::AdSdk, "isOpenAdLoaded", kBool},
    {JniClass::AdSdk, "isBannerLoaded", kBool},
    {JniClass::AdSdk, "isBannerAdVisible", kBool},
    {JniClass::AdSdk, "showRewardAd", kVoid},
    {JniClass::AdSdk, "showFullAd", kVoid},
    {JniClass::AdSdk, "showOpenAd", kVoid},
    {JniClass::AdSdk, "showBannerAd", "(Z)V"},
    {JniClass::AdSdk, "getBannerAdHeight", "()F"},
    {JniClass::GdprSdk, "isGDPRCountry", kBool},
    {JniClass::GdprSdk, "getAdLevels", "()I"},
    {JniClass::GdprSdk, "startGDPR", kVoid},
    {JniClass::GdprSdk, "updateGDPR", kVoid},
    {JniClass::GdprSdk, "setURL", "(Ljava/lang/String;Ljava/lang/String;)V"},
};

}  // namespace

// JniClass::Count is not a valid argument: it would index one past the end, and there is no range
// check.
const char* jniClassPath(JniClass owner) { return kClassPaths[static_cast<std::size_t>(owner)]; }

std::string jniClassName(JniClass owner, const std::string& packageRoot) {
    std::string root = packageRoot;
    for (char& c : root) {
        if (c == '.') {
            c = '/';  // "com.example" names the same package as "com/example"
        }
    }
    // Without the trim, "com.example." would end up as "com/example//AdSdk/AdSdk". A root made
    // only of separators becomes empty and takes the no-root branch below.
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root.empty() ? std::string(jniClassPath(owner)) : root + "/" + jniClassPath(owner);
}

const JniMethodEntry& jniMethodEntry(JniMethod method) { return kMethods[static_cast<std::size_t>(method)]; }

const char* jniDefaultPackageRoot() { return BRAMBLETON_JNI_PACKAGE_ROOT; }
