/*
 * Wraps the engine table in a node that acts as its data source and delegate and leaves the
 * content of the cells to callbacks. When the table asks for a cell, the current index and cell
 * are stored first, the process callback reads them and may call addCell, and the cell that is
 * current afterwards goes back to the table. The passes over the visible cells use the same two
 * fields, so their values hold only until the next cell is handled.
 */
#include "ui/qorUITableView.h"

#include "engine/action/CallFuncN.h"
#include "engine/ui/TableViewCell.h"
#include "ui/qorNodeFrame.h"

qorUITableView* qorUITableView::create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical) {
    return engine::createObject<qorUITableView>(viewSize, cellSize, vertical);
}

qorUITableView::~qorUITableView() {
    if (m_table != nullptr) {  // someone may still hold the table
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

bool qorUITableView::init(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical) {
    if (!engine::Node::init()) {
        return false;
    }
    // Both sizes are stored before the table is created with this widget as its data source, so a
    // size query from then on finds the real values.
    m_cellSize = cellSize;
    m_viewSize = viewSize;
    m_table = engine::TableView::create(this, viewSize);
    if (m_table == nullptr) {
        return false;
    }
    m_table->setDirection(vertical ? engine::ScrollView::Direction::Vertical : engine::ScrollView::Direction::Horizontal);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setDelegate(this);
    m_table->setContentOffset(engine::Vec2());
    setContentSize(viewSize);
    addChild(m_table);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// [SECTION] Data source and delegate

void qorUITableView::runCallback(engine::CallFuncN* callback, engine::Node* target) {
    if (callback == nullptr) {
        return;
    }
    engine::RefPtr<engine::CallFuncN> keep(callback);  // the callback may replace itself
    // Start, one update at full progress and stop run the action inside this call, so what it did
    // to the current cell is in place when the caller goes on.
    callback->startWithTarget(target != nullptr ? target : this);
    callback->update(1.0f);
    callback->stop();
}

engine::Size qorUITableView::sizeOfCell(engine::TableView* table, int index) const {
    return m_nonFixCellSize ? m_nonFixCellSize(table, index) : m_cellSize;
}

engine::TableViewCell* qorUITableView::tableCellAtIndex(engine::TableView* table, int idx) {
    m_currentIndex = idx;
    m_currentCell = table->dequeueCell();
    // With no cell to re-use, the callback has to call addCell; otherwise null is what the table
    // gets back.
    runCallback(m_processCallback.get(), m_currentCell.get());
    // A re-used cell may still have the size of another row, so it is sized again for idx.
    if (m_nonFixCellSize && m_currentCell) {
        m_currentCell->setContentSize(m_nonFixCellSize(table, idx));
    }
    return m_currentCell.get();
}

engine::Size qorUITableView::tableCellSizeForIndex(engine::TableView* table, int idx) {
    if (m_sizeCallback) {
        // The tag carries the index because m_currentIndex is not changed here. The callback runs
        // before the size is worked out, so it can prepare what the size function will return.
        m_sizeCallback->setTag(idx);
        runCallback(m_sizeCallback.get(), nullptr);
    }
    return sizeOfCell(table, idx);
}

int qorUITableView::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_cellCount;
}

void qorUITableView::scrollViewDidScroll(engine::TableView* /*table*/) {}

void qorUITableView::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    m_touchedCell = cell;
    if (m_touchCallback && cell != nullptr) {
        // Stored before the callback runs, so that getTouchedIndex already gives the tapped row
        // there.
        m_touchedIndex = cell->getIdx();
        runCallback(m_touchCallback.get(), cell);
    }
}

engine::Size qorUITableView::cellSizeForTable(engine::TableView* /*table*/) {
    return m_cellSize;
}

// [SECTION] Cells

engine::TableViewCell* qorUITableView::addCell() {
    engine::TableViewCell* cell = engine::TableViewCell::create();
    cell->setIdx(m_currentIndex);
    cell->setContentSize(sizeOfCell(m_table, m_currentIndex));
    // The reference held here keeps the autoreleased cell alive until another cell becomes
    // current.
    m_currentCell = cell;
    return cell;
}

void qorUITableView::reloadData() {
    m_table->reloadData();
}

void qorUITableView::updateCellAtIndex(int index) {
    if (index >= 0 && index < m_cellCount) {
        m_table->updateCellAtIndex(index);
    }
}

void qorUITableView::removeCellAtIndex(int index) {
    if (index < 0 || index >= m_cellCount) {
        return;
    }
    // Lowered before the table is told, so a count query during the removal or the reload gets the
    // new number: removing index 4 of 5 answers 4.
    --m_cellCount;
    m_table->removeCellAtIndex(index);
    m_table->reloadData();
}

void qorUITableView::runForShownCells(engine::CallFuncN* callback) {
    const std::pair<int, int> range = m_table->getVisibleIndexRange();
    if (callback == nullptr || range.first < 0) {
        return;
    }
    for (int idx = range.first; idx <= range.second; ++idx) {
        engine::TableViewCell* cell = m_table->cellAtIndex(idx);
        if (cell == nullptr) {
            continue;
        }
        // Set as in tableCellAtIndex, but with a cell that exists, so a process callback refills
        // it instead of adding one.
        m_currentIndex = idx;
        m_currentCell = cell;
        runCallback(callback, cell);
    }
}

void qorUITableView::refreshTable() {
    runForShownCells(m_processCallback.get());
}

void qorUITableView::onShowTable() {
    runForShownCells(m_showCallback.get());
}

void qorUITableView::setEnableFrame(bool enable, const std::string& image) {
    if (!enable || m_frame != nullptr) {
        return;
    }
    // The frame is larger than the view by 0.15 of a cell each way: a 300 x 200 view with 100 x 40
    // cells gives 315 x 206.
    const engine::Size size(m_viewSize.width + 0.15f * m_cellSize.width, m_viewSize.height + 0.15f * m_cellSize.height);
    m_frame = qorNodeFrame::create(size, image);
    if (m_frame == nullptr) {
        return;
    }
    // With those sizes the position is (157.5 - 7, 103 - 2) = (150.5, 101), close to the view's
    // centre at (150, 100).
    m_frame->setPosition(size.width / 2.0f - 0.07f * m_cellSize.width, size.height / 2.0f - 0.05f * m_cellSize.height);
    addChild(m_frame, qorNodeFrame::kFrameZOrder);
}

void qorUITableView::setBounceable(bool bounceable) {
    m_table->setBounceable(bounceable);
}
