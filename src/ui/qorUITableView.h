#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class CallFuncN;
}

class qorNodeFrame;

/// A list with re-used cells around the engine's TableView (the language list). The widget is
/// the table's data source and delegate; the owner fills cells through callbacks:
///
///   table->setCellCount(n);
///   table->setCellProcessCallback(engine::CallFuncN::create([=](engine::Node*) {
///       engine::TableViewCell* cell = table->getCurrentCell();
///       if (cell == nullptr) cell = table->addCell();  // then build its content
///       ...fill the cell for table->getCurrentIndex()...
///   }));
///   table->reloadData();
///
/// Callbacks are engine CallFuncN actions, retained when set and released when replaced. They
/// are run at once with a target: the cell (process, show, touch), or this widget when there
/// is no cell (process for a new cell; size) - read getCurrentCell() rather than the target.
/// The size callback is run with its tag set to the cell's index. Callbacks may reload the table.
///
/// Ownership: the engine table is a child of this node; the widget clears itself as its data
/// source and delegate when destroyed. Sizes in points; the anchor is the centre.
class qorUITableView : public engine::Node, public engine::TableViewDelegate, public engine::TableViewDataSource {
public:
    using CellSizeFunction = std::function<engine::Size(engine::TableView* table, int index)>;

    /// Vertical (cell 0 at the top) or horizontal. Autoreleased.
    static qorUITableView* create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    ~qorUITableView() override;
    using engine::Node::init;
    bool init(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);

    // [SECTION] Data source and delegate (called by the engine table)
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::TableView* table) override;
    virtual void scrollViewDidZoom(engine::TableView* /*table*/) {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    // [SECTION] Callbacks
    virtual engine::CallFuncN* getCellTouchCallback() const { return m_touchCallback.get(); }
    virtual void setCellTouchCallback(engine::CallFuncN* callback) { m_touchCallback = callback; }
    virtual engine::CallFuncN* getCellProcessCallback() const { return m_processCallback.get(); }
    virtual void setCellProcessCallback(engine::CallFuncN* callback) { m_processCallback = callback; }
    virtual engine::CallFuncN* getCellSizeCallback() const { return m_sizeCallback.get(); }
    virtual void setCellSizeCallback(engine::CallFuncN* callback) { m_sizeCallback = callback; }
    virtual engine::CallFuncN* getCellShowCallback() const { return m_showCallback.get(); }
    virtual void setCellShowCallback(engine::CallFuncN* callback) { m_showCallback = callback; }
    /// Stored only.
    virtual const engine::Vec2& getOriginContentOffset() const { return m_originContentOffset; }
    virtual void setOriginContentOffset(const engine::Vec2& offset) { m_originContentOffset = offset; }
    /// Sizes cells one by one (its result for (table, index)) instead of the common cell size.
    void setTabelViewNonFixCellSizeCallback(CellSizeFunction function) { m_nonFixCellSize = std::move(function); }

    // [SECTION] Cells
    /// Number of rows the table shows; takes effect at the next reloadData.
    void setCellCount(int count) { m_cellCount = count; }
    int getCellCount() const { return m_cellCount; }
    /// During the process and show callbacks: the index being filled and its cell (null when
    /// the table had no cell to re-use: call addCell).
    int getCurrentIndex() const { return m_currentIndex; }
    engine::TableViewCell* getCurrentCell() const { return m_currentCell.get(); }
    /// A new cell for the current index, sized for it; it becomes the current cell.
    /// Autoreleased (the table retains it once returned).
    engine::TableViewCell* addCell();
    /// The cell and index of the latest tap.
    engine::TableViewCell* getTouchedCell() const { return m_touchedCell.get(); }
    int getTouchedIndex() const { return m_touchedIndex; }

    void reloadData();
    /// Refills cell i when 0 <= i < cell count (and it is in view).
    void updateCellAtIndex(int index);
    /// Drops row i (0 <= i < cell count): one cell fewer, the table reloads.
    void removeCellAtIndex(int index);
    /// The process callback for every cell in view, in index order, each as the current cell.
    void refreshTable();
    /// The same with the show callback.
    void onShowTable();
    /// With `enable`, once: a qorNodeFrame of `image` around the view, behind it (z -10).
    void setEnableFrame(bool enable, const std::string& image);
    qorNodeFrame* getFrame() const { return m_frame; }
    void setBounceable(bool bounceable);
    engine::TableView* getTableView() const { return m_table; }

private:
    /// Runs the callback at once on `target` (this widget when null).
    void runCallback(engine::CallFuncN* callback, engine::Node* target);
    void runForShownCells(engine::CallFuncN* callback);
    engine::Size sizeOfCell(engine::TableView* table, int index) const;

    engine::TableView* m_table = nullptr;  // child
    int m_cellCount = 0;
    int m_currentIndex = -1;
    engine::RefPtr<engine::TableViewCell> m_currentCell;
    engine::RefPtr<engine::TableViewCell> m_touchedCell;  // may show another row by now
    int m_touchedIndex = -1;
    engine::RefPtr<engine::CallFuncN> m_touchCallback;
    engine::RefPtr<engine::CallFuncN> m_processCallback;
    engine::RefPtr<engine::CallFuncN> m_sizeCallback;
    engine::RefPtr<engine::CallFuncN> m_showCallback;
    engine::Size m_cellSize;
    engine::Size m_viewSize;
    engine::Vec2 m_originContentOffset;
    CellSizeFunction m_nonFixCellSize;
    qorNodeFrame* m_frame = nullptr;  // child or null
};
