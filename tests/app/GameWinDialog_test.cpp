/*
 * Checks the dialog shown after a won deal: its progress bar, stars and gift, the result figures,
 * the new deal button and the localised rank line. A test puts a finished win into the shared game
 * data with win(), opens the dialog on it and steps frames while the animations run. The recorder
 * keeps posted messages in order, and openWin() empties it, so later checks see only what followed
 * the opening. The data has to be complete before the dialog opens, since the opening view is
 * already built from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EndDialogFixture.h"
#include "app/GameWinDialog.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "lang/CStrinCfg.h"
#include "lang/MultiLangManager.h"

namespace {

class GameWinDialogTest : public endtest::EndDialogTest {
protected:
    void TearDown() override {
        // The language belongs to a singleton that outlives the test, so it goes back to English
        // or the next test would inherit the last one used.
        MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);
        EndDialogTest::TearDown();
    }
    /// A won winnable deal of `seconds`, leaving `progress` (0..4) towards the next wand.
    static void win(int seconds, int progress) {
        data()->reset(true);
        data()->setGameMode(ENTER_WINNING);
        // Playing time is built up one second per call: 45 calls give the "00:45" checked further
        // down.
        for (int i = 0; i < seconds; ++i) {
            data()->addTime(false);
        }
        data()->updateBest();
        data()->updateWin();
        // Set last, so the requested progress stands whatever the calls above did to it.
        data()->setMagicProgress(progress);
    }
    GameWinDialog* openWin() {
        // Gives null if no dialog opened or it has another type; the tests assert on that before
        // using it.
        auto* dialog = dynamic_cast<GameWinDialog*>(handler()->open(DIALOG_GAME_WIN, ENTER_WINNING));
        m_recorder->posted.clear();
        return dialog;
    }
    /// Frames until the bar stops growing (at most 10 s), with the percentages seen on the way.
    std::vector<float> runProgress(GameWinDialog* dialog) {
        std::vector<float> seen;
        bool started = false;
        // At 60 frames a second, 600 frames are the 10 s limit, so a bar that never starts or
        // never stops cannot hang the test.
        for (int frame = 0; frame < 600; ++frame) {
            m_harness.stepFrames(1);
            // Remembers that the bar has begun to move. Without it the loop would end on the first
            // frame if the bar starts after a delay, as it is not running then either.
            started = started || dialog->isProgressRunning();
            seen.push_back(dialog->getProgressBar()->getPercent());
            if (started && !dialog->isProgressRunning()) {
                break;
            }
        }
        return seen;
    }
};

// One step of progress is 20 percent. With progress 3 the bar starts at the previous step, 2 * 20
// = 40, and grows to 3 * 20 = 60. Stars count from 0, so stars 0 and 1 are lit at first and star 2
// joins them at the end.
TEST_F(GameWinDialogTest, TheBarGrowsGraduallyFromThePreviousStepToThisWinsAndLightsItsStar) {
    win(100, 3);
    GameWinDialog* dialog = openWin();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercent(), 40.0f);
    EXPECT_TRUE(dialog->isStarLit(0));
    EXPECT_TRUE(dialog->isStarLit(1));
    EXPECT_FALSE(dialog->isStarLit(2));
    const std::vector<float> seen = runProgress(dialog);
    EXPECT_FLOAT_EQ(seen.back(), 60.0f);
    int between = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1]);
        // Counts the frames strictly between start and target; a bar that jumped would have none.
        between += seen[i] > 40.0f && seen[i] < 60.0f ? 1 : 0;
    }
    EXPECT_GT(between, 5);  // no jump to the target
    EXPECT_TRUE(dialog->isStarLit(2));
    EXPECT_FALSE(dialog->isStarLit(3));
    m_harness.stepSeconds(2.0f);
    // The extra two seconds give a gift time to open; progress 3 is short of a wand, so none may
    // be announced.
    EXPECT_EQ(m_recorder->count(kMsgGameGetMagic), 0);
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercent(), 60.0f);
}

TEST_F(GameWinDialogTest, ACompletedProgressFillsTheBarOpensTheGiftAndAnnouncesTheWandOnce) {
    // Progress 0 after a win means the count has just wrapped round: this win completed the wand,
    // so the bar runs from 80 to 100 instead of standing empty.
    win(100, 0);
    GameWinDialog* dialog = openWin();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->hasGift());
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercent(), 80.0f);
    for (int i = 0; i < GameWinDialog::kStarCount; ++i) {
        EXPECT_TRUE(dialog->isStarLit(i));
    }
    EXPECT_FLOAT_EQ(runProgress(dialog).back(), 100.0f);
    m_harness.stepSeconds(2.5f);  // the gift opens
    EXPECT_EQ(m_recorder->count(kMsgGameGetMagic), 1);
    EXPECT_FALSE(dialog->hasGift());
    ASSERT_NE(dialog->getGiftNumber(), nullptr);
    EXPECT_EQ(dialog->getGiftNumber()->getTextureName(),
              "win_img_num_" + std::to_string(data()->getAwardMagicNum()) + ".png");
    tapOn(dialog->getNewButton());
    m_harness.stepSeconds(0.5f);
    // The whole list is compared, so the tap after the gift may add only the new deal and not
    // announce the wand a second time.
    EXPECT_EQ(m_recorder->names(), (std::vector<std::string>{kMsgGameGetMagic, kMsgGameNew}));
    EXPECT_TRUE(sent("click_NewDeal"));
    EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_WIN));
}

TEST_F(GameWinDialogTest, NewDealBeforeTheGiftHasOpenedAnnouncesTheWandFirstAndOnlyOnce) {
    win(100, 0);
    GameWinDialog* dialog = openWin();
    ASSERT_NE(dialog, nullptr);
    m_harness.stepSeconds(1.0f);  // the button has popped in; the bar is still growing
    ASSERT_TRUE(dialog->getNewButton()->isVisible());
    tapOn(dialog->getNewButton());
    // Waits well past the moment the gift would have opened, so a late second announcement would
    // show up in the list.
    m_harness.stepSeconds(4.0f);
    EXPECT_EQ(m_recorder->names(), (std::vector<std::string>{kMsgGameGetMagic, kMsgGameNew}));
}

TEST_F(GameWinDialogTest, TheViewShowsTheResultAndTheShareOfPlayersBeaten) {
    struct Case {
        int seconds;
        const char* beaten;
        const char* time;
    };
    // 301 s is 5 * 60 + 1, shown as 05:01; at 3600 s the hours appear as a third pair of digits.
    // The share is 75 in both cases, so it does not drop further between them.
    for (const Case& c : {Case{45, "99:", "00:45"}, Case{301, "75:", "05:01"}, Case{3600, "75:", "01:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        win(c.seconds, 2);
        GameWinDialog* dialog = openWin();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getRankBeat(), nullptr);
        EXPECT_EQ(dialog->getRankBeat()->getString(), c.beaten);
        auto* time = dynamic_cast<engine::Text*>(UIHelper::seekNodeByName(dialog->getCsbRoot(), "time_val"));
        auto* coins = dynamic_cast<engine::Text*>(UIHelper::seekNodeByName(dialog->getCsbRoot(), "coin_val"));
        ASSERT_NE(time, nullptr);
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(time->getString(), c.time);
        // The same in all three cases: the time changes the share of players beaten but not the
        // coins.
        EXPECT_EQ(coins->getString(), "48");
        EXPECT_FALSE(dialog->getChallengeButton()->isVisible());
        // Closed within the loop so that the next pass opens the dialog afresh on its own result.
        dialog->toCloseLayer(false);
        m_harness.stepSeconds(0.1f);
    }
}

TEST_F(GameWinDialogTest, OpeningRefreshesTheGoldAndTheBackKeyDoesNotCloseIt) {
    win(100, 2);
    // Opened directly, because openWin() would clear the recorder and with it the gold message
    // posted during opening.
    handler()->open(DIALOG_GAME_WIN, ENTER_WINNING);
    EXPECT_EQ(m_recorder->count(kMsgGameAddGold), 1);
    m_harness.stepSeconds(0.5f);
    handler()->quit();
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(handler()->isOpen(DIALOG_GAME_WIN));
}

TEST_F(GameWinDialogTest, TheTitleIsLocalisedAndTheRankLineRunsRightToLeftInArabicAndPersian) {
    struct Case {
        GameLanguage language;
        const char* title;
        bool rightToLeft;
    };
    const Case cases[] = {
        {LANG_ENGLISH, "win_img_title_en.png", false},
        {LANG_ARABIC, "win_img_title_ar.png", true},
        {LANG_PERSIAN, "win_img_title_fa.png", true},
        {LANG_JAPANESE, "win_img_title_ja.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Loaded before the dialog opens, so that the title picture and the rank texts are set up
        // in this language.
        MultiLangManager::getInstance()->loadLanguage(c.language, false);
        win(100, 2);
        GameWinDialog* dialog = openWin();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getTitle(), nullptr);
        EXPECT_EQ(dialog->getTitle()->getTextureName(), c.title);
        engine::Text* first = dialog->getRankText1();
        engine::Text* second = dialog->getRankText2();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(dialog->getRankBeat(), nullptr);
        // Each text on one line beside the figure (the first before it in reading order), inside
        // the panel's reach and clear of the figure.
        const engine::Rect figure = dialog->getRankBeat()->getBoundingBox();
        // In reading order the first text precedes the figure, so it stands on the left in English
        // and Japanese but on the right in Arabic and Persian.
        const engine::Rect left = (c.rightToLeft ? second : first)->getBoundingBox();
        const engine::Rect right = (c.rightToLeft ? first : second)->getBoundingBox();
        EXPECT_NEAR(left.getMaxX(), figure.getMinX() - GameWinDialog::kRankTextGap, 0.01f);
        EXPECT_NEAR(right.getMinX(), figure.getMaxX() + GameWinDialog::kRankTextGap, 0.01f);
        // The texts are placed around x = 0, so one outer limit, taken negative and positive,
        // bounds both sides; 0.01 absorbs rounding.
        EXPECT_GE(left.getMinX(), -GameWinDialog::kRankTextOuterX - 0.01f);
        EXPECT_LE(right.getMaxX(), GameWinDialog::kRankTextOuterX + 0.01f);
        for (const engine::Text* text : {first, second}) {
            // One line is little taller than the font size and two lines are about twice as tall,
            // so a limit of 1.6 detects a wrapped text.
            EXPECT_LT(text->getContentSize().height, text->getFontSize() * 1.6f) << text->getString();
        }
        EXPECT_EQ(first->getString(), getLocalString("win_beat_1"));
        dialog->toCloseLayer(false);
        m_harness.stepSeconds(0.1f);
    }
}

}  // namespace
