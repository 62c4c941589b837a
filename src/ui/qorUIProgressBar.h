#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {
class CallFunc;
}

/// Which way the bar of a qorUIProgressBar fills as the percentage grows.
enum eProgressDirection : int {
    PROGRESS_LEFT_TO_RIGHT = 0,
    PROGRESS_RIGHT_TO_LEFT = 1,
    PROGRESS_TOP_TO_BOTTOM = 2,
    PROGRESS_BOTTOM_TO_TOP = 3,
};

/// A two-layer progress bar: a background picture shown whole behind a bar picture shown by
/// percentage (0..100), both engine ProgressTimers (the challenge cup filling from the bottom,
/// the card-face items' unlock bars). The widget's content size is the background picture's;
/// both timers sit at the node's origin with the stored anchor (default the centre), so the
/// node's position is the middle of the bar unless the anchor is changed.
///
/// Pictures come from qor_CreateSprite (sprite frame, else file): a missing one shows nothing.
/// The timers are children. Percentages outside 0..100 are clamped.
class qorUIProgressBar : public engine::Node {
public:
    /// Bar type, left to right, 0 %. Autoreleased.
    static qorUIProgressBar* create(const std::string& barImage, const std::string& bgImage);
    /// Bar or radial (clockwise from 12 o'clock, direction not applied). Autoreleased.
    static qorUIProgressBar* create(engine::ProgressTimer::Type type, const std::string& barImage,
                                    const std::string& bgImage);
    using engine::Node::init;
    bool init(engine::ProgressTimer::Type type, const std::string& barImage, const std::string& bgImage);

    /// Replaces the background (z-order 0, shown at 100 %); the content size follows it.
    void setProgressBg(const std::string& image);
    /// Replaces the bar (z-order 1) at the stored percentage; `applyDirection` sets the stored
    /// direction on it.
    void setProgress(const std::string& image, bool applyDirection);
    void setProgressType(engine::ProgressTimer::Type type);
    /// Midpoint and change rate of both timers for the direction.
    void setDirection(eProgressDirection direction);
    eProgressDirection getDirection() const { return m_direction; }
    void setPercentage(float percent);
    /// The bar's percentage (follows animations).
    float getPercentage() const;
    /// Stops running animations, then animates the bar from its current percentage to `to`
    /// over `seconds`, then runs `done` (may be null).
    void animToVal(float seconds, float to, engine::CallFunc* done = nullptr);
    void animFromValToVal(float seconds, float from, float to, engine::CallFunc* done = nullptr);
    /// The actions of the widget, the bar and the background.
    void stopAllActions();
    /// The anchor of both timers (kept for pictures set later); the node's own anchor stays.
    void setAnchorPoint(const engine::Vec2& anchor) override;
    const engine::Vec2& getProgressAnchor() const { return m_anchor; }
    void setProgressColor(const engine::Color3B& color);
    void setProgressBgColor(const engine::Color3B& color);
    /// scaleY 0 means scaleY = scaleX.
    void setProgressBarScale(float scaleX, float scaleY = 0.0f);
    void setProgressBgScale(float scaleX, float scaleY = 0.0f);
    /// Moves the bar by (dx, dy) points.
    void setProgressBarOffset(float dx, float dy);

    engine::ProgressTimer* getBar() const { return m_bar; }
    engine::ProgressTimer* getBackground() const { return m_background; }

private:
    static engine::ProgressTimer* makeTimer(const std::string& image);

    engine::ProgressTimer* m_background = nullptr;  // child
    engine::ProgressTimer* m_bar = nullptr;         // child
    engine::Vec2 m_anchor{0.5f, 0.5f};
    eProgressDirection m_direction = PROGRESS_LEFT_TO_RIGHT;
    float m_percentage = 0.0f;
};
