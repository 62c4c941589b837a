#include "engine/testing/TestHarness.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

TestHarness::TestHarness(const Size& frameSize, const Size& designSize) {
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(frameSize);
    d->setDesignResolutionSize(designSize.width, designSize.height, ResolutionPolicy::ShowAll);
    d->setAnimationInterval(kFrameDelta);
}

TestHarness::~TestHarness() {
    Director::getInstance()->reset();
}

Director& TestHarness::director() const {
    return *Director::getInstance();
}

void TestHarness::runScene(Scene* scene) {
    if (director().getRunningScene() == nullptr) {
        director().runWithScene(scene);
    } else {
        director().replaceScene(scene);
        stepFrames(1);
    }
}

void TestHarness::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        director().mainLoop(kFrameDelta);
        ++m_frames;
    }
}

void TestHarness::stepSeconds(float seconds) {
    stepFrames(static_cast<int>(std::lround(seconds / kFrameDelta)));
}

bool TestHarness::touchBegan(const Vec2& point, int id) {
    return director().getEventDispatcher()->dispatchTouch(TouchPhase::Began, id, point);
}

void TestHarness::touchMoved(const Vec2& point, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Moved, id, point);
}

void TestHarness::touchEnded(const Vec2& point, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Ended, id, point);
}

void TestHarness::touchCancelled(const Vec2& point, int id) {
    director().getEventDispatcher()->dispatchTouch(TouchPhase::Cancelled, id, point);
}

bool TestHarness::tap(const Vec2& point, int id) {
    const bool claimed = touchBegan(point, id);
    touchEnded(point, id);
    return claimed;
}

void TestHarness::pressKey(KeyCode code) {
    director().getEventDispatcher()->dispatchKey(code, true);
}

void TestHarness::releaseKey(KeyCode code) {
    director().getEventDispatcher()->dispatchKey(code, false);
}

void TestHarness::pressBack() {
    pressKey(KeyCode::Back);
    releaseKey(KeyCode::Back);
}

}  // namespace engine
