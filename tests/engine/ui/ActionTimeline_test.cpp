#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutLoader.h"
#include "UiTestSupport.h"

using engine::ActionTimeline;
using engine::LayoutLoader;
using engine::Node;
using engine::RefPtr;
using uitest::find;

namespace {

// Node_Ani moves x = 10 × frame; Node_Gift fades in 5 per frame; its Img_Num appears at frame
// 15; a constant-eased rotation holds 0 until frame 30.
const char* kGameWin = R"({
  "root": {"type": "Node", "name": "root", "children": [
    {"type": "Node", "name": "Node_Ani"},
    {"type": "Node", "name": "Node_Gift", "children": [
      {"type": "Sprite", "name": "Img_Num", "image": {"file": "ui/num.png"}}]}]},
  "timeline": {
    "fps": 60,
    "animations": [{"name": "ViewEnter", "start": 10, "end": 20}, {"name": "Loop", "start": 0, "end": 3}],
    "tracks": [
      {"node": "Node_Ani", "property": "position",
       "keyframes": [{"frame": 0, "value": [0, 0]}, {"frame": 40, "value": [400, 0]}]},
      {"node": "Node_Ani", "property": "rotation",
       "keyframes": [{"frame": 0, "value": 0, "ease": "constant"}, {"frame": 30, "value": 90}]},
      {"node": "Node_Gift", "property": "opacity",
       "keyframes": [{"frame": 0, "value": 0}, {"frame": 40, "value": 200}]},
      {"node": "Node_Gift/Img_Num", "property": "visible",
       "keyframes": [{"frame": 0, "value": false}, {"frame": 15, "value": true}]}
    ]}
})";

class ActionTimelineTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        picture("ui/num.png", 8, 8);
        writeText("GameWinLayer.csb", kGameWin);
        m_root = LayoutLoader::createNode("GameWinLayer.csb");
        ASSERT_NE(m_root, nullptr);
        scene()->addChild(m_root);
        m_timeline = RefPtr<ActionTimeline>(LayoutLoader::createTimeline("GameWinLayer.csb"));
        ASSERT_TRUE(m_timeline);
    }
    float aniX() const { return find(m_root, "Node_Ani")->getPositionX(); }

    Node* m_root = nullptr;
    RefPtr<ActionTimeline> m_timeline;
};

}  // namespace

