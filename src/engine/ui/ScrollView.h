// ScrollView: a clipped view onto a larger inner container that the finger drags.
//
// Design note
// - Geometry: the view's content size is the visible area; the inner container (a Layout,
//   anchor (0, 0), never smaller than the view) holds the items and moves inside it. Vertical
//   positions run from viewHeight − innerHeight (top of the content visible) to 0 (bottom
//   visible); horizontal ones from 0 (left) to viewWidth − innerWidth (right). A new view shows
//   the top left.
// - Touch: the view takes touches on its own area, and also drags that begin on a widget
//   inside it (a button): those arrive through interceptTouchEvent, and once the finger moves
//   more than Widget::kClickMoveLimit points the view cancels the widget's touch (no click) and
//   scrolls. A drag moves the content with the finger along the allowed axes; past an edge it
//   moves at half speed when bounce is on (and stops at the edge otherwise), and springs back
//   in kBounceDuration after release. A quick release carries on (inertia) and slows down.
// - Time: motion after release (bounce, inertia, scrollTo...) runs in the per-frame update,
//   which is scheduled only while a touch is down or a motion runs. Pausing the node holds it.
// - Events: Scrolling on every move of the container (also jumps), ScrollingBegan when a drag
//   or an automatic scroll starts, AutoscrollEnded when an automatic scroll reaches its target,
//   ScrollingEnded when all motion has stopped (after release or at the end of a scroll).
#pragma once

#include <functional>

#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };
    enum class EventType { ScrollingBegan, Scrolling, ScrollingEnded, AutoscrollEnded };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    /// Seconds the content takes to spring back after an over-drag.
    static constexpr float kBounceDuration = 0.3f;

    static ScrollView* create();
    ScrollView();
    ~ScrollView() override;
    bool init() override;

    /// The node the items go in (add them with getInnerContainer()->addChild).
    Layout* getInnerContainer() const { return m_inner; }
    /// At least the view size; the top edge of the content stays where it was.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// Clamped to the allowed range.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    /// The lowest and highest allowed container positions.
    Vec2 getMinContainerPosition() const;
    Vec2 getMaxContainerPosition() const;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    void setInertiaScrollEnabled(bool enabled) { m_inertia = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertia; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    /// 0 = top, 100 = bottom.
    void jumpToPercentVertical(float percent);
    /// 0 = left, 100 = right.
    void jumpToPercentHorizontal(float percent);
    /// Moves there over `seconds` (attenuated: slowing down towards the end, else linear).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    /// Stops an automatic scroll where it is.
    void stopAutoScroll();

    /// A drag or an automatic scroll is in progress.
    bool isScrolling() const { return m_dragging || m_autoScrolling; }
    /// The finger is dragging the content.
    bool isDragging() const { return m_dragging; }
    bool isAutoScrolling() const { return m_autoScrolling; }

    /// Replaces the event callback; empty removes it.
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }
    void removeEventListener() { m_eventCallback = nullptr; }

    void update(float dt) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void copyChildren(const Widget* model) override;

    /// The container moved (any cause).
    virtual void onContainerMoved() {}
    /// The finger let go after a drag: start the motion that follows (bounce back or inertia).
    virtual void onDragReleased();

    /// Moves the container to `target` (clamped) over `seconds`; 0 jumps.
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    Vec2 clampPosition(const Vec2& position) const;
    bool isOutOfBounds() const;
    void dispatchEvent(EventType type);
    /// Where the container was when the current drag started.
    const Vec2& getDragStartPosition() const { return m_dragStartPosition; }
    bool allowsHorizontal() const { return m_direction == Direction::Horizontal || m_direction == Direction::Both; }
    bool allowsVertical() const { return m_direction == Direction::Vertical || m_direction == Direction::Both; }

private:
    void moveContainerTo(const Vec2& position);
    void handlePress(Touch* touch);
    void handleMove(Touch* touch, Widget* sender);
    void handleRelease();
    void finishMotionIfIdle();
    void updateScheduling();

    Layout* m_inner = nullptr;  // child, retained by the tree
    Direction m_direction = Direction::Vertical;
    bool m_bounce = false;
    bool m_inertia = true;
    EventCallback m_eventCallback;

    // The touch being followed (own or intercepted).
    int m_touchId = -1;
    bool m_dragging = false;
    Vec2 m_touchStartWorld;
    Vec2 m_lastLocal;  // last touch point in the view's space
    Vec2 m_dragStartPosition;
    float m_clock = 0.0f;  // seconds of update while the touch is down
    struct Sample {
        float from;  // time of the previous move (or the press)
        float time;
        Vec2 delta;
    };
    float m_lastMoveTime = 0.0f;
    Sample m_samples[8];
    int m_sampleCount = 0;
    int m_sampleNext = 0;

    bool m_autoScrolling = false;
    bool m_autoAttenuated = true;
    float m_autoElapsed = 0.0f;
    float m_autoDuration = 0.0f;
    Vec2 m_autoStart;
    Vec2 m_autoTarget;
    bool m_updateScheduled = false;
};

}  // namespace engine
