#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createObject<TableViewCell>();
}

bool TableViewCell::init() {
    return Node::init();
}

}  // namespace engine
