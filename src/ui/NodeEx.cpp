/*
 * Gives scene nodes three helpers: a touch listener that forwards to virtual handlers, a scaling
 * press effect for widgets, and child lookup by name path with a type check. The listener is bound
 * to the node and keeps a raw pointer to it, so it has to go before the node does. The press
 * effect stores its values in a handler on the widget itself and does not depend on the node that
 * installed it. Typed finders pass through one path walk and one cast, so a missing child and a
 * child of another type both come back as null.
 */
#include "ui/NodeEx.h"

#include "engine/action/ScaleTo.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace {

// Scale delta while pressed; 0 for no effect.
float pressDelta(int effect) {
    switch (effect) {
        case BUTTON_EFFECT_SHRINK:
        case BUTTON_EFFECT_SHRINK_FROM_ONE:
            return -NodeEx::kPressScaleDelta;
        case BUTTON_EFFECT_GROW:
            return NodeEx::kPressScaleDelta;
        default:
            return 0.0f;
    }
}

// The targets are absolute scales, so a release during an unfinished press still ends exactly at
// the base. Stopping the tagged action first keeps two scalings from driving the same widget at
// once. The action runs on the widget, so stopping the actions of the NodeEx does not end it.
void scaleTo(engine::Widget* widget, float scaleX, float scaleY) {
    widget->stopActionByTag(NodeEx::kPressEffectActionTag);
    engine::Action* action = engine::ScaleTo::create(NodeEx::kPressScaleSeconds, scaleX, scaleY);
    action->setTag(NodeEx::kPressEffectActionTag);
    widget->runAction(action);
}

}  // namespace

NodeEx::~NodeEx() {
    // The listener's lambdas capture this node, so it must leave the dispatcher before the node is
    // gone; this also gives back the retained reference.
    removeTouchListener();
}

bool NodeEx::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // The flag is false by default, so this matters to a subclass that sets it before calling
    // init. If setTouchEnabled(true) has already run, the guard in addTouchListener makes the call
    // harmless.
    if (m_touchEnabled) {
        addTouchListener();
    }
    return true;
}

void NodeEx::onExit() {
    // The touch listener is not removed here; it stays until touch is disabled or the node is
    // destroyed.
    engine::Node::onExit();
    stopAllActions();
    unscheduleAllCallbacks();
}

// [SECTION] Touch

void NodeEx::addTouchListener() {
    // A second listener would deliver each touch twice, and overwriting the pointer would lose the
    // first one's retained reference.
    if (m_touchListener != nullptr) {
        return;
    }
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(m_swallowTouches);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    // This node's own reference keeps m_touchListener valid for setSwallowTouches and
    // removeTouchListener, whatever the dispatcher does with its own.
    listener->retain();
    m_touchListener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void NodeEx::removeTouchListener() {
    if (m_touchListener == nullptr) {
        return;
    }
    // Unregister while the pointer is still held, then release. The null lets addTouchListener
    // build a new listener later and makes a repeated removal do nothing.
    getEventDispatcher()->removeEventListener(m_touchListener);
    m_touchListener->release();
    m_touchListener = nullptr;
}

void NodeEx::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (enabled) {
        addTouchListener();
    } else {
        removeTouchListener();
    }
}

void NodeEx::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_touchListener != nullptr) {
        m_touchListener->setSwallowTouches(swallow);
    }
}

bool NodeEx::onTouchBegan(engine::Touch*, engine::Event*) {
    // Refuses the touch by default; a subclass that wants touches overrides this and returns true.
    return false;
}

void NodeEx::onTouchMoved(engine::Touch*, engine::Event*) {}
void NodeEx::onTouchEnded(engine::Touch*, engine::Event*) {}
void NodeEx::onTouchCancelled(engine::Touch*, engine::Event*) {}

// [SECTION] Press effects

void NodeEx::installPressEffect(engine::Widget* widget, int effect, WidgetCallback onRelease) {
    if (widget == nullptr) {
        return;
    }
    // The base is read once, here, so install while the widget is at rest: a scale set later is
    // overwritten by the next press. The delta is added, not multiplied. At scale 0.8,
    // BUTTON_EFFECT_SHRINK presses to 0.75 and returns to 0.8, while BUTTON_EFFECT_SHRINK_FROM_ONE
    // presses to 0.95 and then rests at 1.0.
    const float baseX = effect == BUTTON_EFFECT_SHRINK_FROM_ONE ? 1.0f : widget->getScaleX();
    const float baseY = effect == BUTTON_EFFECT_SHRINK_FROM_ONE ? 1.0f : widget->getScaleY();
    const float delta = pressDelta(effect);
    widget->addTouchEventListener([baseX, baseY, delta, onRelease = std::move(onRelease)](
                                      engine::Ref* sender, engine::Widget::TouchEventType type) {
        auto* pressed = static_cast<engine::Widget*>(sender);
        switch (type) {
            case engine::Widget::TouchEventType::Began:
                if (delta != 0.0f) {
                    scaleTo(pressed, baseX + delta, baseY + delta);
                }
                break;
            case engine::Widget::TouchEventType::Ended:
                if (delta != 0.0f) {
                    scaleTo(pressed, baseX, baseY);
                }
                // Runs last, after the release scaling has started, so nothing here touches the
                // widget once the callback has had it. Cancel takes the other branch and never
                // calls it.
                if (onRelease) {
                    onRelease(pressed);
                }
                break;
            case engine::Widget::TouchEventType::Canceled:
                if (delta != 0.0f) {
                    scaleTo(pressed, baseX, baseY);
                }
                break;
            case engine::Widget::TouchEventType::Moved:
                break;
        }
    });
}

