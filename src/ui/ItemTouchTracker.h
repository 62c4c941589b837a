#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
class ScrollView;
class Touch;
}  // namespace engine

/// The tap-or-drag test shared by the list and grid items (WScrollItem, qorUITableItem): a
/// touch that goes down inside the item and inside its clip rectangle, and comes up inside
/// without having moved more than kMoveLimit points along the item's axis, is a click.
///
/// Movement is the finger's travel on screen expressed in the item's space (start and current
/// location converted with the item's current transform). Comparing with the begin point taken
/// at touch-down would only work while the content stands still: once the scroll view moves
/// the item along with the finger, the finger stays still relative to the item.
class ItemTouchTracker {
public:
    /// Which movement breaks a click.
    enum class Axis { None, Horizontal, Vertical, Either };
    /// Points, in the item's space.
    static constexpr float kMoveLimit = 5.0f;

    /// Records the press; true when `touch` lies inside (0, 0, width, height) of `item` and the
    /// clip rectangle (world space) is empty or contains the touch's world location.
    bool began(const engine::Node& item, const engine::Touch& touch, const engine::Rect& clipWorld);
    void moved(const engine::Node& item, const engine::Touch& touch, Axis axis);
    /// True when the press ends as a click: not moved, and up inside the item.
    bool ended(const engine::Node& item, const engine::Touch& touch) const;

    bool hasMoved() const { return m_moved; }
    /// The touch-down point in the item's space.
    const engine::Vec2& getBeginPoint() const { return m_beginPoint; }

    /// The world bounding box of the nearest scroll view above `node`, or an empty rectangle.
    static engine::Rect nearestScrollViewRect(const engine::Node& node);
    static bool isEmpty(const engine::Rect& rect) { return rect.size.width == 0.0f || rect.size.height == 0.0f; }

private:
    static bool inside(const engine::Node& item, const engine::Vec2& point);

    engine::Vec2 m_beginPoint;
    engine::Vec2 m_beginWorld;
    bool m_moved = false;
};
