/*
 * Provides what screens share: a layout file loaded under the layer, registries of localised
 * nodes, a group of widgets whose touch is switched together, modal touch handling, masks and
 * timeline playback. loadCSB attaches the layout root and wires the close button to the virtual
 * onClickClosed, which a tap outside the panel also reaches. Localised nodes are set once when
 * added and, if registration is on, set again by msgChangeLanguage when the language notification
 * arrives. The registries hold references of their own, apart from the node tree, so a view is
 * fully let go only after both removeCsbRoot and clearRegistries.
 */
#include "ui/BaseLayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "lang/LangMessages.h"
#include "lang/MultiLangManager.h"
#include "lang/MultiLangSprite.h"
#include "ui/UIHelper.h"

namespace {

// Matches by pointer and releases the registry's reference; a node that was never registered
// leaves the list unchanged.
template <class T>
void eraseNode(std::vector<std::pair<engine::RefPtr<T>, std::string>>& registry, T* node) {
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [node](const auto& entry) { return entry.first.get() == node; }),
                   registry.end());
}

// Keeps one entry per node. Registering a text under key "a" and later under "b" leaves a single
// entry with "b", so a language change cannot bring the old wording back.
template <class T>
void registerNode(std::vector<std::pair<engine::RefPtr<T>, std::string>>& registry, T* node,
                  const std::string& key) {
    for (auto& entry : registry) {
        if (entry.first.get() == node) {
            entry.second = key;
            return;
        }
    }
    registry.emplace_back(node, key);
}

void applyText(engine::Text* text, const std::string& key) {
    text->setString(getLocalString(key.c_str()));
}

bool applySprite(engine::Sprite* sprite, const std::string& key) {
    const std::string frame = MultiLangSprite::getMultiLangSpriteFrame(key);
    // A language without its own frame leaves the sprite showing what it had, since the frame is
    // checked before it is set.
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame)) {
        return false;
    }
    sprite->setSpriteFrame(frame);
    return true;
}

// A timeline of the file set to play `animationName` (whole timeline when empty) or a range.
engine::ActionTimeline* makeTimeline(const std::string& layoutFile) {
    // No range is chosen here: the returned timeline still has to be told what to play, which each
    // caller does before running or returning it.
    if (layoutFile.empty()) {
        return nullptr;
    }
    return engine::LayoutLoader::createTimeline(layoutFile);
}

}  // namespace

BaseLayer::BaseLayer() {
    m_touchEnabled = true;
}

BaseLayer::~BaseLayer() {
    // The observer's callback captures this as a plain pointer, so it must not outlive the layer.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool BaseLayer::init() {
    if (!NodeEx::init()) {
        return false;
    }
    // The size, the language observer and onInit come in this order, so a subclass hook already
    // finds a full-window layer. Both calls below are virtual and reach the subclass, as init runs
    // after construction.
    setContentSize(engine::Director::getInstance()->getWinSize());
    addNotificationObserver();
    onInit();
    return true;
}

// [SECTION] Layout file

bool BaseLayer::initCSB(const std::string& layoutFile, const std::string& titleKey) {
    // Both public loaders end in loadCSB with the same arguments, so a change there affects
    // dialogs and full-window screens alike.
    return loadCSB(layoutFile, titleKey);
}

bool BaseLayer::initFullCSB(const std::string& layoutFile, const std::string& titleKey) {
    return loadCSB(layoutFile, titleKey);
}

bool BaseLayer::loadCSB(const std::string& layoutFile, const std::string& titleKey) {
    // Loading again replaces the earlier layout instead of stacking a second one. The localised
    // and managed registries are not cleared by this.
    removeCsbRoot();
    // Stored before the load because the lookups use it in their log lines and getActionByCsb uses
    // it to find the timeline. It keeps this name even if the load fails.
    m_csbFile = layoutFile;
    UIHelper* helper = UIHelper::getInstance();
    m_csbRoot = helper->getUIRootNode(layoutFile, false);
    if (m_csbRoot == nullptr) {
        engine::log("Korrath %s: the layout cannot be loaded", layoutFile.c_str());
        return false;
    }
    addChild(m_csbRoot);
    // A layout without this panel still loads, but onTouchBegan then counts every tap as outside.
    m_rootPanel = m_csbRoot->getChildByName(kNodePanel);
    // A node of this name that is not a widget gives null here, and the layout is treated as
    // having no close button.
    m_closeBtn = dynamic_cast<engine::Widget*>(UIHelper::seekNodeByName(m_csbRoot, kNodeClose));
    if (m_closeBtn != nullptr) {
        if (auto* button = dynamic_cast<engine::Button*>(m_closeBtn)) {
            // The press feedback comes from the shrink effect installed below, so the button's own
            // is turned off to keep the two from acting together.
            button->setPressedActionEnabled(false);
        }
        m_closeBtn->setTouchEnabled(true);
        installPressEffect(m_closeBtn, BUTTON_EFFECT_SHRINK, [this](engine::Widget* sender) { onClickClosed(sender); });
        // Managed so that toCloseLayer can switch it off together with the other buttons.
        addButtonManage(m_closeBtn);
    }
    if (!titleKey.empty()) {
        engine::Text* title = helper->initText(m_csbRoot, kNodeTitle);
        if (title != nullptr) {
            addMultiLangText(title, titleKey);
        } else {
            // A missing title is only logged; the load still counts as successful.
            engine::log("Korrath %s: no node \"%s\"", layoutFile.c_str(), kNodeTitle);
        }
    }
    return true;
}

