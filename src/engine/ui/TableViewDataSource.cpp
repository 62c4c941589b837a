#include "engine/ui/TableViewDataSource.h"

namespace engine {

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, int /*idx*/) {
    return cellSizeForTable(table);
}

Size TableViewDataSource::cellSizeForTable(TableView* /*table*/) {
    return Size();
}

}  // namespace engine
