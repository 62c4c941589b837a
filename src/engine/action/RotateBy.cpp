/*
 * Turns a node by a fixed amount from the rotation read at the start; each update writes an
 * absolute angle, so unlike in MoveBy, changes made meanwhile by others are overwritten.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    setDuration(duration);
    m_delta = degrees;
    return true;
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), m_delta);
}

RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -m_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target != nullptr) {
        // Turning by 90 from 30 gives 75 at t = 0.5.
        m_target->setRotation(t == 1.0f ? m_start + m_delta : m_start + m_delta * t);
    }
}

}  // namespace engine
