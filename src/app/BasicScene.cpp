/*
 * Runs a scene's set-up hooks once its entry transition is over and listens for key releases from
 * then until its exit transition starts. The engine's two transition callbacks drive it, and the
 * listener pointer shows whether there is something to remove.
 */
#include "app/BasicScene.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/render/TextureCache.h"

void BasicScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    initData();
    initRes();
    screenAdaptation();
    m_keyListener = engine::KeyboardListener::create();
    m_keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onClickKeyBack(static_cast<int>(code), event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener, this);
    engine::log("Korrath TextureInfo: \n%s", engine::TextureCache::getInstance()->getCachedTextureInfo().c_str());
}

void BasicScene::onExitTransitionDidStart() {
    // Null when the exit starts before the entry transition has finished. Clearing it below makes
    // a repeated call harmless and leaves no pointer to a listener the dispatcher has dropped.
    if (m_keyListener != nullptr) {
        getEventDispatcher()->removeEventListener(m_keyListener);
        m_keyListener = nullptr;
    }
    engine::Scene::onExitTransitionDidStart();
}

void BasicScene::initData() { engine::log("Korrath BasicScene::initData"); }

void BasicScene::initRes() { engine::log("Korrath BasicScene::initRes"); }

void BasicScene::screenAdaptation() { engine::log("Korrath BasicScene::screenAdaptation"); }

void BasicScene::onClickKeyBack(int /*keyCode*/, engine::Event* /*event*/) {
    engine::log("Korrath BasicScene::onClickKeyBack");
}
