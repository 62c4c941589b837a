#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "util/NodeHelpers.h"

TEST(NodeHelpers, NodeCenterIsHalfTheContentSizeWhateverTheAnchorAndScale) {
    engine::AutoreleasePool pool;
    engine::Node* node = engine::Node::create();
    node->setContentSize({92, 146});
    node->setAnchorPoint({0.0f, 1.0f});
    node->setScale(3.0f);
    EXPECT_EQ(NodeCenterVec2(node), engine::Vec2(46, 73));
    EXPECT_EQ(NodeCenterVec2(nullptr), engine::Vec2(0, 0));
}
