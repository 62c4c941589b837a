#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
class MultiLangLabelTTF;

/// The on/off switch of the settings rows: a track ("common/classic_set_onbg.png" when on,
/// "common/classic_set_offbg.png" when off), a knob at its left (off) or right (on) end and a
/// localised "ON" or "OFF" label. It takes no touches itself: the row that holds it toggles it
/// with setSwitch(!getIsOn(), true).
///
/// The content size is the track's (140 x 60 points in the shipped sheet) and the anchor the
/// centre, so the position is the middle of the track. Needs the "common" sprite sheet: create
/// returns null (logged) without its track frame. The pictures and labels are children.
class SwitchButton : public engine::Node {
public:
    static constexpr const char* kOnBackground = "common/classic_set_onbg.png";
    static constexpr const char* kOffBackground = "common/classic_set_offbg.png";
    static constexpr const char* kKnob = "common/classic_set_btn_switch.png";
    /// Seconds the knob takes to slide in an animated switch.
    static constexpr float kSlideSeconds = 0.05f;

    /// Autoreleased; null when the track frame is missing.
    static SwitchButton* create(bool on);
    using engine::Node::init;
    virtual bool init(bool on);

    virtual bool getIsOn() const { return m_isOn; }
    /// Stores the state only (the look changes at the next initView or setSwitch).
    virtual void setIsOn(bool on) { m_isOn = on; }
    /// Nothing when the state does not change. Animated: the knob slides for kSlideSeconds,
    /// then track and label change; otherwise everything changes at once.
    void setSwitch(bool on, bool animated);
    /// Shows the stored state: track, knob place and label.
    void initView();

    engine::Sprite* getBackground() const { return m_background; }
    engine::Sprite* getKnob() const { return m_knob; }
    MultiLangLabelTTF* getOnLabel() const { return m_onLabel; }
    MultiLangLabelTTF* getOffLabel() const { return m_offLabel; }
    /// The knob's x (in the track's space) for a state.
    float knobX(bool on) const;

private:
    engine::Sprite* m_background = nullptr;  // child
    engine::Sprite* m_knob = nullptr;        // child of the background, or null
    MultiLangLabelTTF* m_onLabel = nullptr;  // child of the background, or null
    MultiLangLabelTTF* m_offLabel = nullptr;
    bool m_isOn = false;
};
