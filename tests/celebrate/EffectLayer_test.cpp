/*
 * Checks the falling-weather layers through sprites on a running scene stepped frame by frame. An
 * id selects the layer, the layer is added to the scene, and stepping the harness makes it spawn
 * sprites. Flights are sampled before each step, because a sprite that has ended its flight is
 * taken off the layer and kept idle for reuse. The last test drives that take-and-return cycle by
 * hand, without any time passing.
 */
#include "celebrate/EffectLayer.h"

#include <gtest/gtest.h>

#include <set>

#include "celebrate/CelebrateFixture.h"
#include "celebrate/EffRainLayer.h"
#include "celebrate/EffSnowLayer.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace {

using celebratetest::CelebrateTest;

/// The effect sprites on the layer that are in flight.
std::vector<engine::Sprite*> flying(EffectLayer* layer) {
    // Idle sprites are hidden and have no parent, so looking at visible children of the layer
    // leaves them out.
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite != nullptr && sprite->isVisible()) {
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

TEST_F(CelebrateTest, EachEffectIdGetsItsLayerAndOtherIdsNone) {
    struct Case {
        int id;
        bool rain;
        bool snow;
    };
    // dynamic_cast of a null pointer gives null, so the rows with two false values also hold when
    // no layer comes back.
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        EffectLayer* layer = EffectLayer::getEffectLayer(c.id);
        EXPECT_EQ(dynamic_cast<EffRainLayer*>(layer) != nullptr, c.rain) << "id " << c.id;
        EXPECT_EQ(dynamic_cast<EffSnowLayer*>(layer) != nullptr, c.snow) << "id " << c.id;
        if (layer != nullptr) {
            EXPECT_EQ(layer->getEffectID(), c.id);
        }
    }
}

