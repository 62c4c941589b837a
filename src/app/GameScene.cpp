/*
 * Sets up the card table screen and keeps its background and effect layer in step with the chosen
 * theme. init subscribes to the theme messages, initData and initRes reset the state and build the
 * children, and onEnterTransitionDidFinish adds the touch listener and starts the first deal.
 * Later theme messages end in resetCustomBg, resetMulBg or resetColorBg, which share the one
 * background sprite, or in a swap of the effect layer. m_goodCustomPath remembers a photo path to
 * return to when a new photo fails. onExitTransitionDidStart undoes the subscriptions, the
 * listener and the timers.
 */
#include "app/GameScene.h"

#include <algorithm>
#include <string>

#include "app/GameDialogs.h"
#include "celebrate/EffectLayer.h"
#include "celebrate/WinActionFactory.h"
#include "challenge/ChallengeManager.h"
#include "deal/DealManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/ImageCrypto.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "platform/PlatformFunc.h"
#include "platform/PlatformMessages.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "player/UDManager.h"
#include "theme/EffectAniLayer.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "ui/DialogName.h"
#include "ui/LayerHandler.h"
#include "util/MessageInfo.h"
#include "util/ResourceHandler.h"
#include "view/CardNode.h"

namespace {

constexpr int kFallbackTable = 2;
constexpr const char* kUnloadTableTimer = "delay_unload_theme_bg";
constexpr float kUnloadTableDelay = 0.01f;
constexpr float kHotSpotSize = 100.0f;
constexpr float kHotSpotMiddleY = 400.0f;

std::string tablePicture(int id) { return "background/game_bg_" + std::to_string(id) + ".jpg"; }

/// Tables drawn as a half picture mirrored into the right half.
bool isMirroredTable(int id) { return id == 1 || id == 6 || id == 7 || id == 8; }

/// The built-in picture of a table, or the fallback when it is not shipped.
std::string builtInPicture(int id) {
    // Id 5 gives "background/game_bg_5.jpg". An id below 1, or one whose file is not found, gives
    // table 2, whose own file is not checked here.
    const std::string picture = tablePicture(id);
    if (id >= 1 && engine::FileUtils::getInstance()->isFileExist(picture)) {
        return picture;
    }
    return tablePicture(kFallbackTable);
}

/// Reads a plain image (the player's photo): neither the data-file decoder nor the picture
/// decryption may touch its bytes. Any cached texture of the path is dropped first, so a new
/// photo saved under the same name is read again.
engine::Texture2D* loadPlainImage(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey(path);
    // The hook, its key and the decryption flag are shared by the whole loader, so they are saved
    // here and put back right after the read, also when addImage returns null. Left switched off,
    // they would affect the pictures loaded later.
    const engine::FileUtils::DecodeHook hook = files->getDecodeHook();
    const unsigned char key = files->getDecodeKey();
    const bool crypto = engine::ImageCrypto::isEnabled();
    files->setDecodeHook(nullptr, 0);
    engine::ImageCrypto::setEnabled(false);
    engine::Texture2D* texture = cache->addImage(path);
    files->setDecodeHook(hook, key);
    engine::ImageCrypto::setEnabled(crypto);
    return texture;
}

}  // namespace

GameScene* GameScene::createScene() { return engine::createObject<GameScene>(); }

// The observer callbacks capture this, so none may outlive the scene; this also covers a scene
// that is destroyed without having gone through its exit.
GameScene::~GameScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool GameScene::init() {
    if (!BasicScene::init()) {
        return false;
    }
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, kMsgThemeCardTable, [this](engine::Ref* sender) { msgChangeCardTable(sender); });
    center->addObserver(this, kMsgAppCustomThemes, [this](engine::Ref* sender) { msgCustomCardTable(sender); });
    center->addObserver(this, kMsgThemeCardEffect, [this](engine::Ref* sender) { msgChangeCardEffect(sender); });
    return true;
}

void GameScene::onEnterTransitionDidFinish() {
    BasicScene::onEnterTransitionDidFinish();
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    if (DealManager::getInstance()->getGameType() != ENTER_REGAIN) {
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameFixed);
    }
}

// Everything that could call back into the scene is cut off before the base class goes on:
// observers, the touch listener and the timers, among them a pending table unload.
void GameScene::onExitTransitionDidStart() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_touchListener != nullptr) {
        getEventDispatcher()->removeEventListener(m_touchListener);
        m_touchListener = nullptr;
    }
    unscheduleAllCallbacks();
    BasicScene::onExitTransitionDidStart();
}

