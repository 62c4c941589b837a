/*
 * Runs several actions as one on a node and checks the node after a counted number of frames. The
 * fixture supplies the node and step(); the expected values put one step at 1/60 s.
 */
#include "engine/action/Spawn.h"

#include <gtest/gtest.h>

#include "engine/action/ActionFixture.h"
#include "engine/action/CallFunc.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"

class SpawnTest : public enginetest::ActionFixture {};

TEST_F(SpawnTest, RunsTogetherForTheLongestDurationAndFinishesShorterActionsOnce) {
    int calls = 0;
    m_node->setPosition(0, 0);
    m_node->setOpacity(255);
    auto* spawn = engine::Spawn::create(engine::MoveTo::create(0.2f, {100, 0}), engine::FadeOut::create(0.1f),
                                        engine::CallFunc::create([&] { ++calls; }));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.2f);
    m_node->runAction(spawn);
    step(1);
    EXPECT_EQ(calls, 1);
    // Six steps make 0.1 s: the fade has just ended, while the move has done 0.1 / 0.2 of its 100
    // units and stands at 50.
    step(5);
    EXPECT_EQ(m_node->getOpacity(), 0);
    EXPECT_NEAR(m_node->getPositionX(), 50.0f, 1e-3f);
    m_node->setOpacity(99);  // the finished fade must not take it back
    step(6);
    EXPECT_EQ(m_node->getOpacity(), 99);
    EXPECT_EQ(m_node->getPositionX(), 100.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, MoveAndScaleTogetherEndOnBothValues) {
    m_node->setPosition(0, 0);
    m_node->runAction(
        engine::Spawn::create(engine::MoveTo::create(0.5f, {7, 9}), engine::ScaleTo::create(0.25f, 1.5f)));
    // 30 steps are 0.5 s. The scale ends halfway through, so it has to hold 1.5 while the move
    // goes on.
    step(30);
    EXPECT_EQ(m_node->getPosition(), engine::Vec2(7, 9));
    EXPECT_EQ(m_node->getScale(), 1.5f);
}
