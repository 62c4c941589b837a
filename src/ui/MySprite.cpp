/*
 * Turns a picture, or an empty area, into a button with press feedback, a separate touch area and
 * a slightly delayed click. The factories build the node, and a touch listener is attached while
 * it is in a scene. onTouchBegan() starts the effect, onTouchMoved() can break the press, and
 * onTouchEnded() restores the look and delivers the click through activate() or directly. Two
 * flags tie these together: m_moved marks a press as broken until the next one begins, and
 * m_pressing refuses a new press until the last one has been undone.
 */
#include "ui/MySprite.h"

#include <cmath>

#include "engine/action/CallFunc.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr float kPressSeconds = 0.05f;
constexpr float kRestoreSeconds = 0.01f;
constexpr float kBeginClickDelay = 0.05f;  // called-begin: click this long after touch-down
constexpr float kEndClickDelay = 0.01f;    // click this long after touch-up
const engine::Color3B kGreyPressColor(166, 166, 166);
const engine::Color4B kDebugColor(0, 255, 0, 60);
constexpr const char* kActivateKey = "MySprite.activate";
constexpr const char* kPressEndKey = "MySprite.pressEnd";

}  // namespace

// [SECTION] Creation

MySprite* MySprite::makeWithSize(const engine::Size& size, Callback callback, EClickEffect effect) {
    MySprite* sprite = engine::createObject<MySprite>();
    if (sprite != nullptr) {
        sprite->setContentSize(size);
        // The touch area starts out equal to the content size; setTouchAreaSizeScale() can change
        // it later.
        sprite->m_touchAreaSize = size;
        sprite->finishCreate(std::move(callback), effect);
    }
    return sprite;
}

void MySprite::finishCreate(Callback callback, EClickEffect effect) {
    // Scaling works around the anchor, so a centred one makes the press effect shrink towards the
    // middle.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_clickCallback = std::move(callback);
    m_selected = false;
    m_enabled = true;
    m_clickEffect = effect;
}

MySprite* MySprite::create(const std::string& imageFile, Callback callback, EClickEffect effect) {
    engine::Sprite* picture = engine::Sprite::create(imageFile);  // logs a missing file
    if (picture == nullptr) {
        return nullptr;
    }
    // The picture's own size becomes the button's size and touch area. A missing picture has
    // already returned null, so no button without its image comes out of here.
    MySprite* sprite = makeWithSize(picture->getContentSize(), std::move(callback), effect);
    if (sprite != nullptr) {
        sprite->m_sprite = picture;
        sprite->addChild(picture);
        sprite->centrePicture();
    }
    return sprite;
}

MySprite* MySprite::createWithSpriteFrameName(const std::string& frameName, Callback callback, EClickEffect effect) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName);  // logs a missing frame
    if (picture == nullptr) {
        return nullptr;
    }
    MySprite* sprite = makeWithSize(picture->getContentSize(), std::move(callback), effect);
    if (sprite != nullptr) {
        sprite->m_sprite = picture;
        sprite->addChild(picture);
        sprite->centrePicture();
    }
    return sprite;
}

MySprite* MySprite::createEmpty(const engine::Size& size, Callback callback, EClickEffect effect) {
    return makeWithSize(size, std::move(callback), effect);
}

MySprite* MySprite::createScale9WithSpriteFrameName(const std::string& frameName, const engine::Size& size,
                                                    Callback callback, EClickEffect effect) {
    engine::Scale9Sprite* picture = engine::Scale9Sprite::createWithSpriteFrameName(frameName);
    if (picture == nullptr) {
        return nullptr;
    }
    MySprite* sprite = makeWithSize(size, std::move(callback), effect);
    if (sprite != nullptr) {
        // Here the caller's size rules and the picture is stretched to it, the reverse of the
        // plain image factories.
        picture->setPreferredSize(size);
        sprite->m_scale9 = picture;
        sprite->addChild(picture);
        sprite->centrePicture();
    }
    return sprite;
}

MySprite::~MySprite() {
    // onExit() normally has done this already, and then the call does nothing; it covers a
    // listener still held at destruction.
    removeListener();
}

