/*
 * Bends progress with the mirror image of the EaseBackIn curve, passing 1 before the end;
 * reversing gives an EaseBackIn around the reversed inner action.
 */
#include "engine/action/EaseBackOut.h"

#include "engine/action/EaseBackIn.h"

namespace engine {

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
    return createObject<EaseBackOut>(action);
}

EaseBackOut* EaseBackOut::clone() const {
    return create(getInnerAction()->clone());
}

ActionInterval* EaseBackOut::reverse() const {
    FiniteTimeAction* inner = getInnerAction()->reverse();
    return inner != nullptr ? EaseBackIn::create(inner) : nullptr;
}

float EaseBackOut::ease(float t) const {
    constexpr float s = 1.70158f;
    // Shifted so that the end is u = 0; t = 0.5 gives 0.25 * 0.35079 + 1, about 1.088.
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

}  // namespace engine
