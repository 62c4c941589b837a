/*
 * Interpolates between the position read at the start and a fixed end, writing absolute positions,
 * so moves made by others meanwhile are lost.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    setDuration(duration);
    m_end = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), m_end);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // The end is used directly at t = 1 because start + (end - start) may be off by rounding.
    m_target->setPosition(t == 1.0f ? m_end : m_start + (m_end - m_start) * t);
}

}  // namespace engine
