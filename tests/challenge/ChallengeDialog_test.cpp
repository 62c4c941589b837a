/*
 * Drives the daily challenge dialogs the way a player does, by tapping nodes and stepping
 * simulated time, then reads back texts, visibility, animations, posted messages and stored
 * settings. The fixture fixes today at 18 June 2025 and starts from a fresh store, and a test
 * shapes the calendar by completing days or by writing the stored text before it opens a dialog.
 * Control passes between dialogs through the handler: from the calendar to the cup room and back,
 * and from the reward to the calendar and, for a full month, to the month-complete dialog. Steps
 * are timed around the animations, so changing a duration means rechecking the waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge/ChallengeDialogFixture.h"
#include "challenge/ChallengeExhibitDialog.h"
#include "challenge/ChallengeRewardDialog.h"
#include "challenge/ChallengeWinDialog.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "ui/qorUIProgressBar.h"

namespace {

using challengetest::ChallengeDialogTest;

bool isDarkGreen(const engine::Text* text) {
    const engine::Color4B& c = text->getTextColor();
    return c.r == 9 && c.g == 47 && c.b == 10;
}

TEST_F(ChallengeDialogTest, TheMonthIsLaidOutInTheWeekdayColumnsWithCrownsAndFutureDaysDarkAndUntappable) {
    // Days are completed before the dialog opens, so the crowns and the count checked below come
    // from its first layout.
    complete(2025, 6, 1, 3);  // June 2025 starts on a Sunday; today is Wednesday the 18th
    ChallengeDialog* dialog = openCalendar(1);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getCalendar(), nullptr);
    EXPECT_EQ(dialog->getMonthText()->getString(), "2025/06");
    EXPECT_EQ(dialog->getSelectedDay(), 18);
    // Sunday the 1st under header 7 (Sunday, leftmost), Monday the 2nd under header 1, one row.
    EXPECT_FLOAT_EQ(dialog->getDayBackground(1)->getPositionX(), dialog->getColumnX(7));
    EXPECT_FLOAT_EQ(dialog->getDayBackground(2)->getPositionX(), dialog->getColumnX(1));
    EXPECT_LT(dialog->getColumnX(7), dialog->getColumnX(1));
    EXPECT_FLOAT_EQ(dialog->getDayBackground(2)->getPositionY(), dialog->getDayBackground(1)->getPositionY());
    // The y axis points up, so the first week has the larger y. The 7th is the Saturday that ends
    // the first row and the 8th the Sunday that begins the second.
    EXPECT_GT(dialog->getDayBackground(7)->getPositionY(), dialog->getDayBackground(8)->getPositionY());
    const float height = dialog->getCalendar()->getContentSize().height;
    // The calendar is split into six equal rows. The centre of the top row lies half a row, height
    // / 12, below the upper edge, which leaves 11/12 of the height; every further row is height /
    // 6 lower.
    EXPECT_FLOAT_EQ(dialog->getDayBackground(1)->getPositionY(), height * 11.0f / 12.0f);
    EXPECT_FLOAT_EQ(dialog->getDayBackground(8)->getPositionY(), height * 11.0f / 12.0f - height / 6.0f);
    // On a completed day the crown takes the place of the number, so exactly one of the two is
    // visible.
    for (int day : {1, 3}) {
        EXPECT_TRUE(dialog->getDayCrown(day)->isVisible()) << day;
        EXPECT_FALSE(dialog->getDayText(day)->isVisible()) << day;
    }
    EXPECT_FALSE(dialog->getDayCrown(4)->isVisible());
    EXPECT_TRUE(dialog->getDayText(18)->isVisible());
    EXPECT_FALSE(isDarkGreen(dialog->getDayText(18)));
    EXPECT_TRUE(dialog->getDayBackground(18)->isVisible());
    EXPECT_FALSE(dialog->getDayBackground(19)->isVisible());
    EXPECT_TRUE(isDarkGreen(dialog->getDayText(19)));
    EXPECT_FALSE(dialog->getDayText(31)->isVisible());  // June has 30 days
    EXPECT_FALSE(dialog->getDayBackground(31)->isVisible());
    // June is the current month, so there is no later month to step to.
    EXPECT_FALSE(dialog->getNextButton()->isVisible());
    EXPECT_TRUE(dialog->getPrevButton()->isVisible());
    EXPECT_TRUE(dialog->getPlayButton()->isEnabled());
    EXPECT_TRUE(dialog->getRedDot()->isVisible());
    EXPECT_EQ(dialog->getCupText()->getString(), "3/30");
    // 3 of 30 days is 10 percent.
    EXPECT_FLOAT_EQ(dialog->getCupBar()->getPercentage(), 10.0f);
    EXPECT_EQ(dialog->getDayText(1)->getFontSize(), ChallengeDialog::kDayFontSize);
    // The day's number on its cell: the marker sits on the selected day.
    EXPECT_EQ(dialog->getSelectMarker()->getPosition(), dialog->getDayBackground(18)->getPosition());
}

TEST_F(ChallengeDialogTest, OpeningFromTheGameMenuSelectsTodayWhileOpenElseTheLastDailyDateButNeverALaterOne) {
    struct Case {
        bool todayDone;
        int dailyDay;
        int selected;
    };
    // The three cases are today still open (today wins over the 9th), today done with an earlier
    // daily date (the 9th is taken), and today done with a daily date in the future (back to
    // today). Order matters: completing the 18th stays in the calendar for the following rounds,
    // so the case with today open has to come first.
    for (const Case& c : {Case{false, 9, 18}, Case{true, 9, 9}, Case{true, 25, 18}}) {
        SCOPED_TRACE(c.selected);
        if (c.todayDone) {
            complete(2025, 6, 18, 18);
        }
        data()->setGameDailyDate(2025, 6, c.dailyDay);
        ChallengeDialog* dialog = openCalendar(1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getSelectedDay(), c.selected);
        EXPECT_EQ(dialog->getRedDot()->isVisible(), !c.todayDone);
        // The dialog is closed and given time to go, so that the next round opens it again and the
        // selection is worked out afresh.
        dialog->toCloseLayer(false);
        m_harness.stepSeconds(0.1f);
    }
}

TEST_F(ChallengeDialogTest, TappingDaysSelectsThemAndPlayStartsTheSelectedOpenDayAsADailyGame) {
    complete(2025, 6, 1, 3);
    // A normal game mode is set first because starting the daily game has to remember it: the end
    // of the test expects it as the last normal mode and the fixed-id flag switched from true to
    // false.
    data()->setGameMode(ENTER_RANDOM);
    ASSERT_TRUE(data()->getIsFixedIdFrontGame());
    ChallengeDialog* dialog = openCalendar(1);
    ASSERT_NE(dialog, nullptr);
    // A completed day can be selected, but it cannot be played again.
    tapOn(dialog->getDayBackground(3));  // completed
    EXPECT_EQ(dialog->getSelectedDay(), 3);
    EXPECT_FALSE(dialog->getPlayButton()->isEnabled());
    // The tap goes to the number because a future day's background is hidden. The selection has to
    // stay on the 3rd.
    tapOn(dialog->getDayText(25));  // in the future: no cell to tap
    EXPECT_EQ(dialog->getSelectedDay(), 3);
    tapOn(dialog->getDayBackground(4));
    EXPECT_EQ(dialog->getSelectedDay(), 4);
    EXPECT_EQ(dialog->getSelectMarker()->getPosition(), dialog->getDayBackground(4)->getPosition());
    ASSERT_TRUE(dialog->getPlayButton()->isEnabled());
    // Messages posted while opening the dialog and tapping days are dropped, so the exact
    // comparison below covers only the tap on Play.
    m_recorder->posted.clear();
    tapOn(dialog->getPlayButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(m_recorder->posted, (std::vector<endtest::Posted>{{kMsgGameDaily, ENTER_DAILY}}));
    EXPECT_TRUE(sent("click_Challenge"));
    const std::tm daily = data()->getGameDailyDate();
    EXPECT_EQ(FormatDate(daily.tm_year, daily.tm_mon, daily.tm_mday), "2025-6-4");
    EXPECT_EQ(data()->getLastNormalMode(), ENTER_RANDOM);
    EXPECT_FALSE(data()->getIsFixedIdFrontGame());
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE));
}

TEST_F(ChallengeDialogTest, MonthArrowsStepAcrossTheYearOnlyToMonthsOfTheCalendar) {
    // A calendar stored since December 2024 (completed but for the 24th); start-up adds 2025-1..6.
    std::string december = "2024-12-0";
    for (int day = 1; day <= 31; ++day) {
        // Each day adds one state after the year, month and flag, where 1 means completed. Leaving
        // only the 24th at 0 makes it the one day that can be selected in December.
        december += day == 24 ? "-0" : "-1";
    }
    engine::UserDefault::getInstance()->setStringForKey("key_daily_data", december);
    // The store is read only when the calendar is initialised, which setToday does, so it has to
    // follow the write. Completing days comes after that, since the months of 2025 do not exist
    // before.
    setToday(2025, 6, 18);
    complete(2025, 5, 1, 31);
    // This leaves the 1st to the 9th open, so June is partly filled and its last open day up to
    // today is the 9th.
    complete(2025, 6, 10, 18);
    ChallengeDialog* dialog = openCalendar(1);
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getPrevButton());
    EXPECT_EQ(dialog->getMonthText()->getString(), "2025/05");
    EXPECT_EQ(dialog->getSelectedDay(), 31);  // every day completed: the month's last day
    EXPECT_EQ(dialog->getCupText()->getString(), "31/31");
    EXPECT_TRUE(dialog->getNextButton()->isVisible());
    EXPECT_TRUE(dialog->getCupAnim()->isVisible());
    EXPECT_EQ(dialog->getCupAnim()->getCurrentMovementName(), "normal");
    EXPECT_FALSE(dialog->getCupParticle()->isVisible());  // full
    tapOn(dialog->getNextButton());
    EXPECT_EQ(dialog->getMonthText()->getString(), "2025/06");
    EXPECT_EQ(dialog->getSelectedDay(), 9);  // the last open day not after today
    EXPECT_TRUE(dialog->getCupParticle()->isVisible());
    EXPECT_FALSE(dialog->getCupAnim()->isVisible());
    // Six steps back from June pass May, April, March, February and January and end in December of
    // the year before.
    for (int i = 0; i < 6; ++i) {
        tapOn(dialog->getPrevButton());
    }
    EXPECT_EQ(dialog->getMonthText()->getString(), "2024/12");
    EXPECT_EQ(dialog->getSelectedDay(), 24);
    // Only January of the start year hides the arrow; 2024-11 is not in the calendar, so the arrow
    // does nothing.
    EXPECT_TRUE(dialog->getPrevButton()->isVisible());
    tapOn(dialog->getPrevButton());
    EXPECT_EQ(dialog->getMonthText()->getString(), "2024/12");
    // Called directly, the same step reports by its return value that the month is not in the
    // calendar.
    EXPECT_FALSE(dialog->showMonth(2024, 11, ChallengeDialog::MonthStep::Previous));
    tapOn(dialog->getNextButton());
    EXPECT_EQ(dialog->getMonthText()->getString(), "2025/01");
    EXPECT_EQ(dialog->getCupText()->getString(), "0/31");
    EXPECT_FALSE(dialog->getCupParticle()->isVisible());  // empty
}

TEST_F(ChallengeDialogTest, TheCupRoomShowsTwelveCupsAYearAndATappedCupShowsItsMonthInTheCalendar) {
    std::string december = "2024-12-0";
    for (int day = 1; day <= 31; ++day) {
        december += "-1";
    }
    // A full December 2024 gives the cup room a second year to page to, with one cup earned in it.
    engine::UserDefault::getInstance()->setStringForKey("key_daily_data", december);
    setToday(2025, 6, 18);
    complete(2025, 2, 1, 28);
    ChallengeDialog* calendarDialog = openCalendar(1);
    ASSERT_NE(calendarDialog, nullptr);
    tapOn(calendarDialog->getCupRoomButton());
    m_harness.stepSeconds(0.5f);
    auto* room = dynamic_cast<ChallengeExhibitDialog*>(handler()->get(DIALOG_CHALLENGE_EXHIBIT));
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(handler()->isOpen(DIALOG_CHALLENGE_EXHIBIT));
    // The calendar closes while the cup room is open, yet calendarDialog is read again at the end,
    // so the test relies on the same dialog object being shown again.
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE));
    EXPECT_EQ(room->getYear(), 2025);
    EXPECT_EQ(room->getYearText()->getString(), "2025");
    EXPECT_TRUE(room->getPrevButton()->isVisible());
    EXPECT_FALSE(room->getNextButton()->isVisible());
    for (int month = 1; month <= ChallengeExhibitDialog::kCupCount; ++month) {
        SCOPED_TRACE(month);
        const bool complete = month == 2;
        // An earned cup is drawn in its own colours, which is what a white tint leaves, and the
        // others are tinted grey. Only February is complete here, with all 28 days of 2025.
        EXPECT_EQ(room->getCup(month)->getColor(), complete ? engine::Color3B::white() : ChallengeExhibitDialog::kGreyCup);
        EXPECT_EQ(room->getLightBack(month)->isVisible(), complete);
        EXPECT_EQ(room->getLightFront(month)->isVisible(), complete);
    }
    EXPECT_EQ(room->getCupText(3)->getString(), "2025.03");
    tapOn(room->getPrevButton());
    EXPECT_EQ(room->getYear(), 2024);
    EXPECT_FALSE(room->getPrevButton()->isVisible());
    EXPECT_TRUE(room->getNextButton()->isVisible());
    EXPECT_EQ(room->getCup(12)->getColor(), engine::Color3B::white());
    EXPECT_TRUE(room->getLightBack(12)->isVisible());
    // February 2024 has no record in the calendar at all and still has to show as a grey cup
    // rather than fail.
    EXPECT_EQ(room->getCup(2)->getColor(), ChallengeExhibitDialog::kGreyCup);
    EXPECT_EQ(room->getCupText(12)->getString(), "2024.12");
    tapOn(room->getCup(12));
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE_EXHIBIT));
    EXPECT_TRUE(handler()->isOpen(DIALOG_CHALLENGE));
    EXPECT_EQ(handler()->getTopName(), DIALOG_CHALLENGE);
    EXPECT_EQ(calendarDialog->getMonthText()->getString(), "2024/12");
    EXPECT_EQ(calendarDialog->getSelectedDay(), 31);
}

TEST_F(ChallengeDialogTest, AWinningCrownFliesIntoItsDayThenTheCountGrowsAndTheNextOpenDayIsSelected) {
    // The 4th missed and the 17th just won; today (the 18th) is done too, so only days in the future
    // lie ahead and the selection goes back to the missed day.
    complete(2025, 6, 1, 3);
    complete(2025, 6, 5, 18);
    data()->setGameDailyDate(2025, 6, 17);
    data()->setMagicChalProgress(2);
    auto* reward = dynamic_cast<ChallengeRewardDialog*>(handler()->open(DIALOG_CHALLENGE_REWARD, -1));
    ASSERT_NE(reward, nullptr);
    m_harness.stepSeconds(3.0f);
    ASSERT_TRUE(reward->getCompleteButton()->isVisible());
    // The crown hangs on the scene and not on the reward dialog, so it can go on flying after that
    // dialog has closed.
    ASSERT_NE(m_scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag), nullptr);
    tapOn(reward->getCompleteButton());
    m_harness.stepSeconds(0.25f);
    auto* dialog = dynamic_cast<ChallengeDialog*>(handler()->get(DIALOG_CHALLENGE));
    ASSERT_NE(dialog, nullptr);
    waitForCalendar(dialog);
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE_REWARD));
    EXPECT_TRUE(dialog->isClaimRunning());
    // 17 days are stored as completed (1 to 3 and 5 to 18), but while the claim runs the day just
    // won is held back: the count reads 16 and the 17th has no crown until the flight is over.
    EXPECT_EQ(dialog->getCupText()->getString(), "16/30");
    EXPECT_FALSE(dialog->getDayCrown(17)->isVisible());
    m_harness.stepSeconds(2.5f);
    EXPECT_FALSE(dialog->isClaimRunning());
    EXPECT_EQ(m_scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag), nullptr);
    EXPECT_TRUE(dialog->getDayCrown(17)->isVisible());
    EXPECT_FALSE(dialog->getDayText(17)->isVisible());
    EXPECT_EQ(dialog->getCupText()->getString(), "17/30");
    EXPECT_EQ(dialog->getSelectedDay(), 4);
    // The new selection is also written to the settings, replacing the 17th that was set before
    // the win.
    EXPECT_EQ(data()->getGameDailyDate().tm_mday, 4);
    EXPECT_TRUE(dialog->getPlayButton()->isEnabled());
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE_WIN));
}

TEST_F(ChallengeDialogTest, TheWinOfAMonthsLastDayFillsTheCupAndOpensTheMonthCompleteDialogInTheCurrentLanguage) {
    // The language is loaded before any dialog opens, so the texts are created in German. It is
    // switched back at the end because the manager is shared with the other tests.
    MultiLangManager::getInstance()->loadLanguage(LANG_GERMAN, false);
    setToday(2025, 6, 30);
    complete(2025, 6, 1, 30);
    data()->setGameDailyDate(2025, 6, 30);
    data()->setMagicChalProgress(3);
    auto* reward = dynamic_cast<ChallengeRewardDialog*>(handler()->open(DIALOG_CHALLENGE_REWARD, -1));
    ASSERT_NE(reward, nullptr);
    m_harness.stepSeconds(3.0f);
    tapOn(reward->getCompleteButton());
    m_harness.stepSeconds(0.25f);
    auto* dialog = dynamic_cast<ChallengeDialog*>(handler()->get(DIALOG_CHALLENGE));
    ASSERT_NE(dialog, nullptr);
    waitForCalendar(dialog);
    EXPECT_EQ(dialog->getCupText()->getString(), "29/30");
    EXPECT_FALSE(dialog->getCupAnim()->isVisible());
    // Landing and trail take 2.25 s together, so this step ends after the cup has filled but while
    // "appear" still plays; the month-complete dialog may open only once that has finished.
    m_harness.stepSeconds(2.4f);  // the crown has landed (1.25 s) and the trail reached the cup (1 s)
    EXPECT_EQ(dialog->getCupText()->getString(), "30/30");
    EXPECT_TRUE(dialog->getCupAnim()->isVisible());
    EXPECT_EQ(dialog->getCupAnim()->getCurrentMovementName(), "appear");
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE_WIN));
    EXPECT_EQ(dialog->getSelectedDay(), 30);  // no open day left: the selection stays
    m_harness.stepSeconds(1.3f);  // "appear" lasts 1.2 s
    EXPECT_EQ(dialog->getCupAnim()->getCurrentMovementName(), "normal");
    ASSERT_TRUE(handler()->isOpen(DIALOG_CHALLENGE_WIN));
    auto* win = dynamic_cast<ChallengeWinDialog*>(handler()->get(DIALOG_CHALLENGE_WIN));
    ASSERT_NE(win, nullptr);
    m_harness.stepSeconds(0.5f);
    for (const char* bone : {ChallengeWinDialog::kBoneText, ChallengeWinDialog::kBoneTextShadow}) {
        engine::Label* label = win->getFlagLabel(bone);
        ASSERT_NE(label, nullptr) << bone;
        EXPECT_EQ(label->getString(), "Monat geschafft!");
        // A translation may be longer than the flag, so the width is measured after scaling. The
        // half point allows for rounding.
        EXPECT_LE(label->getContentSize().width * label->getScale(), ChallengeWinDialog::kFlagTextWidth + 0.5f);
    }
    // The 6 in the frame name is the month just completed; the 2021 is part of the name and does
    // not follow the year 2025.
    EXPECT_TRUE(win->getCup()->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "LayerChalleng/cup/classic_challenge_cup_2021_6.png")));
    EXPECT_EQ(win->getFlagAnim()->getCurrentMovementName(), "flag");
    m_harness.stepSeconds(1.5f);
    EXPECT_EQ(win->getLightAnim()->getCurrentMovementName(), "light_2");
    MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);
}

TEST_F(ChallengeDialogTest, ClosingAfterADailyWinWithoutPlayingStartsANewNormalGameOfTheLastKind) {
    struct Case {
        EnterGameType lastNormal;
        const char* posted;
    };
    for (const Case& c : {Case{ENTER_RANDOM, kMsgGameRandom}, Case{ENTER_WINNING, kMsgGameFixed}}) {
        SCOPED_TRACE(c.posted);
        data()->setLastNormalMode(c.lastNormal);
        // Parameter 2 opens the calendar as after a daily win, where closing has to start a normal
        // game. With parameter 1, at the end of the test, the same tap posts only the close
        // message.
        ChallengeDialog* dialog = openCalendar(2);
        ASSERT_NE(dialog, nullptr);
        m_recorder->posted.clear();
        tapOn(dialog->getCloseButton());
        m_harness.stepSeconds(0.5f);
        // The comparison includes the order: the new game is posted before the close message.
        EXPECT_EQ(m_recorder->names(), (std::vector<std::string>{c.posted, kMsgCloseBtnClick}));
        EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE));
    }
    ChallengeDialog* dialog = openCalendar(1);
    m_recorder->posted.clear();
    tapOn(dialog->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(m_recorder->names(), (std::vector<std::string>{kMsgCloseBtnClick}));
}

}  // namespace