void GameScene::initData() {
    m_effectLayer = nullptr;
    m_background = nullptr;
    m_mirror = nullptr;
    m_goodCustomPath = UDManager::getInstance()->getCustomBgPath();
}

// The order matters: the dialogs are registered and the card size is set before GameLayer is
// created, and the background sprite has to exist before msgChangeCardTable, which does nothing
// without it.
void GameScene::initRes() {
    registerGameDialogs();
    CardNode::setCardScaleAndSize();
    DealManager::getInstance();
    ChallengeManager::getInstance();
    m_background = engine::Sprite::create();
    addChild(m_background);
    msgChangeCardTable(nullptr);
    msgChangeCardEffect(nullptr);
    m_gameLayer = GameLayer::create();
    if (m_gameLayer != nullptr) {
        m_gameLayer->setName(kGameLayerName);
        addChild(m_gameLayer, kGameLayerZOrder);
    } else {
        engine::log("Korrath Error: GameScene::initRes cannot create the GameLayer");
    }
    EffectAniLayer* rewards = EffectAniLayer::create();
    if (rewards != nullptr) {
        rewards->setName(kEffectAniLayerName);
        rewards->setVisible(false);
        addChild(rewards, kEffectAniLayerZOrder);
    } else {
        engine::log("Korrath Error: GameScene::initRes cannot create the EffectAniLayer");
    }
    if (PlatformFunc::isInDebugModel()) {
        addDebugHotSpot();
    }
}

void GameScene::screenAdaptation() {}

