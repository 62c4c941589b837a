// Index
// - [SECTION] Construction and settings
// - [SECTION] Cell layout and reuse
// - [SECTION] Touch
// - [SECTION] Cloning
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

// Duration handed to startAutoScroll when setContentOffset is asked to animate.
constexpr float kAnimatedOffsetSeconds = 0.15f;
// A cell must overlap the view by more than this (points) to count as visible.
constexpr float kVisibleSlack = 0.01f;

}  // namespace

// [SECTION] Construction and settings

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createObject<TableView>(dataSource, viewSize);
}

TableView::TableView() = default;

// Loads no cells: m_positions still holds just its closing 0, so getNumberOfCells() is 0 and the
// resize below finds nothing to lay out. The first reloadData() reads the data source.
bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::init()) {
        return false;
    }
    m_dataSource = dataSource;
    setDirection(Direction::Vertical);
    setContentSize(viewSize);
    return true;
}

// Clearing m_directionShown makes the next updateContentSize() jump to the first cell. The sums in
// m_positions still measure the old direction until updateCellPositions() runs, so follow a change
// with reloadData().
void TableView::setDirection(Direction direction) {
    const Direction fixed = direction == Direction::Horizontal ? Direction::Horizontal : Direction::Vertical;
    if (fixed == getDirection() && m_directionShown) {
        return;
    }
    ScrollView::setDirection(fixed);
    m_directionShown = false;
}

// Cell origins depend on the order, hence the reload. m_directionShown is left alone, so a table
// that was already shown does not jump back to its first cell.
void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order != m_fillOrder) {
        m_fillOrder = order;
        if (m_dataSource != nullptr) {
            reloadData();
        }
    }
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        startAutoScroll(offset, kAnimatedOffsetSeconds, true);
    } else {
        setInnerContainerPosition(offset);
    }
}

// [SECTION] Cell layout and reuse

void TableView::reloadData() {
    // Delegate and data source callbacks run below and may drop the last outside reference to the
    // table; this one holds it until the method returns.
    RefPtr<TableView> keep(this);
    for (RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (m_delegate != nullptr) {
            m_delegate->tableCellWillRecycle(this, cell.get());
        }
        cell->reset();
        if (cell->getParent() == getInnerContainer()) {
            cell->removeFromParent();
        }
        m_cellsFreed.push_back(cell);
    }
    m_cellsUsed.clear();
    // The order matters: the sums give the total, the total sizes the container, and the
    // container's size and position decide which cells are visible.
    updateCellPositions();
    updateContentSize();
    fillVisibleCells();
    // Moves made inside updateContentSize() are muted by m_filling, so the delegate is told once
    // here.
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

// Builds prefix sums with one entry more than there are cells, so cell i spans m_positions[i] to
// m_positions[i + 1]. Heights 40, 60 and 50 give {0, 40, 100, 150}. Without a data source, or with
// a negative count, the result is {0}.
void TableView::updateCellPositions() {
    const int count = m_dataSource != nullptr ? std::max(0, m_dataSource->numberOfCellsInTableView(this)) : 0;
    m_positions.assign(static_cast<std::size_t>(count) + 1, 0.0f);
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        m_positions[static_cast<std::size_t>(i)] = total;
        const Size size = m_dataSource->tableCellSizeForIndex(this, i);
        // Negative sizes count as 0, which keeps the sums from decreasing; the binary search in
        // indexFromOffset() relies on that.
        total += std::max(0.0f, isVerticalTable() ? size.height : size.width);
    }
    m_positions.back() = total;
}

void TableView::updateContentSize() {
    const Size& view = getContentSize();
    const float total = m_positions.back();
    m_filling = true;  // the cells are placed below, once the container has its size
    setInnerContainerSize(isVerticalTable() ? Size(view.width, total) : Size(total, view.height));
    // Runs once per direction, so later reloads and insertions keep the user's scroll position.
    // Bottom-up tables have cell 0 at the bottom, hence jumpToBottom().
    if (!m_directionShown) {
        if (isVerticalTable() && m_fillOrder == VerticalFillOrder::TopDown) {
            jumpToTop();
        } else if (isVerticalTable()) {
            jumpToBottom();
        } else {
            jumpToLeft();
        }
        m_directionShown = true;
    }
    m_filling = false;
    // Top-down origins are measured from the container's height, so cells already in use must be
    // placed again after a resize.
    for (RefPtr<TableViewCell>& cell : m_cellsUsed) {
        cell->setPosition(cellOrigin(cell->getIdx()));
    }
}

