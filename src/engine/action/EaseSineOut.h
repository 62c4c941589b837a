#pragma once

#include "engine/action/ActionEase.h"

namespace engine {

/// Starts fast and slows down: sin(t · π/2).
class EaseSineOut : public ActionEase {
public:
    /// Null for a null action.
    static EaseSineOut* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }

    EaseSineOut* clone() const override;

    float ease(float t) const override;
};

}  // namespace engine
