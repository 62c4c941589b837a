/*
 * Carries only a duration, with no start or update code of its own, so its reverse is simply a
 * clone.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
    setDuration(duration);
    return true;
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

}  // namespace engine
