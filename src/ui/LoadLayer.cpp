/*
 * Runs a waiting spinner from one repeating timer. init() builds the view at once and starts the
 * timer, and tick() turns the picture and counts m_remaining down to the timeout.
 */
#include "ui/LoadLayer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ui/UIHelper.h"

namespace {

constexpr const char* kTickTimerKey = "load_tick";

}  // namespace

LoadLayer* LoadLayer::create() {
    return engine::createObject<LoadLayer>();
}

LoadLayer::LoadLayer() {
    m_openStyle = OPEN_STYLE_NONE;
}

bool LoadLayer::init() {
    if (!BaseDialog::init()) {
        return false;
    }
    initView();
    return true;
}

void LoadLayer::setTimeoutSeconds(float seconds) {
    m_timeoutSeconds = seconds;
    m_remaining = seconds;
}

void LoadLayer::initResource() {}

void LoadLayer::resetView() {
    unschedule(kTickTimerKey);
    // The layout root holds the spinner, so this raw pointer must not outlive it.
    m_spinner = nullptr;
}

void LoadLayer::initView() {
    removeCsbRoot();
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    m_csbRoot = engine::Node::create();
    m_csbRoot->setContentSize(win);
    addChild(m_csbRoot);
    m_spinner = UIHelper::createSpriteByFrameName(kLoadingFrame);
    if (m_spinner != nullptr) {
        m_spinner->setPosition(win.width / 2.0f, win.height / 2.0f);
        m_csbRoot->addChild(m_spinner);
    } else {
        engine::log("Korrath LoadLayer no frame %s", kLoadingFrame);
    }
    // The count-down starts even when the picture is missing, so the layer still times out.
    m_remaining = m_timeoutSeconds;
    schedule([this](float dt) { tick(dt); }, kLoadingStepSeconds, kTickTimerKey);
}

void LoadLayer::tick(float dt) {
    if (m_spinner != nullptr) {
        m_spinner->setRotation(m_spinner->getRotation() + kLoadingStepDegrees);
    }
    // The turn is a fixed step per tick, but the count-down uses elapsed time: 10 s last about 100
    // ticks of 0.1 s, fewer if ticks come late.
    m_remaining -= dt;
    if (m_remaining > 0.0f) {
        return;
    }
    // Stopped first so that the timeout fires once; no member is used after the callback, which
    // may remove the layer.
    unschedule(kTickTimerKey);
    if (m_timeoutCallback) {
        m_timeoutCallback(this);
    } else {
        removeFromParent();
    }
}
