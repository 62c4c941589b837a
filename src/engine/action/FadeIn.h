#pragma once

#include "engine/action/FadeTo.h"

namespace engine {

/// Fades the node to opacity 255. Its reverse is a FadeOut of the same duration.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine
