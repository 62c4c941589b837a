/*
 * Makes its target invisible in perform(); it holds no state, so clone and reverse just create
 * fresh actions.
 */
#include "engine/action/Hide.h"

#include "engine/action/Show.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return createObject<Hide>();
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::perform() {
    m_target->setVisible(false);
}

}  // namespace engine
