/*
 * Checks the bouncing-card celebration: when it starts, in what order and how fast the cards
 * leave, and how their trails reuse pooled nodes. The number of idle nodes decides whether the
 * layer first fills the pool over several frames or starts in the frame it is shown, so the tests
 * set that number before showing it. Most tests read the paths or trails of a whole layer. The
 * last one runs a single card with a fixed path, so that each bounce can be checked without random
 * values.
 */
#include "celebrate/WinActionClassic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "celebrate/CelebrateFixture.h"
#include "celebrate/WinActionClassicItem.h"
#include "engine/core/Random.h"

namespace {

using celebratetest::CelebrateTest;

/// Leaves exactly `idle` nodes in the pool.
void setPoolIdle(std::size_t idle) {
    // Clearing first makes the count exact whatever earlier tests left in the shared pool.
    CardNodePool* pool = CardNodePool::getInstance();
    pool->clear();
    for (std::size_t i = 0; i < idle; ++i) {
        pool->put(CardNode::create());
    }
}

class ClassicTest : public CelebrateTest {
protected:
    // Gives null when nothing was shown or the layer is of another class, so callers assert on the
    // result.
    WinActionClassic* showClassic() { return dynamic_cast<WinActionClassic*>(show(WIN_ACTION_CLASSIC)); }
};

TEST_F(ClassicTest, WithFewIdleNodesThePoolIsFilledFiftyAFrameBeforeTheCardsLeave) {
    // 152 - 52 leaves 100 idle nodes, 1400 short of 1500. At 50 a frame that takes 28 frames:
    // after 27 the pool holds 1450 and is still filling.
    setPoolIdle(100 + 52);  // the 52 cards take theirs first
    WinActionClassic* layer = showClassic();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isFillingPool());
    EXPECT_FALSE(layer->isSoundPlaying());
    m_harness.stepFrames(27);
    EXPECT_TRUE(layer->isFillingPool());
    EXPECT_EQ(CardNodePool::getInstance()->size(), 100u + 27u * 50u);
    m_harness.stepFrames(1);
    EXPECT_FALSE(layer->isFillingPool());
    EXPECT_TRUE(layer->isSoundPlaying());
    EXPECT_EQ(CardNodePool::getInstance()->size(), 1500u);
}

TEST_F(ClassicTest, WithFifteenHundredIdleNodesItStartsAtOnce) {
    // Once the 52 cards have taken theirs, exactly 1500 remain. This is the boundary at which no
    // filling is needed.
    setPoolIdle(1500 + 52);
    WinActionClassic* layer = showClassic();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isFillingPool());
    EXPECT_TRUE(layer->isSoundPlaying());
    EXPECT_TRUE(winSoundActive());
    EXPECT_EQ(CardNodePool::getInstance()->size(), 1500u);
}

TEST_F(ClassicTest, KingsLeaveFirstAndTheGapsShrinkToAFloor) {
    setPoolIdle(1600);
    WinActionClassic* layer = showClassic();
    ASSERT_NE(layer, nullptr);
    const auto& columns = layer->getItemColumns();
    ASSERT_EQ(columns.size(), 4u);
    std::vector<float> delays;  // in departure order: King of 0, of 1, ..., Ace of 3
    // Each column is indexed by card value less one, so 12 is the King. The outer loop runs over
    // values because one King leaves from every foundation before the first Queen.
    for (int i = 12; i >= 0; --i) {
        for (int j = 0; j < 4; ++j) {
            delays.push_back(columns[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]->getSelfPath().delay);
        }
    }
    EXPECT_FLOAT_EQ(delays[0], 0.01f);
    // The second delay is 0.01 + (2 - 0.1625) = 1.8475, and the third adds 2 - 0.325 = 1.675 to
    // give 3.5225.
    EXPECT_NEAR(delays[1], 1.8475f, 1e-4f);
    EXPECT_NEAR(delays[2], 3.5225f, 1e-4f);
    for (std::size_t k = 1; k < delays.size(); ++k) {
        // The gap is still 0.375 at k = 10; from k = 11 the formula falls below 0.3 and the floor
        // takes over.
        const float expectedGap = std::max(2.0f - 0.1625f * static_cast<float>(k), 0.3f);
        EXPECT_NEAR(delays[k] - delays[k - 1], expectedGap, 1e-3f) << "gap " << k;
    }
}

