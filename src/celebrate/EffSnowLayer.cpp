/*
 * Supplies the snow version of createEffect(), which the base layer's tick calls. Each flake gets
 * a random height, size, opacity and duration, follows one Bezier curve across the window and
 * returns to the idle queue through putEffect().
 */
#include "celebrate/EffSnowLayer.h"

#include <cmath>

#include "engine/action/BezierTo.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/Sequence.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

EffSnowLayer* EffSnowLayer::create() {
    EffSnowLayer* layer = new (std::nothrow) EffSnowLayer();
    if (layer == nullptr || !layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->m_interval = kInterval;
    layer->m_count = kCount;
    layer->autorelease();
    return layer;
}

void EffSnowLayer::createEffect() {
    engine::Sprite* flake = getEffect(kFrameName);
    if (flake == nullptr) {
        return;
    }
    addChild(flake);
    flake->setVisible(true);
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const int curve = engine::Random::range(1, 2);
    const float y0 = win.height / 2.0f + (win.height / 2.0f + 50.0f) * uniform();
    float y1 = 50.0f + (win.height / 2.0f - 50.0f) * uniform();
    const float seconds = 10.0f + 5.0f * uniform();
    flake->setOpacity(static_cast<std::uint8_t>((0.5f + 0.3f * uniform()) * 255.0f));
    flake->setScale(0.2f + 0.3f * uniform());
    // Keeps the drift from being nearly level. In a window 800 high, y0 = 410 and y1 = 390 differ
    // by less than 200, so y1 becomes 190; it cannot fall below 0, as y0 is at least half the
    // height.
    if (std::fabs(y0 - y1) < win.height / 4.0f) {
        y1 -= win.height / 4.0f;
    }
    flake->setPosition(-50.0f, y0);
    engine::BezierConfig config;
    config.controlPoint1 = engine::Vec2(win.width / 4.0f, y0);
    // Curve 1 is still halfway down at this point and drops late; the other has already reached
    // the final height and levels out.
    config.controlPoint2 = engine::Vec2(3.0f * win.width / 4.0f, curve == 1 ? y1 + (y0 - y1) / 2.0f : y1);
    config.endPosition = engine::Vec2(win.width + 50.0f, y1);
    flake->runAction(engine::Sequence::create(
        engine::BezierTo::create(seconds, config),
        engine::CallFuncN::create([this](engine::Node* node) { putEffect(static_cast<engine::Sprite*>(node)); })));
}
