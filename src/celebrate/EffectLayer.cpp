/*
 * Runs a timer that starts effects in batches and keeps the finished sprites for the next ones. A
 * subclass's createEffect() takes a sprite from getEffect(), and the end of its action hands it to
 * putEffect(). Idle sprites have no parent, so the queue holds its own reference to each, which
 * getEffect() or clear() gives up.
 */
#include "celebrate/EffectLayer.h"

#include <cmath>
#include <random>

#include "celebrate/EffRainLayer.h"
#include "celebrate/EffSnowLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

EffectLayer* EffectLayer::getEffectLayer(int id) {
    EffectLayer* layer = nullptr;
    switch (id) {
    case kEffectSnow:
        layer = EffSnowLayer::create();
        break;
    case kEffectRain:
        layer = EffRainLayer::create();
        break;
    default:
        return nullptr;
    }
    if (layer != nullptr) {
        layer->setEffectID(id);
    }
    return layer;
}

EffectLayer::~EffectLayer() {
    clear();
}

bool EffectLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_elapsed = 0.0f;
    m_interval = 1.0f;
    m_count = 1.0f;
    scheduleUpdate();
    return true;
}

void EffectLayer::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed < m_interval) {
        return;
    }
    // Restarts from zero instead of carrying the excess over: after a 0.5 s frame with a 0.1 s
    // interval, one batch starts, not five.
    m_elapsed = 0.0f;
    if (m_count <= 0.0f) {
        return;
    }
    const int times = static_cast<int>(std::ceil(m_count));
    for (int i = 0; i < times; ++i) {
        createEffect();
    }
}

// The queue does not record which frame a sprite shows, and an idle sprite is returned whatever
// frameName says, so one layer must keep to one frame name.
engine::Sprite* EffectLayer::getEffect(const std::string& frameName) {
    if (!m_idle.empty()) {
        engine::Sprite* sprite = m_idle.front();
        m_idle.pop_front();
        sprite->autorelease();  // the queue's reference
        return sprite;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr && !m_missingFrameLogged) {
        m_missingFrameLogged = true;  // once per layer: the tick would repeat it several times a second
        engine::log("Korrath Error: no sprite frame %s by EffectLayer::getEffect", frameName.c_str());
    }
    return sprite;
}

void EffectLayer::putEffect(engine::Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    // Must come before the removal below, since the parent may hold the last reference.
    sprite->retain();
    sprite->stopAllActions();
    sprite->setVisible(false);
    sprite->removeFromParentAndCleanup(false);
    m_idle.push_back(sprite);
}

void EffectLayer::clear() {
    std::deque<engine::Sprite*> idle;
    // Empties the member before the first release, so no released pointer stays in the queue and a
    // second clear() finds nothing to do.
    idle.swap(m_idle);
    for (engine::Sprite* sprite : idle) {
        sprite->release();
    }
}

float EffectLayer::uniform() {
    std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
    float u = distribution(engine::Random::generator());
    return u < 1.0f ? u : 0.0f;  // some standard libraries can round up to the upper bound
}
