#pragma once

#include "celebrate/EffectLayer.h"

/// Falling rain: two drops every 0.1 s from above the top edge, each slanting left by the
/// drop picture's own proportions ("game_img_eff_rain.png", drawn twice as tall), at a
/// random opacity, in 0.3..0.5 s to below the bottom edge.
class EffRainLayer : public EffectLayer {
public:
    static constexpr const char* kFrameName = "game_img_eff_rain.png";
    static constexpr float kInterval = 0.1f;
    static constexpr float kCount = 2.0f;

    static EffRainLayer* create();

    void createEffect() override;
};
