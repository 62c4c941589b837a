/*
 * Keeps an inner action looping by tracking the seconds into the current iteration. step() adds
 * the frame time, finishes each iteration it covers through restartInner(), and carries the
 * remainder into the next. The inner action may stop this one while it runs, which shows as a null
 * m_target, so that is checked before going on.
 */
#include "engine/action/RepeatForever.h"

#include "engine/action/FiniteTimeAction.h"
#include "engine/core/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (action == nullptr) {
        log("RepeatForever::create: null action");
        return false;
    }
    m_inner = action;
    m_inner->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r != nullptr ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
    m_innerRunning = true;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_innerRunning) {
        // Cleared before the call, so a nested stop() does not reach the inner action again.
        m_innerRunning = false;
        m_inner->stop();
    }
    Action::stop();
}

// Finishes the current iteration and starts the next (unless that stopped this action).
void RepeatForever::restartInner() {
    m_inner->update(1.0f);
    if (m_target == nullptr) {
        return;
    }
    m_inner->stop();
    m_inner->startWithTarget(m_target);
}

void RepeatForever::step(float dt) {
    if (m_target == nullptr) {
        return;
    }
    const double duration = m_inner->getDuration();
    if (duration <= kTimeEpsilon) {
        restartInner();  // an instant action: once per frame
        return;
    }
    m_elapsed += dt;
    int iterations = 0;
    // With a duration of 0.5 and 1.2 seconds elapsed, two iterations finish and about 0.2 seconds
    // remain.
    while (m_target != nullptr && m_elapsed >= duration - kTimeEpsilon) {
        restartInner();
        m_elapsed -= duration;
        if (++iterations >= kMaxIterationsPerStep) {
            m_elapsed = 0.0;
            break;
        }
    }
    if (m_target != nullptr) {
        // The tolerance above can end an iteration early and leave m_elapsed just below 0.
        m_inner->update(static_cast<float>(m_elapsed > 0.0 ? m_elapsed / duration : 0.0));
    }
}

}  // namespace engine
