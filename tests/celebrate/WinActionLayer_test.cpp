/*
 * Runs each celebration to its natural end, to a tap and to an outside removal, and measures the
 * shapes the cards trace. The parameterised tests share one procedure: note the pool balance, show
 * the layer, step the scene, then check the sound, the close callback and the returned nodes.
 * Arrival is judged differently for shape, path and bouncing cards, so one helper picks the rule
 * from the layer's class. The geometry tests rebuild each outline from the card width and project
 * the card positions onto it. The order matters: the balance is taken before the layer takes its
 * cards, and cards are read only while the layer is shown.
 */
#include "celebrate/WinActionLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "celebrate/CelebrateFixture.h"
#include "celebrate/WinActionClassic.h"
#include "celebrate/WinActionClassicItem.h"
#include "celebrate/WinActionSpade.h"
#include "celebrate/WinActionSpadeItem.h"
#include "lang/MultiLangLabelTTF.h"

namespace {

using celebratetest::CelebrateTest;

// A tolerance of 0.01 points absorbs float rounding at the end of a move.
bool near(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.01f; }

// The table is indexed by the enum value, so its order must follow the enum. The names become
// parts of test names and must stay unique and free of spaces.
const char* typeName(WinActionType type) {
    static const char* names[] = {"Trigon", "Square", "Circle", "FiveStar", "Spade", "Classic"};
    return type >= 0 && type < kWinActionCount ? names[type] : "Unknown";
}

/// Every card node of the animation, taken or made, is idle in the pool again.
class PoolBalance {
public:
    PoolBalance() : m_idle(CardNodePool::getInstance()->size()), m_created(CardNode::getCreatedCount()) {}
    // With 10 idle nodes at the start and 42 made since, 52 must be idle at the end: those taken
    // come back and the new ones join them.
    std::size_t expectedIdle() const {
        return m_idle + static_cast<std::size_t>(CardNode::getCreatedCount() - m_created);
    }

private:
    std::size_t m_idle;
    long m_created;
};

/// Marks the cards that have reached their end: a shape card face down on the stock, a path
/// card on the stock after its two laps, a bouncing card out of the window with its trail gone.
class Arrivals {
public:
    // Called once a frame. Tags go into a set, so a card that stays at its end for many frames
    // still counts once.
    void look(WinActionLayer* layer) {
        if (auto* spade = dynamic_cast<WinActionSpade*>(layer)) {
            for (const auto& column : spade->getItemColumns()) {
                for (WinActionSpadeItem* item : column) {
                    lookAt(item, layer->getStockPos());
                }
            }
            return;
        }
        if (auto* classic = dynamic_cast<WinActionClassic*>(layer)) {
            for (const auto& column : classic->getItemColumns()) {
                for (WinActionClassicItem* item : column) {
                    lookAt(item);
                }
            }
            return;
        }
        for (const auto& column : layer->getColumns()) {
            for (CardNode* card : column) {
                // Being at the stock is not enough: the card must also be face down, the mark of a
                // finished shape card.
                if (!card->getCardData().open && near(card->getPosition(), layer->getStockPos())) {
                    m_arrived.insert(card->getTag());
                }
            }
        }
    }
    /// The end callback that ends the layer does so in the same frame: look at the card from there.
    void watchLastCard(WinActionLayer* layer) {
        if (auto* spade = dynamic_cast<WinActionSpade*>(layer)) {
            WinActionSpadeItem* last = spade->getItemColumns().back().back();
            // The layer's own callback is copied before it is replaced, because the wrapper still
            // has to call it to let the layer end.
            auto ended = last->getEndCallback();
            ASSERT_TRUE(ended);
            const engine::Vec2 stock = layer->getStockPos();
            last->setEndCallback([this, last, ended, stock](engine::Ref* sender) {
                // The look comes first, since the original callback may end the layer and release
                // the card.
                lookAt(last, stock);
                ended(sender);
            });
        } else if (auto* classic = dynamic_cast<WinActionClassic*>(layer)) {
            // Every card is wrapped here, so the check does not depend on which of them finishes
            // last.
            for (const auto& column : classic->getItemColumns()) {
                for (WinActionClassicItem* item : column) {
                    auto ended = item->getEndCallback();
                    ASSERT_TRUE(ended) << "card " << item->getTag();
                    item->setEndCallback([this, item, ended](engine::Ref* sender) {
                        lookAt(item);
                        ended(sender);
                    });
                }
            }
        }
    }
    std::size_t count() const { return m_arrived.size(); }

private:
    void lookAt(WinActionSpadeItem* item, const engine::Vec2& stock) {
        // Position alone could match too early, so the laps must be complete and the card back at
        // full size as well.
        if (item->getLapCount() == WinActionSpadeItem::kLaps && near(item->getPosition(), stock) && item->getScale() == 1.0f) {
            m_arrived.insert(item->getTag());
        }
    }
    void lookAt(WinActionClassicItem* item) {
        if (!item->isFinished()) {
            return;
        }
        // Out of the window: through the bottom after exactly three bounces, or off a side before.
        const float halfHeight = CardNode::getCardSize().height / 2.0f;
        // A centre at or below minus half the card height means that the whole card is under the
        // bottom edge.
        if (item->getPositionY() <= -halfHeight) {
            EXPECT_EQ(item->getBounceCount(), 3) << "card " << item->getTag();
        } else {
            EXPECT_LE(item->getBounceCount(), 3) << "card " << item->getTag();
            const float x = item->getPositionX();
            // The same rule sideways: the card has gone once its centre is half a width beyond the
            // left or the right edge.
            EXPECT_TRUE(x <= -CardNode::getCardSize().width / 2.0f || x >= 720.0f + CardNode::getCardSize().width / 2.0f);
        }
        m_arrived.insert(item->getTag());
    }

