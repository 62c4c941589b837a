/*
 * Exercises how running actions are kept and stepped per node: lookup by tag, waiting while a node
 * is outside the running scene, and changes made from callbacks while a frame's walk over the
 * targets is under way. The order of that walk matters here, so some tests give their nodes
 * actions in a deliberate order. An action started during a walk waits for the next frame.
 */
#include "engine/action/ActionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/ActionFixture.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

class ActionManagerTest : public enginetest::ActionFixture {};

TEST_F(ActionManagerTest, TagsFindCountAndStopActions) {
    auto run = [&](int tag) {
        auto* action = engine::RepeatForever::create(engine::RotateBy::create(1.0f, 10));
        action->setTag(tag);
        return m_node->runAction(action);
    };
    engine::Action* shake = run(11);
    run(99);
    run(11);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(m_node->getNumberOfRunningActionsByTag(11), 2u);
    // Two actions carry tag 11, and the lookup gives the one that was run first. stopActionByTag
    // then stops just that one and leaves the other to be found.
    EXPECT_EQ(m_node->getActionByTag(11), shake);
    EXPECT_EQ(m_node->getActionByTag(5), nullptr);

    m_node->stopActionByTag(11);
    EXPECT_EQ(m_node->getNumberOfRunningActionsByTag(11), 1u);
    EXPECT_NE(m_node->getActionByTag(11), shake);
    m_node->stopAllActionsByTag(11);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    m_node->stopAllActions();
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_harness.director().getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsAndTimersOfANodeWaitUntilItEntersTheRunningScene) {
    engine::Node* layer = engine::Node::create();
    // No parent holds the layer during the next 30 frames, so this reference keeps it alive
    // through the pool drains; the release at the end pairs with it.
    layer->retain();
    int fired = 0;
    layer->runAction(engine::MoveBy::create(0.1f, {60, 0}));
    layer->scheduleOnce([&](float) { ++fired; }, 0.05f, "delay_ended");
    step(30);
    EXPECT_EQ(layer->getPositionX(), 0.0f);
    EXPECT_EQ(fired, 0);

    m_scene->addChild(layer);
    // Time spent outside the scene does not count: from here the 0.05 s timer needs three frames
    // and the 0.1 s move six.
    step(3);
    EXPECT_EQ(fired, 1);
    step(3);
    EXPECT_EQ(layer->getPositionX(), 60.0f);
    layer->release();
}

TEST_F(ActionManagerTest, AnActionRunFromACallbackGetsItsFirstStepNextFrame) {
    m_node->setPosition(0, 0);
    engine::Node* other = engine::Node::create();
    m_scene->addChild(other);
    m_node->runAction(engine::CallFunc::create([&] {
        m_node->runAction(engine::MoveBy::create(0.05f, {30, 0}));
        other->runAction(engine::MoveBy::create(0.05f, {30, 0}));  // a target later in the walk
    }));
    step(1);
    EXPECT_EQ(m_node->getPositionX(), 0.0f);
    EXPECT_EQ(other->getPositionX(), 0.0f);
    // 0.05 s is three full frames, counted from the one after the callback.
    step(3);
    EXPECT_EQ(m_node->getPositionX(), 30.0f);
    EXPECT_EQ(other->getPositionX(), 30.0f);
}

TEST_F(ActionManagerTest, ANodeReleasedByAnotherNodesCallbackIsDroppedSafely) {
    // The fixture's node gets its first action first, so it comes first in the walk.
    m_node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 10)));
    engine::Node* victim = engine::Node::create();
    m_scene->addChild(victim);
    int victimSteps = 0;
    victim->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { ++victimSteps; })));
    step(1);
    EXPECT_EQ(victimSteps, 1);
    // Its callback destroys the victim (the scene held the last reference) before the victim's turn.
    m_node->runAction(engine::CallFunc::create([&] { victim->removeFromParent(); }));
    step(1);
    // Still 1: the victim was gone before its turn in this frame, so its repeating callback did
    // not run again.
    EXPECT_EQ(victimSteps, 1);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, ARunningActionCannotBeRunASecondTime) {
    engine::LogCapture capture;
    auto* move = engine::MoveBy::create(1.0f, {10, 0});
    m_node->runAction(move);
    engine::Node* other = engine::Node::create();
    m_scene->addChild(other);
    // An action has one target at a time. The second run is refused with a log line and leaves the
    // first target in place; a null action is logged too.
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), m_node);
    EXPECT_EQ(capture.lines().size(), 1u);
    m_node->runAction(nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}
