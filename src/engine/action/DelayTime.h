#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