// Needs 0 <= idx < getNumberOfCells(), as it reads entry idx + 1. y grows upwards, so a top-down
// cell sits at height − end: with sums {0, 40, 100, 150} and a container 150 high, the cells lie
// at y = 110, 50 and 0. Using the container's height rather than the total keeps cell 0 at the top
// when the content is shorter than the view.
Vec2 TableView::cellOrigin(int idx) const {
    const float start = m_positions[static_cast<std::size_t>(idx)];
    if (!isVerticalTable()) {
        return Vec2(start, 0.0f);
    }
    if (m_fillOrder == VerticalFillOrder::BottomUp) {
        return Vec2(0.0f, start);
    }
    const float end = m_positions[static_cast<std::size_t>(idx) + 1];
    return Vec2(0.0f, getInnerContainerSize().height - end);
}

float TableView::offsetOfPoint(const Vec2& innerPoint) const {
    if (!isVerticalTable()) {
        return innerPoint.x;
    }
    if (m_fillOrder == VerticalFillOrder::BottomUp) {
        return innerPoint.y;
    }
    return getInnerContainerSize().height - innerPoint.y;
}

// Finds the last cell that starts at or before the offset. With starts 0, 40 and 100, offset 99
// gives cell 1 and offset 100 gives cell 2. The closing total is left out of the search, and
// offsets outside the content are clamped to the first or last cell.
int TableView::indexFromOffset(float offset) const {
    const int count = getNumberOfCells();
    if (count <= 0) {
        return -1;
    }
    const auto it = std::upper_bound(m_positions.begin(), m_positions.end() - 1, offset);
    const int idx = static_cast<int>(it - m_positions.begin()) - 1;
    return std::clamp(idx, 0, count - 1);
}

std::pair<int, int> TableView::getVisibleIndexRange() const {
    if (getNumberOfCells() <= 0) {
        return {-1, -1};
    }
    const Vec2& p = getInnerContainerPosition();
    const Size& view = getContentSize();
    // The view in the container's space is [−p, −p + view size]; turn its two ends into offsets.
    const float a = offsetOfPoint(Vec2(-p.x, -p.y));
    const float b = offsetOfPoint(Vec2(-p.x + view.width, -p.y + view.height));
    // In top-down tables the offset falls as y rises, so the two ends come out swapped.
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // Example: a view 100 high on a top-down container of 150 at y = −50 covers offsets 0 to 100.
    // The slack makes that 0.01 to 99.99, so cells 0 and 1 are visible and a cell starting at 100,
    // which merely touches the edge, is not.
    return {indexFromOffset(lo + kVisibleSlack), indexFromOffset(hi - kVisibleSlack)};
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    for (const RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.empty()) {
        return nullptr;
    }
    TableViewCell* cell = m_cellsFreed.front().get();
    // The free list may hold the last reference; retain plus autorelease keeps the cell alive past
    // the erase, until the autorelease pool drains.
    cell->retain();
    cell->autorelease();
    m_cellsFreed.erase(m_cellsFreed.begin());
    return cell;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // Erasing the cell from m_cellsUsed could otherwise destroy it before it reaches the free
    // list.
    RefPtr<TableViewCell> keep(cell);
    if (m_delegate != nullptr) {
        m_delegate->tableCellWillRecycle(this, cell);
    }
    // Also forgets the touch, so lifting the finger later does not report a tap on a recycled
    // cell.
    if (m_touchedCell.get() == cell) {
        unhighlightTouchedCell();
    }
    m_cellsUsed.erase(std::remove_if(m_cellsUsed.begin(), m_cellsUsed.end(),
                                     [cell](const RefPtr<TableViewCell>& used) { return used.get() == cell; }),
                      m_cellsUsed.end());
    m_cellsFreed.push_back(keep);
    cell->reset();
    if (cell->getParent() == getInnerContainer()) {
        cell->removeFromParent();
    }
}

