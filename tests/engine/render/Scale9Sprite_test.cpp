#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestHarness.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;

namespace {

class Scale9SpriteTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        writePng("panel.png", solid(30, 20, engine::Color4B(200, 100, 50, 255)));
    }
    // Draws the sprite with its lower-left corner at the origin.
    void draw(engine::Node& node) {
        node.draw(m_renderer, engine::AffineTransform::identity(), 0);
    }

    engine::TestHarness m_harness;
    rendertest::CapturingRenderer m_renderer;
};

}  // namespace

TEST_F(Scale9SpriteTest, StretchingKeepsTheCapsAndStretchesTheCentre) {
    // 30 × 20 picture, centre (10, 5, 12, 8): caps left 10, right 8, top 5, bottom 7.
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(10, 5, 12, 8));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(30, 20));
    const struct {
        Size preferred;
        std::vector<float> xs;
        std::vector<float> ys;
    } cases[] = {
        {Size(100, 60), {0, 10, 92, 100}, {0, 7, 55, 60}},
        {Size(30, 20), {0, 10, 22, 30}, {0, 7, 15, 20}},
        // Smaller than the caps together: the caps shrink in proportion, the centre vanishes.
        {Size(9, 6), {0, 5, 9}, {0, 3.5f, 6}},
    };
    for (const auto& c : cases) {
        panel->setPreferredSize(c.preferred);
        draw(*panel);
        EXPECT_EQ(m_renderer.triangles % 18, 0u);
        const std::vector<float> xs = m_renderer.distinct(true);
        const std::vector<float> ys = m_renderer.distinct(false);
        ASSERT_EQ(xs.size(), c.xs.size()) << c.preferred.width;
        ASSERT_EQ(ys.size(), c.ys.size()) << c.preferred.height;
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4) << i;
        for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-4) << i;
    }
    // The texture coordinates of the grid lines stay at the insets whatever the size.
    std::set<float> us;
    for (const auto& v : m_renderer.last) us.insert(v.u);
    EXPECT_EQ(us.size(), 4u);
    EXPECT_NEAR(*std::next(us.begin()), 10.0f / 30.0f, 1e-6);
}

TEST_F(Scale9SpriteTest, EmptyInsetsMeanThirdsAndOutOfRangeInsetsAreClamped) {
    Scale9Sprite* panel = Scale9Sprite::create("panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCapInsets(), Rect(10, 20.0f / 3.0f, 10, 20.0f / 3.0f));
    engine::LogCapture log;
    panel->setCapInsets(Rect(25, 2, 40, 4));
    EXPECT_EQ(panel->getCapInsets(), Rect(25, 2, 5, 4));
    EXPECT_TRUE(log.contains("clamped"));
}

TEST_F(Scale9SpriteTest, GreyStateDrawsAGreyCopyOfTheTexture) {
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(4, 4, 2, 2));
    ASSERT_NE(panel, nullptr);
    draw(*panel);
    const engine::Texture2D* normal = m_renderer.lastTexture;
    panel->setState(Scale9Sprite::State::Grey);
    draw(*panel);
    ASSERT_NE(m_renderer.lastTexture, normal);
    const engine::Color4B grey = m_renderer.lastTexture->getImage().getPixel(3, 3);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NEAR(grey.r, (299 * 200 + 587 * 100 + 114 * 50) / 1000, 1);
    panel->setState(Scale9Sprite::State::Normal);
    draw(*panel);
    EXPECT_EQ(m_renderer.lastTexture, normal);
}

TEST_F(Scale9SpriteTest, FailedLoadsGiveNull) {
    engine::LogCapture log;
    EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing-frame.png"), nullptr);
}

TEST_F(Scale9SpriteTest, ATrimmedFrameKeepsItsWholeSizeAndDrawsItsStoredPartInPlace) {
    // A 30 × 28 picture of which the sheet stores the 17 × 22 part at 1 from the left and 3
    // from the bottom (offset from centred: (-5.5, 0)), like a trimmed digit.
    engine::Texture2D* texture = engine::Texture2D::createWithImage(solid(64, 64, engine::Color4B(255, 255, 255, 255)));
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, Rect(8, 8, 17, 22), false, Vec2(-5.5f, 0.0f), Size(30, 28));
    ASSERT_NE(frame, nullptr);
    Scale9Sprite* digit = Scale9Sprite::createWithSpriteFrame(frame, Rect(0, 0, 30, 28));
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->getOriginalSize(), Size(30, 28));
    EXPECT_EQ(digit->getContentSize(), Size(30, 28));
    const struct {
        Size preferred;
        float x0, x1, y0, y1;
    } cases[] = {
        {Size(30, 28), 1.0f, 18.0f, 3.0f, 25.0f},
        {Size(60, 56), 2.0f, 36.0f, 6.0f, 50.0f},  // stretched: the stored part scales with it
    };
    for (const auto& c : cases) {
        digit->setPreferredSize(c.preferred);
        draw(*digit);
        const std::vector<float> xs = m_renderer.distinct(true);
        const std::vector<float> ys = m_renderer.distinct(false);
        ASSERT_FALSE(xs.empty());
        ASSERT_FALSE(ys.empty());
        EXPECT_NEAR(xs.front(), c.x0, 1e-4);
        EXPECT_NEAR(xs.back(), c.x1, 1e-4);
        EXPECT_NEAR(ys.front(), c.y0, 1e-4);
        EXPECT_NEAR(ys.back(), c.y1, 1e-4);
    }
    float minU = 1.0f;
    float maxU = 0.0f;
    for (const auto& v : m_renderer.last) {
        minU = std::min(minU, v.u);
        maxU = std::max(maxU, v.u);
    }
    EXPECT_NEAR(minU, 8.0f / 64.0f, 1e-6);
    EXPECT_NEAR(maxU, 25.0f / 64.0f, 1e-6);
}