bool MySprite::init() {
    return engine::Node::init();
}

void MySprite::centrePicture() {
    const engine::Size& size = getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    // The factories set at most one of the two pictures, and neither for createEmpty().
    if (m_sprite != nullptr) {
        m_sprite->setPosition(centre);
    }
    if (m_scale9 != nullptr) {
        m_scale9->setPosition(centre);
    }
}

// [SECTION] Scene

void MySprite::onEnter() {
    engine::Node::onEnter();
    initListener();
}

void MySprite::onExit() {
    removeListener();
    if (m_pressing) {
        // Leaving mid-press (a dialog closed under the finger): the release animation will not
        // run, and a sprite left "pressing" would refuse every touch when it comes back.
        stopActionByTag(kPressActionTag);
        // Only these two effects record m_pressScaleX and m_pressScaleY, so only they may be
        // restored from them. The scale is set at once instead of through an action.
        if (m_clickEffect == CLICK_EFFECT_SCALE || m_clickEffect == CLICK_EFFECT_SQUASH) {
            setScale(m_pressScaleX, m_pressScaleY);
        } else if (m_clickEffect == CLICK_EFFECT_GREY) {
            setPressColor(engine::Color3B::white());
        }
        unschedule(kPressEndKey);
        m_pressing = false;
    }
    engine::Node::onExit();
}

void MySprite::initListener() {
    // Keeps a repeated call from attaching a second listener, which would handle each touch twice.
    if (m_listener != nullptr) {
        return;
    }
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(m_swallowTouch);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    // Our own reference keeps m_listener valid until removeListener() releases it, whatever the
    // dispatcher does with its own.
    listener->retain();
    m_listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void MySprite::removeListener() {
    if (m_listener == nullptr) {
        return;
    }
    getEventDispatcher()->removeEventListener(m_listener);
    m_listener->release();
    m_listener = nullptr;
}

// [SECTION] Settings

void MySprite::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    // Visibility overwrites the enabled flag: showing a disabled sprite enables it again, so
    // disabling has to come after this call.
    m_enabled = visible;
}

void MySprite::setIsSwallowTouch(bool swallow) {
    m_swallowTouch = swallow;
    if (m_listener != nullptr) {
        m_listener->setSwallowTouches(swallow);
    }
}

// [SECTION] Touch

engine::Rect MySprite::touchArea() const {
    const engine::Size& size = getContentSize();
    // Centred on the content: a size of 100 x 40 with a touch area of 150 x 60 gives the origin
    // (-25, -10).
    return engine::Rect((size.width - m_touchAreaSize.width) / 2.0f, (size.height - m_touchAreaSize.height) / 2.0f,
                        m_touchAreaSize.width, m_touchAreaSize.height);
}

bool MySprite::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Without a click callback the sprite refuses the touch altogether, even if other callbacks
    // are set.
    if (!isVisibleInTree() || !m_enabled || !m_clickCallback) {
        return false;
    }
    // onTouchEnded() raises the count before the delayed click is delivered, so a quick second
    // press in that gap is refused too.
    if (m_onlyOnceClick && m_callbackActiveTimes >= 1) {
        return false;
    }
    // While the last press is being undone the scale is not the resting one. Saving it below would
    // make the sprite return to the wrong size.
    if (m_pressing) {
        return false;
    }
    m_touchBeginWorld = touch->getLocation();
    m_touchBeginPoint = convertToNodeSpace(m_touchBeginWorld);
    if (!touchArea().containsPoint(m_touchBeginPoint)) {
        return false;
    }
    m_moved = false;
    // The check runs before any effect starts or m_pressing is set, so a refusal leaves nothing to
    // undo.
    if (m_touchCheckCallback && !m_touchCheckCallback(this)) {
        engine::log("Korrath MySprite OnTouchBegan _touchCheckCallback != nullpter");
        return false;
    }
    if (m_touchOnCallback) {
        m_touchOnCallback(this, touch->getLocation());
    }
    // The factors apply to the current scale, which is saved for the way back: a sprite at scale 2
    // squashes to 2.1 wide and 1.9 high.
    switch (m_clickEffect) {
        case CLICK_EFFECT_SQUASH:
            m_pressScaleX = getScaleX();
            m_pressScaleY = getScaleY();
            scaleForPress(m_pressScaleX * 1.05f, m_pressScaleY * 0.95f);
            break;
        case CLICK_EFFECT_SCALE:
            m_pressScaleX = getScaleX();
            m_pressScaleY = getScaleY();
            scaleForPress(m_pressScaleX * 0.95f, m_pressScaleY * 0.95f);
            break;
        case CLICK_EFFECT_GREY:
            setPressColor(kGreyPressColor);
            break;
        case CLICK_EFFECT_NONE:
            break;
    }
    // In this mode the click is settled at touch-down. Later movement does not cancel it, and
    // onTouchEnded() only restores the look.
    if (m_calledBegin) {
        scheduleOnce([this](float) { activate(); }, kBeginClickDelay, kActivateKey);
    } else {
        m_pressing = true;
    }
    return true;
}

