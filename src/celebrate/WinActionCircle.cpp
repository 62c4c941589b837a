/*
 * Gives each card the same circular motion and a different starting delay, which spaces the cards
 * round the ring. The motion is many small steps, and each step reads the card's angle from the
 * node's own rotation, so no separate counter is kept. runShapeSequence() of the base receives the
 * delay, the starting point and the motion.
 */
#include "celebrate/WinActionCircle.h"

#include <cmath>

#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"

namespace {

constexpr unsigned kSteps = 1440;               // one degree each: four turns
constexpr float kStepSeconds = 0.0024305556f;   // 3.5 s / 1440
constexpr float kColumnDelay = 0.875f * 0.25f;  // one turn (0.875 s) over the 52 cards

}  // namespace

WinActionCircle* WinActionCircle::create() {
    return engine::createObject<WinActionCircle>();
}

void WinActionCircle::playWinAction() {
    WinActionLayer::playWinAction();
    const engine::Vec2 c = windowCentre();
    const float a = shapeRadius();
    const engine::Vec2 centre(c.x, c.y + a / 2.0f);
    // The circle's centre is a / 2 above the window's, so its top, where angle 0 lies, is 1.5 a
    // above.
    const engine::Vec2 start(c.x, c.y + 1.5f * a);
    for (std::size_t f = 0; f < m_columns.size(); ++f) {
        const std::vector<CardNode*>& column = m_columns[f];
        for (std::size_t i = 0; i < column.size(); ++i) {
            // Card 1 of column 1 waits 0.21875 + 0.01683 = 0.2356 s. The last card of column 3
            // waits 0.858 s, one card's gap short of a full 0.875 s turn.
            const float delay =
                static_cast<float>(f) * kColumnDelay + static_cast<float>(i) * kColumnDelay / 13.0f;
            // One degree further round the circle, clockwise on screen, the card turning with it.
            auto step = engine::CallFuncN::create([centre, a](engine::Node* node) {
                const float degrees = node->getRotation() + 1.0f;
                node->setRotation(degrees);
                const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
                // Sine gives x and cosine gives y because the angle is measured clockwise from the
                // top: at 90 degrees the card is at the right of the centre.
                node->setPosition(centre.x + a * static_cast<float>(std::sin(radians)),
                                  centre.y + a * static_cast<float>(std::cos(radians)));
            });
            engine::FiniteTimeAction* turn =
                engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(kStepSeconds), step), kSteps);
            runShapeSequence(column[i], delay, start, turn);
        }
    }
}
