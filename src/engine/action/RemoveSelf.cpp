/*
 * Detaches the target from its parent when performed, passing on the stored cleanup flag.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createObject<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    m_cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}

void RemoveSelf::perform() {
    // Nothing touches m_target after this call, since the removal can stop this very action.
    m_target->removeFromParentAndCleanup(m_cleanup);
}

}  // namespace engine
