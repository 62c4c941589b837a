#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades the node to opacity 0. Its reverse is a FadeIn of the same duration.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine
