/*
 * Samples each easing curve directly through ease(), with no node involved, then runs the back
 * eases on the fixture's node frame by frame. A wrapper takes its duration from the inner move, so
 * the frame counts follow from that at 60 steps a second.
 */
#include "engine/action/ActionEase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/ActionFixture.h"
#include "engine/action/EaseBackIn.h"
#include "engine/action/EaseBackOut.h"
#include "engine/action/EaseExponentialIn.h"
#include "engine/action/EaseSineOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/math/MathUtil.h"

class ActionEaseTest : public enginetest::ActionFixture {};

TEST_F(ActionEaseTest, CurvesHaveTheirShapeAndFixedEnds) {
    auto* inner = engine::MoveBy::create(1.0f, {1, 0});
    const struct {
        const char* name;
        engine::ActionEase* ease;
        float quarter;
        float half;
    } cases[] = {
        {"SineOut", engine::EaseSineOut::create(inner->clone()), std::sin(engine::kPi / 8), std::sqrt(0.5f)},
        {"BackIn", engine::EaseBackIn::create(inner->clone()), -0.0641365f, -0.0876975f},
        {"BackOut", engine::EaseBackOut::create(inner->clone()), 0.8174097f, 1.0876975f},
        {"ExponentialIn", engine::EaseExponentialIn::create(inner->clone()), std::pow(2.0f, -7.5f), 1.0f / 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.ease->ease(0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(c.ease->ease(0.5f), c.half, 1e-5f);
        // Whatever the shape, the curve must end at 1, or the wrapped move would not finish on its
        // target.
        EXPECT_NEAR(c.ease->ease(1.0f), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(c.ease->getDuration(), 1.0f);
    }
}

TEST_F(ActionEaseTest, BackOutOvershootsAndStillLandsExactlyOnTheEnd) {
    m_node->setPosition(0, 0);
    m_node->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, {100, 0})));
    float highest = 0.0f;
    // The curve is already about 1.0877 at half time, so x passes 100 well before the last of the
    // 24 frames that 0.4 s takes.
    for (int frame = 0; frame < 23; ++frame) {
        step(1);
        highest = std::max(highest, m_node->getPositionX());
    }
    EXPECT_GT(highest, 100.0f);
    step(1);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionEaseTest, BackInPullsBackBeforeItGoesAndItsReverseIsABackOut) {
    m_node->setPosition(0, 0);
    auto* ease = engine::EaseBackIn::create(engine::MoveBy::create(0.5f, {100, 0}));
    // Held by a RefPtr because the 30 frames of the forward run drain the pool before the reverse
    // is used.
    engine::RefPtr<engine::ActionInterval> reversed(ease->reverse());
    m_node->runAction(ease);
    // Six of 30 frames is a time of 0.2, where the curve gives about -0.046, so x is near -4.6.
    step(6);
    EXPECT_LT(m_node->getPositionX(), 0.0f);
    step(24);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    EXPECT_NE(dynamic_cast<engine::EaseBackOut*>(reversed.get()), nullptr);
    m_node->runAction(reversed.get());
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 0.0f, 1e-4f);
}
