/*
 * Shows each message as a bubble child that runs its own action sequence and finally removes
 * itself. There is no queue or counter: the number of children is the only tally, used both to
 * refuse a new bubble and to decide when the layer may hide. Any other child added here would
 * therefore count as a toast.
 */
#include "ui/ToastLayer.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "lang/MultiLangLabelTTF.h"

namespace {

constexpr unsigned char kBubbleOpacity = 127;
constexpr float kBubbleHeightRatio = 0.1f;
constexpr float kPopSeconds = 0.2f;
constexpr float kPopScale = 1.1f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kRise = 100.0f;
// Matches the bubble's pop and hold, 0.2 + 0.2 + 0.5 s, so text and bubble begin fading together;
// change these times as a set.
constexpr float kLabelHoldSeconds = 0.9f;

}  // namespace

ToastLayer* ToastLayer::create() {
    return engine::createObject<ToastLayer>();
}

bool ToastLayer::init() {
    return engine::Layer::init();
}

void ToastLayer::onExit() {
    engine::Layer::onExit();
    cleanup();
}

void ToastLayer::show(const char* text) {
    if (getChildrenCount() >= kMaxToasts) {
        return;
    }
    // Created before the layer is made visible, so a missing frame leaves the layer as it was.
    engine::Scale9Sprite* bubble = engine::Scale9Sprite::createWithSpriteFrameName(kBubbleFrame);
    if (bubble == nullptr) {
        engine::log("Korrath ToastLayer::show no frame %s", kBubbleFrame);
        return;
    }
    setVisible(true);
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    // In a 720 x 1280 window the bubble is 720 x 128 points.
    bubble->setPreferredSize(engine::Size(win.width, kBubbleHeightRatio * win.height));
    bubble->setOpacity(kBubbleOpacity);
    bubble->setPosition(0.5f * win.width, win.height / 3.0f);
    addChild(bubble);

    if (MultiLangLabelTTF* label = MultiLangLabelTTF::create(text != nullptr ? text : "", kFontSize)) {
        const engine::Size& size = bubble->getContentSize();
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(size.width / 2.0f, size.height / 2.0f);
        bubble->addChild(label);
        label->runAction(engine::Sequence::create(engine::DelayTime::create(kLabelHoldSeconds),
                                                  engine::FadeOut::create(kFadeSeconds)));
    }

    bubble->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPopSeconds, kPopScale), engine::ScaleTo::create(kPopSeconds, 1.0f),
        engine::DelayTime::create(kHoldSeconds),
        engine::Spawn::create(engine::MoveBy::create(kFadeSeconds, engine::Vec2(0.0f, kRise)),
                              engine::FadeOut::create(kFadeSeconds)),
        engine::CallFunc::create([this] {
            // Runs before RemoveSelf, so the finishing bubble is still counted: 1 means it is the
            // last, while 2 means another is showing and the layer must stay visible.
            if (getChildrenCount() <= 1) {
                setVisible(false);
            }
        }),
        engine::RemoveSelf::create()));
}
