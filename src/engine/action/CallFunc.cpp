/*
 * Stores a callable that perform() runs; clone() hands the new action a copy of it, captures
 * included.
 */
#include "engine/action/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(m_function);
}

void CallFunc::perform() {
    // Calling an empty std::function would throw.
    if (m_function) {
        m_function();
    }
}

}  // namespace engine
