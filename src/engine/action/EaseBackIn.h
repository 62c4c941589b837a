#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Pulls back a little below the start, then speeds to the end (overshoot 1.70158).
class EaseBackIn : public ActionEase {
public:
    /// Null for a null action.
    static EaseBackIn* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }

    EaseBackIn* clone() const override;
    /// An EaseBackOut around the reversed action (null when it has none).
    ActionInterval* reverse() const override;
    float ease(float t) const override;
};

}  // namespace engine
