// Index
// - [SECTION] Construction and geometry
// - [SECTION] Jumps and automatic scrolls
// - [SECTION] Touch
// - [SECTION] Cloning
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace {

// Fraction of the finger's movement applied while the content is past an edge.
constexpr float kOverDragResistance = 0.5f;
// Inertia: the release speed is measured over this many seconds of the latest movement; a
// release slower than kInertiaMinSpeed points per second stops at once.
constexpr float kVelocityWindow = 0.1f;
constexpr float kInertiaMinSpeed = 100.0f;
// The inertial scroll travels speed × kInertiaTravel points in kInertiaDuration seconds.
constexpr float kInertiaTravel = 0.25f;
constexpr float kInertiaDuration = 0.6f;

}  // namespace

// [SECTION] Construction and geometry

ScrollView* ScrollView::create() {
    return createObject<ScrollView>();
}

ScrollView::ScrollView() {
    setClippingEnabled(true);
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    m_inner = Layout::create();
    m_inner->setAnchorPoint(Vec2());
    addChild(m_inner);
    setTouchEnabled(true);
    return true;
}

const Size& ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

Vec2 ScrollView::getMinContainerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::getMaxContainerPosition() const {
    return Vec2();
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    const Vec2 min = getMinContainerPosition();
    const Vec2 max = getMaxContainerPosition();
    return Vec2(std::clamp(position.x, min.x, max.x), std::clamp(position.y, min.y, max.y));
}

bool ScrollView::isOutOfBounds() const {
    return clampPosition(m_inner->getPosition()) != m_inner->getPosition();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    const Size old = m_inner->getContentSize();
    if (fitted == old) {
        return;
    }
    // Keep the top edge of the content where it is.
    const Vec2 position = m_inner->getPosition();
    const float top = position.y + old.height;
    m_inner->setContentSize(fitted);
    moveContainerTo(clampPosition(Vec2(position.x, top - fitted.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveContainerTo(clampPosition(position));
}

void ScrollView::moveContainerTo(const Vec2& position) {
    if (position == m_inner->getPosition()) {
        return;
    }
    m_inner->setPosition(position);
    RefPtr<ScrollView> keep(this);
    onContainerMoved();
    dispatchEvent(EventType::Scrolling);
}

void ScrollView::setDirection(Direction direction) {
    m_direction = direction;
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (m_inner == nullptr) {
        return;
    }
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    if (inner.width < view.width || inner.height < view.height) {
        const Vec2 position = m_inner->getPosition();
        const float top = position.y + inner.height;
        const Size fitted(std::max(inner.width, view.width), std::max(inner.height, view.height));
        m_inner->setContentSize(fitted);
        // A fresh view (container at the origin) shows the top of its content.
        m_inner->setPosition(Vec2(position.x, inner.height > 0.0f ? top - fitted.height : view.height - fitted.height));
    }
    const Vec2 clamped = clampPosition(m_inner->getPosition());
    if (clamped != m_inner->getPosition()) {
        moveContainerTo(clamped);
    }
}

void ScrollView::dispatchEvent(EventType type) {
    if (m_eventCallback) {
        EventCallback callback = m_eventCallback;  // the callback may replace itself
        callback(this, type);
    }
}

// [SECTION] Jumps and automatic scrolls

void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(m_inner->getPositionX(), getMinContainerPosition().y)); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(m_inner->getPositionX(), 0.0f)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0.0f, m_inner->getPositionY())); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2(getMinContainerPosition().x, m_inner->getPositionY())); }

