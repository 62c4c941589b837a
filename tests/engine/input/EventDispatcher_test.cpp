#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Node;
using engine::TouchListener;
using engine::Vec2;

namespace {

// The table scene in miniature:
//   scene (S)
//   ├─ game z 30 (G) ─┬─ menu z 100 (M)
//   │                 └─ shade z -1 (Sh)
//   ├─ dialogA z 400 (DA)
//   └─ dialogB z 400 (DB), added after dialogA
// plus fixed-priority listeners F- (-5) and F+ (5). Every listener logs "<name>:<event>".
class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcherTest() {
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
        Node* game = add(m_scene, "G", 30);
        add(game, "M", 100);
        add(game, "Sh", -1);
        add(m_scene, "DA", 400);
        add(m_scene, "DB", 400);
        listen(m_scene, "S");
        fixed("F-", -5);
        fixed("F+", 5);
    }

    Node* add(Node* parent, const std::string& name, int z) {
        Node* node = Node::create();
        parent->addChild(node, z, name);
        m_nodes[name] = node;
        listen(node, name);
        return node;
    }
    TouchListener* makeListener(const std::string& name) {
        auto* listener = TouchListener::create();
        listener->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            m_log.push_back(name + ":began");
            auto it = m_onBegan.find(name);
            return it != m_onBegan.end() && it->second();
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { m_log.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { m_log.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
            m_log.push_back(name + ":cancelled");
        };
        m_listeners[name] = listener;
        return listener;
    }
    void listen(Node* node, const std::string& name) {
        dispatcher()->addEventListenerWithSceneGraphPriority(makeListener(name), node);
    }
    void fixed(const std::string& name, int priority) {
        dispatcher()->addEventListenerWithFixedPriority(makeListener(name), priority);
    }
    engine::EventDispatcher* dispatcher() { return m_harness.director().getEventDispatcher(); }
    std::vector<std::string> takeLog() {
        std::vector<std::string> out;
        out.swap(m_log);
        return out;
    }

    engine::TestHarness m_harness;
    engine::Scene* m_scene = nullptr;
    std::map<std::string, Node*> m_nodes;
    std::map<std::string, TouchListener*> m_listeners;
    std::map<std::string, std::function<bool()>> m_onBegan;  // what began returns; default false
    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(EventDispatcherTest, TouchesGoTopmostFirstBetweenTheFixedPriorities) {
    EXPECT_FALSE(m_harness.touchBegan({10, 10}));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"F-:began", "DB:began", "DA:began", "M:began", "G:began", "Sh:began",
                                                   "S:began", "F+:began"}));

    // Raising a dialog above the other changes the order at once.
    m_nodes["DA"]->setLocalZOrder(401);
    m_harness.touchBegan({10, 10}, 1);
    const auto log = takeLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], "DA:began");
    EXPECT_EQ(log[2], "DB:began");
}

TEST_F(EventDispatcherTest, ClaimsAndSwallowingDecideWhoHearsTheRestOfTheTouch) {
    const struct {
        const char* name;
        std::vector<std::string> claim;    // listeners that return true
        std::vector<std::string> swallow;  // listeners that swallow
        std::vector<std::string> began;
        std::vector<std::string> rest;  // moved and ended, in order
    } cases[] = {
        {"a swallowing dialog stops the walk",
         {"DA"},
         {"DA"},
         {"F-:began", "DB:began", "DA:began"},
         {"DA:moved", "DA:ended"}},
        {"claimers that do not swallow let it go on",
         {"M", "G"},
         {"G"},
         {"F-:began", "DB:began", "DA:began", "M:began", "G:began"},
         {"M:moved", "G:moved", "M:ended", "G:ended"}},
        {"a scene listener hears only what nobody above took",
         {"S"},
         {"S"},
         {"F-:began", "DB:began", "DA:began", "M:began", "G:began", "Sh:began", "S:began"},
         {"S:moved", "S:ended"}},
        {"a fixed listener first can take everything", {"F-"}, {"F-"}, {"F-:began"}, {"F-:moved", "F-:ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_onBegan.clear();
        for (auto& [name, listener] : m_listeners)
            listener->setSwallowTouches(false);
        for (const std::string& name : c.claim)
            m_onBegan[name] = [] { return true; };
        for (const std::string& name : c.swallow)
            m_listeners[name]->setSwallowTouches(true);

        EXPECT_TRUE(m_harness.touchBegan({100, 100}));
        EXPECT_EQ(takeLog(), c.began);
        m_harness.touchMoved({110, 100});
        m_harness.touchEnded({110, 100});
        EXPECT_EQ(takeLog(), c.rest);
    }
}

TEST_F(EventDispatcherTest, ListenersRemovedDuringATouchAreSkippedAndAddedOnesWaitForTheNext) {
    m_onBegan["DB"] = [this] {
        dispatcher()->removeEventListener(m_listeners["DA"]);  // later in this walk
        dispatcher()->removeEventListener(m_listeners["DB"]);  // itself
        listen(m_nodes["M"], "late");
        return true;
    };
    m_onBegan["G"] = [] { return true; };
    m_harness.touchBegan({1, 1});
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"F-:began", "DB:began", "M:began", "G:began", "Sh:began", "S:began",
                                                   "F+:began"}));
    m_harness.touchEnded({1, 1});
    EXPECT_EQ(takeLog(), std::vector<std::string>{"G:ended"});  // DB claimed, but it is gone

    m_onBegan.clear();
    m_harness.touchBegan({1, 1});
    const auto log = takeLog();
    EXPECT_EQ(log[1], "M:began");
    EXPECT_EQ(log[2], "late:began");  // a node's listeners hear in registration order
}