void GameScene::addDebugHotSpot() {
    // A translucent green square: visible on purpose, it exists only in debug builds.
    engine::LayerColor* spot = engine::LayerColor::create(engine::Color4B(0, 255, 0, 100), kHotSpotSize, kHotSpotSize);
    spot->setName(kDebugHotSpotName);
    // With a side of 100 the square is placed at 400 - 50 = 350, which puts its middle at 400.
    spot->setPosition(0.0f, kHotSpotMiddleY - kHotSpotSize / 2.0f);
    addChild(spot, kDebugHotSpotZOrder);
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The touch is claimed only inside the square and checked again on release, so sliding off
    // before letting go opens nothing.
    listener->onTouchBegan = [spot](engine::Touch* touch, engine::Event*) {
        return spot->getWorldBoundingBox().containsPoint(touch->getLocation());
    };
    listener->onTouchEnded = [spot](engine::Touch* touch, engine::Event*) {
        if (spot->getWorldBoundingBox().containsPoint(touch->getLocation())) {
            LayerHandler::getInstance()->open(DIALOG_ADMIN);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, spot);
}

void GameScene::onClickKeyBack(int keyCode, engine::Event* /*event*/) {
    if (keyCode != static_cast<int>(engine::KeyCode::Back)) {
        return;
    }
    if (WinActionFactory::getInstance()->removeWinAction()) {
        return;
    }
    LayerHandler::getInstance()->quit();
}

// Always returns true, so the touch is claimed in both halves, though just the lower one shows the
// menu. On a window 1280 high that is y from 0 to 640, both ends included.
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

// [SECTION] Table background and effect

void GameScene::msgChangeCardTable(engine::Ref* /*sender*/) {
    if (m_background == nullptr) {
        return;
    }
    const int id = ThemesManager::getInstance()->getCardTableID();
    engine::log("QQQ GameScene change background %d", id);
    if (id == 0) {
        // Nothing shown yet (a launch with a photo that has gone): the table still needs a cloth.
        if (!resetCustomBg() && m_background->getTexture() == nullptr) {
            resetMulBg(kFallbackTable);
        }
    } else if (isMirroredTable(id)) {
        resetColorBg(id);
    } else {
        resetMulBg(id);
    }
    scheduleUnloadThemeTable();
}

void GameScene::msgCustomCardTable(engine::Ref* /*sender*/) {
    // The table id is set after the photo is on screen, so a failed one cannot leave id 0
    // selected. If path B fails while A was the last good one, the store goes back to A.
    if (resetCustomBg()) {
        ThemesManager::getInstance()->setCardTableID(0);
        engine::NotificationCenter::getInstance()->postNotification(kMsgAppCustomThemesDialog);
        scheduleUnloadThemeTable();
    } else {
        UDManager::getInstance()->setCustomBgPath(m_goodCustomPath);
    }
}

void GameScene::msgChangeCardEffect(engine::Ref* /*sender*/) {
    const int effect = ThemesManager::getInstance()->getCardEffectID();
    if (m_effectLayer != nullptr && m_effectLayer->getEffectID() == effect) {
        return;
    }
    if (m_effectLayer != nullptr) {
        // Cleared while it is still attached, then detached; the old pointer must not be used
        // after that, as the scene may have held the last reference.
        m_effectLayer->clear();
        m_effectLayer->removeFromParent();
        m_effectLayer = nullptr;
    }
    m_effectLayer = EffectLayer::getEffectLayer(effect);
    if (m_effectLayer != nullptr) {
        addChild(m_effectLayer, kEffectLayerZOrder);
    }
}

// Changes nothing until the texture has loaded: each failure returns before the sprite or
// m_goodCustomPath is touched.
bool GameScene::resetCustomBg() {
    if (m_background == nullptr) {
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::log("QQQ pickImg resetCustomBg");
    engine::log("QQQ pickImg resetCustomBg writable path: %s", files->getWritablePath().c_str());
    const std::string path = UDManager::getInstance()->getCustomBgPath();
    if (path.empty() || !files->isFileExist(path)) {
        engine::log("QQQ pickImg resetCustomBg image not exist: %s", path.c_str());
        PlatformFunc::showToast(kImageLoadFailed);
        return false;
    }
    engine::Texture2D* texture = loadPlainImage(path);
    if (texture == nullptr) {
        PlatformFunc::showToast(kImageLoadFailed);
        return false;
    }
    const engine::Size& size = texture->getContentSize();
    engine::log("QQQ pickImg resetCustomBg w=%f,h=%f", size.width, size.height);
    m_background->setTexture(texture);
    fitFullPicture();
    m_goodCustomPath = path;
    return true;
}

void GameScene::resetMulBg(int id) {
    const std::string picture = builtInPicture(id);
    // When the picture fails to load, position, scale and mirror stay as they were for the table
    // before it.
    if (!m_background->setTexture(picture)) {
        engine::log("Korrath Error: GameScene cannot load the table %s", picture.c_str());
        return;
    }
    fitFullPicture();
}

void GameScene::fitFullPicture() {
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = m_background->getContentSize();
    m_background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_background->setPosition(win.width / 2.0f, win.height / 2.0f);
    // An empty picture is not scaled, which avoids a division by zero. Otherwise the larger ratio
    // is used, so the screen is covered and the other side may run over the edge: a 1000 by 1000
    // picture on a 720 by 1280 window has ratios 0.72 and 1.28, and at 1.28 it is 1280 wide and
    // cut left and right.
    if (size.width > 0.0f && size.height > 0.0f) {
        m_background->setScale(std::max(win.width / size.width, win.height / size.height));
    }
    removeMirror();
}

void GameScene::removeMirror() {
    if (m_mirror != nullptr) {
        m_mirror->removeFromParent();
        m_mirror = nullptr;
    }
}

void GameScene::resetColorBg(int id) {
    const std::string picture = builtInPicture(id);
    if (!m_background->setTexture(picture)) {
        engine::log("Korrath Error: GameScene cannot load the table %s", picture.c_str());
        return;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = m_background->getContentSize();
    // The right edge is pinned to the middle of the screen, so the picture fills the left half.
    m_background->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    m_background->setPosition(win.width / 2.0f, win.height / 2.0f);
    // The picture only has to cover half the width: 400 by 1000 on a 720 by 1280 window gives 360
    // / 400 = 0.9 and 1280 / 1000 = 1.28, so 1.28 is used.
    m_background->setScale(std::max(win.width / 2.0f / size.width, win.height / size.height));
    // The mirror is a child of the background and so takes on its position and scale; it is reused
    // when one half-picture table follows another.
    if (m_mirror == nullptr) {
        m_mirror = engine::Sprite::create();
        m_background->addChild(m_mirror);
    }
    m_mirror->setTexture(picture);
    m_mirror->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    // Pinned by its right edge to the right edge of the background, in unscaled coordinates. The
    // negative scale flips it around that edge, so it extends to the right and the two halves meet
    // at the centre.
    m_mirror->setPosition(size.width, size.height / 2.0f);
    m_mirror->setScaleX(-1.0f);
}

// The unload waits for a timer tick, so it runs after the message handler that asked for it has
// returned.
void GameScene::scheduleUnloadThemeTable() {
    scheduleOnce([](float) { ResourceHandler::getInstance()->unloadThemeTable(); }, kUnloadTableDelay,
                 kUnloadTableTimer);
}