void ScrollView::jumpToPercentVertical(float percent) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setInnerContainerPosition(Vec2(m_inner->getPositionX(), getMinContainerPosition().y * (1.0f - p)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    setInnerContainerPosition(Vec2(getMinContainerPosition().x * p, m_inner->getPositionY()));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll(Vec2(m_inner->getPositionX(), getMinContainerPosition().y), seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(Vec2(m_inner->getPositionX(), 0.0f), seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(Vec2(0.0f, m_inner->getPositionY()), seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getMinContainerPosition().x, m_inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(m_inner->getPositionX(), getMinContainerPosition().y * (1.0f - p)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(getMinContainerPosition().x * p, m_inner->getPositionY()), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    const Vec2 clamped = clampPosition(target);
    if (seconds <= 0.0f) {
        const bool wasAuto = m_autoScrolling;
        m_autoScrolling = false;
        moveContainerTo(clamped);
        if (wasAuto) {
            dispatchEvent(EventType::AutoscrollEnded);
        }
        finishMotionIfIdle();
        return;
    }
    const bool wasScrolling = isScrolling();
    m_autoScrolling = true;
    m_autoAttenuated = attenuated;
    m_autoElapsed = 0.0f;
    m_autoDuration = seconds;
    m_autoStart = m_inner->getPosition();
    m_autoTarget = clamped;
    updateScheduling();
    if (!wasScrolling) {
        dispatchEvent(EventType::ScrollingBegan);
    }
}

void ScrollView::stopAutoScroll() {
    if (!m_autoScrolling) {
        return;
    }
    m_autoScrolling = false;
    finishMotionIfIdle();
}

void ScrollView::finishMotionIfIdle() {
    updateScheduling();
    if (!isScrolling() && m_touchId < 0) {
        dispatchEvent(EventType::ScrollingEnded);
    }
}

void ScrollView::updateScheduling() {
    const bool needed = m_autoScrolling || m_touchId >= 0;
    if (needed && !m_updateScheduled) {
        scheduleUpdate();
        m_updateScheduled = true;
    } else if (!needed && m_updateScheduled) {
        unscheduleUpdate();
        m_updateScheduled = false;
    }
}

void ScrollView::update(float dt) {
    RefPtr<ScrollView> keep(this);
    m_clock += dt;
    if (!m_autoScrolling) {
        return;
    }
    m_autoElapsed += dt;
    const float p = std::min(1.0f, m_autoElapsed / m_autoDuration);
    const float eased = m_autoAttenuated ? 1.0f - (1.0f - p) * (1.0f - p) * (1.0f - p) : p;
    const bool done = m_autoElapsed + 1e-5f >= m_autoDuration;
    moveContainerTo(done ? m_autoTarget : m_autoStart + (m_autoTarget - m_autoStart) * eased);
    if (done && m_autoScrolling) {
        m_autoScrolling = false;
        dispatchEvent(EventType::AutoscrollEnded);
        finishMotionIfIdle();
    }
}

// [SECTION] Touch

void ScrollView::handlePress(Touch* touch) {
    const bool wasAuto = m_autoScrolling;
    m_touchId = touch->getId();
    m_dragging = false;
    m_autoScrolling = false;  // a finger stops the content where it is
    m_touchStartWorld = touch->getLocation();
    m_lastLocal = convertToNodeSpace(touch->getLocation());
    m_dragStartPosition = m_inner->getPosition();
    m_sampleCount = 0;
    m_sampleNext = 0;
    m_clock = 0.0f;
    m_lastMoveTime = 0.0f;
    updateScheduling();
    if (wasAuto) {
        dispatchEvent(EventType::AutoscrollEnded);
    }
}

void ScrollView::handleMove(Touch* touch, Widget* sender) {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!m_dragging) {
        const Vec2 start = convertToNodeSpace(m_touchStartWorld);
        const Vec2 moved = local - start;
        const float along = allowsHorizontal() && allowsVertical() ? moved.length()
                            : allowsHorizontal()                   ? std::fabs(moved.x)
                            : allowsVertical()                     ? std::fabs(moved.y)
                                                                   : 0.0f;
        if (along <= kClickMoveLimit) {
            return;
        }
        m_dragging = true;
        m_lastLocal = start;  // the content follows the finger from where it went down
        if (sender != nullptr && sender != this) {
            sender->cancelTouch();
        }
        dispatchEvent(EventType::ScrollingBegan);
    }
    Vec2 delta = local - m_lastLocal;
    m_lastLocal = local;
    if (!allowsHorizontal()) delta.x = 0.0f;
    if (!allowsVertical()) delta.y = 0.0f;
    const Vec2 position = m_inner->getPosition();
    Vec2 next = position + delta;
    const Vec2 clamped = clampPosition(next);
    if (m_bounce) {
        // Past an edge the content lags behind the finger.
        if (next.x != clamped.x) next.x = position.x + delta.x * kOverDragResistance;
        if (next.y != clamped.y) next.y = position.y + delta.y * kOverDragResistance;
    } else {
        next = clamped;
    }
    m_samples[m_sampleNext] = Sample{m_lastMoveTime, m_clock, next - position};
    m_lastMoveTime = m_clock;
    m_sampleNext = (m_sampleNext + 1) % 8;
    m_sampleCount = std::min(m_sampleCount + 1, 8);
    moveContainerTo(next);
}

void ScrollView::handleRelease() {
    const bool dragged = m_dragging;
    m_touchId = -1;
    if (dragged) {
        onDragReleased();
        m_dragging = false;
    }
    updateScheduling();
    if (dragged && !m_autoScrolling) {
        dispatchEvent(EventType::ScrollingEnded);
    }
}

void ScrollView::onDragReleased() {
    if (isOutOfBounds()) {
        startAutoScroll(clampPosition(m_inner->getPosition()), kBounceDuration, true);
        return;
    }
    if (!m_inertia) {
        return;
    }
    // Speed of the last kVelocityWindow seconds of movement.
    Vec2 travel;
    float earliest = m_clock;
    for (int i = 0; i < m_sampleCount; ++i) {
        const Sample& s = m_samples[i];
        if (m_clock - s.time <= kVelocityWindow) {
            travel += s.delta;
            earliest = std::min(earliest, s.from);
        }
    }
    const float span = m_clock - earliest;
    if (span <= 0.0f) {
        return;
    }
    const Vec2 velocity = travel / span;
    if (velocity.length() < kInertiaMinSpeed) {
        return;
    }
    startAutoScroll(m_inner->getPosition() + velocity * kInertiaTravel, kInertiaDuration, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (m_touchId >= 0) {  // already following a touch (perhaps one a child took)
        return false;
    }
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (touch->getId() == m_touchId && !isTouchStolen()) {  // an outer view may have taken the drag
        handleMove(touch, nullptr);
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (touch->getId() == m_touchId) {
        handleRelease();
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    if (touch->getId() == m_touchId) {
        handleRelease();
    }
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isEnabled() || !isTouchEnabled()) {
        Widget::interceptTouchEvent(type, sender, touch);
        return;
    }
    RefPtr<ScrollView> keep(this);
    switch (type) {
        case TouchEventType::Began:
            if (m_touchId < 0) {
                handlePress(touch);
            }
            break;
        case TouchEventType::Moved:
            if (touch->getId() == m_touchId) {
                handleMove(touch, sender);
            }
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            if (touch->getId() == m_touchId) {
                handleRelease();
            }
            break;
    }
}

// [SECTION] Cloning

Widget* ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copyProperties(const Widget* model) {
    Layout::copyProperties(model);
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (view == nullptr) {
        return;
    }
    m_direction = view->m_direction;
    m_bounce = view->m_bounce;
    m_inertia = view->m_inertia;
    m_eventCallback = view->m_eventCallback;
    m_inner->setContentSize(view->m_inner->getContentSize());
    m_inner->setPosition(view->m_inner->getPosition());
}

void ScrollView::copyChildren(const Widget* model) {
    const auto* view = dynamic_cast<const ScrollView*>(model);
    for (Node* child : model->getChildren()) {
        if (view != nullptr && child == view->m_inner) {
            continue;
        }
        if (Node* copy = cloneNode(child)) {
            addChild(copy, child->getLocalZOrder());
        }
    }
    if (view != nullptr) {
        for (Node* child : view->m_inner->getChildren()) {
            if (Node* copy = cloneNode(child)) {
                m_inner->addChild(copy, child->getLocalZOrder());
            }
        }
    }
}

}  // namespace engine