void MySprite::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_moved) {
        return;
    }
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Leaving the touch area ends the press for good: m_moved stays set, so coming back neither
    // clicks nor restarts the effect.
    if (!touchArea().containsPoint(point)) {
        m_moved = true;
        restoreOrigin();
        if (m_cancelCallback) {
            m_cancelCallback(this);
        }
        return;
    }
    // Only a sprite that lets touches through gives up its click on a drag, along the axis chosen
    // by m_swallowVertical. Both points use the current transform: at scale 0.95 a resting finger
    // first read as 40 from the centre now reads as about 42.1, and comparing with the stored
    // point would show 2.1 of false travel.
    if (!m_swallowTouch) {
        // Travel on screen in node space (the press scaling must not count as movement).
        const engine::Vec2 travel = point - convertToNodeSpace(m_touchBeginWorld);
        const float along = m_swallowVertical ? std::fabs(travel.y) : std::fabs(travel.x);
        if (along > kMoveLimit) {
            m_moved = true;
            restoreOrigin();
        }
    }
}

void MySprite::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    // The press was already undone when it was broken, so nothing is left to restore.
    if (m_moved) {
        return;
    }
    engine::RefPtr<MySprite> keep(this);  // the click may remove the sprite
    // With restoring disabled the pressed look stays, but m_pressing still has to be cleared or
    // the sprite would refuse the next touch.
    if (m_restoreDisabled) {
        scheduleOnce([this](float) { m_pressing = false; }, kRestoreSeconds, kPressEndKey);
    } else {
        restoreOrigin();
    }
    // Tested after the restore has begun, so that lifting the finger outside undoes the press
    // without a click.
    const bool inside = touchArea().containsPoint(convertToNodeSpace(touch->getLocation()));
    if (!inside || m_calledBegin) {
        return;
    }
    ++m_callbackActiveTimes;
    // Grey is restored at once, so its click runs directly, with the same checks as in activate().
    // The other effects, CLICK_EFFECT_NONE included, click 0.01 s later.
    if (m_clickEffect != CLICK_EFFECT_GREY) {
        scheduleOnce([this](float) { activate(); }, kEndClickDelay, kActivateKey);
    } else if (m_enabled && m_clickCallback) {
        m_clickCallback(this);
    }
}

void MySprite::onTouchCancelled(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // A press already broken by movement was restored then, so the cancel adds nothing.
    if (m_moved) {
        return;
    }
    m_moved = true;
    restoreOrigin();
    if (m_cancelCallback) {
        m_cancelCallback(this);
    }
}

// [SECTION] Actions

void MySprite::activate() {
    // Checked again because the sprite may have been hidden or disabled during the delay; such a
    // click is dropped.
    if (m_enabled && m_clickCallback) {
        // The callback may let go of the last other reference, and this one keeps the sprite alive
        // until it returns.
        engine::RefPtr<MySprite> keep(this);
        m_clickCallback(this);
    }
}

