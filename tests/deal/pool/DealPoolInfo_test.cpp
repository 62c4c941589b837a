/*
 * Ties the table of deal pools to the game: the path a pool gives for a number must equal the one
 * DealManager picks for the matching way of entering a game. It also pins the size and draw count
 * of each pool and checks the way back from a file name to its number, where -1 stands for a name
 * outside the pool.
 */
#include "deal/pool/DealPoolInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "deal/DealManager.h"
#include "deal/support/RecordingHost.h"
#include "player/GameData.h"

TEST(DealPoolInfo, ThePoolsNameTheFilesTheGameLoads) {
    // The choice of the simple pool depends on the player having no wins yet, so the store is
    // emptied before a path is asked for.
    dealtest::freshStore();
    DealManager& deal = *DealManager::getInstance();
    GameData& data = *GameData::getInstance();
    // The simple pool is the game's choice for a new draw-one player, deal_one after 50 wins,
    // deal_three for draw three.
    data.setIsThreeCardCurGame(false);
    EXPECT_EQ(DealPoolInfo::find("deal_simple")->filePath(52), deal.getFilePath(ENTER_WINNING, 52));
    EXPECT_EQ(DealPoolInfo::find("daily_simple")->filePath(200), deal.getFilePath(ENTER_DAILY, 200));
    EXPECT_EQ(DealPoolInfo::find("daily_difficult")->filePath(1), deal.getFilePath(ENTER_DAILY_2, 1));
    EXPECT_EQ(DealPoolInfo::find("deal_three")->filePath(751), deal.getFilePath(ENTER_DAILY_3, 751));
    // With the draw-three flag set, the ordinary entry leads to deal_three too; the check above
    // got there through ENTER_DAILY_3 with the flag off.
    data.setIsThreeCardCurGame(true);
    EXPECT_EQ(DealPoolInfo::find("deal_three")->filePath(9), deal.getFilePath(ENTER_WINNING, 9));
    data.setIsThreeCardCurGame(false);
    // The fresh player has no wins, so the game would not choose deal_one here and the path is
    // compared with a literal.
    EXPECT_EQ(DealPoolInfo::find("deal_one")->filePath(1428), "data/deal_one/game_1_1428.json");

    const struct {
        const char* name;
        int count;
        int drawCount;
    } pools[] = {{"deal_simple", 52, 1}, {"daily_simple", 200, 1}, {"daily_difficult", 200, 1},
                 {"deal_one", 1428, 1}, {"deal_three", 751, 3}};
    ASSERT_EQ(DealPoolInfo::all().size(), 5u);
    for (const auto& pool : pools) {
        const DealPoolInfo* info = DealPoolInfo::find(pool.name);
        ASSERT_NE(info, nullptr) << pool.name;
        EXPECT_EQ(info->count, pool.count) << pool.name;
        EXPECT_EQ(info->drawCount, pool.drawCount) << pool.name;
        EXPECT_EQ(info->folder(), std::string("data/") + pool.name);
    }
    EXPECT_EQ(DealPoolInfo::find("deal_two"), nullptr);
}

TEST(DealPoolInfo, OnlyThePoolsOwnFileNamesHaveANumber) {
    const DealPoolInfo& simple = *DealPoolInfo::find("deal_simple");
    const DealPoolInfo& three = *DealPoolInfo::find("deal_three");
    // Only the exact spelling of a number from 1 to the count is accepted: with 52 deals, 53 is
    // too high, and "07" is refused although 7 is in range.
    const struct {
        const DealPoolInfo& pool;
        const char* name;
        int number;
    } cases[] = {
        {simple, "game_1_1.json", 1},   {simple, "game_1_52.json", 52}, {simple, "game_1_53.json", -1},
        {simple, "game_1_0.json", -1},  {simple, "game_1_07.json", -1}, {simple, "game_1_.json", -1},
        {simple, "game_1_3.json~", -1}, {simple, "game_3_3.json", -1},  {three, "game_3_751.json", 751},
        {three, "game_3_-1.json", -1},  {three, "game_3_1x.json", -1},  {three, ".json", -1},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.pool.numberOfFileName(test.name), test.number) << test.pool.name << " " << test.name;
    }
}
