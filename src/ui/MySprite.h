#pragma once

#include <functional>
#include <string>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class LayerColor;
class Scale9Sprite;
class Sprite;
class SpriteFrame;
class Touch;
class TouchListener;
}  // namespace engine

/// The press look of a MySprite.
enum EClickEffect : int {
    CLICK_EFFECT_NONE = 0,
    /// Tinted grey (166, 166, 166) while pressed; the click runs at touch-up.
    CLICK_EFFECT_GREY = 1,
    /// Shrinks to 95 % while pressed; the click runs 0.01 s after touch-up.
    CLICK_EFFECT_SCALE = 2,
    /// Squashed to 105 % x 95 % while pressed; the click runs 0.01 s after touch-up.
    CLICK_EFFECT_SQUASH = 3,
};

/// A touchable picture (the card-face items' buttons, the developer panels, the game scene's
/// debug spot): a plain sprite, a nine-slice or nothing (createEmpty: a bare touch zone), with a
/// press effect and a click callback.
///
/// Touch: a single-touch listener with the node's scene-graph priority, present only while the
/// node is in the running scene. A press must start inside the touch area (centred in the
/// node, by default the content size); it clicks when the finger comes up inside without having
/// left the area (and, when the sprite does not swallow, without having moved more than 5
/// points vertically - horizontally with setIsSwallowVertical(false)). From touch-down to the
/// end of the release animation new touches are refused, so one press gives at most one click.
///
/// Sizes in points, node space. The picture and the debug layer are children. Callbacks are
/// called with the sprite; a callback may remove the sprite (it is kept alive for the call).
class MySprite : public engine::Node {
public:
    using Callback = std::function<void(MySprite* sender)>;
    using TouchCheckCallback = std::function<bool(MySprite* sender)>;
    /// `location`: the touch's world location.
    using TouchOnCallback = std::function<void(MySprite* sender, const engine::Vec2& location)>;

    /// Action tag of the press and release scaling.
    static constexpr int kPressActionTag = 100;
    /// Points a non-swallowing sprite's press may travel and still click.
    static constexpr float kMoveLimit = 5.0f;

    /// A plain sprite of the image file; null when the file cannot be loaded. Autoreleased.
    static MySprite* create(const std::string& imageFile, Callback callback, EClickEffect effect = CLICK_EFFECT_NONE);
    /// A plain sprite of the cached frame; null when the frame is missing.
    static MySprite* createWithSpriteFrameName(const std::string& frameName, Callback callback,
                                               EClickEffect effect = CLICK_EFFECT_NONE);
    /// A touch zone of `size` without a picture.
    static MySprite* createEmpty(const engine::Size& size, Callback callback, EClickEffect effect = CLICK_EFFECT_NONE);
    /// A nine-slice of the cached frame at `size`; null when the frame is missing.
    static MySprite* createScale9WithSpriteFrameName(const std::string& frameName, const engine::Size& size,
                                                     Callback callback, EClickEffect effect = CLICK_EFFECT_NONE);
    ~MySprite() override;
    bool init() override;

    // [SECTION] Settings
    virtual EClickEffect getClickEffect() const { return m_clickEffect; }
    virtual void setClickEffect(EClickEffect effect) { m_clickEffect = effect; }
    virtual const engine::Size& getTouchAreaSize() const { return m_touchAreaSize; }
    virtual void setTouchAreaSize(const engine::Size& size) { m_touchAreaSize = size; }
    /// Restore-disabled: after touch-up the sprite keeps its pressed look (the screen changes it).
    virtual bool getIsTouchEndRestoreDisable() const { return m_restoreDisabled; }
    virtual void setIsTouchEndRestoreDisable(bool disabled) { m_restoreDisabled = disabled; }
    /// Which travel cancels the press of a non-swallowing sprite: vertical (true) or horizontal.
    virtual bool getIsSwallowVertical() const { return m_swallowVertical; }
    virtual void setIsSwallowVertical(bool vertical) { m_swallowVertical = vertical; }
    /// Only-once: after the first click every touch is refused.
    virtual bool getIsOnlyOnceClick() const { return m_onlyOnceClick; }
    virtual void setIsOnlyOnceClick(bool once) { m_onlyOnceClick = once; }
    /// Clicks so far (counted at touch-up).
    virtual int getCallbackActiveTimes() const { return m_callbackActiveTimes; }
    virtual void setCallbackActiveTimes(int times) { m_callbackActiveTimes = times; }

