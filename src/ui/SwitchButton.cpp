/*
 * Builds a switch from a track sprite that carries the knob and both labels, and redraws it from
 * one stored flag. init assembles the parts and initView derives the whole look from the flag.
 * setSwitch stores the new flag first, then either redraws at once or slides the knob and redraws
 * when the slide ends. Only the track is required; the other parts may be null, so each use of
 * them is guarded.
 */
#include "ui/SwitchButton.h"

#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "lang/MultiLangLabelTTF.h"

namespace {

constexpr float kLabelFontSize = 32.0f;
constexpr float kLabelInset = 15.0f;     // from the track's ends
constexpr float kKnobInset = 5.0f;       // the knob overhangs the track's ends by this
constexpr float kKnobDrop = 14.0f;       // the knob picture's centre sits this far below its knob
const engine::Color3B kOnLabelColor(135, 70, 0);

}  // namespace

SwitchButton* SwitchButton::create(bool on) {
    return engine::createObject<SwitchButton>(on);
}

bool SwitchButton::init(bool on) {
    if (!engine::Node::init()) {
        return false;
    }
    m_background = engine::Sprite::createWithSpriteFrameName(kOffBackground);
    if (m_background == nullptr) {
        engine::log("Korrath SwitchButton::init no sprite frame %s", kOffBackground);
        return false;
    }
    const engine::Size size = m_background->getContentSize();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_background->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(m_background);

    m_knob = engine::Sprite::createWithSpriteFrameName(kKnob);
    if (m_knob != nullptr) {
        m_background->addChild(m_knob);
    }
    m_onLabel = MultiLangLabelTTF::create("ON", kLabelFontSize, kOnLabelColor);
    if (m_onLabel != nullptr) {
        m_onLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        m_onLabel->setPosition(kLabelInset, size.height / 2.0f);
        m_background->addChild(m_onLabel);
    }
    m_offLabel = MultiLangLabelTTF::create("OFF", kLabelFontSize);
    if (m_offLabel != nullptr) {
        m_offLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        m_offLabel->setPosition(size.width - kLabelInset, size.height / 2.0f);
        m_background->addChild(m_offLabel);
    }
    // The flag is stored directly because setSwitch(false, ...) would return early on the initial
    // false and leave the knob unplaced.
    m_isOn = on;
    initView();
    return true;
}

float SwitchButton::knobX(bool on) const {
    // Half the knob's width less the overhang: a 60-point knob on a 140-point track gives 25, so
    // its centre sits at 25 when off and 115 when on.
    const float half = (m_knob != nullptr ? m_knob->getContentSize().width : 0.0f) / 2.0f - kKnobInset;
    return on ? m_background->getContentSize().width - half : half;
}

void SwitchButton::initView() {
    if (m_background == nullptr) {
        return;
    }
    m_background->setSpriteFrame(m_isOn ? kOnBackground : kOffBackground);
    if (m_knob != nullptr) {
        m_knob->setPosition(knobX(m_isOn), m_background->getContentSize().height / 2.0f - kKnobDrop);
    }
    if (m_onLabel != nullptr) {
        m_onLabel->setVisible(m_isOn);
    }
    if (m_offLabel != nullptr) {
        m_offLabel->setVisible(!m_isOn);
    }
}

void SwitchButton::setSwitch(bool on, bool animated) {
    // Compares with the stored flag, not with what is drawn.
    if (m_background == nullptr || on == m_isOn) {
        return;
    }
    m_isOn = on;
    if (m_knob == nullptr || !animated) {
        if (m_knob != nullptr) {
            m_knob->stopAllActions();
        }
        initView();
        return;
    }
    // A quick second toggle must end the running slide, or two moves would pull the knob and the
    // first would redraw too early.
    m_knob->stopAllActions();
    const engine::Vec2 target(knobX(on), m_knob->getPositionY());
    m_knob->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideSeconds, target),
                                               engine::CallFunc::create([this] { initView(); })));
}
