#pragma once

#include "engine/math/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger (or the mouse) from touch-down to touch-up. Locations are world coordinates in
/// design points (y up). Valid during the listener call that receives it.
class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    /// The location of the previous event of this touch (the start for the first one).
    const Vec2& getPreviousLocation() const { return m_previous; }
    /// Where the touch began.
    const Vec2& getStartLocation() const { return m_start; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return m_location - m_previous; }

    void moveTo(const Vec2& location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

}  // namespace engine
