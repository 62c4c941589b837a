/*
 * Builds a clickable coloured rectangle from a background layer and an optional label, and keeps
 * the handler to run when it is tapped. create passes its arguments on to init, whose click
 * listener calls click, so a real tap and a direct call take the same path.
 */
#include "platform/SimulatedButton.h"

#include <utility>

#include "engine/core/Ref.h"
#include "engine/render/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr float kTitleSize = 34.0f;

}  // namespace

SimulatedButton* SimulatedButton::create(const std::string& title, const engine::Size& size,
                                         const engine::Color4B& color, ClickHandler onClick) {
    return engine::createObject<SimulatedButton>(title, size, color, std::move(onClick));
}

bool SimulatedButton::init(const std::string& title, const engine::Size& size, const engine::Color4B& color,
                           ClickHandler onClick) {
    if (!engine::Widget::init()) {
        return false;
    }
    m_title = title;
    m_onClick = std::move(onClick);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(size);
    // Z-order -1 keeps the rectangle behind the title, which is added at 0.
    addChild(engine::LayerColor::create(color, size.width, size.height), -1);
    if (engine::Label* label = engine::Label::createWithTTF(title, kFont, kTitleSize)) {
        label->setPosition(size.width / 2.0f, size.height / 2.0f);
        addChild(label, 0, "title");
    }
    setTouchEnabled(true);
    setSwallowTouches(true);
    addClickEventListener([this](engine::Ref*) { click(); });
    return true;
}

void SimulatedButton::click() {
    // An empty handler is allowed: the click then does nothing instead of throwing
    // std::bad_function_call.
    if (m_onClick) {
        ClickHandler handler = m_onClick;  // the handler may remove (and so release) this button
        handler();
    }
}