    /// Visibility, and enabled = visible.
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    /// Stored, and applied to the listener when it exists. On by default.
    void setIsSwallowTouch(bool swallow);
    bool getIsSwallowTouch() const { return m_swallowTouch; }
    void setCallback(Callback callback) { m_clickCallback = std::move(callback); }
    void setOnCancelCallback(Callback callback) { m_cancelCallback = std::move(callback); }
    /// Asked at touch-down; false refuses the touch.
    void setTouchCheckCallback(TouchCheckCallback callback) { m_touchCheckCallback = std::move(callback); }
    void setTouchOnCallback(TouchOnCallback callback) { m_touchOnCallback = std::move(callback); }
    /// Click 0.05 s after touch-down instead of at touch-up.
    void setCalledBegin(bool calledBegin) { m_calledBegin = calledBegin; }
    bool isCalledBegin() const { return m_calledBegin; }
    bool isPressing() const { return m_pressing; }

    // [SECTION] Actions
    /// The click callback with this sprite, when enabled.
    void activate();
    /// Ends the press look; the press is over once it has (onRestoreEnd).
    void restoreOrigin();
    void onRestoreEnd();

    // [SECTION] Geometry and look
    /// Touch area = content size x s (centred); the debug layer follows.
    void setTouchAreaSizeScale(float s);
    void setTouchAreaSizeScale(float sx, float sy);
    /// Content size, touch area and debug layer all become `size`.
    void setSize(const engine::Size& size);
    /// The sprite shows the frame; the nine-slice shows it at its current size.
    void setSpriteFrame(engine::SpriteFrame* frame);
    void setCapInsets(const engine::Rect& capInsets);
    /// A translucent green layer (0, 255, 0, opacity 60) over the touch area; replaces any
    /// earlier one.
    void showDebugColor();
    engine::LayerColor* getDebugLayer() const { return m_debugLayer; }
    void selected() { m_selected = true; }
    void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    /// The node's rectangle in its parent (scale not applied).
    engine::Rect rect() const;
    /// The touch area in node space.
    engine::Rect touchArea() const;
    engine::Sprite* getSprite() const { return m_sprite; }
    engine::Scale9Sprite* getScale9Sprite() const { return m_scale9; }

    // [SECTION] Scene
    void onEnter() override;
    void onExit() override;

protected:
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// The dispatcher gave the touch up (a scene change, a new touch-down of the same finger):
    /// the press ends without a click, as when the finger leaves the area.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

private:
    static MySprite* makeWithSize(const engine::Size& size, Callback callback, EClickEffect effect);
    void finishCreate(Callback callback, EClickEffect effect);
    void centrePicture();
    void initListener();
    void removeListener();
    void setPressColor(const engine::Color3B& color);
    void scaleForPress(float scaleX, float scaleY);
    void placeDebugLayer();

    engine::Sprite* m_sprite = nullptr;        // child or null
    engine::Scale9Sprite* m_scale9 = nullptr;  // child or null
    engine::Size m_touchAreaSize;
    bool m_selected = false;
    bool m_enabled = true;
    bool m_calledBegin = false;
    bool m_moved = false;
    bool m_pressing = false;
    float m_pressScaleX = 1.0f;
    float m_pressScaleY = 1.0f;
    engine::Vec2 m_touchBeginPoint;
    engine::Vec2 m_touchBeginWorld;
    bool m_swallowTouch = true;
    bool m_restoreDisabled = false;
    bool m_swallowVertical = true;
    bool m_onlyOnceClick = false;
    int m_callbackActiveTimes = 0;
    EClickEffect m_clickEffect = CLICK_EFFECT_NONE;
    Callback m_clickCallback;
    Callback m_cancelCallback;
    TouchCheckCallback m_touchCheckCallback;
    TouchOnCallback m_touchOnCallback;
    engine::TouchListener* m_listener = nullptr;   // retained while it exists
    engine::LayerColor* m_debugLayer = nullptr;    // child or null
};
