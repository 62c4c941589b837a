// Widget: the base of the UI controls (buttons, image views, texts, panels, scroll views...).
//
// Design note
// - Touch: a widget with touch enabled owns one single-touch listener registered with the
//   scene-graph priority of its node (so the topmost widget hears a touch first). A touch is
//   taken when the widget is enabled, visible together with all its ancestors, the point lies in
//   its content rectangle and inside every clipping ancestor (a panel or scroll view that clips).
//   The widget then reports BEGAN, MOVED... and finally ENDED followed by a click when the finger
//   comes up inside without having moved more than kClickMoveLimit points (in the widget's own
//   space); otherwise the touch ends as CANCELED and there is no click.
// - Scroll containers: each touch event is also offered to the nearest ancestor widget
//   (interceptTouchEvent). A scroll view uses that to start scrolling when the finger drags a
//   button inside it: it cancels the button's touch (CANCELED at once, no click) and moves its
//   content with the rest of the touch.
// - Renderers: the pictures and labels a widget draws with (a button's nine-slice, a text's
//   label) are owned by the widget but are not its children, so getChildren() holds only what
//   the layout file or the game added. They are drawn by draw(), between the children of
//   negative z-order and the others.
// - Rejected: a second child list for renderers inside Node (Node is shared by every engine
//   class; drawing them from draw() costs nothing extra).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class SpriteFrame;
class Touch;
class TouchListener;

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    /// Where a picture comes from: 0 an image file, 1 a sprite frame of the SpriteFrameCache.
    enum class TextureResType { Local = 0, Plist = 1 };

    /// sender is the widget.
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    /// Points (in the widget's own space) a finger may move and still click.
    static constexpr float kClickMoveLimit = 5.0f;

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    // --- Touch
    /// Adds (true) or removes (false) the widget's touch listener. Off by default.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// Whether a touch this widget took reaches no listener after it. On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    /// A disabled widget takes no touches (and buttons show their disabled look).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    /// True between a touch down inside and its end, while the finger stays inside.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    /// Whether touch events are offered to the ancestor widgets (scroll views). On by default.
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

    /// Replaces the touch-event callback (empty: none).
    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    /// Replaces the click callback (empty: none).
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    /// Whether the world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// False when a clipping ancestor hides the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    /// World locations of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    /// Called by a descendant for each of its touch events; the default passes it on to the
    /// nearest ancestor widget. Scroll views take over drags here.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// Ends the touch in progress as CANCELED (no click); later events of that touch are only
    /// passed on to the ancestors. Used by scroll views that take a drag over.
    void cancelTouch();

    // --- Size
    /// true (default for pictures and texts): the content size follows the picture or text.
    /// false: the picture is stretched to (or the text laid out in) the content size.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    void setContentSize(const Size& size) override;
    /// The natural size of what the widget shows (the picture's or the text's size).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    /// The node the widget draws with (a Scale9Sprite, a Label...), or null.
    virtual Node* getVirtualRenderer() { return nullptr; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    /// A deep copy: the same type with the same properties, callbacks and children (child
    /// widgets are cloned; sprites, nine-slices, labels and plain nodes are copied; other node
    /// types are left out with a log line). Autoreleased.
    Widget* clone() const;

    /// Copies the common node properties (transform, size, colour, opacity, visibility, tag,
    /// name, z-order) from one node to another.
    static void copyNodeProperties(Node* to, const Node* from);
    /// A copy of a plain node, sprite, nine-slice sprite, label or widget with its subtree; null
    /// (logged) for other types.
    static Node* cloneNode(const Node* node);

protected:
    /// A fresh object of the same type (autoreleased).
    virtual Widget* createCloneInstance() const;
    /// Copies this type's properties from the model; overrides call the base version first.
    virtual void copyProperties(const Widget* model);
    /// Clones the model's children into this widget (containers put them elsewhere).
    virtual void copyChildren(const Widget* model);

    /// The highlighted or enabled state changed: update the look.
    virtual void onPressStateChanged() {}
    /// A click happened (before the click callback runs).
    virtual void onClicked() {}
    /// The content size changed (also when it follows the picture).
    virtual void onSizeChanged() {}
    /// Colour or opacity changed: pass them to the renderers.
    virtual void updateRendererAppearance() {}
    /// Sets the content size from the renderer when it adapts (ignoreContentAdaptWithSize true).
    void adaptSizeToRenderer();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// The sprite frame of a picture: from the SpriteFrameCache (Plist) or the image file
    /// (Local); null with a log line naming `who` when it cannot be found. Empty name: null.
    static SpriteFrame* loadSpriteFrame(const std::string& name, TextureResType type, const char* who);
    /// Draws a renderer node that is not in the tree as if it were a child.
    static void drawRenderer(Node* node, Renderer& renderer, const AffineTransform& worldTransform,
                             std::uint32_t flags);
    void propagateTouch(TouchEventType type, Touch* touch);
    /// True while this widget follows a touch of its own (from a taken BEGAN to its end).
    bool isTrackingTouch() const { return m_tracking; }
    /// True while an ancestor has taken this widget's touch over (until that touch ends).
    bool isTouchStolen() const { return m_stolen; }

private:
    void fireTouchEvent(TouchEventType type);
    void installListener();
    bool movedBeyondClickLimit(const Vec2& worldPoint) const;

    TouchListener* m_listener = nullptr;  // retained while it exists
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_propagateTouchEvents = true;
    bool m_ignoreSize = false;
    bool m_adapting = false;  // inside adaptSizeToRenderer

    bool m_tracking = false;  // following a touch it took
    bool m_stolen = false;    // an ancestor took the touch over
    bool m_moved = false;     // moved beyond the click limit
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;

    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
};

}  // namespace engine
