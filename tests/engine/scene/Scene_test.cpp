// The engine in one test: build a scene, run it frame by frame, touch it, tear it down.
// Read it top to bottom as a tutorial.
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {

// A layer is built in init() and handed out by create() as an autoreleased object: whoever
// keeps it (here its parent scene) retains it.
class HelloLayer : public Layer {
public:
    static HelloLayer* create(bool* destroyed) {
        auto* layer = createObject<HelloLayer>();  // new + init() + autorelease, null if init fails
        layer->m_destroyed = destroyed;
        return layer;
    }
    ~HelloLayer() override { *m_destroyed = true; }

    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        // A green table under everything (z -1 draws before the layer itself).
        addChild(LayerColor::create(Color4B(0, 80, 0, 255)), -1);

        // A card: 100 × 140 points, positioned by its centre.
        m_card = Node::create();
        m_card->setContentSize({100, 140});
        m_card->setAnchorPoint({0.5f, 0.5f});
        m_card->setPosition(100, 100);
        addChild(m_card, 10, "card");

        // Touches: the card claims touches inside its rectangle and flies off when released.
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            const Size& size = m_card->getContentSize();
            return Rect(0, 0, size.width, size.height).containsPoint(m_card->convertTouchToNodeSpace(touch));
        };
        listener->onTouchEnded = [this](Touch*, Event*) {
            // 0.15 s flight to the centre, a 0.25 s fade, then the card removes itself.
            m_card->runAction(
                Sequence::create(MoveTo::create(0.15f, {360, 780}), FadeOut::create(0.25f), RemoveSelf::create()));
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_card);

        // Per-frame updates and timers may be asked for before the layer is on screen: they wait
        // until it enters the running scene.
        scheduleUpdate();
        scheduleOnce([this](float) { timerFired = true; }, 0.5f, "hello");
        return true;
    }

    void update(float /*dt*/) override { ++frames; }

    int frames = 0;
    bool timerFired = false;

private:
    Node* m_card = nullptr;  // a child: valid while the layer holds it
    bool* m_destroyed = nullptr;
};

}  // namespace

TEST(Scene, HelloSceneBuildsRunsAndTearsDown) {
    bool destroyed = false;
    {
        // 1. The harness stands in for the window: a 1080 × 2340 phone. The fit rule keeps the
        //    720-point width of the 720 × 1280 design and stretches the height to 1560 points.
        const Size design = Director::fitDesignResolution({1080, 2340}, {720, 1280});
        TestHarness harness({1080, 2340}, design);
        EXPECT_EQ(harness.director().getWinSize(), Size(720, 1560));

        // 2. Build the scene and run it. Its entry hooks run at once.
        Scene* scene = Scene::create();
        HelloLayer* layer = HelloLayer::create(&destroyed);
        scene->addChild(layer);
        harness.runScene(scene);
        EXPECT_TRUE(layer->isRunning());

        // 3. Frames: each one runs timers, updates, actions, input and (with a renderer) drawing.
        enginetest::RecordingRenderer renderer;
        harness.director().setRenderer(&renderer);
        harness.stepFrames(30);
        EXPECT_EQ(layer->frames, 30);
        EXPECT_TRUE(layer->timerFired);                // 0.5 s = 30 frames
        EXPECT_EQ(renderer.trianglesThisFrame(), 2u);  // the green table; plain nodes draw nothing

        // 4. Touches in design points: a tap beside the card is not taken, one on it is.
        EXPECT_FALSE(harness.tap({600, 600}));
        EXPECT_TRUE(harness.tap({120, 90}));

        // 5. The flight lands on frame 9, the fade takes 15 more, then the card is gone.
        Node* card = layer->getChildByName("card");
        harness.stepFrames(9);
        EXPECT_EQ(card->getPosition(), Vec2(360, 780));
        harness.stepSeconds(0.25f);
        EXPECT_EQ(layer->getChildByName("card"), nullptr);
        EXPECT_FALSE(destroyed);

        // 6. Leaving the scope destroys the harness: the scene ends and everything is released.
    }
    EXPECT_TRUE(destroyed);
}
