#pragma once

namespace engine {

class TableView;
class TableViewCell;

/// What a TableView reports to its owner; every call does nothing by default. Not retained.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    /// The content moved (drag, scroll, content offset change, reload).
    virtual void scrollViewDidScroll(TableView* /*table*/) {}
    /// A tap on the cell: the finger went down and up on it without moving more than
    /// Widget::kClickMoveLimit points and ended inside the table.
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    /// The finger went down on the cell / the press on it ended or became a drag.
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    /// The cell left the view and is kept for reuse.
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

}  // namespace engine