    std::set<int> m_arrived;
};

class WinAnimation : public CelebrateTest, public ::testing::WithParamInterface<WinActionType> {};

TEST_P(WinAnimation, RunsToItsEndWithEveryCardArrivedAndOneCloseCallback) {
    // The target plus the 52 cards the layer takes leaves a full pool, so the bouncing animation
    // spends no frames filling it.
    while (CardNodePool::getInstance()->size() < WinActionClassic::kPoolTarget + 52) {
        CardNodePool::getInstance()->put(CardNode::create());  // the bouncing cards start at once
    }
    // Taken after the pool is topped up and before the layer exists; otherwise the cards in use
    // would be missing from the start value.
    const PoolBalance pool;
    WinActionLayer* layer = show(GetParam());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(winSoundActive());
    Arrivals arrivals;
    arrivals.watchLastCard(layer);
    int frames = 0;
    while (isShown() && frames < 60 * 60) {
        // Looking before stepping keeps the pointer valid, since the step may remove the layer.
        arrivals.look(layer);
        m_harness.stepFrames(1);
        ++frames;
    }
    ASSERT_FALSE(isShown()) << "still running after a minute";
    // Four columns of 13 make 52; the star adds a fifth column of 13 copies.
    EXPECT_EQ(arrivals.count(), GetParam() == WIN_ACTION_FIVE_STAR ? 65u : 52u);
    EXPECT_EQ(m_closeRuns, 1);
    EXPECT_FALSE(winSoundActive());
    EXPECT_EQ(CardNodePool::getInstance()->size(), pool.expectedIdle());
    // One more second would reveal a second callback from an action that survived the close.
    m_harness.stepSeconds(1.0f);
    EXPECT_EQ(m_closeRuns, 1);
}

TEST_P(WinAnimation, OneTapEndsItEarlyWithTheSameSingleCallback) {
    // The pool is not topped up here, so the bouncing animation may be tapped while it is still
    // filling. Nodes made meanwhile are covered by the created count.
    const PoolBalance pool;
    show(GetParam());
    m_harness.stepSeconds(1.0f);
    EXPECT_TRUE(m_harness.tap(engine::Vec2(360.0f, 400.0f)));
    EXPECT_TRUE(isShown()) << "the layer closes 0.01 s after the tap";
    EXPECT_TRUE(m_harness.tap(engine::Vec2(100.0f, 100.0f))) << "later taps are swallowed";
    // A frame lasts about 0.0167 s, so two of them are more than the 0.01 s delay.
    m_harness.stepFrames(2);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(m_closeRuns, 1);
    // Two taps were made but a single skip event is logged, so the second tap does not start
    // another close.
    EXPECT_EQ(m_host->callsStartingWith("logFBNullParamEvent(e_anime_skip)").size(), 1u);
    EXPECT_FALSE(winSoundActive());
    EXPECT_EQ(CardNodePool::getInstance()->size(), pool.expectedIdle());
    // Thirty seconds exceed the moment at which leftover timers would be expected to fire.
    m_harness.stepSeconds(30.0f);
    EXPECT_EQ(m_closeRuns, 1);
}

TEST_P(WinAnimation, RemoveWinActionTakesItAwayWithoutTheCallback) {
    const PoolBalance pool;
    show(GetParam());
    m_harness.stepSeconds(1.5f);
    EXPECT_TRUE(WinActionFactory::getInstance()->removeWinAction());
    // No frame is stepped in between: removal takes effect within the call, unlike a tap.
    EXPECT_FALSE(isShown());
    EXPECT_FALSE(WinActionFactory::getInstance()->removeWinAction());
    EXPECT_FALSE(winSoundActive());
    EXPECT_EQ(CardNodePool::getInstance()->size(), pool.expectedIdle()) << "the cards go back to the pool";
    m_harness.stepSeconds(30.0f);
    EXPECT_EQ(m_closeRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySix, WinAnimation,
                         ::testing::Values(WIN_ACTION_TRIGON, WIN_ACTION_SQUARE, WIN_ACTION_CIRCLE, WIN_ACTION_FIVE_STAR,
                                           WIN_ACTION_SPADE, WIN_ACTION_CLASSIC),
                         [](const ::testing::TestParamInfo<WinActionType>& param) { return typeName(param.param); });

TEST_F(CelebrateTest, TheSkipLabelBlinksAboveTheBottomBar) {
    GameData::getInstance()->setBottomLayerH(120.0f);
    WinActionLayer* layer = show(WIN_ACTION_TRIGON);
    // The height is reset straight after the show, and the label keeps its place, so the value is
    // read while the layer is being built.
    GameData::getInstance()->setBottomLayerH(0.0f);
    // The label has no accessor, so a lambda called on the spot finds it among the children by its
    // class.
    auto* label = [&]() -> MultiLangLabelTTF* {
        for (engine::Node* child : layer->getChildren()) {
            if (auto* found = dynamic_cast<MultiLangLabelTTF*>(child)) {
                return found;
            }
        }
        return nullptr;
    }();
    ASSERT_NE(label, nullptr);
    // Half the window width is 360, and the label stands 60 points above the bar: 120 + 60 = 180.
    EXPECT_EQ(label->getPosition(), engine::Vec2(360.0f, 180.0f));
    EXPECT_EQ(label->getString(), "Tap to skip");
    m_harness.stepSeconds(1.0f);
    // Nearly invisible after one second and nearly opaque after two: a full blink takes 2 s.
    EXPECT_LT(label->getOpacity(), 10);
    m_harness.stepSeconds(1.0f);
    EXPECT_GT(label->getOpacity(), 245);
}

TEST_F(CelebrateTest, TheShapeAnimationsEndWhenTheLastCardOfTheLastColumnArrives) {
    // The star's copies make a fifth column: its end is the card tagged 412.
    WinActionLayer* layer = show(WIN_ACTION_FIVE_STAR);
    ASSERT_EQ(layer->getColumns().size(), 5u);
    const std::vector<CardNode*>& copies = layer->getColumns()[4];
    ASSERT_EQ(copies.size(), 13u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->getTag(), 400 + static_cast<int>(i));
        // The fifth column repeats the cards of the fourth, so its data can be compared index by
        // index.
        EXPECT_EQ(copies[i]->getCardData(), layer->getColumns()[3][i]->getCardData());
    }
    // Another card arriving early does not end it.
    CardNode* early = layer->getColumns()[0][5];
    // Calling the arrival callback directly stands for a card reaching the stock, so the end rule
    // is tested without running the animation.
    layer->callbackOverElement(early);
    EXPECT_FALSE(early->getCardData().open);
    m_harness.stepFrames(3);
    EXPECT_TRUE(isShown());
    layer->callbackOverElement(copies.back());
    m_harness.stepFrames(2);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(m_closeRuns, 1);
}

// [SECTION] The shapes' geometry

struct Outline {
    // Selects which fields count: centre and radius for a circle, corners for a polygon.
    bool circle = false;
    engine::Vec2 centre;  // circle
    float radius = 0.0f;
    std::vector<engine::Vec2> corners;  // closed polygon, in the order the cards run

