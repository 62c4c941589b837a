#include "app/GameScene.h"

#include <algorithm>
#include <string>

#include "app/EndOfGameDialogs.h"
#include "challenge/ChallengeManager.h"
#include "deal/DealManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "ui/LayerHandler.h"
#include "util/MessageInfo.h"
#include "util/ResourceHandler.h"
#include "view/CardNode.h"

namespace {

constexpr int kFallbackTable = 2;
constexpr const char* kRefreshTableTimer = "delay_unload_theme_bg";

std::string tablePicture(int id) { return "background/game_bg_" + std::to_string(id) + ".jpg"; }

/// Tables drawn as a half picture mirrored into the right half.
bool isMirroredTable(int id) { return id == 1 || id == 6 || id == 7 || id == 8; }

}  // namespace

GameScene* GameScene::createScene() { return engine::createObject<GameScene>(); }

GameScene::GameScene() = default;

GameScene::~GameScene() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool GameScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgThemeCardTable,
                                                           [this](engine::Ref* sender) { msgChangeCardTable(sender); });
    return true;
}

void GameScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    initData();
    initRes();
    screenAdaptation();
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    m_keyListener = engine::KeyboardListener::create();
    m_keyListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onClickKeyBack(static_cast<int>(code), event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyListener, this);
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    if (DealManager::getInstance()->getGameType() != ENTER_REGAIN) {
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameFixed);
    }
}

void GameScene::onExitTransitionDidStart() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (m_keyListener != nullptr) {
        dispatcher->removeEventListener(m_keyListener);
        m_keyListener = nullptr;
    }
    if (m_touchListener != nullptr) {
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    unscheduleAllCallbacks();
    engine::Scene::onExitTransitionDidStart();
}

void GameScene::initData() {
    m_background = nullptr;
    m_mirror = nullptr;
}

void GameScene::initRes() {
    registerEndOfGameDialogs();
    CardNode::setCardScaleAndSize();
    DealManager::getInstance();
    ChallengeManager::getInstance();
    m_background = engine::Sprite::create();
    addChild(m_background);
    msgChangeCardTable(nullptr);
    m_gameLayer = GameLayer::create();
    if (m_gameLayer != nullptr) {
        m_gameLayer->setName(kGameLayerName);
        addChild(m_gameLayer, kGameLayerZOrder);
    } else {
        engine::log("Korrath Error: GameScene::initRes cannot create the GameLayer");
    }
}

void GameScene::screenAdaptation() {}

void GameScene::onClickKeyBack(int keyCode, engine::Event* /*event*/) {
    if (keyCode != static_cast<int>(engine::KeyCode::Back)) {
        return;
    }
    LayerHandler::getInstance()->quit();
}

bool GameScene::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 point = touch->getLocation();
    if (point.x >= 0.0f && point.x <= win.width && point.y >= 0.0f && point.y <= win.height * 0.5f) {
        engine::log("Korrath GameScene onTouchBegan run menu anim");
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameShowMenu, MessageInfo::create(0));
    } else {
        engine::log("Korrath GameScene onTouchBegan is touch top");
    }
    return true;
}

// [SECTION] Table background

void GameScene::msgChangeCardTable(engine::Ref* /*sender*/) {
    if (m_background == nullptr) {
        return;
    }
    const int id = ThemesManager::getInstance()->getCardTableID();
    engine::log("QQQ GameScene change background %d", id);
    if (isMirroredTable(id)) {
        resetColorBg(id);
    } else {
        // The player's photo (table 0) arrives with the themes screen; until then table 0 shows
        // the fallback picture.
        resetMulBg(id);
    }
    scheduleOnce([](float) { ResourceHandler::getInstance()->unloadThemeTable(); }, 0.01f, kRefreshTableTimer);
}

void GameScene::resetMulBg(int id) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string picture = tablePicture(id);
    if (id < 1 || !files->isFileExist(picture)) {
        picture = tablePicture(kFallbackTable);
    }
    if (!m_background->setTexture(picture)) {
        engine::log("Korrath Error: GameScene cannot load the table %s", picture.c_str());
        return;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = m_background->getContentSize();
    m_background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_background->setPosition(win.width / 2.0f, win.height / 2.0f);
    m_background->setScale(std::max(win.width / size.width, win.height / size.height));
    if (m_mirror != nullptr) {
        m_mirror->removeFromParent();
        m_mirror = nullptr;
    }
}

void GameScene::resetColorBg(int id) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string picture = tablePicture(id);
    if (!files->isFileExist(picture)) {
        picture = tablePicture(kFallbackTable);
    }
    if (!m_background->setTexture(picture)) {
        engine::log("Korrath Error: GameScene cannot load the table %s", picture.c_str());
        return;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = m_background->getContentSize();
    m_background->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    m_background->setPosition(win.width / 2.0f, win.height / 2.0f);
    m_background->setScale(std::max(win.width / 2.0f / size.width, win.height / size.height));
    if (m_mirror == nullptr) {
        m_mirror = engine::Sprite::create();
        m_background->addChild(m_mirror);
    }
    m_mirror->setTexture(picture);
    m_mirror->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    m_mirror->setPosition(size.width, size.height / 2.0f);
    m_mirror->setScaleX(-1.0f);
}
