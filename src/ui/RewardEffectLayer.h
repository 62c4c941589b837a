#pragma once

#include <functional>

#include "theme/RewardEnum.h"

/// What LayerHandler::showEffect needs from the reward-effect layer, the running scene's child
/// named "EffectAniLayer" (a node that also implements this interface).
class RewardEffectLayer {
public:
    static constexpr const char* kNodeName = "EffectAniLayer";

    virtual ~RewardEffectLayer() = default;
    /// Shows the overlay and plays the effect of `amount` rewards of `kind` flying to `target`
    /// (the effect layer's target code); `callback` runs once when it is over.
    virtual void show(RewardEnum kind, int amount, int target, std::function<void()> callback) = 0;
};
