/*
 * Gives the defaults of an action: it keeps its target until stopped, ignores progress and is done
 * at once.
 */
#include "engine/action/Action.h"

#include "engine/core/Log.h"

namespace engine {

Action::~Action() = default;

Action* Action::reverse() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::update(float /*t*/) {}

bool Action::isDone() const {
    return true;
}

}  // namespace engine
