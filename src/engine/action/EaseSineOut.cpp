/*
 * Maps progress through the first quarter of a sine wave; clone() clones the inner action as well.
 */
#include "engine/action/EaseSineOut.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

EaseSineOut* EaseSineOut::create(FiniteTimeAction* action) {
    return createObject<EaseSineOut>(action);
}

EaseSineOut* EaseSineOut::clone() const {
    return create(getInnerAction()->clone());
}

float EaseSineOut::ease(float t) const {
    // Half way, t = 0.5 already gives about 0.707.
    return std::sin(t * kPi * 0.5f);
}

}  // namespace engine
