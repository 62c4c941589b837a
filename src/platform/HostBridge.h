#pragma once

#include <string>

/// The calls the game makes into its host application (store page, sharing, clipboard, alerts,
/// analytics, remote configuration, photo picker, device facts, ads, consent).
///
/// Every operation has a neutral default (nothing done; "", false or 0 returned), which is also
/// what a host answers when it lacks the call. An implementation overrides what it supports:
/// the Android host maps each call onto one static Java method, the desktop host onto files and
/// the log. Strings are UTF-8 both ways. Calls come from the main thread only; callbacks from
/// the host into the game go through PlatformFunc and GameEngineAdapter, never through this
/// interface.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    /// Window width and height in pixels, once at launch.
    virtual void initAndroidData(int width, int height) { (void)width; (void)height; }
    virtual std::string getVersionName() { return std::string(); }
    virtual std::string getVersionCode() { return std::string(); }
    virtual bool isInDebugModel() { return false; }
    virtual bool isChromeBook() { return false; }
    /// Opens the store's rating page.
    virtual void rateGame() {}
    virtual void shareText(const std::string& text) { (void)text; }
    /// A short native alert.
    virtual void showToast(const std::string& text) { (void)text; }
    virtual void copyToClipboard(const std::string& text) { (void)text; }
    /// Whether a picked photo can become the table background.
    virtual bool supportCustom() { return false; }
    /// Opens the photo picker; the saved photo comes back through the image-saved callback.
    virtual void getPhotoByGallery() {}
    /// A win-count milestone; the host maps each count to its own event.
    virtual void trackAdjustEvent(int count) { (void)count; }
    virtual void logSingularEvent(const std::string& name) { (void)name; }
    virtual int getIntRemoteConfig(const std::string& key) { (void)key; return 0; }
    virtual std::string getStringRemoteConfig(const std::string& key) { (void)key; return std::string(); }
    virtual void logFBNullParamEvent(const std::string& name) { (void)name; }
    /// Parameter names and values are each joined by "&", in the same order.
    virtual void logFBParamsEvent(const std::string& name, const std::string& paramNames,
                                  const std::string& paramValues) {
        (void)name; (void)paramNames; (void)paramValues;
    }

    // [SECTION] Ads (the host's ad class)
    // Loads and shows answer later through the GameEngineAdapter callbacks, on any thread.
    virtual void loadRewardAd() {}
    virtual void loadFullAd() {}
    virtual void loadBannerAd() {}
    virtual void loadOpenAd() {}
    virtual bool isRewardAdLoaded() { return false; }
    virtual bool isFullAdLoaded() { return false; }
    virtual bool isOpenAdLoaded() { return false; }
    virtual bool isBannerLoaded() { return false; }
    virtual bool isBannerAdVisible() { return false; }
    /// A host that accepts a show owes exactly one completion callback (viewed or canceled for
    /// a rewarded video, closed for the others).
    virtual void showRewardAd() {}
    virtual void showFullAd() {}
    virtual void showOpenAd() {}
    /// true shows the banner, false hides it.
    virtual void showBannerAd(bool show) { (void)show; }
    /// Height of the banner strip in design points.
    virtual float getBannerAdHeight() { return 0.0f; }

    // [SECTION] Consent (the host's consent class)
    /// Whether the player is in a region that asks for advertising consent.
    virtual bool isGDPRCountry() { return false; }
    /// The ad level resulting from the player's choice.
    virtual int getAdLevels() { return 0; }
    /// Shows the first consent form / the form for changing the choice; the answer comes back
    /// through GameEngineAdapter::onGDPRShowedNative.
    virtual void startGDPR() {}
    virtual void updateGDPR() {}
    /// Two document addresses the consent form links to.
    virtual void setURL(const std::string& first, const std::string& second) { (void)first; (void)second; }

protected:
    HostBridge() = default;
    HostBridge(const HostBridge&) = default;
    HostBridge& operator=(const HostBridge&) = default;
};
