#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"

using engine::Vec2;

TEST(LayerColor, FillsItsRectangleInWorldSpaceWithItsColourAndOpacity) {
    engine::AutoreleasePool pool;
    engine::Node* parent = engine::Node::create();
    parent->setScale(2);
    auto* layer = engine::LayerColor::create(engine::Color4B(0, 80, 0, 128), 100, 50);
    layer->setPosition(10, 20);
    parent->addChild(layer);

    enginetest::RecordingRenderer renderer;
    parent->visit(renderer, engine::AffineTransform::identity(), 0);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    EXPECT_EQ(batch.texture, nullptr);
    EXPECT_EQ(batch.indices.size(), 6u);
    const Vec2 corners[] = {{20, 40}, {220, 40}, {220, 140}, {20, 140}};
    ASSERT_EQ(batch.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(batch.vertices[static_cast<std::size_t>(i)].position, corners[i]) << i;
        EXPECT_EQ(batch.vertices[static_cast<std::size_t>(i)].color, engine::Color4B(0, 80, 0, 128));
    }

    layer->setOpacity(0);
    renderer.batches.clear();
    parent->visit(renderer, engine::AffineTransform::identity(), 0);
    EXPECT_TRUE(renderer.batches.empty());
}

TEST(LayerColor, WithoutASizeCoversTheWindow) {
    engine::AutoreleasePool pool;
    auto* layer = engine::LayerColor::create(engine::Color4B(178, 178, 178, 178));
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getWinSize());
    EXPECT_EQ(layer->getColor(), engine::Color3B(178, 178, 178));
    EXPECT_EQ(layer->getOpacity(), 178);
}
