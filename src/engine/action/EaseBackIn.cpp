/*
 * Bends progress with a cubic that dips below 0 first; clone and reverse wrap a new inner action.
 */
#include "engine/action/EaseBackIn.h"

#include "engine/action/EaseBackOut.h"

namespace engine {

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) {
    return createObject<EaseBackIn>(action);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(getInnerAction()->clone());
}

ActionInterval* EaseBackIn::reverse() const {
    FiniteTimeAction* inner = getInnerAction()->reverse();
    return inner != nullptr ? EaseBackOut::create(inner) : nullptr;
}

float EaseBackIn::ease(float t) const {
    constexpr float s = 1.70158f;
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((s + 1.0f) * t - s);
}

}  // namespace engine