    float perimeter() const {
        if (circle) {
            return 2.0f * 3.14159265f * radius;
        }
        float total = 0.0f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const engine::Vec2& a = corners[i];
            // The wrapped index adds the edge from the last corner back to the first.
            const engine::Vec2& b = corners[(i + 1) % corners.size()];
            total += std::hypot(b.x - a.x, b.y - a.y);
        }
        return total;
    }
    /// Distance of p from the outline, and where along it p lies (points from the start).
    void locate(const engine::Vec2& p, float& distance, float& along) const {
        if (circle) {
            distance = std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius);
            // The arguments are swapped from the usual order, which puts zero at the top and makes
            // the angle grow clockwise. A point straight left gives -90 degrees, and the shift
            // below turns it into 270.
            float angle = std::atan2(p.x - centre.x, p.y - centre.y);  // clockwise from the top
            if (angle < 0.0f) {
                angle += 2.0f * 3.14159265f;
            }
            along = angle * radius;
            return;
        }
        distance = 1e9f;
        float start = 0.0f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const engine::Vec2& a = corners[i];
            const engine::Vec2& b = corners[(i + 1) % corners.size()];
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            // t is the projection of p onto the edge as a share of its length. Clamping it to 0..1
            // measures to a corner when the projection falls beyond an end.
            const float t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (length * length), 0.0f, 1.0f);
            const float d = std::hypot(a.x + t * (b.x - a.x) - p.x, a.y + t * (b.y - a.y) - p.y);
            if (d < distance) {
                distance = d;
                // Earlier edges are already summed in start: halfway along the second of two edges
                // of 100 gives 100 + 50 = 150.
                along = start + t * length;
            }
            start += length;
        }
    }
};

