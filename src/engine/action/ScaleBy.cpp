/*
 * Reuses ScaleTo for the stepping but sets its end scales only at the start, from the start
 * scales; the factors are kept apart, so a restart multiplies afresh.
 */
#include "engine/action/ScaleBy.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createObject<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    m_factorX = factorX;
    m_factorY = factorY;
    // The factors passed here are provisional; startWithTarget() sets the real end scales.
    return ScaleTo::init(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), m_factorX, m_factorY);
}

ScaleBy* ScaleBy::reverse() const {
    if (m_factorX == 0.0f || m_factorY == 0.0f) {
        log("ScaleBy::reverse: a factor of 0 cannot be reversed");
        return nullptr;
    }
    return create(getDuration(), 1.0f / m_factorX, 1.0f / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, as it needs the start scales: 2 with a factor of 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace engine
