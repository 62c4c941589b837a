/*
 * Moves a node's scale linearly from whatever it is when the action starts to a fixed end pair;
 * the start is read again on each start, so a repeated run begins from the current scale.
 */
#include "engine/action/ScaleTo.h"

#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    setDuration(duration);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // The end pair is set directly because float interpolation could land slightly off it; other
    // values of t, overshoots such as 1.1 included, go through lerp.
    if (t == 1.0f) {
        m_target->setScaleXY(m_endX, m_endY);
    } else {
        m_target->setScaleXY(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
    }
}

}  // namespace engine