void BaseLayer::removeCsbRoot() {
    if (m_csbRoot != nullptr) {
        m_csbRoot->removeFromParent();
    }
    // The panel and the close button live inside the root, so all three pointers are dropped
    // together to leave none dangling.
    m_csbRoot = nullptr;
    m_rootPanel = nullptr;
    m_closeBtn = nullptr;
}

engine::Node* BaseLayer::findChildByName(const std::string& path, engine::Node* parent) {
    // Names are searched from the given parent first, then from the layout root, and from the
    // layer itself while no layout is loaded.
    engine::Node* start = parent != nullptr ? parent : (m_csbRoot != nullptr ? m_csbRoot : this);
    engine::Node* node = NodeEx::findChildByName(path, start);
    if (node == nullptr) {
        engine::log("Korrath %s: no node \"%s\"", m_csbFile.empty() ? getName().c_str() : m_csbFile.c_str(),
                    path.c_str());
    }
    return node;
}

engine::Text* BaseLayer::findTextByName(const std::string& name, engine::Node* parent) {
    engine::Text* text = NodeEx::findTextByName(name, parent);
    if (text != nullptr) {
        const std::string& font = MultiLangManager::getInstance()->getLanguageFont();
        // The font is set only when it differs, which spares texts that already use the right one.
        if (text->getFontName() != font) {
            text->setFontName(font);
        }
    }
    return text;
}

engine::Text* BaseLayer::findImageViewWithMultiText(const std::string& name, engine::Node* parent,
                                                    const std::string& textName, const std::string& key) {
    engine::ImageView* view = findImageViewByName(name, parent);
    if (view == nullptr) {
        return nullptr;
    }
    // The text is looked up inside the view just found, so the same text name can occur under
    // several views. Null means that either the view or the text is missing.
    engine::Text* text = findTextByName(textName, view);
    if (text != nullptr) {
        addMultiLangText(text, key);
    }
    return text;
}

engine::Text* BaseLayer::findLayoutWithMultiText(const std::string& name, engine::Node* parent,
                                                 const std::string& textName, const std::string& key) {
    engine::Layout* layout = findLayoutByName(name, parent);
    if (layout == nullptr) {
        return nullptr;
    }
    // Works like findImageViewWithMultiText with a layout panel as the container.
    engine::Text* text = findTextByName(textName, layout);
    if (text != nullptr) {
        addMultiLangText(text, key);
    }
    return text;
}

// [SECTION] Localised nodes

void BaseLayer::addMultiLangText(engine::Text* text, const std::string& key) {
    if (text == nullptr) {
        return;
    }
    // The text is applied whether or not registration is on. With it off, the node shows the
    // current language once and does not follow a later change.
    applyText(text, key);
    if (m_registerMultiLang) {
        registerNode(m_multiLangTexts, text, key);
    }
}

void BaseLayer::addMultiLangSprite(engine::Sprite* sprite, const std::string& key) {
    if (sprite == nullptr) {
        return;
    }
    // The result is not needed: the node is registered even when the current language lacks the
    // frame, so a later language that has it can still fill it in.
    applySprite(sprite, key);
    if (m_registerMultiLang) {
        registerNode(m_multiLangSprites, sprite, key);
    }
}

void BaseLayer::addMultiLangImage(engine::ImageView* view, const std::string& key) {
    if (view == nullptr) {
        return;
    }
    setImageViewResource(view, MultiLangSprite::getMultiLangSpriteFrame(key), true, 1);
    if (m_registerMultiLang) {
        registerNode(m_multiLangImages, view, key);
    }
}

void BaseLayer::removeMultiLangText(engine::Text* text) {
    eraseNode(m_multiLangTexts, text);
}

