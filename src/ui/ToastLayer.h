#pragma once

#include "engine/scene/Layer.h"

/// Short messages over the game: each show() adds a bubble at a third of the window's height
/// that pops in, waits and floats away fading (1.4 s in all); at most five at once, further
/// requests are dropped. The layer hides itself when its last bubble is gone. Leaving the scene
/// stops all its actions and timers. Added to the running scene by LayerHandler::showToast.
class ToastLayer : public engine::Layer {
public:
    static constexpr std::size_t kMaxToasts = 5;
    static constexpr const char* kBubbleFrame = "common/classic_com_shadow.png";
    static constexpr float kFontSize = 32.0f;

    static ToastLayer* create();
    bool init() override;
    void onExit() override;

    /// `text` is a string key (shown localised). Ignored when five bubbles are showing.
    void show(const char* text);
};
