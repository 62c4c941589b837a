#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/ui/Widget.h"

/// A plain button of the simulated ad and consent screens: a coloured rectangle with a centred
/// title ("fonts/arial.ttf"), clickable over its whole size. Needs no picture, so it works with
/// no sprite sheet loaded; without the font it shows no title (logged) and still clicks.
/// The anchor is the centre.
class SimulatedButton : public engine::Widget {
public:
    using ClickHandler = std::function<void()>;

    static SimulatedButton* create(const std::string& title, const engine::Size& size,
                                   const engine::Color4B& color, ClickHandler onClick);
    using engine::Widget::init;
    bool init(const std::string& title, const engine::Size& size, const engine::Color4B& color,
              ClickHandler onClick);

    const std::string& getTitle() const { return m_title; }
    /// Runs the click handler as a tap on the button would.
    void click();

private:
    std::string m_title;
    ClickHandler m_onClick;
};
