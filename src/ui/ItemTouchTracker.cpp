/*
 * Follows one finger press on an item: began() records it and clears m_moved, moved() may set that
 * flag, and ended() reads it, so began() has to run first for each touch. nearestScrollViewRect()
 * gives a rectangle that fits began()'s clip argument.
 */
#include "ui/ItemTouchTracker.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

bool ItemTouchTracker::inside(const engine::Node& item, const engine::Vec2& point) {
    const engine::Size& size = item.getContentSize();
    return engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(point);
}

bool ItemTouchTracker::began(const engine::Node& item, const engine::Touch& touch, const engine::Rect& clipWorld) {
    m_beginWorld = touch.getLocation();
    m_beginPoint = item.convertToNodeSpace(m_beginWorld);
    m_moved = false;
    if (!inside(item, m_beginPoint)) {
        return false;
    }
    // A scrolled item can contain the point where that part of it is clipped away, hence the
    // second test. An empty rectangle, as found without a scroll view, does not restrict the
    // press.
    return isEmpty(clipWorld) || clipWorld.containsPoint(m_beginWorld);
}

void ItemTouchTracker::moved(const engine::Node& item, const engine::Touch& touch, Axis axis) {
    if (m_moved) {
        return;
    }
    const engine::Vec2 point = item.convertToNodeSpace(touch.getLocation());
    // Leaving the item breaks the click whatever the axis, Axis::None included, and coming back
    // does not mend it.
    if (!inside(item, point)) {
        m_moved = true;
        return;
    }
    const engine::Vec2 travel = point - item.convertToNodeSpace(m_beginWorld);
    // Strictly greater: a travel of exactly 5 still counts as a click.
    const bool overX = std::fabs(travel.x) > kMoveLimit;
    const bool overY = std::fabs(travel.y) > kMoveLimit;
    switch (axis) {
        case Axis::Horizontal:
            m_moved = overX;
            break;
        case Axis::Vertical:
            m_moved = overY;
            break;
        case Axis::Either:
            m_moved = overX || overY;
            break;
        case Axis::None:
            break;
    }
}

bool ItemTouchTracker::ended(const engine::Node& item, const engine::Touch& touch) const {
    return !m_moved && inside(item, item.convertToNodeSpace(touch.getLocation()));
}

engine::Rect ItemTouchTracker::nearestScrollViewRect(const engine::Node& node) {
    for (const engine::Node* up = node.getParent(); up != nullptr; up = up->getParent()) {
        if (const auto* view = dynamic_cast<const engine::ScrollView*>(up)) {
            return view->getWorldBoundingBox();
        }
    }
    return engine::Rect();
}
