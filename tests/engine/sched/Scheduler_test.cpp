#include "engine/sched/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scheduler stepped frame by frame; targets are the addresses of these ints.
class SchedulerTest : public ::testing::Test {
protected:
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++m_frame;
            m_scheduler.update(kFrame);
        }
    }
    engine::Scheduler m_scheduler;
    int m_frame = 0;
    int m_targetA = 0;
    int m_targetB = 0;
};

}  // namespace

TEST_F(SchedulerTest, OneShotTimersRunOnTheFrameTheirDelayEnds) {
    const struct {
        float delay;
        int frame;
    } cases[] = {{0.0f, 1}, {0.01f, 1}, {0.1f, 6}, {0.3f, 18}, {0.5f, 30}, {1.0f, 60}, {2.5f, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        m_frame = 0;
        std::vector<int> runs;
        m_scheduler.scheduleOnce([&](float) { runs.push_back(m_frame); }, &m_targetA, c.delay, "once");
        step(c.frame + 5);
        EXPECT_EQ(runs, std::vector<int>{c.frame});
        EXPECT_FALSE(m_scheduler.isScheduled("once", &m_targetA));
    }
}

TEST_F(SchedulerTest, SchedulingAPendingKeyReplacesItInsteadOfAddingARun) {
    std::vector<std::string> runs;
    m_scheduler.scheduleOnce([&](float) { runs.push_back("first"); }, &m_targetA, 0.1f, "delay_ended");
    m_scheduler.scheduleOnce([&](float) { runs.push_back("other target"); }, &m_targetB, 0.1f, "delay_ended");
    step(3);
    m_scheduler.scheduleOnce([&](float) { runs.push_back("second"); }, &m_targetA, 0.1f, "delay_ended");
    step(5);  // frame 6 passes: the key of another target is its own
    EXPECT_EQ(runs, std::vector<std::string>{"other target"});
    step(1);  // six frames after the second scheduling
    EXPECT_EQ(runs, (std::vector<std::string>{"other target", "second"}));
    step(60);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(SchedulerTest, RepeatingTimersCatchUpWhenTheirIntervalIsShorterThanAFrame) {
    const struct {
        float interval;
        int frames;
        int runs;
    } cases[] = {
        {0.01f, 3, 5},                     // 0.05 s
        {0.01f, 60, 100},                  // one second: the bar's stated speed
        {0.1f, 60, 10},   {0.0f, 60, 60},  // every frame
        {kFrame, 60, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        int runs = 0;
        int maxPerFrame = 0;
        int lastFrame = -1;
        int inFrame = 0;
        m_scheduler.schedule(
            [&](float) {
                ++runs;
                inFrame = m_frame == lastFrame ? inFrame + 1 : 1;
                lastFrame = m_frame;
                maxPerFrame = std::max(maxPerFrame, inFrame);
            },
            &m_targetA, c.interval, "bar");
        step(c.frames);
        m_scheduler.unschedule("bar", &m_targetA);
        EXPECT_EQ(runs, c.runs);
        EXPECT_LE(maxPerFrame, c.interval > 0.0f ? 2 : 1);
    }
}

TEST_F(SchedulerTest, RepeatCountAndDelayBoundTheRuns) {
    std::vector<int> frames;
    m_scheduler.schedule([&](float) { frames.push_back(m_frame); }, &m_targetA, 0.5f, 2, 1.0f, "steps");
    step(200);
    EXPECT_EQ(frames, (std::vector<int>{60, 90, 120}));
}

TEST_F(SchedulerTest, CallbacksGetTheScheduledTimeSinceTheirPreviousRun) {
    std::vector<float> once;
    std::vector<float> repeating;
    std::vector<float> everyFrame;
    m_scheduler.scheduleOnce([&](float dt) { once.push_back(dt); }, &m_targetA, 0.5f, "once");
    m_scheduler.schedule([&](float dt) { repeating.push_back(dt); }, &m_targetA, 0.1f, 1, 0.3f, "two");
    m_scheduler.schedule([&](float dt) { everyFrame.push_back(dt); }, &m_targetA, 0.0f, 1, 0.0f, "frames");
    step(60);
    EXPECT_EQ(once, std::vector<float>{0.5f});
    EXPECT_EQ(repeating, (std::vector<float>{0.3f, 0.1f}));
    EXPECT_EQ(everyFrame, (std::vector<float>{kFrame, kFrame}));
}

TEST_F(SchedulerTest, PerFrameUpdatesRunOncePerFrameInPriorityOrder) {
    std::vector<std::string> calls;
    m_scheduler.scheduleUpdate(&m_targetA, 5, false, [&](float) { calls.push_back("A5"); });
    m_scheduler.scheduleUpdate(&m_targetB, -1, false, [&](float) { calls.push_back("B-1"); });
    m_scheduler.scheduleUpdate(&m_targetA, 0, false, [&](float) { calls.push_back("A again"); });  // ignored
    step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"B-1", "A5", "B-1", "A5"}));
}

