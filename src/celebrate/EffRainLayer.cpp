/*
 * Supplies the rain version of createEffect(), which the base layer's tick calls. A drop comes
 * from getEffect(), gets fresh random values, crosses the window in one move and goes back through
 * putEffect(), so a recycled drop must have everything set again.
 */
#include "celebrate/EffRainLayer.h"

#include <cmath>

#include "engine/action/CallFuncN.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

EffRainLayer* EffRainLayer::create() {
    EffRainLayer* layer = new (std::nothrow) EffRainLayer();
    if (layer == nullptr || !layer->init()) {
        delete layer;
        return nullptr;
    }
    // Set after init(), which resets both fields to 1.
    layer->m_interval = kInterval;
    layer->m_count = kCount;
    layer->autorelease();
    return layer;
}

void EffRainLayer::createEffect() {
    engine::Sprite* drop = getEffect(kFrameName);
    if (drop == nullptr) {
        return;
    }
    drop->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    addChild(drop);
    drop->setVisible(true);
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = drop->getContentSize();
    const float x0 = 50.0f + win.width * uniform();
    const float y0 = win.height + 10.0f;
    drop->setPosition(x0, y0);
    drop->setScaleX(1.0f);
    drop->setScaleY(2.0f);
    drop->setOpacity(static_cast<std::uint8_t>((0.2f + 0.3f * uniform()) * 255.0f));
    // The anchor is the bottom middle and the height is doubled, so here the drop's top edge is 10
    // points below the window.
    const float y1 = -10.0f - 2.0f * size.height;
    // Slants left by the picture's proportions (drawn twice as tall), so it falls along its streak.
    const float slope = size.height > 0.0f ? size.width / (2.0f * size.height) : 0.0f;
    // A 10 x 50 picture has slope 0.1; in a window 640 high the drop falls from 650 to -110, 760
    // points, and shifts 76 to the left.
    const float x1 = x0 - slope * std::fabs(y1 - y0);
    const float seconds = 0.3f + 0.2f * uniform();
    drop->runAction(engine::Sequence::create(
        engine::MoveTo::create(seconds, engine::Vec2(x1, y1)),
        engine::CallFuncN::create([this](engine::Node* node) { putEffect(static_cast<engine::Sprite*>(node)); })));
}
