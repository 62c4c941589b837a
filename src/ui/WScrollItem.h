#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "ui/ItemTouchTracker.h"

namespace engine {
class Event;
class ScrollView;
class Touch;
class TouchListener;
}  // namespace engine

/// One cell of a WScrollView grid (the theme items, the card-face detail). Subclasses override
/// initView (build the look, called from init), updateView and onClickItem (a tap).
///
/// Touch: a non-swallowing listener with the item's scene-graph priority, so the scroll view
/// below it still scrolls. A tap is a touch that goes down inside the item and inside the
/// visible part of its scroll view and comes up inside having moved at most 5 points along the
/// scroll direction (ItemTouchTracker). Hidden items (or hidden ancestors), items with touch
/// disabled and paused items take no touch. Sizes in points; the anchor is the centre.
class WScrollItem : public engine::Node {
public:
    /// Autoreleased; null when init fails.
    static WScrollItem* create(const engine::Size& size, int index);
    ~WScrollItem() override;

    using engine::Node::init;
    /// Node init, index, anchor (0.5, 0.5), content size, initView, then the touch listener.
    virtual bool init(const engine::Size& size, int index);
    virtual void initView() {}
    virtual void updateView() {}
    /// Takes the view's clip rectangle (its world rectangle, when its size is not zero) and its
    /// scroll direction. The view is not kept.
    virtual void setDataByView(engine::ScrollView* view);

    virtual int getItemIndex() const { return m_itemIndex; }
    virtual void setItemIndex(int index) { m_itemIndex = index; }
    virtual bool getTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    virtual bool getPauseTouch() const { return m_pauseTouch; }
    /// Stores the flag and pauses (or resumes) the touch listeners of the item's direct
    /// children (buttons inside the item).
    virtual void setPauseTouch(bool pause);
    /// Once; later calls do nothing.
    virtual void addTouchListener();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
    /// A tap on the item.
    virtual void onClickItem(WScrollItem* /*item*/) {}

    /// World rectangle outside which touches are refused (empty: no limit).
    const engine::Rect& getClipRect() const { return m_clipRect; }
    /// The engine ScrollView::Direction value: 1 vertical, 2 horizontal, 3 both.
    int getScrollDirection() const { return m_scrollDirection; }

private:
    int m_itemIndex = -1;
    bool m_touchEnabled = true;
    bool m_pauseTouch = false;
    engine::Rect m_clipRect;
    int m_scrollDirection = 1;
    ItemTouchTracker m_tracker;
    engine::TouchListener* m_listener = nullptr;  // retained while it exists
};
