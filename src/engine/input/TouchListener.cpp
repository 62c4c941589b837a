/*
 * Creates touch listeners through createObject, with callbacks unset and swallowing off.
 */
#include "engine/input/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createObject<TouchListener>();
}

}  // namespace engine
