#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Single-touch listener. onTouchBegan returns true to claim the touch: only claimed touches
/// bring moved, ended and cancelled. With swallowing on, a claimed touch reaches no listener
/// after this one. Unset callbacks: began claims nothing, the others do nothing.
class TouchListener : public EventListener {
public:
    static TouchListener* create();
    bool init() { return true; }
    TouchListener() : EventListener(Type::Touch) {}

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool m_swallowTouches = false;
};

}  // namespace engine
