#pragma once

#include "engine/core/Ref.h"

/// Free helpers of the screens: the global click gate and the full-screen touch blocker shown
/// while an ad covers the game.
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class UIHelper : public engine::Ref {
public:
    /// Tag and z-order of the full-window blocker in the running scene.
    static constexpr int kTouchBlockerTag = 10101;
    static constexpr int kTouchBlockerZOrder = 10086;

    static UIHelper* getInstance();

    /// Removes the running scene's blocker (tag 10101) and stores `enabled` as the click gate;
    /// when disabling, adds a full-window, touch-swallowing transparent image view there.
    void setTouchEnable(bool enabled);
    /// The click gate: image-view clicks run only while it is open.
    bool getTouchEnable() const { return m_clickGate; }
    bool isScrolling() const { return m_scrolling; }
    void setScrolling(bool scrolling) { m_scrolling = scrolling; }

private:
    UIHelper() = default;
    ~UIHelper() override = default;  // never called: the singleton lives until the process ends

    bool m_clickGate = true;
    bool m_scrolling = false;
};