TEST_F(SchedulerTest, ChangesDuringAWalkTakeEffectSafely) {
    int c = 0;
    std::vector<std::string> calls;
    // An update that schedules another target's update (next frame) and removes a later one.
    m_scheduler.scheduleUpdate(&m_targetA, 0, false, [&](float) {
        calls.push_back("A");
        if (m_frame == 1) {
            m_scheduler.scheduleUpdate(&c, 0, false, [&](float) { calls.push_back("C"); });
            m_scheduler.unscheduleUpdate(&m_targetB);
        }
    });
    m_scheduler.scheduleUpdate(&m_targetB, 0, false, [&](float) { calls.push_back("B"); });
    // A timer that unschedules itself and schedules a new timer from its callback.
    int selfRuns = 0;
    m_scheduler.schedule(
        [&](float) {
            ++selfRuns;
            m_scheduler.unschedule("self", &m_targetA);
            m_scheduler.scheduleOnce([&](float) { calls.push_back("late"); }, &m_targetA, 0.0f, "late");
        },
        &m_targetA, 0.0f, "self");
    step(2);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "late", "A", "C"}));
}

TEST_F(SchedulerTest, AOneShotMayScheduleItsOwnKeyAgain) {
    int runs = 0;
    std::function<void(float)> again = [&](float) {
        if (++runs < 3)
            m_scheduler.scheduleOnce(again, &m_targetA, 0.1f, "again");
    };
    m_scheduler.scheduleOnce(again, &m_targetA, 0.1f, "again");
    step(60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(m_scheduler.isScheduled("again", &m_targetA));
}

TEST_F(SchedulerTest, APausedTargetHoldsItsTimersAndUpdateWhileOthersRun) {
    int a = 0;
    int b = 0;
    m_scheduler.schedule([&](float) { ++a; }, &m_targetA, 0.1f, "t");
    m_scheduler.scheduleUpdate(&m_targetA, 0, false, [&](float) { ++a; });
    m_scheduler.schedule([&](float) { ++b; }, &m_targetB, 0.1f, "t");
    step(3);
    m_scheduler.pauseTarget(&m_targetA);
    step(60);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 10);
    m_scheduler.resumeTarget(&m_targetA);
    step(3);  // the timer had 0.05 s left when paused
    EXPECT_EQ(a, 3 + 3 + 1);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOtherTargetsAlone) {
    int a = 0;
    int b = 0;
    for (const char* key : {"x", "y"})
        m_scheduler.schedule([&](float) { ++a; }, &m_targetA, 0.0f, key);
    m_scheduler.scheduleUpdate(&m_targetA, 0, false, [&](float) { ++a; });
    m_scheduler.schedule([&](float) { ++b; }, &m_targetB, 0.0f, "x");
    m_scheduler.unscheduleAllForTarget(&m_targetA);
    step(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(m_scheduler.isUpdateScheduled(&m_targetA));
    EXPECT_EQ(m_scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, FunctionsQueuedFromOtherThreadsRunOnTheNextFrameInOrder) {
    std::vector<int> order;
    std::thread host([&] {
        for (int i = 0; i < 1000; ++i)
            m_scheduler.performFunctionInMainThread([&order, i] { order.push_back(i); });
    });
    host.join();
    bool requeued = false;
    m_scheduler.performFunctionInMainThread([&] { m_scheduler.performFunctionInMainThread([&] { requeued = true; }); });
    EXPECT_TRUE(order.empty());
    step(1);
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(requeued);  // queued while the queue ran: next frame
    step(1);
    EXPECT_TRUE(requeued);
}
