#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CallFunc.h"
#include "engine/action/RepeatForever.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "engine/testing/TestHarness.h"

using engine::Director;
using engine::Size;
using engine::Vec2;

namespace {

// A scene that records its hooks together with what the Director reports as running.
class HookScene : public engine::Scene {
public:
    static HookScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = engine::createObject<HookScene>();
        scene->setName(name);
        scene->m_log = log;
        return scene;
    }
    ~HookScene() override { m_log->push_back(getName() + ":destroyed"); }
    void onEnter() override {
        record("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        record("enterDone");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        record("exit");
        Scene::onExit();
    }

private:
    void record(const std::string& hook) {
        const bool running = Director::getInstance()->getRunningScene() == this;
        m_log->push_back(getName() + ":" + hook + (running ? "(running)" : ""));
    }
    std::vector<std::string>* m_log = nullptr;
};

}  // namespace

TEST(Director, FitRuleKeepsTheShortSideOfTheDesignAndStretchesTheOther) {
    const struct {
        Size frame;
        Size design;
        bool swap;
        Size expected;
    } cases[] = {
        {{1080, 2340}, {720, 1280}, false, {720, 1560}},  // tall phone
        {{1536, 2048}, {720, 1280}, false, {960, 1280}},  // tablet
        {{1920, 1080}, {1280, 720}, true, {720, 1280}},   // Chromebook window, landscape base swapped
        {{720, 1280}, {720, 1280}, false, {720, 1280}},   // same aspect
        {{0, 0}, {720, 1280}, false, {720, 1280}},        // no frame yet
    };
    for (const auto& c : cases) {
        const Size fitted = Director::fitDesignResolution(c.frame, c.design, c.swap);
        EXPECT_FLOAT_EQ(fitted.width, c.expected.width) << c.frame.width << "x" << c.frame.height;
        EXPECT_FLOAT_EQ(fitted.height, c.expected.height) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(Director, ShowAllLetterboxesAndMapsFramePixelsIntoDesignPoints) {
    engine::TestHarness harness(Size(1920, 1080), Size(720, 1280));
    Director& d = harness.director();
    EXPECT_EQ(d.getWinSize(), Size(720, 1280));
    EXPECT_EQ(d.getVisibleSize(), Size(720, 1280));
    EXPECT_FLOAT_EQ(d.getViewportScale(), 0.84375f);
    EXPECT_FLOAT_EQ(d.getViewportOffset().x, 656.25f);
    EXPECT_FLOAT_EQ(d.getViewportOffset().y, 0.0f);
    const struct {
        Vec2 pixel;
        Vec2 design;
    } points[] = {
        {{960, 540}, {360, 640}},      // centre
        {{656.25f, 0}, {0, 1280}},     // top-left of the design area
        {{1263.75f, 1080}, {720, 0}},  // bottom-right
    };
    for (const auto& p : points) {
        const Vec2 design = d.convertFrameToDesign(p.pixel);
        EXPECT_NEAR(design.x, p.design.x, 1e-3f);
        EXPECT_NEAR(design.y, p.design.y, 1e-3f);
        const Vec2 pixel = d.convertDesignToFrame(p.design);
        EXPECT_NEAR(pixel.x, p.pixel.x, 1e-3f);
        EXPECT_NEAR(pixel.y, p.pixel.y, 1e-3f);
    }

    // A queued touch arrives in design points.
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    auto* listener = engine::TouchListener::create();
    Vec2 seen;
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen = t->getLocation();
        return true;
    };
    d.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    d.queueTouch(engine::TouchPhase::Began, 0, {960, 540});
    EXPECT_EQ(seen, Vec2());  // not before the frame's input phase
    harness.stepFrames(1);
    EXPECT_NEAR(seen.x, 360, 1e-3f);
    EXPECT_NEAR(seen.y, 640, 1e-3f);
}

TEST(Director, ReplacingASceneRunsTheExitHooksOfTheOldThenTheEntryHooksOfTheNew) {
    std::vector<std::string> log;
    engine::TestHarness harness;
    harness.director().runWithScene(HookScene::create("loading", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"loading:enter(running)", "loading:enterDone(running)"}));

    log.clear();
    harness.director().replaceScene(HookScene::create("table", &log));
    EXPECT_TRUE(log.empty());  // switched by the next frame
    EXPECT_EQ(harness.director().getRunningScene()->getName(), "loading");
    harness.stepFrames(1);
    // The old scene is released at the switch and gone by the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"loading:exitStart(running)", "loading:exit(running)",
                                             "table:enter(running)", "table:enterDone(running)", "loading:destroyed"}));

    engine::LogCapture capture;
    harness.director().replaceScene(nullptr);  // a scene that failed to build: no switch
    harness.stepFrames(1);
    EXPECT_EQ(harness.director().getRunningScene()->getName(), "table");
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(Director, FramePhasesRunInTheDocumentedOrder) {
    engine::TestHarness harness;
    enginetest::RecordingRenderer renderer;
    Director& d = harness.director();
    d.setRenderer(&renderer);
    std::vector<std::string> log;

    struct Updater : engine::Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    auto* node = engine::createObject<Updater>();
    node->log = &log;
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule([&](float) { log.push_back("timer"); }, 0.0f, "timer");
    node->runAction(engine::RepeatForever::create(engine::CallFunc::create([&] { log.push_back("action"); })));
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        log.push_back("input");
        d.replaceScene(engine::Scene::create());
        return true;
    };
    d.getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    d.getScheduler()->performFunctionInMainThread([&] { log.push_back("queue"); });
    d.queueTouchInDesignPoints(engine::TouchPhase::Began, 0, {1, 1});
    const int framesBefore = renderer.frames;

    harness.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"queue", "timer", "update", "action", "input"}));
    EXPECT_NE(d.getRunningScene(), scene);  // switched before the render
    EXPECT_EQ(renderer.frames, framesBefore + 1);
    EXPECT_EQ(d.getTotalFrames(), 1u);
}

TEST(Director, AStoppedLoopRunsNothingUntilStartedAgain) {
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    harness.stepFrames(3);
    harness.director().stopAnimation();
    harness.stepFrames(3);
    EXPECT_EQ(ticks, 3);
    harness.director().startAnimation();
    harness.stepFrames(3);
    EXPECT_EQ(ticks, 6);
}

TEST(Director, EndEndsTheRunningSceneOnTheNextFrame) {
    std::vector<std::string> log;
    engine::TestHarness harness;
    harness.director().runWithScene(HookScene::create("table", &log));
    log.clear();
    harness.director().end();
    EXPECT_TRUE(harness.director().isEndRequested());
    harness.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"table:exitStart(running)", "table:exit(running)", "table:destroyed"}));
    EXPECT_EQ(harness.director().getRunningScene(), nullptr);
}

TEST(Director, EachFrameDrainsTheAutoreleasePool) {
    engine::TestHarness harness;
    struct Flag : engine::Node {
        bool* destroyed = nullptr;
        ~Flag() override { *destroyed = true; }
    };
    bool kept = false;
    bool dropped = false;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    auto* child = engine::createObject<Flag>();
    child->destroyed = &kept;
    scene->addChild(child);
    engine::createObject<Flag>()->destroyed = &dropped;
    harness.stepFrames(1);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
}