struct ShapeCase {
    WinActionType type;
    float sampleSeconds;  // every card is on its circuit then
    std::size_t cards;
};

class ShapeAnimation : public CelebrateTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    Outline outline(WinActionType type) const {
        const float cx = 360.0f;
        const float cy = 640.0f;
        // The largest half width that keeps a card 10 points inside the window. A card 100 wide
        // would give 360 - 50 - 10 = 300.
        const float a = 360.0f - CardNode::getCardSize().width / 2.0f - 10.0f;
        Outline o;
        switch (type) {
        case WIN_ACTION_TRIGON:  // equilateral, side 2a, apex on top
            // The base lies a / 2 below the centre and the height is a times the root of 3. With a
            // = 300 the base is at 490 and the apex at about 1010.
            o.corners = {{cx, cy - a / 2 + a * std::sqrt(3.0f)}, {cx + a, cy - a / 2}, {cx - a, cy - a / 2}};
            break;
        case WIN_ACTION_SQUARE:
            // A square standing on a corner: its half diagonal is a and its middle lies a / 4
            // above the window centre.
            o.corners = {{cx, cy + 1.25f * a}, {cx + a, cy + a / 4}, {cx, cy - 0.75f * a}, {cx - a, cy + a / 4}};
            break;
        case WIN_ACTION_CIRCLE:
            o.circle = true;
            o.centre = {cx, cy + a / 2};
            o.radius = a;
            break;
        default: {  // a regular pentagram drawn top, lower right, left, right, lower left
            // The constants are the sine of 72 and of 36 degrees, the tangent of 18 and the cosine
            // of 36. The left and right tips are 2a apart at height g, and each stroke is 2a long.
            const float g = 2 * a * 0.95105652f / 3;
            const float low = g - 2 * a * 0.58778525f;
            o.corners = {{cx, cy + g + a / 0.95105652f - a * 0.32491970f}, {cx - a + 2 * a * 0.80901699f, cy + low},
                         {cx - a, cy + g}, {cx + a, cy + g}, {cx + a - 2 * a * 0.80901699f, cy + low}};
            break;
        }
        }
        return o;
    }
};

