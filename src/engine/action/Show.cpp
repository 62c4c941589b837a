/*
 * Sets the target visible from the perform hook and keeps no state, so a clone is a fresh
 * instance.
 */
#include "engine/action/Show.h"

#include "engine/action/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createObject<Show>();
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::perform() {
    m_target->setVisible(true);
}

}  // namespace engine
