#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"

class SimulatedAdOverlay;

/// A stand-in for a real ad network on the desktop: the desktop host forwards its ad calls
/// here, and the answers go back through GameEngineAdapter exactly as the phone host's would.
///
/// - initialize() reports the SDK ready.
/// - A load makes the ad available after the load delay (1 s by default, a one-shot timer of the
///   main loop) and reports it loaded; an ad kind scripted unavailable reports a load failure
///   (kNoFillCode) instead. Loading a loaded ad reports it loaded again; a load in progress
///   absorbs further loads.
/// - Showing an interstitial, rewarded or app-open ad uses up the loaded ad and covers the
///   running scene with a SimulatedAdOverlay at kOverlayZOrder (above the game's touch blocker)
///   marked "TEST AD". Closing it delivers the completion answer: a rewarded ad is viewed when
///   closed after its countdown, cancelled when closed before; the others are closed (code 0).
///   A show that cannot be honoured (nothing loaded, another ad on screen, no running scene)
///   is answered at once as cancelled / closed with kNotReadyCode, so the game never waits.
/// - The banner is a strip kBannerHeight points high at the bottom of the running scene; it is
///   shown once loaded and asked to show, and reported shown. It follows scene changes.
/// - If the running scene changes under an ad, the ad counts as closed by the player.
///
/// Tests script it: setLoadDelay, setAvailable, setCountdown, scriptRewardOutcome and
/// closeCurrentAd. Main thread only; timers are keyed to this object and dropped with it.
class SimulatedAdNetwork {
public:
    enum class AdKind { Reward = 0, Full = 1, Open = 2, Banner = 3 };
    /// How a rewarded ad ends by itself: None leaves it to the player (or closeCurrentAd).
    enum class RewardOutcome { None, Viewed, Cancelled };

    static constexpr float kDefaultLoadDelay = 1.0f;
    static constexpr float kDefaultCountdown = 5.0f;
    /// Design points.
    static constexpr float kBannerHeight = 100.0f;
    static constexpr int kOverlayZOrder = 10090;
    static constexpr int kBannerZOrder = 10080;
    /// Load failure code when the kind is scripted unavailable.
    static constexpr int kNoFillCode = 3;
    /// Closed code of an interstitial that could not be shown.
    static constexpr int kNotReadyCode = 1;

    SimulatedAdNetwork();
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    /// Reports the SDK ready (GameEngineAdapter::onAdInitializedNative).
    void initialize();
    bool isInitialized() const { return m_initialized; }

    // [SECTION] Host ad calls
    void load(AdKind kind);
    bool isLoaded(AdKind kind) const;
    /// Interstitial, rewarded or app-open; the banner goes through showBanner.
    void show(AdKind kind);
    void showBanner(bool show);
    bool isBannerVisible() const { return m_bannerVisible; }
    float getBannerHeight() const { return kBannerHeight; }

    // [SECTION] Scripting and inspection
    /// Seconds from a load to its answer; below 0 counts as 0 (the next frame).
    void setLoadDelay(float seconds);
    float getLoadDelay() const { return m_loadDelay; }
    /// Whether loads of the kind find an ad (true at first). false also drops a loaded ad of
    /// that kind and hides a visible banner.
    void setAvailable(AdKind kind, bool available);
    bool isAvailable(AdKind kind) const;
    /// Countdown of the ads shown from now on, seconds.
    void setCountdown(float seconds) { m_countdown = seconds; }
    /// Rewarded ads shown from now on end by themselves one frame after they appear.
    void scriptRewardOutcome(RewardOutcome outcome) { m_scriptedOutcome = outcome; }
    /// As the player pressing the close button; false when no ad is on screen.
    bool closeCurrentAd();
    bool isShowingAd() const { return m_overlay.get() != nullptr; }
    /// The kind on screen (meaningful while isShowingAd()).
    AdKind getShowingKind() const { return m_showingKind; }
    /// The overlay on screen, or null. Valid until the ad closes.
    SimulatedAdOverlay* getOverlay() const { return m_overlay.get(); }
    /// The banner strip, or null while hidden.
    engine::Node* getBannerNode() const { return m_banner.get(); }
    /// "Rewarded video", "Interstitial", "App open", "Banner".
    static const char* kindName(AdKind kind);

private:
    struct Slot {
        bool available = true;
        bool loading = false;
        bool loaded = false;
    };

    Slot& slot(AdKind kind) { return m_slots[static_cast<int>(kind)]; }
    const Slot& slot(AdKind kind) const { return m_slots[static_cast<int>(kind)]; }
    void finishLoad(AdKind kind);
    void reportLoad(AdKind kind, bool loaded);
    /// Delivers the completion answer of the kind; `viewed` matters for rewarded ads only.
    void reportClosed(AdKind kind, bool viewed, int code);
    void finishAd(bool viewed);
    void addBannerStrip();
    void removeBannerStrip();
    /// Per-frame while an ad or the banner is on screen: follows scene changes.
    void updateWatch();
    void followRunningScene();

    Slot m_slots[4];
    bool m_initialized = false;
    float m_loadDelay = kDefaultLoadDelay;
    float m_countdown = kDefaultCountdown;
    RewardOutcome m_scriptedOutcome = RewardOutcome::None;
    bool m_bannerWanted = false;
    bool m_bannerVisible = false;
    AdKind m_showingKind = AdKind::Reward;
    engine::RefPtr<SimulatedAdOverlay> m_overlay;
    engine::RefPtr<engine::LayerColor> m_banner;
};