TEST_F(ActionTimelineTest, ANamedAnimationPlaysExactlyItsFramesAndCallsBackOnce) {
    int calls = 0;
    m_timeline->setLastFrameCallFunc([&calls] { ++calls; });
    m_root->runAction(m_timeline.get());
    ASSERT_TRUE(m_timeline->play("ViewEnter", false));
    EXPECT_FLOAT_EQ(aniX(), 100.0f);  // frame 10 at once
    Node* num = find(m_root, "Img_Num");
    for (int step = 1; step <= 10; ++step) {
        harness().stepFrames(1);
        EXPECT_EQ(m_timeline->getCurrentFrame(), 10 + step);
        EXPECT_FLOAT_EQ(aniX(), 100.0f + 10.0f * static_cast<float>(step)) << step;
        EXPECT_EQ(find(m_root, "Node_Gift")->getOpacity(), (10 + step) * 5) << step;
        EXPECT_EQ(num->isVisible(), 10 + step >= 15) << step;
        EXPECT_FLOAT_EQ(find(m_root, "Node_Ani")->getRotation(), 0.0f);
        EXPECT_EQ(calls, step == 10 ? 1 : 0) << step;
    }
    harness().stepFrames(5);
    EXPECT_FLOAT_EQ(aniX(), 200.0f);  // nothing past frame 20
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, ALoopingPlayWrapsToItsStartAndNeverEnds) {
    int calls = 0;
    m_timeline->setLastFrameCallFunc([&calls] { ++calls; });
    m_root->runAction(m_timeline.get());
    ASSERT_TRUE(m_timeline->play("Loop", true));
    std::vector<int> frames{m_timeline->getCurrentFrame()};
    for (int i = 0; i < 10; ++i) {
        harness().stepFrames(1);
        frames.push_back(m_timeline->getCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(calls, 2);  // at the end of each pass
    EXPECT_FLOAT_EQ(aniX(), 20.0f);
    harness().stepFrames(600);
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimelineTest, FrameRangesAndTheWholeTimelineStopAtTheirLastFrame) {
    const struct {
        int start;
        int end;  // -1: the whole timeline from start
        int steps;
        float x;
        bool done;
    } cases[] = {
        {5, 8, 2, 70, false}, {5, 8, 3, 80, true}, {5, 8, 9, 80, true}, {0, -1, 39, 390, false}, {0, -1, 40, 400, true},
        {12, 12, 1, 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end) + " after " + std::to_string(c.steps));
        RefPtr<ActionTimeline> timeline(LayoutLoader::createTimeline("GameWinLayer.csb"));
        int calls = 0;
        timeline->setLastFrameCallFunc([&calls] { ++calls; });
        m_root->stopAllActions();
        m_root->runAction(timeline.get());
        if (c.end < 0) {
            timeline->gotoFrameAndPlay(c.start, false);
        } else {
            timeline->gotoFrameAndPlay(c.start, c.end, false);
        }
        harness().stepFrames(c.steps);
        EXPECT_FLOAT_EQ(aniX(), c.x);
        EXPECT_EQ(timeline->isDone(), c.done);
        EXPECT_EQ(calls, c.done ? 1 : 0);
    }
}

TEST_F(ActionTimelineTest, ATimelineRunOnASubNodeAnimatesOnlyThatSubtree) {
    engine::LogCapture log;
    Node* gift = find(m_root, "Node_Gift");
    gift->runAction(m_timeline.get());
    m_timeline->gotoFrameAndPlay(0, 20, false);
    harness().stepFrames(20);
    EXPECT_EQ(gift->getOpacity(), 100);
    EXPECT_TRUE(find(m_root, "Img_Num")->isVisible());
    EXPECT_FLOAT_EQ(aniX(), 0.0f);
    EXPECT_TRUE(log.contains("no node \"Node_Ani\" under \"Node_Gift\""));
}

TEST_F(ActionTimelineTest, StopAllActionsEndsItAndPauseHoldsIt) {
    m_root->runAction(m_timeline.get());
    m_timeline->gotoFrameAndPlay(0, false);
    harness().stepFrames(5);
    m_root->pause();
    harness().stepFrames(5);
    EXPECT_FLOAT_EQ(aniX(), 50.0f);
    m_root->resume();
    harness().stepFrames(5);
    EXPECT_FLOAT_EQ(aniX(), 100.0f);
    m_root->stopAllActions();
    harness().stepFrames(5);
    EXPECT_FLOAT_EQ(aniX(), 100.0f);
}

TEST_F(ActionTimelineTest, APlayStartedBeforeRunningShowsItsFirstFrameOnStart) {
    m_timeline->gotoFrameAndPlay(5, 8, false);
    EXPECT_FLOAT_EQ(aniX(), 0.0f);
    m_root->runAction(m_timeline.get());
    EXPECT_FLOAT_EQ(aniX(), 50.0f);
    harness().stepFrames(3);
    EXPECT_FLOAT_EQ(aniX(), 80.0f);
}

TEST_F(ActionTimelineTest, ACallbackThatStartsAnotherPlayKeepsTheTimelineRunning) {
    int calls = 0;
    m_timeline->setLastFrameCallFunc([this, &calls] {
        if (++calls == 1) m_timeline->play("Loop", false);
    });
    m_root->runAction(m_timeline.get());
    m_timeline->play("ViewEnter", false);
    harness().stepFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(aniX(), 0.0f);  // Loop's first frame
    harness().stepFrames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(aniX(), 30.0f);
    EXPECT_EQ(m_root->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimelineTest, UnknownAnimationsAreRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(m_timeline->play("GiftOpen", false));
    EXPECT_TRUE(log.contains("no animation \"GiftOpen\""));
    EXPECT_FALSE(m_timeline->isPlaying());
}

TEST_F(ActionTimelineTest, EasingsBendTheValueBetweenKeyframes) {
    const struct {
        const char* ease;
        float atHalf;  // value at frame 10 of 0 → 100 over 20 frames
    } cases[] = {{"linear", 50}, {"quadIn", 25}, {"quadOut", 75}, {"constant", 0}, {"cubicIn", 12.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ease);
        writeText("Ease.csb", std::string(R"({"root": {"type": "Node", "name": "n"}, "timeline": {"tracks": [
            {"node": "n", "property": "position", "keyframes": [
              {"frame": 0, "value": [0, 0], "ease": ")") + c.ease + R"("}, {"frame": 20, "value": [100, 0]}]},
            {"node": "n", "property": "color", "keyframes": [
              {"frame": 0, "value": [0, 0, 0]}, {"frame": 20, "value": [200, 100, 0]}]}]}})");
        Node* node = LayoutLoader::createNode("Ease.csb");
        ASSERT_NE(node, nullptr);
        scene()->addChild(node);
        RefPtr<ActionTimeline> timeline(LayoutLoader::createTimeline("Ease.csb"));
        node->runAction(timeline.get());
        timeline->gotoFrameAndPause(10);
        EXPECT_NEAR(node->getPositionX(), c.atHalf, 0.01f);
        EXPECT_EQ(node->getColor(), engine::Color3B(100, 50, 0));
        timeline->gotoFrameAndPause(20);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    }
}

TEST_F(ActionTimelineTest, HugeFrameNumbersAreRefusedWhereTheyAreReadAndAHugeSpanStillSteps) {
    const char* const timelines[] = {
        R"("timeline": {"duration": 2147483647})",
        R"("timeline": {"fps": 1e30})",
        R"("timeline": {"tracks": [{"node": "root", "property": "opacity",
            "keyframes": [{"frame": 0, "value": 0}, {"frame": 2147483000, "value": 255}]}]})",
        R"("timeline": {"animations": [{"name": "Long", "start": 0, "end": 2147483647}]})",
    };
    for (const char* timeline : timelines) {
        SCOPED_TRACE(timeline);
        writeText("Huge.csb", std::string(R"({"root": {"type": "Node", "name": "root"}, )") + timeline + "}");
        engine::LogCapture log;
        EXPECT_FALSE(RefPtr<ActionTimeline>(LayoutLoader::createTimeline("Huge.csb")));
        EXPECT_TRUE(log.contains("Huge.csb")) << (log.lines().empty() ? "" : log.lines().back());
    }
    // A timeline made in code may still span every int frame: looping it steps frame by frame.
    RefPtr<engine::TimelineData> data(engine::TimelineData::create());
    data->duration = 2147483647;
    RefPtr<ActionTimeline> looping(ActionTimeline::create(data.get()));
    m_root->runAction(looping.get());
    looping->gotoFrameAndPlay(0, 2147483647, true);
    harness().stepFrames(3);
    EXPECT_EQ(looping->getCurrentFrame(), 3);
}