void TableView::placeCell(TableViewCell* cell, int idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2());
    cell->setPosition(cellOrigin(idx));
    if (cell->getParent() == nullptr) {
        getInnerContainer()->addChild(cell);
    } else if (cell->getParent() != getInnerContainer()) {
        log("TableView: the cell for index %d belongs to another node; not shown", idx);
        return;
    }
    // The data source may return a cell that is still in the free list; left there, it could be
    // dequeued for another index while on screen.
    m_cellsFreed.erase(std::remove_if(m_cellsFreed.begin(), m_cellsFreed.end(),
                                      [cell](const RefPtr<TableViewCell>& freed) { return freed.get() == cell; }),
                       m_cellsFreed.end());
    // Inserting by index keeps m_cellsUsed sorted: with 3 and 5 in use, cell 4 goes before 5.
    const auto at = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), idx,
                                     [](const RefPtr<TableViewCell>& used, int i) { return used->getIdx() < i; });
    m_cellsUsed.insert(at, RefPtr<TableViewCell>(cell));
}

void TableView::updateCellAtIndex(int idx) {
    if (m_dataSource == nullptr || idx < 0 || idx >= getNumberOfCells()) {
        return;
    }
    const std::pair<int, int> range = getVisibleIndexRange();
    if (idx < range.first || idx > range.second) {
        return;  // asked for when it scrolls into view
    }
    RefPtr<TableView> keep(this);
    // The old cell is freed first, so the data source can get it back from dequeueCell(). If it
    // then returns null, the index stays empty and the next fill asks again.
    if (TableViewCell* old = cellAtIndex(idx)) {
        moveCellOutOfSight(old);
    }
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (cell != nullptr) {
        placeCell(cell, idx);
    }
}

void TableView::fillVisibleCells() {
    // Data source and delegate callbacks may move the container, which would re-enter here through
    // onContainerMoved().
    if (m_filling) {
        return;
    }
    m_filling = true;
    const std::pair<int, int> range = getVisibleIndexRange();
    // Collected first, because moveCellOutOfSight() erases from m_cellsUsed and would invalidate
    // the loop over it.
    std::vector<TableViewCell*> outside;
    for (const RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() < range.first || cell->getIdx() > range.second) {
            outside.push_back(cell.get());
        }
    }
    // Leaving cells are freed before new ones are requested, so they can be reused in the same
    // pass.
    for (TableViewCell* cell : outside) {
        moveCellOutOfSight(cell);
    }
    // An empty table has the range (−1, −1): the loop above then recycles every used cell and this
    // one does not run.
    for (int idx = range.first; idx >= 0 && idx <= range.second; ++idx) {
        if (cellAtIndex(idx) == nullptr) {
            updateCellAtIndex(idx);
        }
    }
    m_filling = false;
}

// An idx equal to the old count appends. The data source must already report the extra cell, since
// the shifted indices are looked up in the new sums.
void TableView::insertCellAtIndex(int idx) {
    const int oldCount = getNumberOfCells();
    if (idx < 0 || idx > oldCount) {
        return;
    }
    // Makes room before the new layout: inserting at 2 turns used cells 1, 2, 3 into 1, 3, 4.
    for (RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() >= idx) {
            cell->setIdx(cell->getIdx() + 1);
        }
    }
    updateCellPositions();
    updateContentSize();
    updateCellAtIndex(idx);
    fillVisibleCells();
}

