#pragma once

#include <jni.h>

#include <array>
#include <initializer_list>
#include <string>

#include "platform/HostBridge.h"
#include "platform/android/JniMethods.h"

/// The Android host: each HostBridge call is one static Java method (JniMethods.h).
///
/// Look-ups happen once, in the constructor, on a thread whose class loader sees the host's
/// classes (on Android the thread of JNI_OnLoad: a thread attached later from native code only
/// sees the system classes). Classes are kept as global references until the host is
/// destroyed. A class or method that is missing is logged once there; its calls then do
/// nothing and its queries answer "", false or 0.
///
/// Every call runs in its own local frame (no local reference outlives it) and clears any
/// exception the Java side throws (logged; the answer is then neutral), so no Java exception
/// is ever left pending. A call from a thread that is not attached to the JVM is refused with
/// a log line and answers neutrally. Calls come from the game's main thread, which on Android
/// is a Java thread (the GL thread); the game attaches none itself.
class JniHost final : public HostBridge {
public:
    /// `env` belongs to the calling thread; `packageRoot` is the host's package ("" for none,
    /// "com/example/game" or "com.example.game"). `vm` must outlive the host.
    JniHost(JavaVM* vm, JNIEnv* env, const std::string& packageRoot);
    /// Releases the global references when called on an attached thread (else they stay).
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    /// Whether the look-up found the method (and its class).
    bool hasMethod(JniMethod method) const;

    void initAndroidData(int width, int height) override;
    std::string getVersionName() override;
    std::string getVersionCode() override;
    bool isInDebugModel() override;
    bool isChromeBook() override;
    void rateGame() override;
    void shareText(const std::string& text) override;
    void showToast(const std::string& text) override;
    void copyToClipboard(const std::string& text) override;
    bool supportCustom() override;
    void getPhotoByGallery() override;
    void trackAdjustEvent(int count) override;
    void logSingularEvent(const std::string& name) override;
    int getIntRemoteConfig(const std::string& key) override;
    std::string getStringRemoteConfig(const std::string& key) override;
    void logFBNullParamEvent(const std::string& name) override;
    void logFBParamsEvent(const std::string& name, const std::string& paramNames,
                          const std::string& paramValues) override;

    void loadRewardAd() override;
    void loadFullAd() override;
    void loadBannerAd() override;
    void loadOpenAd() override;
    bool isRewardAdLoaded() override;
    bool isFullAdLoaded() override;
    bool isOpenAdLoaded() override;
    bool isBannerLoaded() override;
    bool isBannerAdVisible() override;
    void showRewardAd() override;
    void showFullAd() override;
    void showOpenAd() override;
    void showBannerAd(bool show) override;
    float getBannerAdHeight() override;

    bool isGDPRCountry() override;
    int getAdLevels() override;
    void startGDPR() override;
    void updateGDPR() override;
    void setURL(const std::string& first, const std::string& second) override;

private:
    enum class Kind { Void, Boolean, Int, Float, String };
    /// One argument; a string is referenced, so it lives only as long as the call's expression.
    struct Arg {
        Arg(const std::string& value) : text(&value) {}  // NOLINT: implicit on purpose
        Arg(int value) : type(Kind::Int), integer(value) {}  // NOLINT
        Arg(bool value) : type(Kind::Boolean), boolean(value) {}  // NOLINT
        Kind type = Kind::String;
        const std::string* text = nullptr;
        int integer = 0;
        bool boolean = false;
    };
    struct Answer {
        bool boolean = false;
        int integer = 0;
        float real = 0.0f;
        std::string text;
    };

    /// Calls `method` (its result read as `kind`). The neutral Answer when the method is
    /// missing, the thread is not attached, an argument cannot be made or the Java side throws.
    Answer call(JniMethod method, Kind kind, std::initializer_list<Arg> args = {});
    /// The calling thread's JNIEnv, or null (logged) when it is not attached.
    JNIEnv* attachedEnv(JniMethod method) const;

    JavaVM* m_vm;
    std::string m_packageRoot;
    std::array<jclass, kJniClassCount> m_classes{};  // global references, null when missing
    std::array<jmethodID, kJniMethodCount> m_methods{};
};
