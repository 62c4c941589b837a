#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/MoveBy.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

struct NodeSetup {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
};

Node* makeNode(const NodeSetup& setup) {
    Node* node = Node::create();
    node->setContentSize(setup.size);
    node->setAnchorPoint(setup.anchor);
    node->setPosition(setup.position);
    node->setScaleXY(setup.scaleX, setup.scaleY);
    node->setRotation(setup.rotation);
    return node;
}

// Records the hooks and draws of a node into a shared log.
class Recorder : public Node {
public:
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = engine::createObject<Recorder>();
        node->setName(name);
        node->m_log = log;
        return node;
    }
    void onEnter() override {
        m_log->push_back(getName() + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(getName() + ":enterDone");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(getName() + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(getName() + ":exit");
        Node::onExit();
        if (removeSelfOnExit)
            removeFromParent();
    }
    void draw(engine::Renderer&, const engine::AffineTransform&, std::uint32_t) override {
        m_log->push_back(getName());
    }
    bool removeSelfOnExit = false;

private:
    std::vector<std::string>* m_log = nullptr;
};

class Tracked : public Node {
public:
    static Tracked* create(bool* destroyed) {
        auto* node = engine::createObject<Tracked>();
        node->m_destroyed = destroyed;
        return node;
    }
    ~Tracked() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

}  // namespace

TEST(Node, ConvertsBetweenNodeAndWorldThroughEveryAncestor) {
    engine::AutoreleasePool pool;
    struct Case {
        const char* name;
        std::vector<NodeSetup> chain;  // outermost first
        Vec2 point;                   // in the innermost node
        Vec2 world;
    };
    const Case cases[] = {
        {"scaled parent", {{{100, 200}, {}, {}, 2, 2}, {{10, 0}, {}, {}}}, {1, 1}, {122, 202}},
        {"clockwise quarter turn", {{{0, 0}, {}, {}, 1, 1, 90}, {{10, 0}, {}, {}}}, {0, 0}, {0, -10}},
        {"mirrored parent", {{{100, 0}, {}, {}, -1, 1}, {{10, 5}, {}, {}}}, {0, 0}, {90, 5}},
        {"centred anchor", {{{200, 200}, {0.5f, 0.5f}, {100, 50}}}, {100, 50}, {250, 225}},
        {"anchor is the pivot", {{{200, 200}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90}}, {100, 50}, {225, 150}},
        {"scale, turn and negative Y scale nested",
         {{{0, 0}, {}, {}, 2, 2}, {{10, 0}, {}, {}, 1, 1, 90}, {{5, 0}, {}, {}, 1, -1}},
         {0, 3},
         {14, -10}},
        {"negative scale and half turn cancel", {{{50, 50}, {}, {}, -1, -1, 180}}, {10, 20}, {60, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = nullptr;
        Node* inner = nullptr;
        for (const NodeSetup& setup : c.chain) {
            inner = makeNode(setup);
            if (parent != nullptr)
                parent->addChild(inner);
            parent = inner;
        }
        const Vec2 world = inner->convertToWorldSpace(c.point);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        const Vec2 back = inner->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.point.x, 1e-3f);
        EXPECT_NEAR(back.y, c.point.y, 1e-3f);
    }
}

TEST(Node, ConversionsFollowLaterChangesOfAnyAncestor) {
    engine::AutoreleasePool pool;
    Node* grandparent = makeNode({{0, 0}, {}, {}});
    Node* parent = makeNode({{10, 0}, {}, {}});
    Node* child = makeNode({{5, 0}, {}, {}});
    grandparent->addChild(parent);
    parent->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(15, 0));

    grandparent->setPosition(100, 100);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(115, 100));
    grandparent->setScale(2);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(130, 100));

    // Moving the child to another parent uses the new parent's transform.
    Node* other = makeNode({{-50, 0}, {}, {}});
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(5, 0));
    other->addChild(child);
    child->release();
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(-45, 0));
    EXPECT_EQ(child->convertToWorldSpaceAR({0, 0}), Vec2(-45, 0));
}

TEST(Node, BoundingBoxIsTheBoxAroundTheTransformedContent) {
    engine::AutoreleasePool pool;
    Node* parent = makeNode({{100, 0}, {}, {}});
    Node* node = makeNode({{0, 0}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90});
    parent->addChild(node);
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), -25, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -50, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
    EXPECT_NEAR(node->getWorldBoundingBox().getMinX(), 75, 1e-3f);
    EXPECT_TRUE(node->getWorldBoundingBox().containsPoint({100, 49}));
}

