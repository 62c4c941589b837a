/*
 * Stores a callable that perform() runs with the current target; clone() copies the callable but
 * not the target.
 */
#include "engine/action/CallFuncN.h"

#include <utility>

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createObject<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    m_function = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(m_function);
}

void CallFuncN::perform() {
    // An empty function is skipped, since calling it would throw.
    if (m_function) {
        m_function(m_target);
    }
}

}  // namespace engine
