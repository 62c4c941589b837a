/*
 * Counts the iterations of finite repeats: many in one frame, instants, long cycles, and a repeat
 * stopped from inside its own callback. Time left over in a frame carries on into the next
 * iterations, so the count follows the clock and not the number of frames.
 */
#include "engine/action/Repeat.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/action/ActionFixture.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Sequence.h"

class RepeatTest : public enginetest::ActionFixture {};

TEST_F(RepeatTest, RunsManyShortIterationsPerFrameWithTheRightCountEachFrame) {
    // The circle win animation: 1440 steps of 0.0024305556 s, four turns in 3.5 s.
    int calls = 0;
    m_node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(0.0024305556f), engine::CallFunc::create([&] { ++calls; })),
        1440));
    std::vector<int> perFrame;
    for (int frame = 1; frame <= 210; ++frame) {
        const int before = calls;
        step(1);
        perFrame.push_back(calls - before);
        // Never ahead of the clock, never more than one step behind it.
        const double due = frame / 60.0 / 0.0024305556;
        // On each seventh frame the due count is meant to be whole, such as 48 at frame 7, but the
        // division gives just under that. The added 1e-3 keeps the cast from cutting it to 47 and
        // failing a correct count.
        ASSERT_LE(calls, static_cast<int>(due + 1e-3)) << "frame " << frame;
        ASSERT_GE(calls, static_cast<int>(due + 1e-3) - 1) << "frame " << frame;
    }
    EXPECT_EQ(perFrame[0], 6);  // 1/60 s covers 6.86 steps
    EXPECT_EQ(perFrame[1], 7);
    EXPECT_EQ(calls, 1440);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    step(1);
    EXPECT_EQ(calls, 1440);
}

TEST_F(RepeatTest, RepeatsOfInstantActionsAllRunInTheFirstFrame) {
    int calls = 0;
    m_node->runAction(engine::Repeat::create(engine::CallFunc::create([&] { ++calls; }), 5));
    step(1);
    // Unlike an endless repeat, which runs an instant once per frame, a finite one can run all its
    // instants at once.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ABlinkRepeatedFiveTimesEndsVisibleAfterFiveCycles) {
    m_node->setOpacity(255);
    m_node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)), 5));
    step(60 * 4 + 30);  // the fifth cycle's fade out just ended
    EXPECT_EQ(m_node->getOpacity(), 0);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    step(30);
    EXPECT_EQ(m_node->getOpacity(), 255);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ACallbackThatStopsTheRepeatEndsItAtThatIteration) {
    int calls = 0;
    m_node->runAction(engine::Repeat::create(engine::CallFunc::create([&] {
                                                 // All ten calls would fall in the first frame, so
                                                 // the repeat must notice the stop between two
                                                 // iterations of the same frame. The second step
                                                 // shows that nothing resumes.
                                                 if (++calls == 3)
                                                     m_node->stopAllActions();
                                             }),
                                             10));
    step(2);
    EXPECT_EQ(calls, 3);
}