TEST(Node, ChildrenAreOrderedByZThenArrivalAndAReorderMovesBehindEqualZ) {
    engine::AutoreleasePool pool;
    Node* parent = Node::create();
    auto names = [&] {
        std::string out;
        for (Node* c : parent->getChildren())
            out += c->getName();
        return out;
    };
    const struct {
        const char* name;
        int z;
    } adds[] = {{"A", 3}, {"B", -1}, {"C", 3}, {"D", 0}, {"E", -1}};
    for (const auto& add : adds)
        parent->addChild(Node::create(), add.z, add.name);
    EXPECT_EQ(names(), "BEDAC");

    parent->getChildByName("A")->setLocalZOrder(3);  // unchanged z keeps its place
    EXPECT_EQ(names(), "BEDAC");
    parent->getChildByName("D")->setLocalZOrder(3);
    EXPECT_EQ(names(), "BEACD");
}

TEST(Node, VisitDrawsNegativeZBeforeTheParentAndSkipsHiddenSubtrees) {
    engine::AutoreleasePool pool;
    std::vector<std::string> log;
    Recorder* root = Recorder::create("root", &log);
    root->addChild(Recorder::create("front", &log), 1);
    root->addChild(Recorder::create("back", &log), -1);
    Recorder* hidden = Recorder::create("hidden", &log);
    hidden->addChild(Recorder::create("hiddenChild", &log));
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    root->addChild(Recorder::create("middle", &log), 0);

    enginetest::RecordingRenderer renderer;
    root->visit(renderer, engine::AffineTransform::identity(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "root", "middle", "front"}));
    EXPECT_FALSE(hidden->getChildren().front()->isVisibleInTree());
}

TEST(Node, FindsAndRemovesChildrenByNameAndTag) {
    engine::AutoreleasePool pool;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, "MenuLayer");
    parent->addChild(b, 0, 10101);
    EXPECT_EQ(parent->getChildByName("MenuLayer"), a);
    EXPECT_EQ(parent->getChildByTag(10101), b);
    EXPECT_EQ(parent->getChildByName("menulayer"), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    parent->removeChildByName("MenuLayer");
    parent->removeChildByTag(10101);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(Node, RefusesChildrenThatWouldBreakTheTree) {
    engine::AutoreleasePool pool;
    engine::LogCapture capture;
    Node* root = Node::create();
    Node* child = Node::create();
    Node* other = Node::create();
    root->addChild(child);
    other->addChild(child);  // already has a parent
    child->addChild(root);   // its own ancestor
    root->addChild(root);    // itself
    root->addChild(nullptr);
    EXPECT_EQ(child->getParent(), root);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(capture.lines().size(), 4u);
}

TEST(Node, ParentRetainsChildrenAndRemovalReleasesThem) {
    bool removedDestroyed = false;
    bool keptDestroyed = false;
    bool orphanDestroyed = false;
    Node* parent = nullptr;
    Tracked* kept = nullptr;
    {
        engine::AutoreleasePool pool;
        parent = Node::create();
        parent->retain();
        Tracked* removed = Tracked::create(&removedDestroyed);
        kept = Tracked::create(&keptDestroyed);
        parent->addChild(removed);
        parent->addChild(kept);
        parent->addChild(Tracked::create(&orphanDestroyed));
        EXPECT_EQ(removed->getReferenceCount(), 2u);  // the pool and the parent
        pool.clear();
        EXPECT_EQ(removed->getReferenceCount(), 1u);

        removed->removeFromParent();
        EXPECT_TRUE(removedDestroyed);

        kept->retain();  // a pool of detached nodes keeps its own reference
        kept->removeFromParentAndCleanup(false);
        EXPECT_FALSE(keptDestroyed);
        EXPECT_EQ(kept->getParent(), nullptr);
    }
    parent->release();  // destroying the parent releases its remaining child
    EXPECT_TRUE(orphanDestroyed);
    EXPECT_FALSE(keptDestroyed);
    kept->release();
    EXPECT_TRUE(keptDestroyed);
}

TEST(Node, HooksFireParentFirstOnEnterAndOnRemoval) {
    engine::TestHarness harness;
    std::vector<std::string> log;
    engine::Scene* scene = engine::Scene::create();
    Recorder* a = Recorder::create("A", &log);
    a->addChild(Recorder::create("B", &log));
    scene->addChild(a);
    harness.runScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "B:enter", "A:enterDone", "B:enterDone"}));
    EXPECT_TRUE(a->isRunning());

    log.clear();
    a->addChild(Recorder::create("C", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"C:enter", "C:enterDone"}));

    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:exitStart", "B:exitStart", "C:exitStart", "A:exit", "B:exit", "C:exit"}));
}