TEST_F(EventDispatcherTest, ANodeDestroyedByAHandlerDropsItsListenersSafely) {
    m_onBegan["DB"] = [this] {
        m_nodes["DA"]->removeFromParent();  // the scene held its last reference
        return false;
    };
    m_harness.touchBegan({1, 1});
    const auto log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "DA:began"), 0);
    EXPECT_EQ(log.back(), "F+:began");
}

TEST_F(EventDispatcherTest, ListenersOfPausedNodesAndNodesOutsideTheSceneHearNothing) {
    m_nodes["G"]->pause();  // the game layer only, not its children
    Node* parked = Node::create();
    parked->retain();
    listen(parked, "parked");
    m_harness.touchBegan({1, 1});
    auto log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "G:began"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "M:began"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "parked:began"), 0);

    m_nodes["G"]->resume();
    m_scene->addChild(parked, 1000);
    m_harness.touchBegan({1, 1}, 1);
    log = takeLog();
    EXPECT_EQ(log[1], "parked:began");
    EXPECT_EQ(std::count(log.begin(), log.end(), "G:began"), 1);
    parked->release();
}

TEST_F(EventDispatcherTest, TouchesCarryTheirIdAndDesignPointLocations) {
    std::vector<std::string> seen;
    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event* e) {
        seen.push_back("began " + std::to_string(t->getId()));
        EXPECT_EQ(e->getCurrentTarget(), m_nodes["M"]);
        EXPECT_EQ(m_nodes["M"]->convertTouchToNodeSpace(t), Vec2(40, 60));
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* t, engine::Event*) {
        EXPECT_EQ(t->getStartLocation(), Vec2(50, 70));
        EXPECT_EQ(t->getPreviousLocation(), Vec2(50, 70));
        EXPECT_EQ(t->getDelta(), Vec2(25, 0));
        seen.push_back("moved " + std::to_string(t->getId()));
    };
    m_nodes["M"]->setPosition(10, 10);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, m_nodes["M"]);
    m_harness.touchBegan({50, 70}, 3);
    m_harness.touchMoved({75, 70}, 3);
    m_harness.touchMoved({75, 70}, 4);  // never began: nobody hears it
    EXPECT_EQ(seen, (std::vector<std::string>{"began 3", "moved 3"}));
}

TEST_F(EventDispatcherTest, TheBackKeyReachesKeyboardListenersUntilOneStopsIt) {
    std::vector<std::string> keys;
    auto* scene = engine::KeyboardListener::create();
    scene->onKeyReleased = [&](engine::KeyCode code, engine::Event*) {
        keys.push_back("scene released " + std::to_string(static_cast<int>(code)));
    };
    auto* dialog = engine::KeyboardListener::create();
    dialog->onKeyPressed = [&](engine::KeyCode, engine::Event*) { keys.push_back("dialog pressed"); };
    dialog->onKeyReleased = [&](engine::KeyCode, engine::Event* event) {
        keys.push_back("dialog released");
        event->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(scene, m_scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(dialog, m_nodes["DA"]);
    m_harness.pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"dialog pressed", "dialog released"}));

    keys.clear();
    dispatcher()->removeEventListener(dialog);
    m_harness.pressBack();
    EXPECT_EQ(keys, std::vector<std::string>{"scene released 6"});
}

TEST_F(EventDispatcherTest, RegisteringTwiceOrAtPriorityZeroIsCorrectedWithALogLine) {
    engine::LogCapture capture;
    dispatcher()->addEventListenerWithSceneGraphPriority(m_listeners["M"], m_nodes["G"]);
    auto* late = makeListener("zero");
    dispatcher()->addEventListenerWithFixedPriority(late, 0);
    EXPECT_EQ(late->getFixedPriority(), 1);
    EXPECT_EQ(m_listeners["M"]->getNode(), m_nodes["M"]);
    EXPECT_EQ(capture.lines().size(), 2u);
    m_harness.touchBegan({1, 1});
    const auto log = takeLog();
    EXPECT_EQ(log[log.size() - 2], "zero:began");  // priority 1 comes before F+ (5)
}
