/*
 * Cells that recognise a tap on themselves while leaving the touch available to the scroll view
 * under them. Creation runs init, which stores the index and size, lets the subclass build its
 * look and then registers one touch listener. The owning view hands over its world rectangle and
 * scroll direction through setDataByView. A touch then passes through the tracker in three steps:
 * began decides whether it is taken, moved feeds it movement along the scroll axis, and ended
 * reports whether it was a tap, which leads to onClickItem.
 */
#include "ui/WScrollItem.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/ScrollView.h"

WScrollItem* WScrollItem::create(const engine::Size& size, int index) {
    return engine::createObject<WScrollItem>(size, index);
}

WScrollItem::~WScrollItem() {
    if (m_listener != nullptr) {
        getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

bool WScrollItem::init(const engine::Size& size, int index) {
    if (!engine::Node::init()) {
        return false;
    }
    m_itemIndex = index;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(size);
    // The index, anchor and size are already set here, so an override can lay out its children
    // against them. The touch listener does not exist yet.
    initView();
    addTouchListener();
    return true;
}

void WScrollItem::setDataByView(engine::ScrollView* view) {
    if (view == nullptr) {
        return;
    }
    const engine::Size& size = view->getContentSize();
    // A view that still measures (0, 0) leaves the earlier rectangle in place, but its direction
    // is taken all the same.
    if (size.width != 0.0f || size.height != 0.0f) {
        m_clipRect = engine::Rect(view->convertToWorldSpace(engine::Vec2()), size);
    }
    m_scrollDirection = static_cast<int>(view->getDirection());
}

void WScrollItem::setPauseTouch(bool pause) {
    m_pauseTouch = pause;
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Only direct children are reached; a button nested deeper keeps its listeners running. The
    // item's own listener is not paused either: onTouchBegan refuses touches by reading the flag.
    for (engine::Node* child : getChildren()) {
        if (pause) {
            dispatcher->pauseEventListenersForTarget(child);
        } else {
            dispatcher->resumeEventListenersForTarget(child);
        }
    }
}

void WScrollItem::addTouchListener() {
    if (m_listener != nullptr) {
        return;
    }
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    // The item's own reference, released in the destructor after the dispatcher has let go of the
    // listener. The callbacks capture this, so the listener must not stay registered once the item
    // is gone.
    listener->retain();
    m_listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool WScrollItem::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // These conditions are read only when the finger goes down. Pausing or hiding the item during
    // a touch does not stop that touch from ending in a click.
    if (!isVisibleInTree() || !m_touchEnabled || m_pauseTouch) {
        return false;
    }
    // The view's current rectangle when the item sits in one: the stored one goes stale when
    // the dialog around the view moves or scales after the items were added.
    engine::Rect clip = ItemTouchTracker::nearestScrollViewRect(*this);
    if (ItemTouchTracker::isEmpty(clip)) {
        clip = m_clipRect;
    }
    return m_tracker.began(*this, *touch, clip);
}

void WScrollItem::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    ItemTouchTracker::Axis axis = ItemTouchTracker::Axis::None;
    switch (m_scrollDirection) {
        case 1:
            axis = ItemTouchTracker::Axis::Vertical;
            break;
        case 2:
            axis = ItemTouchTracker::Axis::Horizontal;
            break;
        case 3:
            axis = ItemTouchTracker::Axis::Either;
            break;
        default:
            break;
    }
    m_tracker.moved(*this, *touch, axis);
}

void WScrollItem::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_tracker.ended(*this, *touch)) {
        engine::RefPtr<WScrollItem> keep(this);  // a click may rebuild the grid and drop this item
        onClickItem(this);
    }
}