TEST(Node, ARemovalFromInsideTheExitHookHappensOnce) {
    engine::TestHarness harness;
    std::vector<std::string> log;
    engine::Scene* scene = engine::Scene::create();
    Recorder* child = Recorder::create("X", &log);
    child->removeSelfOnExit = true;
    scene->addChild(child);
    harness.runScene(scene);
    log.clear();

    scene->removeAllChildren();
    EXPECT_EQ(log, (std::vector<std::string>{"X:exitStart", "X:exit"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Node, RemovalWithCleanupStopsActionsAndTimersWithoutCleanupHoldsThem) {
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    Node* cleaned = Node::create();
    Node* parked = Node::create();
    int cleanedTicks = 0;
    int parkedTicks = 0;
    for (Node* node : {cleaned, parked}) {
        scene->addChild(node);
        node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    }
    cleaned->schedule([&](float) { ++cleanedTicks; }, 0.0f, "tick");
    parked->schedule([&](float) { ++parkedTicks; }, 0.0f, "tick");
    harness.stepFrames(30);
    parked->retain();
    cleaned->retain();
    cleaned->removeFromParent();
    parked->removeFromParentAndCleanup(false);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("tick"));
    EXPECT_EQ(parked->getNumberOfRunningActions(), 1u);

    harness.stepFrames(10);  // detached: nothing advances
    EXPECT_EQ(parkedTicks, 30);
    EXPECT_NEAR(parked->getPositionX(), 30, 1e-3f);

    scene->addChild(parked);  // back in the running scene: carries on where it stopped
    harness.stepFrames(30);
    EXPECT_EQ(parked->getPositionX(), 60);
    EXPECT_EQ(parkedTicks, 60);
    EXPECT_EQ(cleanedTicks, 30);
    parked->release();
    cleaned->release();
}

TEST(Node, PauseHoldsActionsTimersAndUpdateUntilResume) {
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* node = engine::createObject<Counter>();
    scene->addChild(node);
    int ticks = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    node->runAction(engine::MoveBy::create(1.0f, {60, 0}));
    harness.stepFrames(10);
    node->pause();
    harness.stepFrames(10);
    EXPECT_EQ(node->updates, 10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3f);

    // Timers scheduled while paused wait too.
    int late = 0;
    node->scheduleOnce([&](float) { ++late; }, 0.0f, "late");
    harness.stepFrames(5);
    EXPECT_EQ(late, 0);

    node->resume();
    harness.stepFrames(10);
    EXPECT_EQ(node->updates, 20);
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(late, 1);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
}

TEST(Node, ANodeMayRemoveItselfFromItsOwnUpdateTimerOrTouchHandler) {
    engine::TestHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    // Each handler removes its node (the scene holds the last reference), then still reads it.
    struct SelfRemover : Node {
        int* seen = nullptr;
        void update(float) override {
            removeFromParent();
            *seen = getTag();
        }
    };
    int fromUpdate = 0;
    int fromTimer = 0;
    int fromTouch = 0;
    auto* updater = engine::createObject<SelfRemover>();
    ASSERT_NE(updater, nullptr);
    updater->seen = &fromUpdate;
    scene->addChild(updater, 0, 1);
    updater->scheduleUpdate();
    Node* timed = Node::create();
    scene->addChild(timed, 0, 2);
    timed->scheduleOnce(
        [timed, &fromTimer](float) {
            timed->removeFromParent();
            fromTimer = timed->getTag();
        },
        0.0f, "bye");
    Node* touched = Node::create();
    scene->addChild(touched, 0, 3);
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [touched, &fromTouch](engine::Touch*, engine::Event*) {
        touched->removeFromParent();
        fromTouch = touched->getTag();
        return true;
    };
    harness.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, touched);

    harness.stepFrames(1);
    EXPECT_TRUE(harness.touchBegan({1, 1}));
    harness.touchEnded({1, 1});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(fromUpdate, 1);
    EXPECT_EQ(fromTimer, 2);
    EXPECT_EQ(fromTouch, 3);
}

TEST(Node, RotationAndVec2ClockwiseTurnAgree) {
    engine::AutoreleasePool pool;
    for (float degrees : {1.0f, 30.0f, 90.0f, -45.0f, 200.0f}) {
        SCOPED_TRACE(degrees);
        Node* parent = makeNode({{100, 50}, {}, {}, 1, 1, degrees});
        Node* child = makeNode({{30, 10}, {}, {}});
        parent->addChild(child);
        const Vec2 viaNode = child->convertToWorldSpace({0, 0});
        const Vec2 viaVec2 = Vec2(130, 60).rotatedClockwise({100, 50}, degrees);
        EXPECT_NEAR(viaNode.x, viaVec2.x, 1e-3f);
        EXPECT_NEAR(viaNode.y, viaVec2.y, 1e-3f);
    }
}
