/*
 * Interpolates from the rotation read at the start to a fixed angle, writing absolute values that
 * replace rotations set by others meanwhile.
 */
#include "engine/action/RotateTo.h"

#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    setDuration(duration);
    m_end = degrees;
    return true;
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), m_end);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateTo::update(float t) {
    if (m_target != nullptr) {
        // From 350 to 10, t = 0.5 gives 180.
        m_target->setRotation(t == 1.0f ? m_end : lerp(m_start, m_end, t));
    }
}

}  // namespace engine