TEST_F(CelebrateTest, RainFallsTwoDropsEveryTenthOfASecondSlantingLeftAndRecycled) {
    EffectLayer* rain = EffectLayer::getEffectLayer(EffectLayer::kEffectRain);
    m_scene->addChild(rain, 10);
    EXPECT_FLOAT_EQ(rain->getInterval(), 0.1f);
    EXPECT_FLOAT_EQ(rain->getCount(), 2.0f);
    // Six frames at 60 a second reach the first 0.1 s interval, so exactly one batch of two drops
    // is out.
    m_harness.stepFrames(6);  // 0.1 s
    std::vector<engine::Sprite*> drops = flying(rain);
    ASSERT_EQ(drops.size(), 2u);
    const engine::Size size = drops[0]->getContentSize();
    std::vector<engine::Vec2> starts;
    for (engine::Sprite* drop : drops) {
        starts.push_back(drop->getPosition());
        EXPECT_EQ(drop->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_FLOAT_EQ(drop->getScaleY(), 2.0f);
        // Opacity runs from 51 to 127 of 255, about 20 to 50 percent.
        EXPECT_GE(drop->getOpacity(), 51);
        EXPECT_LE(drop->getOpacity(), 127);
    }
    // Follow the first two drops to the bottom: each ends below the edge, left of its start by
    // its picture's slant.
    std::vector<engine::Vec2> last = starts;
    // Once set, a flag stays set: the same sprite may start a new flight, and its new position
    // must not overwrite the end of the first one.
    std::vector<bool> landed(2, false);  // back in the idle queue (it may fly again later)
    for (int frame = 0; frame < 40; ++frame) {
        for (std::size_t i = 0; i < 2; ++i) {
            // The look comes before the step, so last[i] holds the final position seen while the
            // drop was still on the layer.
            if (drops[i]->getParent() != rain) {
                landed[i] = true;
            } else if (!landed[i]) {
                last[i] = drops[i]->getPosition();
            }
        }
        m_harness.stepFrames(1);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(landed[i]) << "drop " << i;
        const float fallen = starts[i].y - last[i].y;
        // The limit is 1300 - 80 = 1220 points, leaving room for the part of the fall after the
        // last sample.
        EXPECT_GT(fallen, 1280.0f + 20.0f - 2.0f * 40.0f) << "drop " << i;  // the last frame before the end
        // The drop is drawn at twice its height, so its slope is width over 2 x height. A picture
        // 10 wide and 100 high that fell 1240 would shift 1240 x 10 / 200 = 62 points left.
        EXPECT_NEAR(starts[i].x - last[i].x, fallen * size.width / (2.0f * size.height), 1.0f) << "drop " << i;
    }
    // Steady state: about ten drops in flight, all drawn from a handful of recycled sprites.
    std::set<engine::Sprite*> sprites;
    // 600 frames are 10 s, or about 200 drops started. Collecting distinct pointers shows how few
    // sprites serve them.
    for (int frame = 0; frame < 600; ++frame) {
        m_harness.stepFrames(1);
        for (engine::Sprite* drop : flying(rain)) {
            sprites.insert(drop);
        }
    }
    EXPECT_LE(sprites.size(), 14u);
    EXPECT_GE(flying(rain).size() + rain->getIdleCount(), 8u);
    rain->clear();
    EXPECT_EQ(rain->getIdleCount(), 0u);
    rain->removeFromParent();
}

TEST_F(CelebrateTest, SnowDriftsOneFlakeEveryTwoSecondsAcrossTheTable) {
    EffectLayer* snow = EffectLayer::getEffectLayer(EffectLayer::kEffectSnow);
    m_scene->addChild(snow, 10);
    // 1.9 s stops just short of the 2 s interval and the next 0.2 s crosses it, so the flake found
    // is about 0.1 s old.
    m_harness.stepSeconds(1.9f);
    EXPECT_TRUE(flying(snow).empty());
    m_harness.stepSeconds(0.2f);
    std::vector<engine::Sprite*> flakes = flying(snow);
    ASSERT_EQ(flakes.size(), 1u);
    engine::Sprite* flake = flakes[0];
    const float startY = flake->getPositionY();
    EXPECT_NEAR(flake->getPositionX(), -50.0f, 15.0f);  // it left (-50, y0) under 0.2 s ago
    // Flakes enter in the upper half of the 1280 window; the 5 points allow for the drift since
    // the start.
    EXPECT_GE(startY, 640.0f - 5.0f);
    EXPECT_LE(flake->getScale(), 0.5f);
    EXPECT_GE(flake->getScale(), 0.2f);
    EXPECT_GE(flake->getOpacity(), 127);
    EXPECT_LE(flake->getOpacity(), 204);
    m_harness.stepSeconds(4.0f);
    EXPECT_EQ(flying(snow).size(), 3u) << "flakes at 2, 4 and 6 s";
    float lastX = flake->getPositionX();
    float lastY = flake->getPositionY();
    // The flake loses its parent when it is recycled, which ends the loop with the last position
    // it had in flight.
    while (flake->getParent() == snow) {
        lastX = flake->getPositionX();
        lastY = flake->getPositionY();
        m_harness.stepFrames(1);
    }
    // The flight ends 50 points beyond the right edge, mirroring the start 50 points beyond the
    // left one.
    EXPECT_NEAR(lastX, 720.0f + 50.0f, 5.0f);
    EXPECT_GT(startY - lastY, 1280.0f / 4.0f - 5.0f) << "it drifts down at least a quarter of the table";
    EXPECT_GE(snow->getIdleCount(), 1u);
    snow->removeFromParent();
}

TEST_F(CelebrateTest, AMissingFrameMakesNoEffectAndANullSpriteIsIgnored) {
    EffectLayer* rain = EffectLayer::getEffectLayer(EffectLayer::kEffectRain);
    EXPECT_EQ(rain->getEffect("no_such_frame.png"), nullptr);
    rain->putEffect(nullptr);
    EXPECT_EQ(rain->getIdleCount(), 0u);
    engine::Sprite* drop = rain->getEffect(EffRainLayer::kFrameName);
    ASSERT_NE(drop, nullptr);
    rain->addChild(drop);
    // Returning a sprite detaches it, hides it and queues it, which the next three checks take one
    // by one.
    rain->putEffect(drop);
    EXPECT_EQ(drop->getParent(), nullptr);
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(rain->getIdleCount(), 1u);
    // The name plays no part while an idle sprite exists: even an unknown frame name gets the
    // queued sprite instead of null.
    EXPECT_EQ(rain->getEffect("anything.png"), drop) << "the oldest idle sprite comes back first";
}

}  // namespace
