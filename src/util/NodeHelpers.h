#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

/// The centre of a node in its own coordinates: (content width / 2, content height / 2);
/// (0, 0) when no node is given.
inline engine::Vec2 NodeCenterVec2(const engine::Node* node) {
    if (node == nullptr) {
        return engine::Vec2();
    }
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width / 2.0f, size.height / 2.0f);
}
