/*
 * Gives screens a common way to find nodes in a loaded layout and wire them up. The init methods
 * search by name, cast to the wanted type and return null when either fails. Clicks then pass
 * through shared handlers that consult one gate flag, which setTouchEnable, one-shot buttons and
 * cancelled touches change for the whole game. Plain image clicks also respect the scrolling flag,
 * while button images do not.
 */
#include "ui/UIHelper.h"

#include <deque>

#include "engine/action/ScaleTo.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "lang/MultiLangManager.h"
#include "platform/AudioManager.h"
#include "platform/PlatformFunc.h"

namespace {

constexpr float kDesignShortSide = 720.0f;
constexpr float kDesignLongSide = 1280.0f;
constexpr float kClickActionScale = 0.95f;

}  // namespace

UIHelper* UIHelper::getInstance() {
    static UIHelper* instance = new UIHelper();
    return instance;
}

// [SECTION] Geometry and layout roots

float UIHelper::getDefineWidth() const {
    return PlatformFunc::isChromeBook() ? kDesignLongSide : kDesignShortSide;
}

float UIHelper::getDefineHeight() const {
    return PlatformFunc::isChromeBook() ? kDesignShortSide : kDesignLongSide;
}

engine::Node* UIHelper::getUIRootNode(const std::string& layoutFile, bool raw) {
    if (raw) {
        return engine::LayoutLoader::createNode(layoutFile);
    }
    engine::Director* director = engine::Director::getInstance();
    // The tree is laid out at the visible size but centred on the window size, so both values are
    // needed.
    engine::Node* root = engine::LayoutLoader::createNode(layoutFile, director->getVisibleSize());
    if (root == nullptr) {
        return nullptr;
    }
    const engine::Size& win = director->getWinSize();
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root->setPosition(win.width / 2.0f, win.height / 2.0f);
    return root;
}

engine::Node* UIHelper::seekNodeByName(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    // The queue makes a shallow node win over a deeper one of the same name. It holds plain
    // pointers, so the tree must not change during the search.
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            queue.push_back(child);
        }
    }
    return nullptr;
}

// [SECTION] Image views and sprites

engine::ImageView* UIHelper::initImageView(engine::Node* root, const std::string& name, ClickCallback callback,
                                           bool visible, bool swallow) {
    // Only the first node of that name is considered: if it is of another type the result is null,
    // even when an image view of the same name lies deeper.
    auto* view = dynamic_cast<engine::ImageView*>(seekNodeByName(root, name));
    if (view == nullptr) {
        return nullptr;
    }
    view->setVisible(visible);
    // Without a callback the view keeps the touch settings it came with, and `swallow` has no
    // effect.
    if (callback) {
        view->setTouchEnabled(true);
        view->setSwallowTouches(swallow);
        view->addClickEventListener([this, callback = std::move(callback)](engine::Ref* sender) {
            onImageClick(sender, callback);
        });
    }
    return view;
}

void UIHelper::onImageClick(engine::Ref* sender, const ClickCallback& callback) {
    // Tested before the sound, so a refused click is silent as well.
    if (!m_clickGate || m_scrolling) {
        return;
    }
    AudioManager::getInstance()->playAudio(kImageClickSound);
    if (callback) {
        callback(sender);
    }
}

engine::ImageView* UIHelper::initBtnImageView(engine::Node* root, const std::string& name, ClickCallback callback,
                                              int action, bool once) {
    auto* view = dynamic_cast<engine::ImageView*>(seekNodeByName(root, name));
    if (view == nullptr) {
        return nullptr;
    }
    view->setVisible(true);
    if (callback) {
        view->setTouchEnabled(true);
        view->addTouchEventListener([this, callback = std::move(callback), action, once](
                                        engine::Ref* sender, engine::Widget::TouchEventType type) {
            // The base scale is fixed at 1, so a view that the layout had scaled to 0.8 goes to 1
            // at its first press.
            onButtonImageClick(sender, type, callback, action, 1.0f, 1.0f, once);
        });
    }
    return view;
}

void UIHelper::onButtonImageClick(engine::Ref* sender, engine::Widget::TouchEventType type,
                                  const ClickCallback& callback, int action, float scaleX, float scaleY, bool once) {
    // A closed gate drops every event, releases and cancels included. Calling
    // onGuideButtonImageClick directly bypasses this test.
    if (m_clickGate) {
        onGuideButtonImageClick(sender, type, callback, action, scaleX, scaleY, once);
    }
}

