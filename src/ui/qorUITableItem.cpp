/*
 * Row content that reports taps without keeping the touch from the table beneath it. init
 * registers a single listener whose callbacks feed a tracker: began accepts or refuses the touch,
 * moved passes on movement along the view direction, and ended calls onClickItem when the tracker
 * reports a tap. An optional limit rectangle, either fixed or following the table, narrows where a
 * touch may start. The last setLimitTouchSize call with a usable size decides which kind applies.
 */
#include "ui/qorUITableItem.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/TableView.h"

qorUITableItem* qorUITableItem::create() {
    return engine::createObject<qorUITableItem>();
}

qorUITableItem::~qorUITableItem() {
    if (m_listener != nullptr) {
        getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

bool qorUITableItem::init() {
    if (!engine::Node::init()) {
        return false;
    }
    addTouchListener();
    return true;
}

void qorUITableItem::setLimitTouchSize(const engine::Rect& worldRect) {
    if (worldRect.size.width != 0.0f && worldRect.size.height != 0.0f) {
        m_limitRect = worldRect;
        // A fixed rectangle ends any following of a table; otherwise onTouchBegan could replace it
        // with the scroll view's current rectangle.
        m_limitFollowsTable = false;
    }
}

void qorUITableItem::setLimitTouchSize(const engine::Vec2& origin, const engine::Size& size) {
    setLimitTouchSize(engine::Rect(origin, size));
}

void qorUITableItem::setLimitTouchSize(engine::TableView* table) {
    if (table == nullptr) {
        return;
    }
    const engine::Size& size = table->getContentSize();
    // A table without width or height changes nothing, so an earlier limit and its mode stay in
    // force.
    if (size.width != 0.0f && size.height != 0.0f) {
        // The world rectangle at this moment, kept as the fallback for touches where no enclosing
        // scroll view rectangle is found.
        m_limitRect = engine::Rect(table->convertToWorldSpace(engine::Vec2()), size);
        m_limitFollowsTable = true;
    }
}

void qorUITableItem::addTouchListener() {
    if (m_listener != nullptr) {
        return;
    }
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // Keeps the listener alive for the destructor, which first removes it from the dispatcher and
    // then releases it. Its callbacks hold a bare this pointer, so it must not outlive the item
    // there.
    listener->retain();
    m_listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool qorUITableItem::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisibleInTree()) {
        return false;
    }
    engine::Rect limit = m_limitRect;
    // If the table was at x = 100 when the limit was set and has since moved to x = 160, the
    // rectangle found now starts at 160 and is used for this touch. m_limitRect itself is not
    // updated, so getLimitTouchSize still returns the stored one.
    if (m_limitFollowsTable) {
        const engine::Rect current = ItemTouchTracker::nearestScrollViewRect(*this);
        if (!ItemTouchTracker::isEmpty(current)) {
            limit = current;
        }
    }
    return m_tracker.began(*this, *touch, limit);
}

void qorUITableItem::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    ItemTouchTracker::Axis axis = ItemTouchTracker::Axis::None;
    // The direction is read on every move, so a change made by setViewDirection takes effect even
    // within a running touch.
    switch (m_viewDirection) {
        case TABLE_DIRECTION_HORIZONTAL:
            axis = ItemTouchTracker::Axis::Horizontal;
            break;
        case TABLE_DIRECTION_VERTICAL:
            axis = ItemTouchTracker::Axis::Vertical;
            break;
        case TABLE_DIRECTION_BOTH:
            axis = ItemTouchTracker::Axis::Either;
            break;
    }
    m_tracker.moved(*this, *touch, axis);
}

void qorUITableItem::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_tracker.ended(*this, *touch)) {
        engine::RefPtr<qorUITableItem> keep(this);  // a click may reload the table
        onClickItem(this);
    }
}