void NodeEx::setButtonTouchEffect(engine::Button* button, int effect) {
    if (button == nullptr) {
        return;
    }
    // Switched off for every effect, even none, so that the button's own zoom and the scaling
    // below do not both change its scale.
    button->setPressedActionEnabled(false);
    // BUTTON_EFFECT_SHRINK_FROM_ONE is left out, so on a button it behaves like no effect. The
    // null callback means this handler only scales.
    if (effect == BUTTON_EFFECT_SHRINK || effect == BUTTON_EFFECT_GROW) {
        installPressEffect(button, effect, nullptr);
    }
}

void NodeEx::addLayoutEventListener(engine::Layout* layout, WidgetCallback callback, int effect) {
    if (layout == nullptr) {
        return;
    }
    layout->setTouchEnabled(true);
    // Installed even for BUTTON_EFFECT_NONE: the delta is then 0 and the handler just delivers the
    // callback.
    installPressEffect(layout, effect, std::move(callback));
}

void NodeEx::setImageViewTouchEffect(engine::ImageView* view, int effect) {
    if (view == nullptr) {
        return;
    }
    view->setTouchEnabled(true);
    installPressEffect(view, effect, nullptr);
}

void NodeEx::addImageViewEventListener(engine::ImageView* view, WidgetCallback callback, int effect) {
    if (view == nullptr) {
        return;
    }
    view->setTouchEnabled(true);
    installPressEffect(view, effect, std::move(callback));
}

void NodeEx::setImageViewRenderer(engine::ImageView* view, bool enabled) {
    if (view != nullptr) {
        view->setGrey(!enabled);
    }
}

void NodeEx::setImageViewEnabled(engine::ImageView* view, bool enabled) {
    if (view == nullptr) {
        return;
    }
    view->setTouchEnabled(enabled);
    setImageViewRenderer(view, enabled);
}

void NodeEx::setImageViewResource(engine::ImageView* view, const std::string& name, bool resize, int resType) {
    if (view == nullptr) {
        return;
    }
    // Any value other than 1 is treated as an image file.
    const auto type = resType == 1 ? engine::Widget::TextureResType::Plist : engine::Widget::TextureResType::Local;
    // On a failed load the view keeps its current content size.
    if (!view->loadTexture(name, type)) {
        return;
    }
    if (resize) {
        view->setContentSize(view->getVirtualRendererSize());
    }
}

// [SECTION] Finders

engine::Node* NodeEx::findPath(engine::Node* start, const std::string& path) {
    if (start == nullptr || path.empty()) {
        return nullptr;
    }
    engine::Node* node = start;
    std::size_t from = 0;
    // For "a/b" the first pass finds the slash at 1, looks up "a" and moves from to 2; the second
    // finds no slash, looks up "b" and stops. A missing child ends the loop with null.
    while (node != nullptr) {
        const std::size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // An empty part counts as missing, so "/a", "a//b" and "a/" all give null.
        node = part.empty() ? nullptr : node->getChildByName(part);
        if (slash == std::string::npos) {
            break;
        }
        from = slash + 1;
    }
    return node;
}

engine::Node* NodeEx::findChildByName(const std::string& path, engine::Node* parent) {
    return findPath(parent != nullptr ? parent : this, path);
}

template <class T>
T* NodeEx::findAs(const std::string& name, engine::Node* parent) {
    // The cast turns a child of another type into null and passes a null lookup through, so
    // callers have one case to check.
    return dynamic_cast<T*>(findChildByName(name, parent));
}

engine::Button* NodeEx::findButtonByName(const std::string& name, engine::Node* parent, int effect) {
    engine::Button* button = findAs<engine::Button>(name, parent);
    // Accepts a null button. Each lookup with effect 1 or 2 installs the handler again with the
    // button's present scale as base, so look it up while it is not pressed.
    setButtonTouchEffect(button, effect);
    return button;
}

engine::Text* NodeEx::findTextByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::Text>(name, parent);
}

engine::Sprite* NodeEx::findSpriteByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::Sprite>(name, parent);
}

engine::ImageView* NodeEx::findImageViewByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::ImageView>(name, parent);
}

engine::CheckBox* NodeEx::findCheckBoxByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::CheckBox>(name, parent);
}

engine::TextAtlas* NodeEx::findTextAtlasByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::TextAtlas>(name, parent);
}

engine::Widget* NodeEx::findTextBMFontByName(const std::string&, engine::Node*) {
    return nullptr;
}

engine::Widget* NodeEx::findTextFieldByName(const std::string&, engine::Node*) {
    return nullptr;
}

engine::LoadingBar* NodeEx::findLoadingBarByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::LoadingBar>(name, parent);
}

engine::Widget* NodeEx::findSliderByName(const std::string&, engine::Node*) {
    return nullptr;
}

engine::Layout* NodeEx::findLayoutByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::Layout>(name, parent);
}

engine::ScrollView* NodeEx::findScrollViewByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::ScrollView>(name, parent);
}

engine::ScrollView* NodeEx::findListViewByName(const std::string&, engine::Node*) {
    // Null even when a ScrollView bears this name; findScrollViewByName is the one that returns
    // it.
    return nullptr;
}

engine::PageView* NodeEx::findPageViewByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::PageView>(name, parent);
}

engine::Armature* NodeEx::findArmatureByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::Armature>(name, parent);
}

engine::ParticleSystem* NodeEx::findParticleByName(const std::string& name, engine::Node* parent) {
    return findAs<engine::ParticleSystem>(name, parent);
}