void BaseLayer::removeMultiLangSprite(engine::Sprite* sprite) {
    eraseNode(m_multiLangSprites, sprite);
}

void BaseLayer::removeMultiLangImage(engine::ImageView* view) {
    eraseNode(m_multiLangImages, view);
}

void BaseLayer::msgChangeLanguage(engine::Ref*) {
    const std::string& font = MultiLangManager::getInstance()->getLanguageFont();
    for (auto& entry : m_multiLangTexts) {
        // Languages may use different fonts, so the font is switched along with the string; a text
        // would otherwise keep the font it was found with.
        if (entry.first->getFontName() != font) {
            entry.first->setFontName(font);
        }
        applyText(entry.first.get(), entry.second);
    }
    for (auto& entry : m_multiLangSprites) {
        applySprite(entry.first.get(), entry.second);
    }
    for (auto& entry : m_multiLangImages) {
        setImageViewResource(entry.first.get(), MultiLangSprite::getMultiLangSpriteFrame(entry.second), true, 1);
    }
}

// Drops the references that keep removed widgets alive. BaseDialog calls this next to
// removeCsbRoot on both open and close.
void BaseLayer::clearRegistries() {
    m_multiLangTexts.clear();
    m_multiLangSprites.clear();
    m_multiLangImages.clear();
    m_managedWidgets.clear();
}

// [SECTION] Managed widgets

void BaseLayer::addButtonManage(engine::Widget* widget) {
    if (widget != nullptr) {
        // There is no check for duplicates: a widget added twice is simply set twice by
        // setButtonsTouchEnabled.
        m_managedWidgets.emplace_back(widget);
    }
}

void BaseLayer::addLayoutManage(engine::Layout* layout, WidgetCallback callback, int effect) {
    if (layout == nullptr) {
        return;
    }
    addLayoutEventListener(layout, std::move(callback), effect);
    addButtonManage(layout);
}

void BaseLayer::addImageViewManage(engine::ImageView* view, WidgetCallback callback, int effect) {
    if (view == nullptr) {
        return;
    }
    addImageViewEventListener(view, std::move(callback), effect);
    addButtonManage(view);
}

void BaseLayer::setButtonsTouchEnabled(bool enabled) {
    for (auto& widget : m_managedWidgets) {
        // Applies one state to the whole group, so passing true also enables a widget that had
        // been switched off on its own.
        widget->setTouchEnabled(enabled);
    }
}

// [SECTION] Dialog hooks

void BaseLayer::addNotificationObserver() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Removing first keeps a single observer however often this is called. BaseDialog reaches it
    // from init and again on every open, and two observers would handle each language change
    // twice.
    center->removeObserver(this, kMsgAppChangeLanguage);
    center->addObserver(this, kMsgAppChangeLanguage, [this](engine::Ref* object) { msgChangeLanguage(object); });
}

// Does nothing at this level, so on a plain layer the close button and outside taps have no effect
// until a subclass overrides it.
void BaseLayer::onClickClosed(engine::Ref*) {}

void BaseLayer::showRewardAdmob(int) {}

// [SECTION] Touch

bool BaseLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!m_touchEnabled || !isVisible()) {
        return false;
    }
    // The panel is still moving or scaling during the open animation, so its bounds are not final;
    // such a tap is taken but closes nothing.
    if (!m_closeOnTouchOutside || m_isOpening) {
        return true;
    }
    const bool outside =
        m_rootPanel == nullptr || !m_rootPanel->getWorldBoundingBox().containsPoint(touch->getLocation());
    if (outside) {
        // The sender is the layer itself here, while the close button passes the button.
        onClickClosed(this);
    }
    return true;
}

void BaseLayer::onTouchMoved(engine::Touch*, engine::Event*) {}
void BaseLayer::onTouchEnded(engine::Touch*, engine::Event*) {}
void BaseLayer::onTouchCancelled(engine::Touch*, engine::Event*) {}

// [SECTION] Masks

