#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"

class WScrollItem;

/// A scroll view laid out as a grid of equal WScrollItems (the themes dialogs' tabs, the
/// card-face detail). Vertical grids (the default and the only kind the screens use): the
/// columns share the view width evenly, row 0 is at the top, rows are item height + vertical
/// spacing apart. Horizontal grids mirror that: the rows share the view height, column 0 is at
/// the left, columns are item width + horizontal spacing apart.
///
/// Ownership: items are children of the inner container; the view also retains them in its
/// list until removeAllItems. Sizes and spacings in points.
///
/// Hiding the view (setVisible(false)) pauses the touch of every item.
class WScrollView : public engine::ScrollView {
public:
    using Comparator = std::function<bool(WScrollItem* first, WScrollItem* second)>;

    /// Content size = view size. Autoreleased.
    static WScrollView* create(const engine::Size& viewSize, const engine::Size& itemSize);
    using engine::ScrollView::init;
    bool init() override;

    virtual int getRowNum() const { return m_rowNum; }
    virtual void setRowNum(int rows) { m_rowNum = rows; }
    virtual int getColNum() const { return m_colNum; }
    virtual void setColNum(int columns) { m_colNum = columns; }
    virtual float getIntervalY() const { return m_intervalY; }
    virtual void setIntervalY(float spacing) { m_intervalY = spacing; }
    virtual float getIntervalX() const { return m_intervalX; }
    virtual void setIntervalX(float spacing) { m_intervalX = spacing; }
    virtual const engine::Size& getItemSize() const { return m_itemSize; }
    virtual void setItemSize(const engine::Size& size) { m_itemSize = size; }

    /// Sets the scroll direction; vertical: `n` columns, `interval` vertical spacing; horizontal:
    /// `n` rows, `interval` horizontal spacing. Then sizes the inner container for `count` items.
    /// An `n` below 1 is taken as 1 (logged).
    void setViewData(Direction direction, int n, float interval, int count);
    /// Places the item at the next grid position, gives it the view's clip data and adds it.
    /// Null is ignored.
    void addItem(WScrollItem* item);
    /// The centre of grid position `index` in the inner container.
    engine::Vec2 getItemPos(int index) const;
    /// Packs the visible items into positions 0, 1, ... in list order (hidden ones keep their
    /// place) and sizes the inner container for them.
    void refresh();
    /// Exchange sort: for each position j, every later item k is swapped with it when
    /// comparator(item j, item k) is true (so "true when the first belongs after the second"
    /// gives that order); then as refresh.
    void sort(const Comparator& comparator);
    /// Inner container sized for `count` items along the scroll direction.
    void setInnerSize(int count);
    /// A copy of the list (the items stay held by the view).
    std::vector<WScrollItem*> getItems() const;
    /// The view's visibility, then setPauseTouch(!visible) on every item.
    void setVisible(bool visible) override;
    /// Removes every item from its parent and empties the list; the inner size stays.
    void removeAllItems();
    int getVisibleItemSize() const;

private:
    bool isHorizontalGrid() const { return getDirection() == Direction::Horizontal; }
    int lines() const;  // columns of a vertical grid, rows of a horizontal one (at least 1)

    int m_rowNum = 1;
    int m_colNum = 1;
    float m_intervalY = 0.0f;
    float m_intervalX = 0.0f;
    engine::Size m_itemSize;
    std::vector<engine::RefPtr<WScrollItem>> m_items;
};
