/*
 * Checks the statistics dialog: two tabs for the draw modes, each with a column for fixed deals
 * and one for random deals, a reset, and its interplay with the settings dialog. Figures are
 * written to the user defaults, relaunch() makes the game load them, and only then is the dialog
 * opened and its texts read back. Changing tabs slides a marker, so frames have to pass before the
 * new figures appear. The reset button asks through a second dialog, while the reset message acts
 * at once.
 */
#include "player/GradeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingDialog.h"
#include "app/SettingsFixture.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/Layout.h"
#include "player/PlayerMessages.h"
#include "ui/AlterLayer.h"

namespace {

// The texts of a group without games, in row order: games, wins, win rate, best steps, best time,
// best score. The rate reads 0.0% although there are no games to divide by.
const char* const kEmpty[GradeDialog::kRowCount] = {"--", "--", "0.0%", "--", "-:-", "--"};

class GradeDialogTest : public settingstest::SettingsDialogTest {
protected:
    /// One statistics group as stored ("", "_r", "_three", "_three_r").
    static void storeGroup(const std::string& suffix, int games, int wins, int step, int time, int score) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // The joined key is a temporary that lives until the end of the statement, so its c_str()
        // stays valid during the call.
        store->setIntegerForKey(("key_grade_game_count" + suffix).c_str(), games);
        store->setIntegerForKey(("key_grade_win_count" + suffix).c_str(), wins);
        store->setIntegerForKey(("key_grade_best_step" + suffix).c_str(), step);
        store->setIntegerForKey(("key_grade_best_time" + suffix).c_str(), time);
        store->setIntegerForKey(("key_grade_best_score" + suffix).c_str(), score);
    }
    void storeSomeGames() {
        // Three of the four groups are filled. "_three_r" is left out on purpose, so the random
        // column of the second tab has to show the empty texts.
        storeGroup("", 3, 1, 87, 75, 6420);
        storeGroup("_r", 10, 4, 102, 3725, 5210);
        storeGroup("_three", 6, 6, 119, 298, 4980);
        // The groups were written straight to the store, so the game has to start again to take
        // them into its data.
        relaunch();
    }
    std::string value(GradeDialog* grade, bool fixed, int row) const { return textOf(grade->getValueText(fixed, row)); }
    void expectColumn(GradeDialog* grade, bool fixed, const std::vector<std::string>& texts) const {
        for (int row = 1; row <= GradeDialog::kRowCount; ++row) {
            // Rows count from 1 and the texts from 0, so the list needs one entry for each row.
            EXPECT_EQ(value(grade, fixed, row), texts[row - 1]) << (fixed ? "fixed" : "random") << " row " << row;
        }
    }
    void expectEmpty(GradeDialog* grade) const {
        for (bool fixed : {true, false}) {
            expectColumn(grade, fixed, std::vector<std::string>(std::begin(kEmpty), std::end(kEmpty)));
        }
    }
    void tapTab(GradeDialog* grade, int tab) {
        tapOn(grade->getTabButton(tab));
        // Long enough for the marker to arrive, after which the columns hold the new tab's
        // figures.
        m_harness.stepSeconds(0.1f);
    }
    AlterLayer* alert() const { return dynamic_cast<AlterLayer*>(handler()->get(DIALOG_ALTER)); }
};

TEST_F(GradeDialogTest, EachTabShowsItsDrawModeWithFixedAndRandomDealsSideBySide) {
    storeSomeGames();
    auto* grade = openDialog<GradeDialog>(DIALOG_GRADE);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->getTab(), GradeDialog::kTabOne);
    for (int row = 1; row <= GradeDialog::kRowCount; ++row) {
        EXPECT_FALSE(textOf(grade->getKeyText(true, row)).empty());
        EXPECT_EQ(textOf(grade->getKeyText(true, row)), textOf(grade->getKeyText(false, row)));
    }
    // One win in 3 games is 33.3%, and 75 s are 01:15. In the random column 3725 s are 3600 + 2 *
    // 60 + 5, so the time gains an hour part: 01:02:05.
    expectColumn(grade, true, {"3", "1", "33.3%", "87", "01:15", "6420"});
    expectColumn(grade, false, {"10", "4", "40.0%", "102", "01:02:05", "5210"});

    tapTab(grade, GradeDialog::kTabThree);
    EXPECT_EQ(grade->getTab(), GradeDialog::kTabThree);
    EXPECT_EQ(plays(GradeDialog::kSoundSwitchPage), 1);
    expectColumn(grade, true, {"6", "6", "100.0%", "119", "04:58", "4980"});
    expectColumn(grade, false, std::vector<std::string>(std::begin(kEmpty), std::end(kEmpty)));

    // The shown tab again: nothing, not even the sound.
    tapTab(grade, GradeDialog::kTabThree);
    EXPECT_EQ(plays(GradeDialog::kSoundSwitchPage), 1);
    tapTab(grade, GradeDialog::kTabOne);
    EXPECT_EQ(value(grade, true, 1), "3");
}

