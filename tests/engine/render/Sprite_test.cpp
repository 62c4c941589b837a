#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/TestHarness.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

class SpriteTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        writePng("panel.png", solid(30, 20, engine::Color4B(200, 100, 50, 255)));
    }
    void draw(engine::Node& node) { node.draw(m_renderer, engine::AffineTransform::identity(), 0); }

    engine::TestHarness m_harness;
    rendertest::CapturingRenderer m_renderer;
};

}  // namespace

TEST_F(SpriteTest, QuadFollowsFlipsAndTrimmedOffsets) {
    engine::Sprite* sprite = engine::Sprite::create("panel.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    draw(*sprite);
    ASSERT_EQ(m_renderer.last.size(), 4u);
    // Bottom-left corner: left edge of the texture (u 0), bottom row (v 1).
    EXPECT_EQ(m_renderer.last[0].position, Vec2(0, 0));
    EXPECT_FLOAT_EQ(m_renderer.last[0].u, 0.0f);
    EXPECT_FLOAT_EQ(m_renderer.last[0].v, 1.0f);
    sprite->setFlippedX(true);
    draw(*sprite);
    EXPECT_EQ(m_renderer.last[0].position, Vec2(30, 0));  // the left texel column is now on the right
    EXPECT_FLOAT_EQ(m_renderer.last[0].u, 0.0f);
    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    draw(*sprite);
    EXPECT_EQ(m_renderer.last[0].position, Vec2(0, 20));

    // A 10 × 8 frame trimmed from a 20 × 20 original, its centre 3 right and 2 below centre.
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("panel.png");
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 8), false, Vec2(3, -2), Size(20, 20));
    engine::Sprite* trimmed = engine::Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), Size(20, 20));
    draw(*trimmed);
    EXPECT_EQ(m_renderer.last[0].position, Vec2(8, 4));   // (20 − 10) / 2 + 3, (20 − 8) / 2 − 2
    EXPECT_EQ(m_renderer.last[3].position, Vec2(18, 12));
}

TEST_F(SpriteTest, SetTextureShowsTheWholeTextureAndEmptySpritesDrawNothing) {
    engine::Sprite* holder = engine::Sprite::create();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getContentSize(), Size());
    draw(*holder);
    EXPECT_TRUE(m_renderer.last.empty());
    EXPECT_TRUE(holder->setTexture("panel.png"));
    EXPECT_EQ(holder->getContentSize(), Size(30, 20));
    draw(*holder);
    EXPECT_EQ(m_renderer.last.size(), 4u);
    EXPECT_FALSE(holder->setTexture("missing.png"));  // keeps the picture
    EXPECT_EQ(holder->getContentSize(), Size(30, 20));
    // Tint and opacity go to every vertex.
    holder->setColor(engine::Color3B(10, 20, 30));
    holder->setOpacity(40);
    draw(*holder);
    EXPECT_EQ(m_renderer.last[2].color, engine::Color4B(10, 20, 30, 40));
}
