/*
 * Drives several retained child actions from one progress value. startWithTarget starts them all,
 * update gives each its share of the elapsed time, and stop ends those still running. The
 * m_finished flags, parallel to m_actions, link the three: a child flagged there gets no further
 * update or stop until the next start clears the flags.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            log("Spawn::create: a null action was skipped");
            continue;
        }
        action->retain();
        m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    if (m_actions.empty()) {
        log("Spawn::create: no actions");
        return false;
    }
    // One flag per kept child, sized after the loop because skipped null entries must not count.
    m_finished.assign(m_actions.size(), 0);
    setDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    for (const FiniteTimeAction* action : m_actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_actions.size());
    for (const FiniteTimeAction* action : m_actions) {
        FiniteTimeAction* r = action->reverse();
        if (r == nullptr) {
            log("Spawn::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(m_finished.begin(), m_finished.end(), 0);
    for (FiniteTimeAction* action : m_actions) {
        action->startWithTarget(target);
        // Starting a child can stop this spawn, which clears m_target; the remaining children must
        // then not be started.
        if (m_target == nullptr) {
            return;
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) {
            // Flagged before the call, so a nested stop() skips this child.
            m_finished[i] = 1;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double duration = getDuration();
    const double progress = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const double now = progress * duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target != nullptr; ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteTimeAction* action = m_actions[i];
        const double own = action->getDuration();
        // Children within the tolerance of the full length receive the raw t, not the clamped
        // progress, and are not flagged here; stop() ends them.
        if (own >= duration - kTimeEpsilon) {
            action->update(t);  // a longest action: stopped with the spawn
        } else if (progress >= 1.0 || now >= own - kTimeEpsilon) {
            action->update(1.0f);
            if (m_target == nullptr) {
                return;
            }
            m_finished[i] = 1;
            action->stop();
        } else {
            // In a 4 second spawn at t = 0.25, now is 1, so a 2 second child gets 0.5. A
            // zero-length child has already taken the branch above, so own is not zero here.
            action->update(static_cast<float>(now / own));
        }
    }
}

}  // namespace engine
