#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "platform/HostBridge.h"

/// The game's single gateway to its host application, plus the wall-clock helpers.
///
/// The host calls are static and forward to the installed HostBridge (a NullHost until the app
/// calls setHost), so `PlatformFunc::logFBNullParamEvent("e_first_open")` works everywhere and
/// answers neutral values on a build without a host. Host calls and setHost are main thread only.
/// The notch height is the one value the host sets from its own thread: it is kept in an atomic.
///
/// The time helpers read the system clock unless a test installs its own with setClock. All of
/// them count in Coordinated Universal Time; "day" means a UTC day.
///
/// A reference-counted singleton: created on first use (also by a host callback arriving before
/// the game asked for it), never destroyed.
class PlatformFunc : public engine::Ref {
public:
    /// Microseconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<std::int64_t()>;
    /// The bottom safe-area height in points.
    using HeightProvider = std::function<int()>;

    static PlatformFunc* getInstance();

    /// Sets the notch height to 0; always true.
    virtual bool init();
    virtual int getTopNotchHeight() const;
    /// Any thread (the host's notch callback).
    virtual void setTopNotchHeight(int height);

    /// Installs the host; null installs a NullHost.
    static void setHost(std::shared_ptr<HostBridge> host);
    /// The installed host; never null.
    static HostBridge& getHost();

    // [SECTION] Host calls
    static void initAndroidData(int width, int height);
    static std::string getVersionName();
    static std::string getVersionCode();
    static bool isInDebugModel();
    static bool isChromeBook();
    static void rateGame();
    static void shareText(const std::string& text);
    static void showToast(const std::string& text);
    static void copyToClipboard(const std::string& text);
    static bool supportCustom();
    static void getPhotoByGallery();
    static void trackAdjustEvent(int count);
    static void logSingularEvent(const std::string& name);
    static int getIntRemoteConfig(const std::string& key);
    static std::string getStringRemoteConfig(const std::string& key);
    static void logFBNullParamEvent(const std::string& name);
    static void logFBParamsEvent(const std::string& name, const std::string& paramNames,
                                 const std::string& paramValues);

    // [SECTION] Host callbacks
    /// The host saved the player's photo at `path`. Any thread: the path is copied and the work
    /// (handleImageSaved) runs on the main thread at the start of the next frame.
    static void onImageSaved(const std::string& path);
    /// The host's remote configuration has been (re)loaded. Any thread; handleRemoteConfigLoaded
    /// runs on the main thread at the start of the next frame.
    static void onRemoteConfigLoaded();
    /// Main thread: stores the path as the custom background path and posts
    /// "Msg_App_Custom_Themes".
    static void handleImageSaved(const std::string& path);
    /// Main thread: "front_random_count" (atoi rules: 0 when missing) into GameData with its win
    /// milestones, the ad limit rounds of SdkTools, the front deal list of DealManager.
    static void handleRemoteConfigLoaded();

    // [SECTION] Safe area, in points
    /// The notch height.
    static float getSafeAreaTopHeight();
    /// The room the banner takes at the bottom; 0 until the ad layer installs a provider.
    static int getSafeAreaBottomHeight();
    /// Installs what getSafeAreaBottomHeight answers (the ad layer's banner height); null: 0.
    static void setSafeAreaBottomProvider(HeightProvider provider);

    // [SECTION] Time, UTC
    /// Seconds since 1970-01-01 00:00 UTC (32 bits, as stored by the game).
    static int getUnixTimeSecond();
    /// getUnixTimeSecond rounded down to a multiple of 86400: the start of the current UTC day.
    static int getZeroUnixTimeSecond();
    /// Seconds * 1000000 + microseconds.
    static std::int64_t getUnixTimeMicroSeconds();
    /// Replaces the system clock (tests); null restores it.
    static void setClock(Clock clock);

private:
    PlatformFunc();
    ~PlatformFunc() override;  // never called: the singleton lives until the process ends

    std::atomic<int> m_topNotchHeight{0};
    std::shared_ptr<HostBridge> m_host;
    Clock m_clock;
    HeightProvider m_bottomHeight;
};
