/*
 * Draws a full-window test ad and runs its countdown. The per-frame update lowers the remaining
 * seconds and rewrites the label when the whole second changes, while close() stops the update and
 * hands the result to the owner's handler. The overlay does not remove itself; that is left to the
 * handler.
 */
#include "platform/SimulatedAdOverlay.h"

#include <cmath>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "platform/SimulatedButton.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
const engine::Color4B kBackground(24, 26, 38, 240);
const engine::Color4B kCloseColor(190, 60, 60, 255);
const engine::Color4B kMarkColor(255, 214, 0, 255);
const engine::Size kCloseSize(180.0f, 80.0f);
constexpr float kMargin = 30.0f;

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, const engine::Vec2& position,
                        const char* name) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    if (label != nullptr) {
        label->setPosition(position);
        parent->addChild(label, 1, name);
    }
    return label;
}

}  // namespace

SimulatedAdOverlay* SimulatedAdOverlay::create(const std::string& kind, float countdownSeconds, bool rewarded,
                                               CloseHandler onClose) {
    return engine::createObject<SimulatedAdOverlay>(kind, countdownSeconds, rewarded, std::move(onClose));
}

bool SimulatedAdOverlay::init(const std::string& kind, float countdownSeconds, bool rewarded, CloseHandler onClose) {
    if (!engine::LayerColor::init(kBackground)) {
        return false;
    }
    m_kind = kind;
    m_rewarded = rewarded;
    // Must be set before the labels are built, since getCountdownText() reads it. With 0 the
    // closing text shows from the start and update() has nothing to do.
    m_secondsLeft = countdownSeconds > 0.0f ? countdownSeconds : 0.0f;
    m_onClose = std::move(onClose);

    const engine::Size& size = getContentSize();
    if (engine::Label* title = addLabel(this, kTitleText, 96.0f, engine::Vec2(size.width / 2.0f, size.height * 0.62f),
                                        kTitleName)) {
        title->setTextColor(kMarkColor);
    }
    addLabel(this, kind, 44.0f, engine::Vec2(size.width / 2.0f, size.height * 0.52f), kKindName);
    m_countdownLabel =
        addLabel(this, getCountdownText(), 36.0f, engine::Vec2(size.width / 2.0f, size.height * 0.44f), kCountdownName);
    m_shownSeconds = static_cast<int>(std::ceil(m_secondsLeft));

    m_closeButton = SimulatedButton::create("Close", kCloseSize, kCloseColor, [this] { close(); });
    // Offsets by the margin and half the button: on a layer 1080 wide, x = 1080 - 30 - 90 = 960.
    m_closeButton->setPosition(size.width - kMargin - kCloseSize.width / 2.0f,
                               size.height - kMargin - kCloseSize.height / 2.0f);
    addChild(m_closeButton, 2, kCloseName);

    // The ad covers the game: every touch that misses the close button ends here.
    engine::TouchListener* swallow = engine::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);

    scheduleUpdate();
    return true;
}

void SimulatedAdOverlay::update(float dt) {
    if (m_secondsLeft <= 0.0f) {
        return;
    }
    m_secondsLeft -= dt;
    // Clamped so that a long frame, say 2 s with 0.5 s left, ends at exactly 0; the refresh below
    // then shows the final text.
    if (m_secondsLeft < 0.0f) {
        m_secondsLeft = 0.0f;
    }
    refreshCountdownLabel();
}

std::string SimulatedAdOverlay::getCountdownText() const {
    if (isCountdownDone()) {
        return m_rewarded ? "Reward earned: close the ad" : "You may close the ad";
    }
    // Rounded up, so 4.2 s left reads 5 s and the last fraction reads 1 s; 0 s is never shown
    // because the finished case returned above.
    const int seconds = static_cast<int>(std::ceil(m_secondsLeft));
    return (m_rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s";
}

void SimulatedAdOverlay::refreshCountdownLabel() {
    const int seconds = static_cast<int>(std::ceil(m_secondsLeft));
    // Going from 4.9 to 4.1 keeps the value 5 and the label; reaching 0 changes 1 to 0 and brings
    // in the finished text.
    if (seconds == m_shownSeconds) {
        return;
    }
    m_shownSeconds = seconds;
    if (m_countdownLabel != nullptr) {
        m_countdownLabel->setString(getCountdownText());
    }
}

void SimulatedAdOverlay::close() {
    if (m_closed) {
        return;
    }
    // Set before the handler runs, so a close() made from inside it returns at once.
    m_closed = true;
    unscheduleUpdate();
    // Moved to a local so the function object outlives the call even if the handler lets go of
    // this overlay. No member is touched after the call for the same reason.
    CloseHandler handler = std::move(m_onClose);
    m_onClose = nullptr;
    if (handler) {
        handler(isCountdownDone());
    }
}
