#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/action/ProgressFromTo.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ProgressTimer.h"
#include "UiTestSupport.h"

using engine::ProgressTimer;
using engine::Rect;
using engine::Vec2;

namespace {

// The box around the last draw's vertices, in world points.
Rect drawnBox(const rendertest::CapturingRenderer& renderer) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vertex& v : renderer.last) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

class ProgressTimerTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        engine::Texture2D* texture = engine::Texture2D::createWithImage(solid(100, 50, engine::Color4B()));
        m_timer = ProgressTimer::create(engine::Sprite::createWithTexture(texture));
        m_timer->setAnchorPoint(Vec2());
        scene()->addChild(m_timer);
    }
    Rect draw() {
        rendertest::CapturingRenderer renderer;
        m_timer->visit(renderer, engine::AffineTransform::identity(), 0);
        return renderer.last.empty() ? Rect() : drawnBox(renderer);
    }

    ProgressTimer* m_timer = nullptr;
};

}  // namespace

TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpointInTheFourDirections) {
    // The game's four directions at 30 %.
    const struct {
        const char* what;
        Vec2 midpoint;
        Vec2 rate;
        Rect shown;
    } cases[] = {
        {"left to right", Vec2(0, 0), Vec2(1, 0), Rect(0, 0, 30, 50)},
        {"right to left", Vec2(1, 0), Vec2(1, 0), Rect(70, 0, 30, 50)},
        {"top to bottom", Vec2(0, 1), Vec2(0, 1), Rect(0, 35, 100, 15)},
        {"bottom to top", Vec2(0, 0), Vec2(0, 1), Rect(0, 0, 100, 15)},
    };
    m_timer->setType(ProgressTimer::Type::Bar);
    m_timer->setPercentage(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_timer->setMidpoint(c.midpoint);
        m_timer->setBarChangeRate(c.rate);
        const Rect box = draw();
        EXPECT_NEAR(box.getMinX(), c.shown.getMinX(), 1e-3f);
        EXPECT_NEAR(box.getMaxX(), c.shown.getMaxX(), 1e-3f);
        EXPECT_NEAR(box.getMinY(), c.shown.getMinY(), 1e-3f);
        EXPECT_NEAR(box.getMaxY(), c.shown.getMaxY(), 1e-3f);
    }
}

TEST_F(ProgressTimerTest, TheBarShowsTheMatchingPartOfThePicture) {
    m_timer->setType(ProgressTimer::Type::Bar);
    m_timer->setMidpoint(Vec2(0, 0));
    m_timer->setBarChangeRate(Vec2(1, 0));
    m_timer->setPercentage(30);
    rendertest::CapturingRenderer renderer;
    m_timer->visit(renderer, engine::AffineTransform::identity(), 0);
    ASSERT_EQ(renderer.last.size(), 4u);
    float maxU = 0.0f;
    for (const engine::Vertex& v : renderer.last) maxU = std::max(maxU, v.u);
    EXPECT_NEAR(maxU, 0.3f, 1e-5f);  // not squeezed: the left 30 % of the texture
}

TEST_F(ProgressTimerTest, ARadialTimerSweepsClockwiseFromTwelve) {
    m_timer->setType(ProgressTimer::Type::Radial);
    m_timer->setMidpoint(Vec2(0.5f, 0.5f));
    const struct {
        float percent;
        Rect box;
    } cases[] = {
        {25, Rect(50, 25, 50, 25)},   // top right quarter
        {50, Rect(50, 0, 50, 50)},    // right half
        {100, Rect(0, 0, 100, 50)},   // all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        m_timer->setPercentage(c.percent);
        const Rect box = draw();
        EXPECT_NEAR(box.getMinX(), c.box.getMinX(), 1e-3f);
        EXPECT_NEAR(box.getMaxX(), c.box.getMaxX(), 1e-3f);
        EXPECT_NEAR(box.getMinY(), c.box.getMinY(), 1e-3f);
        EXPECT_NEAR(box.getMaxY(), c.box.getMaxY(), 1e-3f);
    }
    m_timer->setPercentage(0);
    EXPECT_EQ(draw(), Rect());
}

TEST_F(ProgressTimerTest, ProgressFromToDrivesTimersAndLoadingBars) {
    picture("ui/bar.png", 200, 20);
    engine::LoadingBar* bar = engine::LoadingBar::create("ui/bar.png");
    scene()->addChild(bar);
    m_timer->runAction(engine::ProgressFromTo::create(1.0f, 0, 100));
    bar->runAction(engine::ProgressFromTo::create(1.0f, 100, 0));
    harness().stepSeconds(0.5f);
    EXPECT_NEAR(m_timer->getPercentage(), 50.0f, 0.5f);
    EXPECT_NEAR(bar->getPercent(), 50.0f, 0.5f);
    harness().stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(m_timer->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.0f);
}

TEST_F(ProgressTimerTest, ALoadingBarFillsFromItsSide) {
    picture("ui/bar.png", 200, 20);
    for (const auto direction : {engine::LoadingBar::Direction::Left, engine::LoadingBar::Direction::Right}) {
        engine::LoadingBar* bar = engine::LoadingBar::create("ui/bar.png");
        bar->setAnchorPoint(Vec2());
        bar->setDirection(direction);
        bar->setPercent(25);
        rendertest::CapturingRenderer renderer;
        bar->visit(renderer, engine::AffineTransform::identity(), 0);
        const Rect box = drawnBox(renderer);
        const bool left = direction == engine::LoadingBar::Direction::Left;
        EXPECT_NEAR(box.getMinX(), left ? 0.0f : 150.0f, 1e-3f);
        EXPECT_NEAR(box.getMaxX(), left ? 50.0f : 200.0f, 1e-3f);
        bar->setPercent(150);
        EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    }
}
