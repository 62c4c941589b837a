#pragma once

#include <functional>
#include <string>

#include "engine/scene/LayerColor.h"

class SimulatedButton;

namespace engine {
class Label;
}

/// The full-window picture of a simulated interstitial, rewarded or app-open ad: a dark layer
/// that swallows every touch, the marking "TEST AD", the kind of ad, a countdown and a close
/// button that works at any time. The countdown runs on the node's per-frame update, so it
/// pauses while the frame loop is stopped.
///
/// Closing (the button or close()) calls the close handler once with whether the countdown had
/// run out; the handler decides what happens next (normally removing the overlay).
class SimulatedAdOverlay : public engine::LayerColor {
public:
    using CloseHandler = std::function<void(bool countdownDone)>;

    // Node names, for tests and for finding the parts on screen.
    static constexpr const char* kTitleName = "test_ad_title";
    static constexpr const char* kKindName = "test_ad_kind";
    static constexpr const char* kCountdownName = "test_ad_countdown";
    static constexpr const char* kCloseName = "test_ad_close";
    static constexpr const char* kTitleText = "TEST AD";

    /// `kind` is shown as it is ("Rewarded video"); `countdownSeconds` below 0 counts as 0.
    static SimulatedAdOverlay* create(const std::string& kind, float countdownSeconds, bool rewarded,
                                      CloseHandler onClose);
    using engine::LayerColor::init;
    bool init(const std::string& kind, float countdownSeconds, bool rewarded, CloseHandler onClose);

    void update(float dt) override;

    const std::string& getKind() const { return m_kind; }
    float getSecondsLeft() const { return m_secondsLeft; }
    bool isCountdownDone() const { return m_secondsLeft <= 0.0f; }
    /// The countdown line as shown ("Reward in 3 s", "Reward earned: close the ad").
    std::string getCountdownText() const;
    SimulatedButton* getCloseButton() const { return m_closeButton; }
    /// As a press of the close button; later calls do nothing.
    void close();

private:
    void refreshCountdownLabel();

    std::string m_kind;
    bool m_rewarded = false;
    float m_secondsLeft = 0.0f;
    int m_shownSeconds = -1;  // the whole seconds on the label, to re-render only on change
    bool m_closed = false;
    CloseHandler m_onClose;
    engine::Label* m_countdownLabel = nullptr;  // a child; null without the font
    SimulatedButton* m_closeButton = nullptr;   // a child
};
