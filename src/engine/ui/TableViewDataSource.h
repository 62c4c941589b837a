#pragma once

#include "engine/math/Size.h"

namespace engine {

class TableView;
class TableViewCell;

/// What a TableView asks its owner. Not retained by the table: it must outlive the table's use
/// of it (usually the owner holds the table as a child).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    /// The size of cell `idx` (points); by default every cell has cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, int idx);
    /// The common size of the cells.
    virtual Size cellSizeForTable(TableView* table);
    /// The cell to show at `idx`: a reused one from table->dequeueCell() or a new one
    /// (autoreleased); null leaves the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
