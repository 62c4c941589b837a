/*
 * Adds a fifth column of pooled copies to the four the base class laid out, works out the five
 * tips of a star from the window size and gives the cards the same stroke with growing delays. The
 * copies join m_columns, so the base class finds the last card and returns the copies to the pool
 * with the others.
 */
#include "celebrate/WinActionFiveStar.h"

#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

namespace {

constexpr float kLegSeconds = 0.45f;           // one stroke; a star is 2.25 s
constexpr float kCardInterval = 0.034615383f;  // 2.25 s / 65
constexpr std::size_t kCardsPerColumn = 13;
constexpr double kSin72 = 0.9510565162951535;
constexpr double kCos36 = 0.8090169943749475;
constexpr double kSin36 = 0.5877852522924731;
constexpr double kTan18 = 0.3249196962329063;

}  // namespace

WinActionFiveStar* WinActionFiveStar::create() {
    return engine::createObject<WinActionFiveStar>();
}

void WinActionFiveStar::playWinAction() {
    WinActionLayer::playWinAction();
    // The fifth column: copies of the fourth foundation's cards where they lie.
    if (m_columns.size() >= 4) {
        std::vector<CardNode*> copies;
        // A reference into m_columns, so the new column is pushed after the loop, when a
        // reallocation no longer matters.
        const std::vector<CardNode*>& source = m_columns[3];
        for (std::size_t i = 0; i < source.size(); ++i) {
            CardNode* copy = CardNodePool::getInstance()->get();
            if (copy == nullptr) {
                continue;
            }
            copy->initCard(source[i]);
            // Column 4 in the base class's tag scheme: the thirteenth copy gets 412, the tag
            // callbackOverElement waits for.
            const int tag = 400 + static_cast<int>(i);
            copy->setTag(tag);
            addChild(copy, tag);
            copy->setPosition(source[i]->getPosition());
            copies.push_back(copy);
        }
        m_columns.push_back(copies);
    }

    const engine::Vec2 c = windowCentre();
    const double b = shapeRadius();
    const double g = 2.0 * b * kSin72 / 3.0;
    const auto at = [&c](double dx, double dy) {
        return engine::Vec2(c.x + static_cast<float>(dx), c.y + static_cast<float>(dy));
    };
    // The strokes are 2b long, so equal times give an even speed. With b = 300, g is about 190;
    // from the centre the side tips lie at (-300, 190) and (300, 190), the lower ones at (-185,
    // -162) and (185, -162) and the top at (0, 408).
    const engine::Vec2 pl = at(-b, g);
    const engine::Vec2 pr = at(b, g);
    const engine::Vec2 pll = at(b - 2.0 * b * kCos36, g - 2.0 * b * kSin36);
    const engine::Vec2 plr = at(-b + 2.0 * b * kCos36, g - 2.0 * b * kSin36);
    const engine::Vec2 pt = at(0.0, g + b / kSin72 - b * kTan18);
    float delay = 0.0f;
    for (const std::vector<CardNode*>& column : m_columns) {
        for (std::size_t i = 0; i < kCardsPerColumn && i < column.size(); ++i) {
            engine::FiniteTimeAction* star = engine::Sequence::create(
                engine::MoveTo::create(kLegSeconds, plr), engine::MoveTo::create(kLegSeconds, pl),
                engine::MoveTo::create(kLegSeconds, pr), engine::MoveTo::create(kLegSeconds, pll),
                engine::MoveTo::create(kLegSeconds, pt));
            // The stroke ends at pt, where it began, so the second round joins without a jump.
            runShapeSequence(column[i], delay, pt, engine::Repeat::create(star, 2));
            delay += kCardInterval;
        }
    }
}
