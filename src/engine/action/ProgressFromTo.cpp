/*
 * Drives a percentage between two fixed values, without reading the node's own. The node is looked
 * up as a ProgressTarget at the start, and updates go through that pointer until stop() clears it.
 */
#include "engine/action/ProgressFromTo.h"

#include "engine/action/ProgressTarget.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createObject<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    setDuration(duration);
    m_from = fromPercent;
    m_to = toPercent;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), m_from, m_to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), m_to, m_from);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A cross-cast: it succeeds only if the node's real class also derives from ProgressTarget,
    // and a null target gives null.
    m_progress = dynamic_cast<ProgressTarget*>(target);
    if (m_progress == nullptr) {
        log("ProgressFromTo: node \"%s\" has no percentage to set", target ? target->getName().c_str() : "");
    }
}

void ProgressFromTo::stop() {
    // The pointer is not retained, so it is dropped before the base class ends the action.
    m_progress = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t) {
    if (m_progress != nullptr && m_target != nullptr) {
        m_progress->setPercentage(t == 1.0f ? m_to : lerp(m_from, m_to, t));
    }
}

}  // namespace engine
