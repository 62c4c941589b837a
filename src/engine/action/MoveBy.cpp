/*
 * Adds a displacement to a node over time, on a moving base: each update shifts the start by any
 * outside move, then adds the share due at t.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    setDuration(duration);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), m_delta);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

void MoveBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // Take over what others moved since the last update, so concurrent moves add up.
    m_start += m_target->getPosition() - m_previous;
    const Vec2 position = t == 1.0f ? m_start + m_delta : m_start + m_delta * t;
    m_target->setPosition(position);
    // Must hold what was just written, or the next update would count this action's own move as
    // someone else's.
    m_previous = position;
}

}  // namespace engine