void UIHelper::onGuideButtonImageClick(engine::Ref* sender, engine::Widget::TouchEventType type,
                                       const ClickCallback& callback, int action, float scaleX, float scaleY,
                                       bool once) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    switch (type) {
        case engine::Widget::TouchEventType::Began: {
            AudioManager::getInstance()->playAudio(kImageClickSound);
            // Stops only the tagged press scaling, so other actions on the node go on. The parent
            // is treated differently: all its actions are stopped.
            node->stopActionByTag(kClickActionTag);
            if (node->getParent() != nullptr) {
                node->getParent()->stopAllActions();
            }
            // Starts from the base scale, so repeated presses do not shrink the node further. A
            // base of 0.8 is then pressed to 0.8 * 0.95 = 0.76.
            node->setScale(scaleX, scaleY);
            if (action == CLICK_ACTION_SCALE) {
                engine::Action* press =
                    engine::ScaleTo::create(0.05f, scaleX * kClickActionScale, scaleY * kClickActionScale);
                press->setTag(kClickActionTag);
                node->runAction(press);
            }
            break;
        }
        case engine::Widget::TouchEventType::Ended:
            // Closed before the callback runs, so that a callback which reopens the gate has the
            // last word. Only the flag changes here; no blocker is added.
            if (once) {
                m_clickGate = false;
            }
            // A tap shorter than 0.05 s ends while the press is still scaling; unless stopped,
            // that action would shrink the node again after the reset.
            node->stopActionByTag(kClickActionTag);
            node->setScale(scaleX, scaleY);
            if (callback) {
                callback(sender);
            }
            break;
        case engine::Widget::TouchEventType::Canceled:
            node->setScale(scaleX, scaleY);
            m_clickGate = true;
            break;
        case engine::Widget::TouchEventType::Moved:
            break;
    }
}

engine::Sprite* UIHelper::initSprite(engine::Node* root, const std::string& name, bool visible) {
    auto* sprite = dynamic_cast<engine::Sprite*>(seekNodeByName(root, name));
    if (sprite != nullptr) {
        sprite->setVisible(visible);
    }
    return sprite;
}

engine::Sprite* UIHelper::createSpriteByFrameName(const std::string& frameName) {
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) {
        return nullptr;
    }
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

engine::Text* UIHelper::initText(engine::Node* root, const std::string& name) {
    auto* text = dynamic_cast<engine::Text*>(seekNodeByName(root, name));
    if (text == nullptr) {
        return nullptr;
    }
    const std::string& font = MultiLangManager::getInstance()->getLanguageFont();
    if (text->getFontName() != font) {
        text->setFontName(font);
    }
    text->setOverflow(engine::Label::Overflow::Shrink);
    return text;
}

void UIHelper::loadImageTexture(engine::ImageView* view, const std::string& name, bool resize, int resType) {
    if (view == nullptr) {
        return;
    }
    // Nothing here shows the view again when a later call passes a real name; that is left to the
    // caller.
    if (name.empty()) {
        view->setVisible(false);
        return;
    }
    const auto type = resType == 1 ? engine::Widget::TextureResType::Plist : engine::Widget::TextureResType::Local;
    // After a failed load the view keeps its size.
    if (!view->loadTexture(name, type) || !resize) {
        return;
    }
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size picture = view->getVirtualRendererSize();
    // Adaptation to the picture must be off before the size is set, or the widget would go on
    // using the picture's own size. A 100 x 50 picture with a factor of 2 gives a 200 x 100 view.
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(engine::Size(picture.width * factor, picture.height * factor));
}

// [SECTION] Timelines and caches

engine::Action* UIHelper::playStudioAction(engine::Node* node, const std::string& layoutFile,
                                           const std::string& animationName, bool loop,
                                           std::function<void()> callback) {
    if (node == nullptr) {
        return nullptr;
    }
    // Loaded before the node's actions are stopped, so a missing timeline leaves the current
    // animation running.
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(layoutFile);
    if (timeline == nullptr) {
        return nullptr;
    }
    node->stopAllActions();
    node->runAction(timeline);
    if (callback) {
        timeline->setLastFrameCallFunc(std::move(callback));
    }
    // An unknown animation name is found out only here, after the old actions were stopped, so the
    // node ends up with none running.
    if (!timeline->play(animationName, loop)) {
        node->stopAction(timeline);
        return nullptr;
    }
    return timeline;
}

void UIHelper::unloadImageCache(const std::string& file) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->getTextureForKey(file);
    // A count of 1 is the cache's own reference; a sprite still using the texture raises it and
    // the texture stays.
    if (texture != nullptr && texture->getReferenceCount() == 1) {
        cache->removeTexture(texture);
    }
}

void UIHelper::unloadArmature(const std::string& file) {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

// [SECTION] Click gate

void UIHelper::setTouchEnable(bool enabled) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene != nullptr) {
        // Removing the old blocker first keeps repeated disabling from stacking several.
        scene->removeChildByTag(kTouchBlockerTag);
    }
    // Stored even when no scene is running. The blocker belongs to one scene but the flag does
    // not, so after a scene change the gate is still closed although the new scene has no blocker.
    m_clickGate = enabled;
    if (enabled || scene == nullptr) {
        return;
    }
    engine::ImageView* blocker =
        engine::ImageView::create("common_img_alpha.png", engine::Widget::TextureResType::Plist);
    blocker->setScale9Enabled(true);
    // Leaves a 1 x 1 centre to stretch, so the small picture can cover the whole window.
    blocker->setCapInsets(engine::Rect(4.0f, 4.0f, 1.0f, 1.0f));
    blocker->ignoreContentAdaptWithSize(false);
    const engine::Size& size = director->getWinSize();
    blocker->setContentSize(size);
    blocker->setPosition(size.width / 2.0f, size.height / 2.0f);
    // Both settings are needed: the first makes the view receive touches, the second keeps them
    // from nodes below it.
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    scene->addChild(blocker, kTouchBlockerZOrder, kTouchBlockerTag);
}
