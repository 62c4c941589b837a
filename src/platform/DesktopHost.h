#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/HostBridge.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/SimulatedConsentForm.h"

/// The host of the desktop build.
///
/// - Version name and code: the build's BRAMBLETON_VERSION_NAME / BRAMBLETON_VERSION_CODE.
/// - Debug mode: the flag given by the app (its command line), or BRAMBLETON_DEBUG=1, read once
///   when the host is created.
/// - Analytics: one JSON object per line appended to "analytics.jsonl" in the writable folder:
///   {"time":<unix s>,"kind":"event"|"params"|"singular"|"adjust", ...}.
/// - Remote configuration: the members of the JSON object in $BRAMBLETON_REMOTE_CONFIG, or else
///   "remote_config.json" in the writable folder, read on the first query (reloadRemoteConfig
///   reads it again). A missing file gives no values; a malformed one is logged and the values
///   of the last good read stay. startRemoteConfigWatch hands the file to the game at once and
///   again whenever its modification time or size changes (checked once a second).
/// - The player's photo: importPhoto copies a picture into the writable folder and hands the
///   copy to the game as the host's saved photo (PlatformFunc::onImageSaved). The window takes
///   dropped files, the command line a path.
/// - Toasts go to the log and, while a scene runs, to the game's toast bubble. Share, rate,
///   clipboard, the photo picker and the window size go to the log.
/// - Never a Chromebook.
/// - Ads: a SimulatedAdNetwork (test ads drawn over the running scene); the app calls
///   adNetwork().initialize() once a scene runs, as a phone's ad SDK reports itself ready.
/// - Consent: a SimulatedConsentForm; the consent region is BRAMBLETON_GDPR=1 unless the app
///   sets it (consentForm().setGdprCountry).
/// Main thread only.
class DesktopHost : public HostBridge {
public:
    explicit DesktopHost(bool debugFlag = false);
    ~DesktopHost() override;

    void initAndroidData(int width, int height) override;
    std::string getVersionName() override;
    std::string getVersionCode() override;
    bool isInDebugModel() override { return m_debug; }
    bool isChromeBook() override { return false; }
    void rateGame() override;
    void shareText(const std::string& text) override;
    void showToast(const std::string& text) override;
    void copyToClipboard(const std::string& text) override;
    /// True: a picture dropped onto the window (or given with --photo) becomes the table.
    bool supportCustom() override { return true; }
    void getPhotoByGallery() override;
    void trackAdjustEvent(int count) override;
    void logSingularEvent(const std::string& name) override;
    /// A number (truncated, clamped to int), a string holding a whole decimal number, or a
    /// boolean (1/0); 0 for anything else or a missing key.
    int getIntRemoteConfig(const std::string& key) override;
    /// A string as it is; any other value as its JSON text ("5", "true"); "" for a missing key.
    std::string getStringRemoteConfig(const std::string& key) override;
    void logFBNullParamEvent(const std::string& name) override;
    void logFBParamsEvent(const std::string& name, const std::string& paramNames,
                          const std::string& paramValues) override;

    void loadRewardAd() override { m_ads.load(SimulatedAdNetwork::AdKind::Reward); }
    void loadFullAd() override { m_ads.load(SimulatedAdNetwork::AdKind::Full); }
    void loadBannerAd() override { m_ads.load(SimulatedAdNetwork::AdKind::Banner); }
    void loadOpenAd() override { m_ads.load(SimulatedAdNetwork::AdKind::Open); }
    bool isRewardAdLoaded() override { return m_ads.isLoaded(SimulatedAdNetwork::AdKind::Reward); }
    bool isFullAdLoaded() override { return m_ads.isLoaded(SimulatedAdNetwork::AdKind::Full); }
    bool isOpenAdLoaded() override { return m_ads.isLoaded(SimulatedAdNetwork::AdKind::Open); }
    bool isBannerLoaded() override { return m_ads.isLoaded(SimulatedAdNetwork::AdKind::Banner); }
    bool isBannerAdVisible() override { return m_ads.isBannerVisible(); }
    void showRewardAd() override { m_ads.show(SimulatedAdNetwork::AdKind::Reward); }
    void showFullAd() override { m_ads.show(SimulatedAdNetwork::AdKind::Full); }
    void showOpenAd() override { m_ads.show(SimulatedAdNetwork::AdKind::Open); }
    void showBannerAd(bool show) override { m_ads.showBanner(show); }
    float getBannerAdHeight() override { return m_ads.getBannerHeight(); }

    bool isGDPRCountry() override { return m_consent.isGdprCountry(); }
    int getAdLevels() override { return m_consent.getAdLevels(); }
    void startGDPR() override { m_consent.startForm(); }
    void updateGDPR() override { m_consent.updateForm(); }
    void setURL(const std::string& first, const std::string& second) override { m_consent.setURL(first, second); }

    SimulatedAdNetwork& adNetwork() { return m_ads; }
    SimulatedConsentForm& consentForm() { return m_consent; }

    /// Reads the remote configuration file again. True when it was read; a missing file clears
    /// the values, a malformed one keeps them (both false, logged).
    bool reloadRemoteConfig();
    /// Reads the file again when its modification time or size differs from the last look;
    /// true when new values were read.
    bool pollRemoteConfig();
    /// Reads the file now and polls it every kRemoteConfigPollSeconds on the Director's
    /// scheduler; every good read is followed by PlatformFunc::onRemoteConfigLoaded. Stops when
    /// the host is destroyed or the Director is reset.
    void startRemoteConfigWatch();
    static constexpr float kRemoteConfigPollSeconds = 1.0f;

    /// Largest picture file importPhoto accepts, and its largest side in pixels.
    static constexpr std::uintmax_t kMaxPhotoBytes = 20u * 1024u * 1024u;
    static constexpr unsigned kMaxPhotoSide = 8192;
    /// File names of the imported copies in the writable folder begin with this.
    static constexpr const char* kPhotoPrefix = "custom_bg-";
    /// Copies a PNG or JPEG file into the writable folder and hands the copy to the game
    /// (PlatformFunc::onImageSaved, main thread next frame). Anything that is not a regular
    /// file, is empty or larger than kMaxPhotoBytes, is not a PNG or JPEG or is wider or taller
    /// than kMaxPhotoSide is refused with the toast "Image cannot be loaded!" (logged, false).
    /// Earlier copies other than the stored custom background are removed. The source is only
    /// read.
    bool importPhoto(const std::string& source);
    /// Where the analytics lines go and where remote configuration is read from.
    static std::string analyticsFilePath();
    static std::string remoteConfigFilePath();

private:
    struct RemoteValue {
        std::string text;
        int number = 0;
    };

    const RemoteValue* findRemote(const std::string& key);
    /// Appends one line; the line must be a complete JSON object.
    void appendAnalytics(const std::string& line);

    bool m_debug;
    bool m_remoteLoaded = false;
    bool m_remoteSeen = false;  // m_remoteStamp describes a file that existed
    std::int64_t m_remoteStamp = 0;
    std::uintmax_t m_remoteSize = 0;
    std::map<std::string, RemoteValue> m_remote;
    SimulatedAdNetwork m_ads;
    SimulatedConsentForm m_consent;
};
