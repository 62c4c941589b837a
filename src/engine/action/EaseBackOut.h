#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Overshoots the end a little, then settles on it (overshoot 1.70158).
class EaseBackOut : public ActionEase {
public:
    /// Null for a null action.
    static EaseBackOut* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }

    EaseBackOut* clone() const override;
    /// An EaseBackIn around the reversed action (null when it has none).
    ActionInterval* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
