#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A row (or column) of a TableView. The table positions it (anchor (0, 0) at the cell's
/// origin in the table's content) and tells it its index; cells that scroll out of view are
/// kept for reuse (TableView::dequeueCell), with the index reset to kInvalidIndex.
class TableViewCell : public Node {
public:
    static constexpr int kInvalidIndex = -1;

    static TableViewCell* create();
    bool init() override;

    int getIdx() const { return m_idx; }
    void setIdx(int idx) { m_idx = idx; }
    /// Back to the unused state (index kInvalidIndex).
    void reset() { m_idx = kInvalidIndex; }

private:
    int m_idx = kInvalidIndex;
};

}  // namespace engine
