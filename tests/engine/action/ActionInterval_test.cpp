/*
 * Runs timed actions on a node for exact frame counts and compares the node's state with the
 * expected one. A frame count is the duration times 60, so 0.15 s takes 9 steps. The tables hold
 * factories instead of ready actions, since stepping drains the pool and an action made up front
 * would be gone by its turn. Reverses and progress targets are checked the same way, with
 * LogCapture counting the messages of calls that cannot be carried out.
 */
#include "engine/action/ActionInterval.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/ActionFixture.h"
#include "engine/action/BezierTo.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ProgressFromTo.h"
#include "engine/action/ProgressTarget.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/core/Log.h"

using engine::Node;
using engine::Vec2;

namespace {

class ActionIntervalTest : public enginetest::ActionFixture {};

// A minimal progress target: it stores the percentage without clamping it, so the test reads back
// exactly what the action wrote.
class Bar : public Node, public engine::ProgressTarget {
public:
    void setPercentage(float percent) override { m_percent = percent; }
    float getPercentage() const override { return m_percent; }

private:
    float m_percent = 0.0f;
};

// The node's state as text, for one comparison per case.
std::string describe(const Node* n) {
    char text[160];
    // %g keeps six significant digits, which hides float noise: 110.3f prints as 110.3, not
    // 110.300003. Smaller differences are invisible to the comparisons built on this text.
    std::snprintf(text, sizeof text, "pos(%g,%g) scale(%g,%g) rot %g opacity %d", n->getPositionX(), n->getPositionY(),
                  n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity());
    return text;
}

}  // namespace

