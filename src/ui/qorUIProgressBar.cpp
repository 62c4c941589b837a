/*
 * Draws progress with two stacked timers, a full background and a bar cut to a percentage, and
 * animates the bar. init builds the background and then the bar, and most other methods use both
 * pointers unchecked, so they need a finished init. Direction, anchor and percentage are also
 * stored in the widget, so that a bar replaced through setProgress can take them over. During an
 * animation the stored percentage is already the target, while the bar's own value is the one on
 * screen.
 */
#include "ui/qorUIProgressBar.h"

#include <algorithm>

#include "engine/action/CallFunc.h"
#include "engine/action/ProgressFromTo.h"
#include "engine/action/Sequence.h"
#include "engine/render/Sprite.h"
#include "ui/SpriteFactories.h"

namespace {

struct DirectionGeometry {
    engine::Vec2 midpoint;
    engine::Vec2 rate;
};

// The midpoint is the edge the fill starts from, and the rate selects the axis that grows; an axis
// with rate 0 is shown whole. Top to bottom gives midpoint y = 1 and rate (0, 1): full width,
// growing down from the top edge. An unknown value is treated as left to right.
DirectionGeometry geometryOf(eProgressDirection direction) {
    switch (direction) {
        case PROGRESS_RIGHT_TO_LEFT:
            return {engine::Vec2(1.0f, 0.0f), engine::Vec2(1.0f, 0.0f)};
        case PROGRESS_TOP_TO_BOTTOM:
            return {engine::Vec2(0.0f, 1.0f), engine::Vec2(0.0f, 1.0f)};
        case PROGRESS_BOTTOM_TO_TOP:
            return {engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 1.0f)};
        case PROGRESS_LEFT_TO_RIGHT:
        default:
            return {engine::Vec2(0.0f, 0.0f), engine::Vec2(1.0f, 0.0f)};
    }
}

}  // namespace

qorUIProgressBar* qorUIProgressBar::create(const std::string& barImage, const std::string& bgImage) {
    return create(engine::ProgressTimer::Type::Bar, barImage, bgImage);
}

qorUIProgressBar* qorUIProgressBar::create(engine::ProgressTimer::Type type, const std::string& barImage,
                                           const std::string& bgImage) {
    return engine::createObject<qorUIProgressBar>(type, barImage, bgImage);
}

bool qorUIProgressBar::init(engine::ProgressTimer::Type type, const std::string& barImage, const std::string& bgImage) {
    if (!engine::Node::init()) {
        return false;
    }
    // The background must exist before the bar, because setProgress may call setDirection, which
    // writes to both timers.
    setProgressBg(bgImage);
    setProgress(barImage, type == engine::ProgressTimer::Type::Bar);
    // The first setProgress call has no old bar to copy a type from and builds a Bar timer, so the
    // requested type is set afterwards.
    m_bar->setType(type);
    return true;
}

engine::ProgressTimer* qorUIProgressBar::makeTimer(const std::string& image) {
    return engine::ProgressTimer::create(qor_CreateSprite(image));  // never null: the sprite never is
}

void qorUIProgressBar::setProgressBg(const std::string& image) {
    if (m_background != nullptr) {
        m_background->removeFromParent();
    }
    m_background = makeTimer(image);
    m_background->setAnchorPoint(m_anchor);
    addChild(m_background, 0);
    setContentSize(m_background->getContentSize());
    m_background->setPercentage(100.0f);
}

void qorUIProgressBar::setProgress(const std::string& image, bool applyDirection) {
    engine::ProgressTimer::Type type = engine::ProgressTimer::Type::Bar;
    if (m_bar != nullptr) {
        // The new bar inherits the old one's type. Colour, scale, offset and a running animation
        // belong to the old timer and are not carried over.
        type = m_bar->getType();
        m_bar->removeFromParent();
    }
    m_bar = makeTimer(image);
    m_bar->setType(type);
    m_bar->setAnchorPoint(m_anchor);
    addChild(m_bar, 1);
    if (applyDirection) {
        setDirection(m_direction);
    }
    m_bar->setPercentage(m_percentage);
}

void qorUIProgressBar::setProgressType(engine::ProgressTimer::Type type) {
    m_bar->setType(type);
}

void qorUIProgressBar::setDirection(eProgressDirection direction) {
    m_direction = direction;
    const DirectionGeometry geometry = geometryOf(direction);
    m_bar->setMidpoint(geometry.midpoint);
    m_bar->setBarChangeRate(geometry.rate);
    m_background->setMidpoint(geometry.midpoint);
    m_background->setBarChangeRate(geometry.rate);
    m_bar->setPercentage(m_bar->getPercentage());
}

void qorUIProgressBar::setPercentage(float percent) {
    // A value of 130 is stored as 100 and -5 as 0. A running animation is not stopped here, and
    // its next step writes over this value; call stopAllActions first to make it stay.
    m_percentage = std::clamp(percent, 0.0f, 100.0f);
    m_bar->setPercentage(m_percentage);
}

float qorUIProgressBar::getPercentage() const {
    return m_bar->getPercentage();
}

void qorUIProgressBar::animToVal(float seconds, float to, engine::CallFunc* done) {
    // Starts from what the bar shows, not from m_percentage. If a run from 0 to 80 is interrupted
    // at 30, m_percentage is already 80, but the new run begins at 30 without a jump.
    animFromValToVal(seconds, m_bar->getPercentage(), to, done);
}

void qorUIProgressBar::animFromValToVal(float seconds, float from, float to, engine::CallFunc* done) {
    // Two progress actions on one bar would both write its percentage. Stopping the earlier one
    // also drops its pending done callback, which then does not run.
    stopAllActions();
    from = std::clamp(from, 0.0f, 100.0f);
    to = std::clamp(to, 0.0f, 100.0f);
    m_percentage = to;  // a bar rebuilt later shows where the animation ends
    engine::FiniteTimeAction* progress = engine::ProgressFromTo::create(seconds, from, to);
    if (done != nullptr) {
        m_bar->runAction(engine::Sequence::create(progress, done));
    } else {
        m_bar->runAction(progress);
    }
}

void qorUIProgressBar::stopAllActions() {
    engine::Node::stopAllActions();
    m_bar->stopAllActions();
    m_background->stopAllActions();
}

void qorUIProgressBar::setAnchorPoint(const engine::Vec2& anchor) {
    m_anchor = anchor;  // the node's own anchor stays: the timers are what is drawn
    // The null checks allow a call before init has built the timers; the stored anchor is applied
    // when they are created.
    if (m_bar != nullptr) {
        m_bar->setAnchorPoint(anchor);
    }
    if (m_background != nullptr) {
        m_background->setAnchorPoint(anchor);
    }
}

void qorUIProgressBar::setProgressColor(const engine::Color3B& color) {
    m_bar->setColor(color);
}

void qorUIProgressBar::setProgressBgColor(const engine::Color3B& color) {
    m_background->setColor(color);
}

void qorUIProgressBar::setProgressBarScale(float scaleX, float scaleY) {
    m_bar->setScale(scaleX, scaleY == 0.0f ? scaleX : scaleY);
}

void qorUIProgressBar::setProgressBgScale(float scaleX, float scaleY) {
    m_background->setScale(scaleX, scaleY == 0.0f ? scaleX : scaleY);
}

void qorUIProgressBar::setProgressBarOffset(float dx, float dy) {
    // Added to the current position, so calls accumulate: (5, 0) twice moves the bar by 10. A bar
    // replaced later starts without the offset.
    m_bar->setPosition(m_bar->getPosition() + engine::Vec2(dx, dy));
}
