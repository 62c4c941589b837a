#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Event;

/// Hears key presses and releases (the back key: KeyCode::Back).
class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();
    bool init() { return true; }
    KeyboardListener() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
