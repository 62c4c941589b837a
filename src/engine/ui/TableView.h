// TableView: a scroll view that shows a long list through a few reused cells.
//
// Design note
// - The data source gives the number of cells, each cell's size and the cell for an index; the
//   table keeps only the cells that are (partly) inside the view as children of its inner
//   container, at the places computed from the sizes (prefix sums along the direction). A cell
//   that scrolls out is detached and kept in a free list; the data source gets it back from
//   dequeueCell() and fills it for its new index. So a table of 1000 rows in a view of five has
//   about six cells.
// - Vertical tables fill from the top by default (cell 0 at the top); after the first load, and
//   whenever the direction changes, the view shows the first cell.
// - A tap on a cell (down and up on it, moved at most Widget::kClickMoveLimit points, ended
//   inside the view) is reported to the delegate; a drag is not. The content is clipped to the
//   view.
// - Index ranges: cells [first, last] of getVisibleIndexRange() are those that overlap the
//   view by more than a hundredth of a point.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    /// A vertical table of the view size. The data source is not retained.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    TableView();
    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    /// Not retained.
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDelegate* getDelegate() const { return m_delegate; }

    /// Horizontal or Vertical (Both and None are taken as Vertical).
    void setDirection(Direction direction) override;
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    void setBounceable(bool bounceable) { setBounceEnabled(bounceable); }
    bool isBounceable() const { return isBounceEnabled(); }

    /// The inner container's position (clamped); animated scrolls there in 0.15 s.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    Vec2 minContainerOffset() const { return getMinContainerPosition(); }
    Vec2 maxContainerOffset() const { return getMaxContainerPosition(); }

    /// Drops every cell into the free list and asks the data source again.
    void reloadData();
    /// A cell from the free list (valid until the end of the frame unless retained), or null.
    TableViewCell* dequeueCell();
    /// The cell shown at idx, or null.
    TableViewCell* cellAtIndex(int idx) const;
    /// Asks the data source for cell idx again when it is in view (otherwise it is asked for when
    /// it scrolls into view).
    void updateCellAtIndex(int idx);
    /// Call after the data source has one cell more at idx.
    void insertCellAtIndex(int idx);
    /// Call after the data source has dropped cell idx.
    void removeCellAtIndex(int idx);
    /// (first, last) index in view; (-1, -1) when there are no cells.
    std::pair<int, int> getVisibleIndexRange() const;
    /// Number of cells as last read from the data source.
    int getNumberOfCells() const { return static_cast<int>(m_positions.size()) - 1; }
    /// Cells in use (in view), in index order.
    std::size_t getUsedCellCount() const { return m_cellsUsed.size(); }
    std::size_t getFreeCellCount() const { return m_cellsFreed.size(); }

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onContainerMoved() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void copyChildren(const Widget* model) override;

private:
    bool isVerticalTable() const { return getDirection() != Direction::Horizontal; }
    void updateCellPositions();
    void updateContentSize();
    void fillVisibleCells();
    int indexFromOffset(float offset) const;
    /// Offset along the direction from the content's start (top for top-down tables).
    float offsetOfPoint(const Vec2& innerPoint) const;
    Vec2 cellOrigin(int idx) const;
    void placeCell(TableViewCell* cell, int idx);
    void moveCellOutOfSight(TableViewCell* cell);
    void unhighlightTouchedCell();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::TopDown;
    bool m_directionShown = false;  // the start was shown for the current direction

    std::vector<float> m_positions{0.0f};  // m_positions[i] = start of cell i; back() = total
    std::vector<RefPtr<TableViewCell>> m_cellsUsed;  // in index order
    std::vector<RefPtr<TableViewCell>> m_cellsFreed;
    bool m_filling = false;

    RefPtr<TableViewCell> m_touchedCell;
    Vec2 m_touchStart;
};

}  // namespace engine