engine::Scale9Sprite* BaseLayer::createLayerMask() {
    engine::Scale9Sprite* mask = engine::Scale9Sprite::createWithSpriteFrameName(kMaskFrame);
    if (mask == nullptr) {
        engine::log("Korrath BaseLayer::createLayerMask no frame %s", kMaskFrame);
        return nullptr;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    mask->setPreferredSize(win);
    mask->setPosition(win.width / 2.0f, win.height / 2.0f);
    // 178 of 255 makes the mask about 70 percent opaque, so the scene behind stays dimly visible.
    mask->setOpacity(kMaskOpacity);
    // The negative order puts the mask behind children added with the default order, including the
    // layout root.
    addChild(mask, -1);
    return mask;
}

engine::Scale9Sprite* BaseLayer::createLayerFullMask() {
    engine::Scale9Sprite* mask = engine::Scale9Sprite::create(kFullMaskImage, engine::Rect(0, 0, 540, 960));
    if (mask == nullptr) {
        engine::log("Korrath BaseLayer::createLayerFullMask no image %s", kFullMaskImage);
        return nullptr;
    }
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    mask->setPreferredSize(win);
    mask->setPosition(win.width / 2.0f, win.height / 2.0f);
    // The picture stays opaque and is darkened instead: each colour channel is scaled to 178/255,
    // about 70 percent of its brightness.
    mask->setColor(engine::Color3B(kMaskOpacity, kMaskOpacity, kMaskOpacity));
    addChild(mask, -1);
    return mask;
}

// [SECTION] Timelines

engine::ActionTimeline* BaseLayer::getActionByCsb(bool loop, int startFrame, int endFrame) {
    engine::ActionTimeline* timeline = makeTimeline(m_csbFile);
    if (timeline == nullptr) {
        return nullptr;
    }
    // An end frame of 0 or less means no end was given. (true, 10, 40) loops frames 10 to 40,
    // while (true, 10, 0) loops from frame 10 without a set end.
    if (endFrame >= 1) {
        timeline->gotoFrameAndPlay(startFrame, endFrame, loop);
    } else {
        timeline->gotoFrameAndPlay(startFrame, loop);
    }
    return timeline;
}

engine::ActionTimeline* BaseLayer::getActionByCsb(bool loop, const std::string& animationName) {
    engine::ActionTimeline* timeline = makeTimeline(m_csbFile);
    // A null result covers both a layout without a timeline and a timeline that has no animation
    // of this name.
    if (timeline == nullptr || !timeline->play(animationName, loop)) {
        return nullptr;
    }
    return timeline;
}

engine::ActionTimeline* BaseLayer::runLoopActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      const std::string& animationName) {
    // The node is checked first, so no timeline is created when there is nothing to run it on.
    engine::ActionTimeline* timeline = node != nullptr ? makeTimeline(layoutFile) : nullptr;
    if (timeline == nullptr) {
        return nullptr;
    }
    if (animationName.empty()) {
        timeline->gotoFrameAndPlay(0, true);
    } else if (!timeline->play(animationName, true)) {
        // An unknown name returns before runAction, so the node's running actions are left as they
        // were.
        return nullptr;
    }
    node->runAction(timeline);
    return timeline;
}

engine::ActionTimeline* BaseLayer::runLoopActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      int startFrame, int endFrame) {
    engine::ActionTimeline* timeline = node != nullptr ? makeTimeline(layoutFile) : nullptr;
    if (timeline == nullptr) {
        return nullptr;
    }
    // Equal frames get no special treatment here, unlike in the play-once version.
    timeline->gotoFrameAndPlay(startFrame, endFrame, true);
    node->runAction(timeline);
    return timeline;
}

engine::ActionTimeline* BaseLayer::runOnceActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      const std::string& animationName,
                                                      std::function<void()> callback) {
    engine::ActionTimeline* timeline = node != nullptr ? makeTimeline(layoutFile) : nullptr;
    if (timeline == nullptr) {
        return nullptr;
    }
    if (animationName.empty()) {
        timeline->gotoFrameAndPlay(0, false);
    } else if (!timeline->play(animationName, false)) {
        return nullptr;
    }
    if (callback) {
        // Installed before the timeline runs, so even a very short animation cannot reach its last
        // frame without it.
        timeline->setLastFrameCallFunc(std::move(callback));
    }
    node->runAction(timeline);
    return timeline;
}

engine::ActionTimeline* BaseLayer::runOnceActionByCsb(engine::Node* node, const std::string& layoutFile,
                                                      int startFrame, int endFrame, std::function<void()> callback) {
    engine::ActionTimeline* timeline = node != nullptr ? makeTimeline(layoutFile) : nullptr;
    if (timeline == nullptr) {
        return nullptr;
    }
    // Equal frames stand for the whole timeline: (5, 5) plays from frame 0, not from frame 5.
    if (startFrame == endFrame) {
        timeline->gotoFrameAndPlay(0, false);
    } else {
        timeline->gotoFrameAndPlay(startFrame, endFrame, false);
    }
    // An empty callback is not installed, so callers that need no notice may pass null.
    if (callback) {
        timeline->setLastFrameCallFunc(std::move(callback));
    }
    node->runAction(timeline);
    return timeline;
}
