/*
 * Tests the in-game menu: which play message a choice posts, when it is posted, and what the
 * choice does to the game counts. Each test opens the dialog through the dialog manager, taps,
 * steps half a second so that the closing ends, and reads the message recorder, the analytics
 * events or GameData. The message and the loss wait for the close, so a check placed between the
 * tap and that step expects a different state from one placed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EndDialogFixture.h"
#include "app/GameCtrlLayer.h"
#include "challenge/ChallengeManager.h"

namespace {

class GameCtrlLayerTest : public endtest::EndDialogTest {
protected:
    /// A game in progress of `mode` dealt with draw three or one; the setting is then `settingThree`.
    static void playing(EnterGameType mode, bool threeAtDeal, bool settingThree) {
        // The draw flag has to be set before reset, which starts the game with it. The second call
        // changes only the setting, which leaves a game dealt one way while the next deal would go
        // the other way.
        data()->setIsThreeCard(threeAtDeal);
        data()->reset(true);
        data()->setGameMode(mode);
        data()->setIsThreeCard(settingThree);
    }
};

TEST_F(GameCtrlLayerTest, EachChoicePostsItsMessageOnlyAfterTheMenuHasClosed) {
    struct Case {
        const char* button;
        const char* event;
        std::vector<std::string> posted;
    };
    // Cancel is a choice without a deal: its event is sent, but the empty list expects no play
    // message even after the close.
    const Case cases[] = {
        {"dealBtn", "e_menu_winning_click", {kMsgGameFixed}},
        {"randomBtn", "e_menu_random_click", {kMsgGameRandom}},
        {"replayBtn", "e_menu_replay_click", {kMsgGameReplay}},
        {"cancelBtn", "e_menu_cancel_click", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* menu = openDialog<GameCtrlLayer>(DIALOG_GAME_CTRL);
        ASSERT_NE(menu, nullptr);
        // Cleared after the menu is open, so that anything sent while opening is not taken for an
        // effect of the tap.
        m_recorder->posted.clear();
        clearEvents();
        tapOn(UIHelper::seekNodeByName(menu->getRootPanel(), c.button));
        EXPECT_TRUE(m_recorder->posted.empty());  // still closing
        EXPECT_TRUE(menu->isClosing());
        m_harness.stepSeconds(0.5f);
        EXPECT_EQ(m_recorder->names(), c.posted);
        EXPECT_EQ(events(), std::vector<std::string>{c.event});
        EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_CTRL));
    }
}

TEST_F(GameCtrlLayerTest, ANewDealOfTheSameKindAndDrawCountsTheAbandonedGameAndAReplayNever) {
    struct Case {
        const char* name;
        EnterGameType playingMode;
        bool threeAtDeal, settingThree;
        const char* button;
        int randomOneLosses, fixedOneLosses;
    };
    // A loss is counted when the new deal has both the kind and the draw of the abandoned game.
    // Random draw one followed by random gives 1 in the random count; with the setting now on draw
    // three the same tap gives 0. Going from a winning deal to a random one changes the kind and
    // gives 0, and a replay gives 0 although kind and draw both match.
    const Case cases[] = {
        {"random draw one, random again", ENTER_RANDOM, false, false, "randomBtn", 1, 0},
        {"random draw one, setting now draw three", ENTER_RANDOM, false, true, "randomBtn", 0, 0},
        {"winning deal, then a random one", ENTER_WINNING, false, false, "randomBtn", 0, 0},
        {"winning deal, winning again", ENTER_WINNING, false, false, "dealBtn", 0, 1},
        {"replay of a random deal", ENTER_RANDOM, false, false, "replayBtn", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count", 0);
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", 0);
        // GameData keeps its counts in memory, so the zeroed keys take effect only once the
        // managers read the store again. Without this the loss of the first row would still be
        // there in the second.
        relaunch();
        playing(c.playingMode, c.threeAtDeal, c.settingThree);
        auto* menu = openDialog<GameCtrlLayer>(DIALOG_GAME_CTRL);
        ASSERT_NE(menu, nullptr);
        tapOn(UIHelper::seekNodeByName(menu->getRootPanel(), c.button));
        EXPECT_EQ(data()->getGameCountR(), 0);  // counted only once the menu has closed
        m_harness.stepSeconds(0.5f);
        EXPECT_EQ(data()->getGameCountR(), c.randomOneLosses);
        EXPECT_EQ(data()->getGameCount(), c.fixedOneLosses);
        EXPECT_EQ(data()->getWinCountR() + data()->getWinCount(), 0);
    }
}

TEST_F(GameCtrlLayerTest, ADealChoiceEndsTheNewPlayerOpeningDeals) {
    ASSERT_TRUE(data()->getIsFirstGame());
    ASSERT_TRUE(data()->getIsFixedIdFrontGame());
    auto* menu = openDialog<GameCtrlLayer>(DIALOG_GAME_CTRL);
    ASSERT_NE(menu, nullptr);
    tapOn(menu->getRandomButton());
    m_harness.stepSeconds(0.5f);
    // Reading the store again before the checks shows that the end of the opening deals was saved
    // and not just changed in memory.
    relaunch();
    EXPECT_FALSE(data()->getIsFirstGame());
    EXPECT_FALSE(data()->getIsFixedIdFrontGame());
}

TEST_F(GameCtrlLayerTest, TheChallengeChoiceOpensTheCalendarFromTheMenuAndCloses) {
    // A test dialog is registered under the calendar's name, because only its being open and its
    // parameter are checked here.
    uitest::registerTestDialog(DIALOG_CHALLENGE);
    auto* menu = openDialog<GameCtrlLayer>(DIALOG_GAME_CTRL);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getChallengeRedDot(), nullptr);
    EXPECT_EQ(menu->getChallengeRedDot()->isVisible(), ChallengeManager::getInstance()->isShowRedPoint());
    tapOn(menu->getChallengeButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(sent("e_menu_challenge_click"));
    ASSERT_TRUE(handler()->isOpen(DIALOG_CHALLENGE));
    // The parameter tells the calendar where it was opened from: 1 is the menu, while the daily
    // result leads to it with 2.
    EXPECT_EQ(handler()->get(DIALOG_CHALLENGE)->getDialogParam(), 1);
    EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_CTRL));
    EXPECT_TRUE(m_recorder->posted.empty());
}

TEST_F(GameCtrlLayerTest, TheSheetSitsAboveTheBottomBarAndATapOutsideClosesItWithoutADeal) {
    // Set before the menu opens, since the sheet takes its place from the bar's height; its lower
    // edge is then expected at 150 plus kPanelAboveBar.
    data()->setBottomLayerH(150.0f);
    auto* menu = openDialog<GameCtrlLayer>(DIALOG_GAME_CTRL);
    ASSERT_NE(menu, nullptr);
    const engine::Rect box = menu->getRootPanel()->getWorldBoundingBox();
    EXPECT_NEAR(box.origin.x + box.size.width / 2.0f, 360.0f, 0.5f);
    EXPECT_NEAR(box.origin.y, 150.0f + GameCtrlLayer::kPanelAboveBar, 0.5f);
    m_harness.tap(engine::Vec2(360.0f, 1200.0f));
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_CTRL));
    EXPECT_TRUE(m_recorder->posted.empty());
    // Closing without a choice leaves the game in progress, so no loss may be counted.
    EXPECT_EQ(data()->getGameCountAll(), 0);
}

}  // namespace