TEST_F(ClassicTest, FoundationZeroLeavesRightAndTheOthersLeftAboutOneTimeInThree) {
    setPoolIdle(1600);
    int left = 0;
    int others = 0;
    // Fixed seeds make the draws repeatable, so the statistical limits below cannot fail by chance
    // from one run to the next.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::seed(seed);
        WinActionClassic* layer = showClassic();
        ASSERT_NE(layer, nullptr);
        const auto& columns = layer->getItemColumns();
        for (std::size_t j = 0; j < columns.size(); ++j) {
            for (WinActionClassicItem* item : columns[j]) {
                const WinActionClassicPath& path = item->getSelfPath();
                const float speed = std::fabs(path.speedX);
                EXPECT_TRUE(speed == 3.0f || speed == 4.0f || speed == 5.0f || speed == 6.0f) << path.speedX;
                // Comparing with its own floor checks that the value is a whole number as well as
                // within 2 to 5.
                EXPECT_TRUE(path.riseDecel >= 2.0f && path.riseDecel <= 5.0f && path.riseDecel == std::floor(path.riseDecel));
                EXPECT_EQ(path.speedY, -15.0f);
                EXPECT_EQ(path.maxSpeedY, 50.0f);
                EXPECT_EQ(path.maxBounce, 3.0f);
                EXPECT_EQ(path.shadowTime, 2.0f);
                if (j == 0) {
                    EXPECT_GT(path.speedX, 0.0f) << "foundation 0 always leaves to the right";
                } else {
                    ++others;
                    left += path.speedX < 0.0f ? 1 : 0;
                }
            }
        }
    }
    // 1170 draws of one in three: 390 expected.
    EXPECT_GT(left, 330);
    // The standard deviation of 1170 such draws is about 16, so the limits lie nearly four
    // deviations on either side of 390.
    EXPECT_LT(left, 450);
    EXPECT_EQ(others, 30 * 39);
}

TEST_F(ClassicTest, TrailsAreRecycledSoTheNodeCountStaysBounded) {
    setPoolIdle(1600);
    // Read after the pool is filled, so the nodes made by the set-up do not count.
    const long createdBefore = CardNode::getCreatedCount();
    WinActionClassic* layer = showClassic();
    ASSERT_NE(layer, nullptr);
    std::size_t largestTrail = 0;
    // The layer pointer is used only while the scene still holds the layer; after the step that
    // closes it, the loop ends before another look.
    while (isShown()) {
        for (const auto& column : layer->getItemColumns()) {
            for (WinActionClassicItem* item : column) {
                largestTrail = std::max(largestTrail, item->getTrailSize());
            }
        }
        m_harness.stepFrames(1);
    }
    // shadowTime + the 0.2 s fade, one trail card a frame.
    EXPECT_LE(largestTrail, static_cast<std::size_t>((2.0 + 0.2) * 60.0) + 2);
    EXPECT_EQ(CardNode::getCreatedCount() - createdBefore, 0) << "the pre-filled pool serves every trail card";
    EXPECT_EQ(m_closeRuns, 1);
}

// [SECTION] One bouncing card

TEST_F(CelebrateTest, ABouncingCardBouncesThreeTimesThenFallsOutAfterItsTrailFades) {
    WinActionClassicItem* item = WinActionClassicItem::create(Card(0, 13, true));
    ASSERT_NE(item, nullptr);
    m_scene->addChild(item, 5);
    item->setPosition(300.0f, 1100.0f);
    WinActionClassicPath path;
    path.speedX = 3.0f;
    path.speedY = -15.0f;
    path.maxSpeedY = 50.0f;
    path.fallAccel = 4.0f;
    path.riseDecel = 2.0f;
    path.firstRiseExtra = 1.0f;
    path.delay = 0.1f;
    path.shadowTime = 2.0f;
    path.maxBounce = 3.0f;
    item->setSelfPath(path);
    int ends = 0;
    // The counter is captured by reference and must outlive the run, so it is declared in the test
    // body; the loop below stops on it.
    item->setEndCallback([&ends, item](engine::Ref* sender) {
        EXPECT_EQ(sender, item);
        ++ends;
    });
    item->run();
    const float halfHeight = CardNode::getCardSize().height / 2.0f;
    int bounces = 0;
    float lowest = 1e9f;
    int frames = 0;
    // The frame limit of 30 s turns a card that never ends into a failed check instead of an
    // endless loop.
    while (ends == 0 && frames < 60 * 30) {
        m_harness.stepFrames(1);
        ++frames;
        // A rise in the bounce count marks the frame of impact, when the card sits exactly half
        // its height above the bottom edge. Negative vertical speed means upwards.
        if (item->getBounceCount() > bounces) {
            bounces = item->getBounceCount();
            EXPECT_EQ(item->getPositionY(), halfHeight) << "bounce " << bounces;
            EXPECT_EQ(item->getSelfPath().speedY, -50.0f) << "every bounce throws it up at 50";
            EXPECT_EQ(item->getLocalZOrder(), WinActionClassicItem::kFlyingZOrder);
        } else if (bounces < 3) {
            // The floor holds only until the third bounce. After that the card may sink through
            // the bottom edge, so the height is no longer checked.
            EXPECT_GE(item->getPositionY(), halfHeight);
        }
        lowest = std::min(lowest, item->getPositionY());
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(bounces, 3);
    EXPECT_LE(lowest, -halfHeight) << "it fell out through the bottom edge";
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->getTrailSize(), 0u);
    // Trail cards are added to the card's parent, not to the card, so they are found in the scene
    // by their z order.
    for (engine::Node* child : m_scene->getChildren()) {
        if (child->getLocalZOrder() == WinActionClassicItem::kTrailZOrder) {
            EXPECT_FALSE(child->isVisible()) << "a trail card still shows";
        }
    }
    item->releaseCards();
}

}  // namespace
