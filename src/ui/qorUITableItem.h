#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "ui/ItemTouchTracker.h"

namespace engine {
class Event;
class TableView;
class Touch;
class TouchListener;
}  // namespace engine

/// Which finger movement turns a press on a qorUITableItem into a drag.
enum TableDirection : int {
    TABLE_DIRECTION_HORIZONTAL = 0,
    TABLE_DIRECTION_VERTICAL = 1,
    TABLE_DIRECTION_BOTH = 2,
};

/// The content of one row of a qorUITableView (the language rows). Subclasses override
/// init/initView/updateView to build and refill the row and onClickItem for a tap.
///
/// Touch: a non-swallowing listener with the item's scene-graph priority, so the table below
/// still scrolls. A tap goes down inside the item (and inside the limit rectangle, when set)
/// and comes up inside having moved at most 5 points along the view direction
/// (ItemTouchTracker). Rows scrolled out of the table are detached and hear nothing. Sizes in
/// points.
class qorUITableItem : public engine::Node {
public:
    /// Autoreleased.
    static qorUITableItem* create();
    ~qorUITableItem() override;

    /// Node init, then the touch listener.
    bool init() override;
    virtual void initView() {}
    virtual void updateView() {}

    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }
    virtual TableDirection getViewDirection() const { return m_viewDirection; }
    virtual void setViewDirection(TableDirection direction) { m_viewDirection = direction; }

    /// Touches outside this world rectangle are refused; ignored unless both its width and
    /// height are non-zero.
    void setLimitTouchSize(const engine::Rect& worldRect);
    void setLimitTouchSize(const engine::Vec2& origin, const engine::Size& size);
    /// The table view's world rectangle. While the item sits inside that table the rectangle is
    /// taken again at each touch, so it follows the dialog when it moves or scales. Null: nothing.
    void setLimitTouchSize(engine::TableView* table);
    const engine::Rect& getLimitTouchSize() const { return m_limitRect; }

    /// Once; later calls do nothing.
    virtual void addTouchListener();
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// A tap on the item.
    virtual void onClickItem(qorUITableItem* /*item*/) {}

private:
    int m_index = 0;
    TableDirection m_viewDirection = TABLE_DIRECTION_VERTICAL;
    engine::Rect m_limitRect;
    bool m_limitFollowsTable = false;
    ItemTouchTracker m_tracker;
    engine::TouchListener* m_listener = nullptr;  // retained while it exists
};
