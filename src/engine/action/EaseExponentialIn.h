#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Starts very slowly and speeds up: 2^(10 (t − 1)).
class EaseExponentialIn : public ActionEase {
public:
    /// Null for a null action.
    static EaseExponentialIn* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }

    EaseExponentialIn* clone() const override;

    float ease(float t) const override;
};

}  // namespace engine
