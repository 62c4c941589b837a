/*
 * Runs perform() once per start, whether reached through step() or update().
 */
#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float /*dt*/) {
    update(1.0f);
}

void ActionInstant::update(float /*t*/) {
    if (m_done || m_target == nullptr) {
        return;
    }
    // Set before perform(), so an update made from inside it does nothing.
    m_done = true;
    perform();
}

ActionInstant* ActionInstant::reverse() const {
    return clone();
}

}  // namespace engine