TEST_F(GradeDialogTest, ATabTapWhileTheMarkerSlidesIsIgnored) {
    storeSomeGames();
    auto* grade = openDialog<GradeDialog>(DIALOG_GRADE);
    ASSERT_NE(grade, nullptr);
    tapOn(grade->getTabButton(GradeDialog::kTabThree));
    ASSERT_TRUE(grade->isTabMoving());
    EXPECT_EQ(value(grade, true, 1), "3");  // refilled once the marker arrives
    // Called on the dialog itself while the marker is still moving. The tap is dropped, not
    // queued: afterwards the second tab is still shown and the sound has played once.
    grade->onClickTab(GradeDialog::kTabOne);
    m_harness.stepSeconds(0.1f);
    EXPECT_FALSE(grade->isTabMoving());
    EXPECT_EQ(grade->getTab(), GradeDialog::kTabThree);
    EXPECT_EQ(value(grade, true, 1), "6");
    EXPECT_EQ(plays(GradeDialog::kSoundSwitchPage), 1);
}

TEST_F(GradeDialogTest, ResetAsksFirstAndThenEmptiesBothTabs) {
    storeSomeGames();
    // Turned off first, so that the check at the end proves the reset turned it on again.
    data()->setIsFixedIdFrontGame(false);
    auto* grade = openDialog<GradeDialog>(DIALOG_GRADE);
    ASSERT_NE(grade, nullptr);

    tapOn(grade->getResetButton());
    m_harness.stepSeconds(0.5f);
    ASSERT_TRUE(handler()->isOpen(DIALOG_ALTER));
    AlterLayer* query = alert();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->getText(), "reset_query");
    EXPECT_EQ(query->getType(), ALTER_TWO_BUTTONS);
    tapOn(query->getNoButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_ALTER));
    EXPECT_EQ(value(grade, true, 1), "3");
    // Answering no must leave the stored figures alone, not just the texts on the screen.
    EXPECT_EQ(data()->getGameCount(), 3);

    tapOn(grade->getResetButton());
    m_harness.stepSeconds(0.5f);
    // The second question uses the same dialog object as the first, so the pointer taken earlier
    // still serves for the tap below.
    ASSERT_EQ(alert(), query);
    tapOn(query->getOkButton());
    m_harness.stepSeconds(0.5f);
    expectEmpty(grade);
    // The reset is confirmed on the first tab; the second is looked at too because its figures
    // must be gone as well.
    tapTab(grade, GradeDialog::kTabThree);
    expectEmpty(grade);
    EXPECT_EQ(data()->getGameCountOfThree(), 0);
    EXPECT_TRUE(data()->getIsFixedIdFrontGame());  // the opening fixed deals are offered again
}

TEST_F(GradeDialogTest, TheResetMessageEmptiesTheShownTabWithoutAsking) {
    storeSomeGames();
    auto* grade = openDialog<GradeDialog>(DIALOG_GRADE);
    ASSERT_NE(grade, nullptr);
    engine::NotificationCenter::getInstance()->postNotification(kMsgSetGradeReset);
    EXPECT_FALSE(handler()->isOpen(DIALOG_ALTER));
    expectEmpty(grade);
    // The message clears the data behind the columns too; the random deals had 10 games stored.
    EXPECT_EQ(data()->getGameCountR(), 0);
}

TEST_F(GradeDialogTest, OpenedFromTheSettingsItHidesThemUntilItCloses) {
    storeSomeGames();
    auto* setting = openDialog<SettingDialog>(DIALOG_SETTING);
    ASSERT_NE(setting, nullptr);
    tapOn(setting->getRow(3));
    m_harness.stepSeconds(0.5f);
    auto* grade = dynamic_cast<GradeDialog*>(handler()->get(DIALOG_GRADE));
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(handler()->isOpen(DIALOG_GRADE));
    // The settings are only hidden, so they count as not open here, yet the same dialog returns
    // once the statistics close.
    EXPECT_FALSE(handler()->isOpen(DIALOG_SETTING));
    EXPECT_FALSE(m_game->isVisible());

    tapOn(grade->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_GRADE));
    EXPECT_TRUE(handler()->isOpen(DIALOG_SETTING));
    EXPECT_EQ(handler()->getTopName(), DIALOG_SETTING);
    EXPECT_FALSE(m_game->isVisible());  // still under the settings

    // Opened alone, closing it brings back no settings.
    setting->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);
    openDialog<GradeDialog>(DIALOG_GRADE);
    // The earlier pointer is used again: the handler reopens the same dialog object.
    tapOn(grade->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_SETTING));
    // A top name of 0 means that no dialog is open.
    EXPECT_EQ(handler()->getTopName(), 0);
}

}  // namespace
