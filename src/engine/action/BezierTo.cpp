/*
 * Moves a node along a cubic curve: the start point is read from the node when the action starts,
 * and each update computes the position from t alone, overwriting moves made by others meanwhile.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createObject<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    setDuration(duration);
    m_config = config;
    return true;
}

BezierTo* BezierTo::clone() const {
    return create(getDuration(), m_config);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    if (t == 1.0f) {
        m_target->setPosition(m_config.endPosition);
        return;
    }
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    const Vec2 p = m_start * (u * u * u) + m_config.controlPoint1 * (3.0f * u * u * t) +
                   m_config.controlPoint2 * (3.0f * u * t * t) + m_config.endPosition * (t * t * t);
    m_target->setPosition(p);
}

}  // namespace engine
