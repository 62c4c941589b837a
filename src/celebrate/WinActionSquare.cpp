/*
 * Sends the cards round a diamond: the corners are worked out once, then each card gets its own
 * two-lap action, closed at the top corner, and a start delay through runShapeSequence.
 */
#include "celebrate/WinActionSquare.h"

#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"

namespace {

constexpr float kLegSeconds = 0.4375f;         // one side; a circuit is 1.75 s
constexpr float kCardInterval = 0.033653848f;  // 1.75 s / 52
constexpr std::size_t kCardsPerColumn = 13;

}  // namespace

WinActionSquare* WinActionSquare::create() {
    return engine::createObject<WinActionSquare>();
}

void WinActionSquare::playWinAction() {
    WinActionLayer::playWinAction();
    const engine::Vec2 c = windowCentre();
    const float a = shapeRadius();
    const float midY = c.y + a / 4.0f;
    const engine::Vec2 top(c.x, midY + a);
    const engine::Vec2 right(c.x + a, midY);
    const engine::Vec2 bottom(c.x, midY - a);
    const engine::Vec2 left(c.x - a, midY);
    float delay = 0.0f;
    for (const std::vector<CardNode*>& column : m_columns) {
        for (std::size_t i = 0; i < kCardsPerColumn && i < column.size(); ++i) {
            engine::FiniteTimeAction* lap = engine::Sequence::create(
                engine::MoveTo::create(kLegSeconds, right), engine::MoveTo::create(kLegSeconds, bottom),
                engine::MoveTo::create(kLegSeconds, left), engine::MoveTo::create(kLegSeconds, top));
            runShapeSequence(column[i], delay, top, engine::Repeat::create(lap, 2));
            // The delay runs on across columns and grows only for cards that exist, so a short
            // column leaves no gap. With 52 cards the last gets 51 * 0.03365 = 1.716 s, one
            // interval short of a circuit.
            delay += kCardInterval;
        }
    }
}
