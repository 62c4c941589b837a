/*
 * Creates keyboard listeners through createObject, with both callbacks unset.
 */
#include "engine/input/KeyboardListener.h"

namespace engine {

KeyboardListener* KeyboardListener::create() {
    return createObject<KeyboardListener>();
}

}  // namespace engine
