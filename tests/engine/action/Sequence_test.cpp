/*
 * Runs sequences on a node and checks their order and timing, using callbacks that append to a log
 * as markers. Time an action leaves over in a frame goes to the next one, and instants use none,
 * so one step may cross several entries. Stopping the node's actions or removing the node from
 * inside a sequence ends it at that point.
 */
#include "engine/action/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionFixture.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Show.h"
#include "engine/core/Log.h"

namespace {

class SequenceTest : public enginetest::ActionFixture {
protected:
    // Makes a callback that logs its text when the sequence reaches it. The text is captured by
    // value, since the callback runs after this call has returned.
    engine::CallFunc* record(const std::string& text) {
        return engine::CallFunc::create([this, text] { m_log.push_back(text); });
    }
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(SequenceTest, CarriesTheFramesLeftoverTimeIntoTheNextActionAndRunsInstantsInOrder) {
    // A card flight: 0.15 s move, 0.01 s pause, two callbacks, then a 0.05 s nudge.
    m_node->setPosition(0, 0);
    m_node->runAction(engine::Sequence::create(engine::MoveTo::create(0.15f, {90, 0}), engine::DelayTime::create(0.01f),
                                               record("a"), record("b"), engine::MoveBy::create(0.05f, {0, 30})));
    step(9);
    EXPECT_EQ(m_node->getPositionX(), 90.0f);
    EXPECT_TRUE(m_log.empty());
    step(1);  // 0.1667 s: the pause ended at 0.16 s, the nudge has run for 1/150 s
    EXPECT_EQ(m_log, (std::vector<std::string>{"a", "b"}));
    // 1/150 s of a 0.05 s nudge is 2/15 of the way, and 2/15 of 30 is 4.
    EXPECT_NEAR(m_node->getPositionY(), 4.0f, 1e-3f);
    step(2);
    EXPECT_LT(m_node->getPositionY(), 30.0f);
    // The whole sequence is 0.21 s, or 12.6 frames, so it ends inside the 13th; after the 12th, y
    // is about 24.
    step(1);
    EXPECT_EQ(m_node->getPositionY(), 30.0f);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, AFrameCanCrossSeveralShortActions) {
    m_node->setPosition(0, 0);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < 4; ++i)
        steps.push_back(engine::MoveBy::create(0.005f, {1, 0}));
    m_node->runAction(engine::Sequence::create(steps));
    step(1);  // three whole steps and a third of the fourth
    EXPECT_NEAR(m_node->getPositionX(), 3.0f + 1.0f / 3.0f, 1e-3f);
    // Four moves take 0.02 s, or 1.2 frames, so the second frame finishes them.
    step(1);
    EXPECT_EQ(m_node->getPositionX(), 4.0f);
}

TEST_F(SequenceTest, ASequenceOfInstantsRunsWhollyInOneFrame) {
    m_node->runAction(engine::Sequence::create(record("1"), engine::Hide::create(), record("2"), engine::Show::create(),
                                               record("3")));
    step(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(m_node->isVisible());
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, StoppingTheNodesActionsFromACallbackEndsTheSequenceThere) {
    m_node->setPosition(0, 0);
    m_node->runAction(engine::Sequence::create(engine::CallFunc::create([this] { m_node->stopAllActions(); }),
                                               record("after"), engine::MoveTo::create(0.1f, {50, 50})));
    // Ten frames are more than the six the move would need, so a sequence that went on would show.
    step(10);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_node->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, RemoveSelfInTheMiddleRemovesTheNodeAndRunsNothingAfter) {
    // Reports its own destruction through a bool owned by the test. The pointer must be set before
    // the node dies, as the destructor writes through it.
    struct Flag : engine::Node {
        bool* destroyed = nullptr;
        ~Flag() override { *destroyed = true; }
    };
    bool destroyed = false;
    auto* label = engine::createObject<Flag>();
    label->destroyed = &destroyed;
    m_scene->addChild(label);
    label->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 20}), engine::RemoveSelf::create(), record("after")));
    step(29);
    EXPECT_FALSE(destroyed);
    step(1);
    // The move takes 30 frames, and the removal runs in the frame where it ends. By now neither
    // the scene nor the finished sequence may still hold the label, or its destructor would not
    // have run.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);  // only the fixture's node
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SequenceTest, ReverseRunsTheReversedActionsBackwards) {
    m_node->setPosition(10, 10);
    auto* there =
        engine::Sequence::create(engine::MoveBy::create(0.1f, {30, 0}), engine::MoveBy::create(0.1f, {0, 40}));
    // Made before the forward run and held across its 12 frames. It amounts to a move by (0,-40)
    // and then one by (-30,0).
    engine::RefPtr<engine::Sequence> back(there->reverse());
    m_node->runAction(there);
    step(12);
    EXPECT_EQ(m_node->getPosition(), engine::Vec2(40, 50));
    m_node->runAction(back.get());
    step(6);
    EXPECT_EQ(m_node->getPosition(), engine::Vec2(40, 10));  // the last move is undone first
    step(6);
    EXPECT_EQ(m_node->getPosition(), engine::Vec2(10, 10));
}

TEST_F(SequenceTest, NullEntriesAreSkippedAndNoActionsGiveNull) {
    engine::LogCapture capture;
    auto* sequence = engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{nullptr, record("x"), nullptr});
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getActionCount(), 1u);
    EXPECT_EQ(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{}), nullptr);
    // Two skipped nulls and one empty list account for the three lines.
    EXPECT_EQ(capture.lines().size(), 3u);
}
