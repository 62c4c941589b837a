/*
 * Maps progress through a power of two; clone() clones the inner action too.
 */
#include "engine/action/EaseExponentialIn.h"

#include <cmath>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(FiniteTimeAction* action) {
    return createObject<EaseExponentialIn>(action);
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(getInnerAction()->clone());
}

float EaseExponentialIn::ease(float t) const {
    // Runs from 2^-10 at t = 0 to 1 at t = 1; half way it is 2^-5.
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}

}  // namespace engine
