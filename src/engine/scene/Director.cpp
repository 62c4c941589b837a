#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_eventDispatcher(new EventDispatcher()),
      m_frameSize(720.0f, 1280.0f),
      m_designSize(720.0f, 1280.0f) {
    updateViewport();
}

// [SECTION] Geometry

Size Director::fitDesignResolution(const Size& frame, const Size& design, bool swapAxes) {
    if (frame.isEmpty() || design.isEmpty()) {
        return design;
    }
    const float sx = frame.width / design.width;
    const float sy = frame.height / design.height;
    const Size fitted = sx > sy ? Size(frame.width / sy, design.height) : Size(design.width, frame.height / sx);
    return swapAxes ? Size(fitted.height, fitted.width) : fitted;
}

int Director::chooseContentScale(const Size& frame, const Size& design) {
    if (frame.isEmpty() || design.isEmpty()) {
        return 1;
    }
    const float shown = std::min(frame.width / design.width, frame.height / design.height);
    return shown > 1.25f ? 2 : 1;
}

void Director::setContentScaleFactor(float factor) {
    const int scale = factor >= 1.5f ? 2 : 1;
    m_contentScaleFactor = static_cast<float>(scale);
    FileUtils::getInstance()->setContentScale(scale);
}

void Director::setFrameSize(const Size& pixels) {
    m_frameSize = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/) {
    if (width <= 0.0f || height <= 0.0f) {
        log("Director::setDesignResolutionSize: invalid size %.1f x %.1f ignored", width, height);
        return;
    }
    m_designSize = Size(width, height);
    updateViewport();
}

void Director::updateViewport() {
    if (m_frameSize.isEmpty() || m_designSize.isEmpty()) {
        m_viewportScale = 1.0f;
        m_viewportOffset = Vec2::zero();
        return;
    }
    m_viewportScale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    m_viewportOffset = Vec2((m_frameSize.width - m_designSize.width * m_viewportScale) * 0.5f,
                            (m_frameSize.height - m_designSize.height * m_viewportScale) * 0.5f);
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    return {(pixel.x - m_viewportOffset.x) / m_viewportScale,
            m_designSize.height - (pixel.y - m_viewportOffset.y) / m_viewportScale};
}

Vec2 Director::convertDesignToFrame(const Vec2& point) const {
    return {m_viewportOffset.x + point.x * m_viewportScale,
            m_viewportOffset.y + (m_designSize.height - point.y) * m_viewportScale};
}

// [SECTION] Scenes

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (m_runningScene != nullptr || m_nextScene != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_nextScene = scene;
    switchToPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene: null scene ignored; the running scene stays");
        return;
    }
    scene->retain();
    if (m_nextScene != nullptr) {
        m_nextScene->release();
    }
    m_nextScene = scene;
}

void Director::endRunningScene() {
    Scene* old = m_runningScene;
    if (old == nullptr) {
        return;
    }
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    m_runningScene = nullptr;
    m_eventDispatcher->setSceneRoot(nullptr);
    old->release();
}

void Director::switchToPendingScene() {
    Scene* next = m_nextScene;
    if (next == nullptr) {
        return;
    }
    m_nextScene = nullptr;
    if (next == m_runningScene) {
        next->release();  // replacing a scene with itself changes nothing
        return;
    }
    endRunningScene();
    m_runningScene = next;  // keeps the reference taken by replaceScene
    m_eventDispatcher->setSceneRoot(next);
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// [SECTION] Frame loop

void Director::mainLoop(float dt) {
    if (m_endRequested) {
        if (!m_endHandled) {
            m_endHandled = true;
            endRunningScene();
            if (m_nextScene != nullptr) {
                m_nextScene->release();
                m_nextScene = nullptr;
            }
        }
        AutoreleasePool::mainPool().clear();
        return;
    }
    if (!m_animating) {
        AutoreleasePool::mainPool().clear();
        return;
    }
    dt = std::clamp(dt, 0.0f, kMaxFrameDelta);
    m_deltaTime = dt;
    ++m_totalFrames;

    m_scheduler->runQueuedFunctions();    // 1
    m_scheduler->updateTimers(dt);        // 2
    m_scheduler->updateTargets(dt);       // 3
    m_actionManager->update(dt);          // 4
    dispatchQueuedInput();                // 5
    switchToPendingScene();               // 6
    renderScene();                        // 7
    AutoreleasePool::mainPool().clear();  // 8
}

void Director::renderScene() {
    if (m_renderer == nullptr) {
        return;
    }
    m_renderer->beginFrame(m_designSize, m_clearColor);
    if (m_runningScene != nullptr) {
        m_runningScene->visit(*m_renderer, AffineTransform::identity(), 0);
    }
    m_renderer->endFrame();
}

void Director::stopAnimation() {
    m_animating = false;
}

void Director::startAnimation() {
    m_animating = true;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        log("Director::setAnimationInterval: invalid interval %f ignored", seconds);
        return;
    }
    m_animationInterval = seconds;
}

void Director::end() {
    m_endRequested = true;
}

void Director::reset() {
    endRunningScene();
    if (m_nextScene != nullptr) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    m_eventDispatcher->cancelAllTouches();
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_input.clear();
    m_animating = true;
    m_endRequested = false;
    m_endHandled = false;
    m_displayStats = false;
    m_totalFrames = 0;
    m_deltaTime = 0.0f;
    m_renderer = nullptr;
    AutoreleasePool::mainPool().clear();
}

// [SECTION] Input

void Director::queueTouch(TouchPhase phase, int id, const Vec2& framePixel) {
    queueTouchInDesignPoints(phase, id, convertFrameToDesign(framePixel));
}

void Director::queueTouchInDesignPoints(TouchPhase phase, int id, const Vec2& point) {
    m_input.push_back(InputEvent{false, phase, id, point, KeyCode::None, false});
}

void Director::queueKey(KeyCode code, bool pressed) {
    m_input.push_back(InputEvent{true, TouchPhase::Began, 0, Vec2(), code, pressed});
}

void Director::dispatchQueuedInput() {
    if (m_input.empty()) {
        return;
    }
    // Events queued by listeners wait for the next frame.
    m_inputDispatching.swap(m_input);
    for (const InputEvent& event : m_inputDispatching) {
        if (event.isKey) {
            m_eventDispatcher->dispatchKey(event.key, event.pressed);
        } else {
            m_eventDispatcher->dispatchTouch(event.phase, event.id, event.point);
        }
    }
    m_inputDispatching.clear();
}

}  // namespace engine
