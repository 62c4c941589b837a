/*
 * Sends the cards round a triangle: each card gets its own two-lap action, closed at the apex, and
 * a start delay through runShapeSequence.
 */
#include "celebrate/WinActionTrigon.h"

#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"

namespace {

constexpr float kLegSeconds = 7.0f / 12.0f;  // one side; a circuit is 1.75 s
constexpr float kColumnDelay = 1.75f * 0.25f;
constexpr float kSqrt3 = 1.7320508075688767f;

}  // namespace

WinActionTrigon* WinActionTrigon::create() {
    return engine::createObject<WinActionTrigon>();
}

void WinActionTrigon::playWinAction() {
    WinActionLayer::playWinAction();
    const engine::Vec2 c = windowCentre();
    const float a = shapeRadius();
    // The apex lies a * sqrt(3) above the base and the base is 2a wide, so all three sides are 2a
    // and equal leg times give an even speed.
    const engine::Vec2 apex(c.x, c.y - a / 2.0f + a * kSqrt3);
    const engine::Vec2 right(c.x + a, c.y - a / 2.0f);
    const engine::Vec2 left(c.x - a, c.y - a / 2.0f);
    for (std::size_t f = 0; f < m_columns.size(); ++f) {
        const std::vector<CardNode*>& column = m_columns[f];
        for (std::size_t i = 0; i < column.size(); ++i) {
            // The delay comes from the indices, so a missing card leaves its slot empty. Column 3,
            // card 12 gets 1.3125 + 0.4038 = 1.716 s.
            const float delay =
                static_cast<float>(f) * kColumnDelay + static_cast<float>(i) * kColumnDelay / 13.0f;
            engine::FiniteTimeAction* lap = engine::Sequence::create(engine::MoveTo::create(kLegSeconds, right),
                                                                     engine::MoveTo::create(kLegSeconds, left),
                                                                     engine::MoveTo::create(kLegSeconds, apex));
            runShapeSequence(column[i], delay, apex, engine::Repeat::create(lap, 2));
        }
    }
}