void TableView::removeCellAtIndex(int idx) {
    const int oldCount = getNumberOfCells();
    if (idx < 0 || idx >= oldCount) {
        return;
    }
    if (TableViewCell* cell = cellAtIndex(idx)) {
        moveCellOutOfSight(cell);
    }
    // The removed cell is already out, so closing the gap creates no duplicate: removing 2 from 1,
    // 2, 3, 4 leaves 1, 2, 3.
    for (RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() > idx) {
            cell->setIdx(cell->getIdx() - 1);
        }
    }
    updateCellPositions();
    // Cells past the new end (the data source had fewer than expected) go.
    std::vector<TableViewCell*> stale;
    for (const RefPtr<TableViewCell>& cell : m_cellsUsed) {
        if (cell->getIdx() >= getNumberOfCells()) {
            stale.push_back(cell.get());
        }
    }
    // Must precede updateContentSize(), whose cellOrigin() calls would read beyond m_positions for
    // these cells.
    for (TableViewCell* cell : stale) {
        moveCellOutOfSight(cell);
    }
    updateContentSize();
    fillVisibleCells();
}

void TableView::onContainerMoved() {
    ScrollView::onContainerMoved();
    // While m_filling is set, the code that set it is still laying out cells, so a nested fill and
    // its scroll report are skipped.
    if (m_filling) {
        return;
    }
    fillVisibleCells();
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

// Reuses the sums from the last load; the data source is not asked for sizes again, but cells that
// come into view are requested.
void TableView::onSizeChanged() {
    ScrollView::onSizeChanged();
    if (getInnerContainer() != nullptr && m_dataSource != nullptr && getNumberOfCells() > 0) {
        updateContentSize();
        fillVisibleCells();
    }
}

// [SECTION] Touch

void TableView::unhighlightTouchedCell() {
    RefPtr<TableViewCell> cell = m_touchedCell;
    // Cleared before the callback, so a nested call finds nothing to unhighlight; the local
    // reference keeps the cell alive meanwhile.
    m_touchedCell = RefPtr<TableViewCell>();
    if (cell && m_delegate != nullptr) {
        m_delegate->tableCellUnhighlight(this, cell.get());
    }
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) {
        return false;
    }
    // Kept in the view's space, so movement of the container does not count as finger movement.
    m_touchStart = convertToNodeSpace(touch->getLocation());
    const Vec2 inner = getInnerContainer()->convertToNodeSpace(touch->getLocation());
    const int idx = indexFromOffset(offsetOfPoint(inner));
    TableViewCell* cell = idx >= 0 ? cellAtIndex(idx) : nullptr;
    m_touchedCell = RefPtr<TableViewCell>(cell);
    if (cell != nullptr && m_delegate != nullptr) {
        m_delegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Once the cell is dropped here it is not picked up again, so moving the finger back does not
    // restore the tap.
    if (m_touchedCell &&
        (isDragging() || convertToNodeSpace(touch->getLocation()).distance(m_touchStart) > kClickMoveLimit)) {
        unhighlightTouchedCell();
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<TableView> keep(this);
    RefPtr<TableViewCell> cell = m_touchedCell;
    // Decided before the base class handles the release, while the drag state is still that of the
    // touch.
    const bool tap = cell && !isDragging() &&
                     convertToNodeSpace(touch->getLocation()).distance(m_touchStart) <= kClickMoveLimit &&
                     getClippingRect().containsPoint(touch->getLocation());
    ScrollView::onTouchEnded(touch, event);
    unhighlightTouchedCell();
    // The unhighlight callback may have recycled the cell, for example by reloading; a cell no
    // longer in the container gets no tap.
    if (tap && m_delegate != nullptr && cell->getParent() == getInnerContainer()) {
        m_delegate->tableCellTouched(this, cell.get());
    }
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    unhighlightTouchedCell();
}

// [SECTION] Cloning

Widget* TableView::createCloneInstance() const {
    return createObject<TableView>(m_dataSource, getContentSize());
}

void TableView::copyProperties(const Widget* model) {
    ScrollView::copyProperties(model);
    if (const auto* table = dynamic_cast<const TableView*>(model)) {
        m_delegate = table->m_delegate;
        // Assigned directly, as the setter would trigger a reload; copyChildren() does the
        // loading.
        m_fillOrder = table->m_fillOrder;
    }
}

void TableView::copyChildren(const Widget* /*model*/) {
    // The cells come from the data source.
    if (m_dataSource != nullptr) {
        reloadData();
    }
}

}  // namespace engine
