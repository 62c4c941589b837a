/*
 * Runs endless repeats for known frame counts and checks the state they have reached, since such
 * an action has no end to wait for.
 */
#include "engine/action/RepeatForever.h"

#include <gtest/gtest.h>

#include "engine/action/ActionFixture.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"

class RepeatForeverTest : public enginetest::ActionFixture {};

TEST_F(RepeatForeverTest, AFullTurnEveryTwoSecondsKeepsTurning) {
    m_node->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    const struct {
        int frames;
        // Total rotation, not wrapped at 360: the last 300 frames are 5 s at 180 degrees a second,
        // so 540 + 900 = 1440.
        float rotation;
    } checks[] = {{60, 180}, {60, 360}, {60, 540}, {300, 1440}};  // frames since the previous check
    for (const auto& c : checks) {
        step(c.frames);
        EXPECT_NEAR(m_node->getRotation(), c.rotation, 1e-2f);
    }
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatForeverTest, CatchesUpShortIterationsAndRunsInstantsOncePerFrame) {
    int shortSteps = 0;
    int instants = 0;
    m_node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.005f), engine::CallFunc::create([&] { ++shortSteps; }))));
    // A body of zero length could repeat without end inside one frame, so it runs once per frame.
    // The 0.005 s body instead fits 1 / 0.005 = 200 times into the second.
    m_node->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { ++instants; })));
    step(60);
    EXPECT_EQ(shortSteps, 200);
    EXPECT_EQ(instants, 60);
}

TEST_F(RepeatForeverTest, AFadeAndItsReverseBlinkForever) {
    m_node->setOpacity(255);
    auto* fade = engine::FadeOut::create(1.0f);
    m_node->runAction(engine::RepeatForever::create(engine::Sequence::create(fade, fade->reverse())));
    step(60);
    EXPECT_EQ(m_node->getOpacity(), 0);
    step(60);
    EXPECT_EQ(m_node->getOpacity(), 255);
    step(30);
    // Halfway through the next fade out the value is 127.5, which may round either way.
    EXPECT_NEAR(m_node->getOpacity(), 128, 1);
}
