#pragma once

#include "celebrate/EffectLayer.h"

/// Drifting snow: one flake every 2 s enters at the left edge in the upper half and drifts along
/// a cubic curve to the right edge, lower down, in 10..15 s ("game_img_eff_snow.png", scaled
/// 0.2..0.5).
class EffSnowLayer : public EffectLayer {
public:
    static constexpr const char* kFrameName = "game_img_eff_snow.png";
    static constexpr float kInterval = 2.0f;
    static constexpr float kCount = 1.0f;

    static EffSnowLayer* create();

    void createEffect() override;
};
