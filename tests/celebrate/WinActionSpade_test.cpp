/*
 * Checks a win animation in which cards leave the foundations one after another and run along a
 * shared list of points. The factory holds that list, so the tests compare card positions with the
 * same data the layer uses. Each test shows the layer through the fixture, steps simulated time
 * and inspects the cards; an empty path has to be loaded before the layer is shown.
 */
#include "celebrate/WinActionSpade.h"

#include <gtest/gtest.h>

#include "celebrate/CelebrateFixture.h"
#include "celebrate/WinActionSpadeItem.h"
#include "engine/core/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using celebratetest::CelebrateTest;

TEST_F(CelebrateTest, PathCardsStepThreePointsAFrameAlongTheSpadeOneAfterAnother) {
    auto* layer = dynamic_cast<WinActionSpade*>(show(WIN_ACTION_SPADE));
    ASSERT_NE(layer, nullptr);
    const std::vector<WinActionPath>& points = WinActionFactory::getInstance()->getPath(WIN_ACTION_SPADE);
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(winSoundActive());
    m_harness.stepSeconds(4.0f);
    const auto& columns = layer->getItemColumns();
    ASSERT_EQ(columns.size(), 4u);
    int onPath = 0;
    int waiting = 0;
    for (const auto& column : columns) {
        for (WinActionSpadeItem* item : column) {
            // A scheduled update marks a card that is running along the path. A card still in
            // flight to the path has neither a scheduled update nor its foundation's position, so
            // it falls into neither count.
            if (item->isUpdateScheduled()) {
                ++onPath;
                const WinActionPath& point = points[static_cast<std::size_t>(item->getPathIdx())];
                EXPECT_EQ(item->getPosition(), engine::Vec2(point.x, point.y)) << "card " << item->getTag();
                EXPECT_FLOAT_EQ(item->getScale(), WinActionSpadeItem::kPathScale);
                EXPECT_EQ(item->getPathIdx() % WinActionSpadeItem::kPointsPerFrame, 0);
            } else if (item->getPosition() == celebratetest::foundationPositions()[static_cast<std::size_t>(item->getTag() / 100)]) {
                ++waiting;
            }
        }
    }
    // 0.144 s apart: after 4 s some 26 cards are out (less the 0.25 s flight), the rest wait.
    EXPECT_GT(onPath, 20);
    EXPECT_LT(onPath, 30);
    EXPECT_GT(waiting, 20);
    // Successive cards are 0.144 s (about 8.6 frames, 26 points) apart on the path.
    const WinActionSpadeItem* first = columns[0][0];
    const WinActionSpadeItem* second = columns[0][1];
    ASSERT_TRUE(first->isUpdateScheduled() && second->isUpdateScheduled());
    // Adding the path length before the modulo keeps the lead from going negative once the first
    // card has wrapped: on 1000 points, indexes 10 and 986 give (10 - 986 + 1000) % 1000 = 24.
    const int lead = (first->getPathIdx() - second->getPathIdx() + static_cast<int>(points.size())) %
                     static_cast<int>(points.size());
    // Starts fall on whole frames, so the gap is 8 or 9 frames, and at three points a frame the
    // lead is 24 or 27.
    EXPECT_GE(lead, 24);
    EXPECT_LE(lead, 27);
}

TEST_F(CelebrateTest, WithoutAPathTheCardsStayAtTheFoundationsUntilATap) {
    WinActionFactory::getInstance()->preloadWinActionPath(WIN_ACTION_SPADE, "data/no_such_path.json");
    ASSERT_FALSE(WinActionFactory::getInstance()->getPath(WIN_ACTION_SPADE).empty()) << "a bad file keeps the old path";
    // An empty path: a file with no points at all.
    const std::string empty = testenv::freshDir("spade") + "empty.json";
    // The list has to be present but empty: a file that cannot be loaded leaves the old path in
    // place, as checked above.
    engine::FileUtils::getInstance()->writeStringToFile(R"({"points": []})", empty);
    WinActionFactory::getInstance()->preloadWinActionPath(WIN_ACTION_SPADE, empty);
    ASSERT_TRUE(WinActionFactory::getInstance()->getPath(WIN_ACTION_SPADE).empty());

    auto* layer = dynamic_cast<WinActionSpade*>(show(WIN_ACTION_SPADE));
    ASSERT_NE(layer, nullptr);
    m_harness.stepSeconds(5.0f);
    for (const auto& column : layer->getItemColumns()) {
        for (WinActionSpadeItem* item : column) {
            EXPECT_EQ(item->getPosition(), celebratetest::foundationPositions()[static_cast<std::size_t>(item->getTag() / 100)]);
        }
    }
    EXPECT_TRUE(isShown());
    m_harness.tap(engine::Vec2(360.0f, 640.0f));
    m_harness.stepFrames(2);
    EXPECT_FALSE(isShown());
    EXPECT_EQ(m_closeRuns, 1);
}

}  // namespace
