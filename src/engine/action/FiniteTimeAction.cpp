/*
 * Supplies the fallback reverse(): a log line and null, which callers must check.
 */
#include "engine/action/FiniteTimeAction.h"

#include "engine/core/Log.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

}  // namespace engine