void MySprite::scaleForPress(float scaleX, float scaleY) {
    // Press and restore share one tag, so starting either replaces the other and two scalings do
    // not compete.
    stopActionByTag(kPressActionTag);
    engine::Action* action = engine::ScaleTo::create(kPressSeconds, scaleX, scaleY);
    action->setTag(kPressActionTag);
    runAction(action);
}

void MySprite::restoreOrigin() {
    switch (m_clickEffect) {
        case CLICK_EFFECT_SQUASH:
        case CLICK_EFFECT_SCALE: {
            stopActionByTag(kPressActionTag);
            // m_pressing is cleared only once the scaling back has finished. If the action is
            // stopped earlier, onRestoreEnd() does not run, which is why onExit() clears the flag
            // itself.
            engine::Action* action =
                engine::Sequence::create(engine::ScaleTo::create(kRestoreSeconds, m_pressScaleX, m_pressScaleY),
                                         engine::CallFunc::create([this] { onRestoreEnd(); }));
            action->setTag(kPressActionTag);
            runAction(action);
            break;
        }
        case CLICK_EFFECT_GREY:
            setPressColor(engine::Color3B::white());
            m_pressing = false;
            break;
        case CLICK_EFFECT_NONE:
            m_pressing = false;
            break;
    }
}

void MySprite::onRestoreEnd() {
    m_pressing = false;
}

// [SECTION] Geometry and look

void MySprite::setPressColor(const engine::Color3B& color) {
    setColor(color);  // colours do not cascade: tint the picture itself
    if (m_sprite != nullptr) {
        m_sprite->setColor(color);
    }
    if (m_scale9 != nullptr) {
        m_scale9->setColor(color);
    }
}

// Has to run after a change of the touch area or content size, otherwise the coloured overlay
// shows the old area.
void MySprite::placeDebugLayer() {
    if (m_debugLayer == nullptr) {
        return;
    }
    const engine::Rect area = touchArea();
    m_debugLayer->setContentSize(area.size);
    m_debugLayer->setPosition(area.origin);
}

void MySprite::setTouchAreaSizeScale(float s) {
    setTouchAreaSizeScale(s, s);
}

void MySprite::setTouchAreaSizeScale(float sx, float sy) {
    const engine::Size& size = getContentSize();
    // The factors apply to the content size, not to the present area, so calling this twice with
    // 1.5 still gives 1.5 times: 100 x 40 becomes 150 x 60.
    m_touchAreaSize = engine::Size(size.width * sx, size.height * sy);
    placeDebugLayer();
}

void MySprite::setSize(const engine::Size& size) {
    setContentSize(size);
    // Drops an earlier touch area scale, so setTouchAreaSizeScale() has to be called again
    // afterwards. The picture is centred anew but not resized here.
    m_touchAreaSize = size;
    centrePicture();
    placeDebugLayer();
}

// The button's content size and touch area stay as they were, even if the new frame has another
// size. A stretched picture carries its cap insets over.
void MySprite::setSpriteFrame(engine::SpriteFrame* frame) {
    if (m_sprite != nullptr) {
        m_sprite->setSpriteFrame(frame);
    } else if (m_scale9 != nullptr) {
        m_scale9->setSpriteFrame(frame, m_scale9->getCapInsets());
    }
}

void MySprite::setCapInsets(const engine::Rect& capInsets) {
    if (m_scale9 != nullptr) {
        m_scale9->setCapInsets(capInsets);
    }
}

void MySprite::showDebugColor() {
    // The old overlay is removed first so that repeated calls do not pile up layers.
    if (m_debugLayer != nullptr) {
        m_debugLayer->removeFromParent();
        m_debugLayer = nullptr;
    }
    m_debugLayer = engine::LayerColor::create(kDebugColor, m_touchAreaSize.width, m_touchAreaSize.height);
    if (m_debugLayer == nullptr) {
        return;
    }
    addChild(m_debugLayer);
    placeDebugLayer();
}

engine::Rect MySprite::rect() const {
    const engine::Size& size = getContentSize();
    const engine::Vec2& anchor = getAnchorPoint();
    // In the parent's space and without scale or rotation: position (200, 100), size 100 x 40 and
    // a centred anchor give the origin (150, 80).
    return engine::Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width,
                        size.height);
}
