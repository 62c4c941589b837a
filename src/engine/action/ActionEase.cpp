/*
 * Forwards start, stop and bent progress to one inner action, which is never stepped itself; the
 * base class keeps the time.
 */
#include "engine/action/ActionEase.h"

#include "engine/core/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

bool ActionEase::initWithAction(FiniteTimeAction* action) {
    if (action == nullptr) {
        log("ActionEase: null inner action");
        return false;
    }
    m_inner = action;
    m_inner->retain();
    setDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

// The inner action stops first, since the base clears the m_target tested here.
void ActionEase::stop() {
    if (m_target != nullptr) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (m_target != nullptr) {
        // ease() is asked only between the ends, so rounding in a curve cannot shift them.
        m_inner->update(t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : ease(t)));
    }
}

}  // namespace engine