TEST_P(ShapeAnimation, CardsRunOnTheOutlineSpreadEvenlyOverOneCircuit) {
    const ShapeCase& c = GetParam();
    WinActionLayer* layer = show(c.type);
    const Outline shape = outline(c.type);
    // Sampling must fall between the last card joining and the first one leaving, so each shape
    // has its own time.
    m_harness.stepSeconds(c.sampleSeconds);
    std::vector<float> along;
    for (const auto& column : layer->getColumns()) {
        for (CardNode* card : column) {
            float distance = 0.0f;
            float s = 0.0f;
            shape.locate(card->getPosition(), distance, s);
            EXPECT_LT(distance, 0.5f) << "card " << card->getTag() << " is off the outline";
            along.push_back(s);
            if (c.type == WIN_ACTION_CIRCLE) {
                // The card turns with the circle: its rotation is its angle from the top.
                const float degrees = std::fmod(card->getRotation(), 360.0f);
                // Dividing the arc length by the radius gives the angle in radians, which is then
                // turned into degrees.
                EXPECT_NEAR(degrees, s / shape.radius * 180.0f / 3.14159265f, 0.5f) << "card " << card->getTag();
            }
        }
    }
    ASSERT_EQ(along.size(), c.cards);
    // Cards are collected column by column, so sorting is needed before neighbours along the
    // outline can be compared.
    std::sort(along.begin(), along.end());
    const float perimeter = shape.perimeter();
    const float spacing = perimeter / static_cast<float>(c.cards);
    for (std::size_t i = 0; i < along.size(); ++i) {
        // The last gap runs across the start point: from the last card to the end of the perimeter
        // and on to the first.
        const float gap = i + 1 < along.size() ? along[i + 1] - along[i] : along.front() + perimeter - along.back();
        // The circle turns in whole degrees, so its cards are a degree early or late.
        const float tolerance = c.type == WIN_ACTION_CIRCLE ? shape.radius * 1.05f * 3.14159265f / 180.0f : 0.05f * spacing;
        // With a = 300 the triangle's perimeter is 1800, so 52 cards stand about 34.6 apart, and 5
        // percent allows about 1.7.
        EXPECT_NEAR(gap, spacing, tolerance) << "between the " << i << "th and the next card";
    }
}

INSTANTIATE_TEST_SUITE_P(FourShapes, ShapeAnimation,
                         ::testing::Values(ShapeCase{WIN_ACTION_TRIGON, 2.8f, 52}, ShapeCase{WIN_ACTION_SQUARE, 2.8f, 52},
                                           ShapeCase{WIN_ACTION_CIRCLE, 2.5f, 52},
                                           ShapeCase{WIN_ACTION_FIVE_STAR, 3.6f, 65}),
                         [](const ::testing::TestParamInfo<ShapeCase>& param) { return typeName(param.param.type); });

}  // namespace
