/*
 * Maps a single progress value onto retained child actions laid end to end on a time line. init
 * fixes the start time of each child, startWithTarget only rewinds the cursor, and update starts,
 * advances and stops children as time passes them. The cursor and its started flag are shared by
 * update and stop, and they tell which child is live at the moment.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            log("Sequence::create: a null action was skipped");
            continue;
        }
        action->retain();
        m_actions.push_back(action);
        // The start is the sum of the durations before it: children of 1, 0.5 and 2 seconds start
        // at 0, 1 and 1.5.
        m_starts.push_back(total);
        total += action->getDuration();
    }
    if (m_actions.empty()) {
        log("Sequence::create: no actions");
        return false;
    }
    setDuration(static_cast<float>(total));
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions) {
        action->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(m_actions.size());
    for (const FiniteTimeAction* action : m_actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(m_actions.size());
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (r == nullptr) {
            log("Sequence::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_next = 0;
    m_nextStarted = false;
}

void Sequence::stop() {
    if (m_next < m_actions.size() && m_nextStarted) {
        // Cleared before the call, so a nested stop() coming from the child does not stop it a
        // second time.
        m_nextStarted = false;
        m_actions[m_next]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double progress = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const bool atEnd = progress >= 1.0;
    const double now = progress * getDuration();
    while (m_target != nullptr && m_next < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_next];
        if (!m_nextStarted) {
            m_nextStarted = true;
            action->startWithTarget(m_target);
        }
        const double start = m_starts[m_next];
        const double duration = action->getDuration();
        // The tolerance absorbs rounding in the float progress and duration; at full progress
        // every remaining child is finished whatever the sums say.
        if (atEnd || now >= start + duration - kTimeEpsilon) {
            action->update(1.0f);
            if (m_target == nullptr) {
                return;  // stopped from inside the action (a callback)
            }
            action->stop();
            m_nextStarted = false;
            ++m_next;
            continue;
        }
        // A zero-length child is finished by the branch above, so it does not reach this division.
        // With start 1 and duration 2, now = 2 gives 0.5.
        action->update(static_cast<float>(std::max(0.0, now - start) / duration));
        return;
    }
}

}  // namespace engine