TEST_F(ActionIntervalTest, EveryTimedActionEndsExactlyOnItsEndValueOnTheLastFrame) {
    const struct {
        const char* name;
        std::function<engine::FiniteTimeAction*()> make;
        int frames;
        const char* end;  // from pos(10,20) scale(1,1) rot 30 opacity 200
    } cases[] = {
        {"MoveTo",
         [] {
             return engine::MoveTo::create(0.15f, {110.3f, -7.7f});
         },
         9, "pos(110.3,-7.7) scale(1,1) rot 30 opacity 200"},
        {"MoveBy",
         [] {
             return engine::MoveBy::create(0.1f, {0, 20});
         },
         6, "pos(10,40) scale(1,1) rot 30 opacity 200"},
        {"ScaleTo uniform", [] { return engine::ScaleTo::create(0.2f, 1.2f); }, 12,
         "pos(10,20) scale(1.2,1.2) rot 30 opacity 200"},
        {"ScaleTo per axis", [] { return engine::ScaleTo::create(0.05f, 0.0f, 1.0f); }, 3,
         "pos(10,20) scale(0,1) rot 30 opacity 200"},
        {"ScaleBy", [] { return engine::ScaleBy::create(0.05f, -1.0f, 0.95f); }, 3,
         "pos(10,20) scale(-1,0.95) rot 30 opacity 200"},
        {"RotateTo", [] { return engine::RotateTo::create(0.1f, -10.0f); }, 6,
         "pos(10,20) scale(1,1) rot -10 opacity 200"},
        {"RotateBy", [] { return engine::RotateBy::create(2.0f, 360.0f); }, 120,
         "pos(10,20) scale(1,1) rot 390 opacity 200"},
        {"FadeOut", [] { return engine::FadeOut::create(0.5f); }, 30, "pos(10,20) scale(1,1) rot 30 opacity 0"},
        {"FadeIn", [] { return engine::FadeIn::create(0.2f); }, 12, "pos(10,20) scale(1,1) rot 30 opacity 255"},
        {"FadeTo", [] { return engine::FadeTo::create(0.1f, 60); }, 6, "pos(10,20) scale(1,1) rot 30 opacity 60"},
        {"BezierTo",
         [] {
             return engine::BezierTo::create(1.0f, {{150, 500}, {400, 300}, {33.3f, 44.4f}});
         },
         60, "pos(33.3,44.4) scale(1,1) rot 30 opacity 200"},
        {"DelayTime", [] { return engine::DelayTime::create(0.4f); }, 24, "pos(10,20) scale(1,1) rot 30 opacity 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its end value on the node, and the expected texts assume this
        // start. RotateBy, for one, adds 360 to 30 and ends at 390, unwrapped.
        m_node->setPosition(10, 20);
        m_node->setScale(1);
        m_node->setRotation(30);
        m_node->setOpacity(200);
        const std::string start = describe(m_node);
        m_node->runAction(c.make());
        // Stopping one frame short catches an action that ends early; the single step further down
        // catches one that ends late.
        step(c.frames - 1);
        EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u) << "ended a frame early";
        // DelayTime changes nothing, so its start and end texts are equal and the check for early
        // arrival would fail.
        if (start != c.end) {
            EXPECT_NE(describe(m_node), c.end) << "reached the end a frame early";
        }
        step(1);
        EXPECT_EQ(describe(m_node), c.end);
        EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, AMoveOfAFifteenthOfASecondLandsOnFrameNineAndIsLinearOnTheWay) {
    m_node->setPosition(0, 0);
    m_node->runAction(engine::MoveTo::create(0.15f, {90, 0}));
    for (int frame = 1; frame <= 9; ++frame) {
        step(1);
        // 90 units over 9 frames is 10 a frame. A small tolerance absorbs rounding on the way, but
        // the end value must be exact.
        EXPECT_NEAR(m_node->getPositionX(), 10.0f * frame, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(m_node->getPositionX(), 90.0f);
}

TEST_F(ActionIntervalTest, ConcurrentMoveByActionsAddUp) {
    m_node->setPosition(0, 0);
    m_node->runAction(engine::MoveBy::create(0.5f, {10, 0}));
    m_node->runAction(engine::MoveBy::create(0.5f, {0, 20}));
    // Lasts 15 of the 30 frames and shares x with the first move. The sum 10 - 5 = 5 comes out
    // only if each move adds its own change to the current position instead of overwriting what
    // the other did.
    m_node->runAction(engine::MoveBy::create(0.25f, {-5, 0}));
    step(30);
    EXPECT_NEAR(m_node->getPositionX(), 5, 1e-4f);
    EXPECT_NEAR(m_node->getPositionY(), 20, 1e-4f);
}

TEST_F(ActionIntervalTest, ReversesUndoTheRelativeActionsAndAbsoluteOnesHaveNone) {
    m_node->setPosition(5, 5);
    m_node->setRotation(10);
    m_node->setScale(2);
    m_node->setOpacity(255);
    const struct {
        const char* name;
        std::function<engine::ActionInterval*()> make;
    } cases[] = {
        {"MoveBy",
         [] {
             return engine::MoveBy::create(0.1f, {30, -40});
         }},
        {"RotateBy", [] { return engine::RotateBy::create(0.1f, 45); }},
        {"ScaleBy", [] { return engine::ScaleBy::create(0.1f, 4, 0.5f); }},
        {"FadeOut", [] { return engine::FadeOut::create(0.1f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is not reset between cases, as each one must bring the node back to where it
        // began. ScaleBy takes scale 2 to (8,1), and its reverse has to multiply by 1/4 and 2 to
        // return.
        const std::string start = describe(m_node);
        engine::ActionInterval* forward = c.make();
        engine::RefPtr<engine::ActionInterval> backward(forward->reverse());  // outlives the frames' pool drains
        ASSERT_TRUE(backward);
        m_node->runAction(forward);
        step(6);
        EXPECT_NE(describe(m_node), start);
        m_node->runAction(backward.get());
        step(6);
        EXPECT_EQ(describe(m_node), start);
    }
    engine::LogCapture capture;
    EXPECT_EQ(engine::MoveTo::create(0.1f, {1, 1})->reverse(), nullptr);
    // A factor of 0 has no inverse to scale back by, so this gives null as well. With the MoveTo
    // above, that makes two log lines.
    EXPECT_EQ(engine::ScaleBy::create(0.1f, 0.0f)->reverse(), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(ActionIntervalTest, ProgressFromToDrivesAnyProgressTargetAndLeavesOtherNodesAlone) {
    auto* bar = engine::createObject<Bar>();
    ASSERT_NE(bar, nullptr);
    m_scene->addChild(bar);
    bar->runAction(engine::ProgressFromTo::create(0.5f, 0.0f, 100.0f));
    // 15 of 30 frames, so halfway from 0 to 100.
    step(15);
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1e-3f);
    step(15);
    EXPECT_EQ(bar->getPercentage(), 100.0f);

    engine::LogCapture capture;
    // The plain node is no ProgressTarget. The action is still gone after its six frames, and
    // there is one message in total, not one per frame.
    m_node->runAction(engine::ProgressFromTo::create(0.1f, 0.0f, 100.0f));
    step(6);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(capture.lines().size(), 1u);
}
