/*
 * Turns frame times into progress for update(), counting from zero at each start.
 */
#include "engine/action/ActionInterval.h"

#include "engine/core/Log.h"

namespace engine {

ActionInterval* ActionInterval::reverse() const {
    log("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    const double duration = getDuration();
    // A duration of zero goes straight to the end, which also avoids the division. With duration
    // 2, an elapsed 0.5 gives progress 0.25.
    if (duration <= 0.0 || m_elapsed >= duration - kTimeEpsilon) {
        update(1.0f);
    } else {
        update(static_cast<float>(m_elapsed / duration));
    }
}

bool ActionInterval::isDone() const {
    return m_elapsed >= getDuration() - kTimeEpsilon;
}

}  // namespace engine
