// Index
// - [SECTION] Construction and state
// - [SECTION] Touch handling
// - [SECTION] Size and appearance
// - [SECTION] Cloning
#include "engine/ui/Widget.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Layout.h"

namespace engine {

// [SECTION] Construction and state

Widget* Widget::create() {
    return createObject<Widget>();
}

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Widget::~Widget() {
    if (m_listener != nullptr) {
        getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

bool Widget::init() {
    return Node::init();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (enabled) {
        installListener();
    } else if (m_listener != nullptr) {
        getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
        m_listener = nullptr;
        m_tracking = false;
        m_stolen = false;
        setHighlighted(false);
    }
}

void Widget::installListener() {
    m_listener = TouchListener::create();
    m_listener->retain();
    m_listener->setSwallowTouches(m_swallowTouches);
    m_listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    m_listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    m_listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_listener != nullptr) {
        m_listener->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    if (!enabled) {
        m_highlighted = false;
    }
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
    onPressStateChanged();
}

// [SECTION] Touch handling

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= size.width && p.y <= size.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(node);
        if (layout != nullptr && layout->isClippingEnabled() && !layout->getClippingRect().containsPoint(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::movedBeyondClickLimit(const Vec2& worldPoint) const {
    const Vec2 start = convertToNodeSpace(m_touchBeganPosition);
    const Vec2 now = convertToNodeSpace(worldPoint);
    return start.distance(now) > kClickMoveLimit;
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (m_touchCallback) {
        m_touchCallback(this, type);
    }
}

void Widget::propagateTouch(TouchEventType type, Touch* touch) {
    if (!m_propagateTouchEvents) {
        return;
    }
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            widget->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::cancelTouch() {
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    m_stolen = true;
    setHighlighted(false);
    RefPtr<Widget> keep(this);
    fireTouchEvent(TouchEventType::Canceled);
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    m_stolen = false;
    m_tracking = false;
    if (!m_enabled || !m_touchEnabled || !isVisibleInTree()) {
        return false;
    }
    const Vec2& location = touch->getLocation();
    if (!hitTest(location) || !isClippingParentContainsPoint(location)) {
        return false;
    }
    RefPtr<Widget> keep(this);
    m_tracking = true;
    m_moved = false;
    m_touchBeganPosition = location;
    m_touchMovePosition = location;
    setHighlighted(true);
    propagateTouch(TouchEventType::Began, touch);
    if (m_tracking) {
        fireTouchEvent(TouchEventType::Began);
    }
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> keep(this);
    if (m_stolen) {
        propagateTouch(TouchEventType::Moved, touch);
        return;
    }
    if (!m_tracking) {
        return;
    }
    m_touchMovePosition = touch->getLocation();
    propagateTouch(TouchEventType::Moved, touch);
    if (!m_tracking) {  // an ancestor took the touch over
        return;
    }
    if (!m_moved && movedBeyondClickLimit(m_touchMovePosition)) {
        m_moved = true;
    }
    setHighlighted(!m_moved && hitTest(m_touchMovePosition));
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> keep(this);
    if (m_stolen) {
        m_stolen = false;
        propagateTouch(TouchEventType::Ended, touch);
        return;
    }
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    m_touchEndPosition = touch->getLocation();
    propagateTouch(TouchEventType::Ended, touch);
    const bool click = !m_moved && hitTest(m_touchEndPosition);
    setHighlighted(false);
    if (!click) {
        fireTouchEvent(TouchEventType::Canceled);
        return;
    }
    fireTouchEvent(TouchEventType::Ended);
    onClicked();
    if (m_clickCallback) {
        m_clickCallback(this);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    RefPtr<Widget> keep(this);
    if (m_stolen) {
        m_stolen = false;
        propagateTouch(TouchEventType::Canceled, touch);
        return;
    }
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    m_touchEndPosition = touch->getLocation();
    setHighlighted(false);
    propagateTouch(TouchEventType::Canceled, touch);
    fireTouchEvent(TouchEventType::Canceled);
}

// [SECTION] Size and appearance

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore == m_ignoreSize) {
        return;
    }
    m_ignoreSize = ignore;
    if (ignore) {
        adaptSizeToRenderer();
    }
}

void Widget::adaptSizeToRenderer() {
    if (!m_ignoreSize) {
        return;
    }
    m_adapting = true;
    setContentSize(getVirtualRendererSize());
    m_adapting = false;
}

void Widget::setContentSize(const Size& size) {
    const Size target = (m_ignoreSize && !m_adapting) ? getVirtualRendererSize() : size;
    if (target == getContentSize()) {
        return;
    }
    Node::setContentSize(target);
    onSizeChanged();
}

void Widget::setColor(const Color3B& color) {
    if (color == getColor()) {
        return;
    }
    Node::setColor(color);
    updateRendererAppearance();
}

void Widget::setOpacity(std::uint8_t opacity) {
    if (opacity == getOpacity()) {
        return;
    }
    Node::setOpacity(opacity);
    updateRendererAppearance();
}

SpriteFrame* Widget::loadSpriteFrame(const std::string& name, TextureResType type, const char* who) {
    if (name.empty()) {
        return nullptr;
    }
    SpriteFrame* frame = nullptr;
    if (type == TextureResType::Plist) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        frame = cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
        if (frame == nullptr) {
            log("%s: no sprite frame \"%s\"", who, name.c_str());
        }
    } else {
        frame = SpriteFrame::create(name);
        if (frame == nullptr) {
            log("%s: cannot load the image \"%s\"", who, name.c_str());
        }
    }
    return frame;
}

void Widget::drawRenderer(Node* node, Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    if (node != nullptr) {
        node->visit(renderer, worldTransform, flags);
    }
}

// [SECTION] Cloning

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copyNodeProperties(Node* to, const Node* from) {
    to->setAnchorPoint(from->getAnchorPoint());
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScaleXY(from->getScaleX(), from->getScaleY());
    to->setRotation(from->getRotation());
    to->setVisible(from->isVisible());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setTag(from->getTag());
    to->setName(from->getName());
    to->setLocalZOrder(from->getLocalZOrder());
}

void Widget::copyProperties(const Widget* model) {
    m_ignoreSize = model->m_ignoreSize;
    copyNodeProperties(this, model);
    setSwallowTouches(model->m_swallowTouches);
    setTouchEnabled(model->m_touchEnabled);
    setEnabled(model->m_enabled);
    m_propagateTouchEvents = model->m_propagateTouchEvents;
    m_touchCallback = model->m_touchCallback;
    m_clickCallback = model->m_clickCallback;
}

void Widget::copyChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        if (Node* copy = cloneNode(child)) {
            addChild(copy, child->getLocalZOrder());
        }
    }
}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (copy == nullptr) {
        return nullptr;
    }
    copy->copyProperties(this);
    copy->copyChildren(this);
    return copy;
}

Node* Widget::cloneNode(const Node* node) {
    Node* copy = nullptr;
    if (const auto* widget = dynamic_cast<const Widget*>(node)) {
        return widget->clone();
    }
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        Label* l = Label::createWithTTF(label->getString(), label->getFontFile(), label->getFontSize(),
                                        label->getDimensions(), label->getHorizontalAlignment(),
                                        label->getVerticalAlignment());
        if (l != nullptr) {
            l->setOverflow(label->getOverflow());
            l->setTextColor(label->getTextColor());
        }
        copy = l;
    } else if (const auto* nine = dynamic_cast<const Scale9Sprite*>(node)) {
        Scale9Sprite* s = Scale9Sprite::create();
        if (nine->getSpriteFrame() != nullptr) {
            s->setSpriteFrame(nine->getSpriteFrame(), nine->getCapInsets());
        }
        s->setState(nine->getState());
        copy = s;
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        Sprite* s = sprite->getSpriteFrame() != nullptr ? Sprite::createWithSpriteFrame(sprite->getSpriteFrame())
                                                        : Sprite::create();
        if (s != nullptr) {
            s->setFlippedX(sprite->isFlippedX());
            s->setFlippedY(sprite->isFlippedY());
            s->setBlendMode(sprite->getBlendMode());
        }
        copy = s;
    } else if (typeid(*node) == typeid(Node)) {
        copy = Node::create();
    }
    if (copy == nullptr) {
        log("Widget::clone: cannot copy the node \"%s\" (%s); left out", node->getName().c_str(), typeid(*node).name());
        return nullptr;
    }
    copyNodeProperties(copy, node);
    for (Node* child : node->getChildren()) {
        if (Node* childCopy = cloneNode(child)) {
            copy->addChild(childCopy, child->getLocalZOrder());
        }
    }
    return copy;
}

}  // namespace engine
