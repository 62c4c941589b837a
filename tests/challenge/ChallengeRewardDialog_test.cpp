/*
 * Checks the dialog shown after a daily challenge win: its texts, progress bar, crowns, chest,
 * button, posted messages and localised images. openAfterWin() plays out a win on the shared
 * challenge data, drops the messages posted so far and opens the dialog through the handler. The
 * tests then step the harness by frames or seconds, since the bar, crowns and chest change over
 * time and the button appears late. What the dialog announces is read back from m_recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge/ChallengeDialogFixture.h"
#include "challenge/ChallengeRewardDialog.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "lang/MultiLangSprite.h"

namespace {

class ChallengeRewardDialogTest : public challengetest::ChallengeDialogTest {
protected:
    void TearDown() override {
        // The language manager is a singleton, so a language chosen by one test would carry over
        // into the next; the language test ends on Thai.
        MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);
        ChallengeDialogTest::TearDown();
    }
    /// A daily game won in `seconds` and `steps`, leaving `progress` (0..4) towards the boosters.
    ChallengeRewardDialog* openAfterWin(int progress, int seconds = 95, int steps = 70) {
        data()->reset(true);
        data()->setGameMode(ENTER_WINNING);  // daily games keep no records: take the flags of a group
        // Each call adds one second, so the default of 95 is shown as 01:35.
        for (int i = 0; i < seconds; ++i) {
            data()->addTime(false);
        }
        for (int i = 0; i < steps; ++i) {
            data()->addStep();
        }
        // Has to run while the group mode is still set; after the switch to the daily mode below
        // no record would be kept.
        data()->updateBest();
        data()->setGameMode(ENTER_DAILY);
        // The progress already counts this win. With 3, crowns 0 and 1 are lit from earlier wins,
        // crown 2 belongs to this one and the bar runs from 40 to 60. With 0 the row has just been
        // filled, and the dialog treats it as 5.
        data()->setMagicChalProgress(progress);
        // Cleared just before opening, so the counts in the tests start with what the dialog
        // itself posts.
        m_recorder->posted.clear();
        return dynamic_cast<ChallengeRewardDialog*>(handler()->open(DIALOG_CHALLENGE_REWARD, -1));
    }
    std::string textOf(ChallengeRewardDialog* dialog, const char* name) {
        auto* text = dynamic_cast<engine::Text*>(UIHelper::seekNodeByName(dialog->getCsbRoot(), name));
        return text != nullptr ? text->getString() : "<none>";
    }
};

TEST_F(ChallengeRewardDialogTest, TheBarGrowsToThisWinsCrownWhichLightsAndFliesOffWhenTheButtonAppears) {
    ChallengeRewardDialog* dialog = openAfterWin(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_recorder->count(kMsgGameAddGold), 1);
    EXPECT_EQ(textOf(dialog, "move_val"), "70");
    EXPECT_EQ(textOf(dialog, "time_val"), "01:35");
    EXPECT_EQ(textOf(dialog, "coin_val"), "48");
    // Two earlier wins at 20 percent each; the share of this win is added by the animation.
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercent(), 40.0f);
    EXPECT_TRUE(dialog->isCrownLit(0));
    EXPECT_TRUE(dialog->isCrownLit(1));
    EXPECT_FALSE(dialog->isCrownLit(2));
    EXPECT_FALSE(dialog->getCompleteButton()->isVisible());
    float seen = 0.0f;
    int between = 0;
    for (int frame = 0; frame < 180; ++frame) {
        m_harness.stepFrames(1);
        const float percent = dialog->getProgressBar()->getPercent();
        // The bar may pause but must not move backwards from one frame to the next.
        EXPECT_GE(percent, seen);
        seen = percent;
        // Counts the frames strictly between start and target; a bar that jumped from 40 to 60
        // would leave this at 0.
        between += percent > 40.0f && percent < 60.0f ? 1 : 0;
    }
    EXPECT_FLOAT_EQ(seen, 60.0f);
    EXPECT_GT(between, 5);  // no jump to the target
    EXPECT_TRUE(dialog->isCrownLit(2));
    EXPECT_FALSE(dialog->isCrownLit(3));
    m_harness.stepSeconds(2.0f);
    ASSERT_TRUE(dialog->getCompleteButton()->isVisible());
    EXPECT_FALSE(dialog->getCrown(2)->isVisible());
    engine::Node* flying = m_scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag);
    ASSERT_NE(flying, nullptr);
    // The flying crown is a child of the scene, not of the dialog, so its position is compared
    // with the centre of the hidden crown's box in world coordinates.
    const engine::Rect crownBox = dialog->getCrown(2)->getWorldBoundingBox();
    EXPECT_NEAR(flying->getPositionX(), crownBox.origin.x + crownBox.size.width / 2.0f, 1.0f);
    EXPECT_EQ(m_recorder->count(kMsgGameGetMagic), 0);
    EXPECT_FALSE(dialog->hasGift());
    handler()->quit();  // the back key leaves it open
    // Gives a closing dialog time to go away before the check that it is still open.
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(handler()->isOpen(DIALOG_CHALLENGE_REWARD));
}

TEST_F(ChallengeRewardDialogTest, TheFifthDailyWinLightsFiveCrownsOpensTheChestOfThreeAndAnnouncesItOnce) {
    ChallengeRewardDialog* dialog = openAfterWin(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getProgress(), 5);
    // Four earlier crowns fill 80 percent before the animation adds the fifth.
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercent(), 80.0f);
    // Long enough for the bar, the crown and the chest to finish, so the message is posted by the
    // chest before the button is tapped.
    m_harness.stepSeconds(6.0f);
    for (int i = 0; i < ChallengeRewardDialog::kCrownCount; ++i) {
        EXPECT_TRUE(dialog->isCrownLit(i)) << i;
    }
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercent(), 100.0f);
    ASSERT_NE(dialog->getChestNumber(), nullptr);
    EXPECT_EQ(dialog->getChestNumber()->getTextureName(), "cwin_img_num_3.png");
    EXPECT_TRUE(dialog->getChestNumber()->isVisible());
    EXPECT_EQ(m_recorder->count(kMsgGameGetMagic), 1);
    tapOn(dialog->getCompleteButton());
    m_harness.stepSeconds(1.0f);
    // Still 1: the tap must not repeat what the opened chest has already announced.
    EXPECT_EQ(m_recorder->count(kMsgGameGetMagic), 1);
    EXPECT_TRUE(handler()->isOpen(DIALOG_CHALLENGE));
    EXPECT_FALSE(handler()->isOpen(DIALOG_CHALLENGE_REWARD));
}

TEST_F(ChallengeRewardDialogTest, CompletingBeforeTheChestHasOpenedAnnouncesTheBoostersFirstAndOnlyOnce) {
    ChallengeRewardDialog* dialog = openAfterWin(0);
    ASSERT_NE(dialog, nullptr);
    // The crown's dance ends (2.3 s after the bar) before the chest's own animation does.
    for (int frame = 0; frame < 600 && !dialog->getCompleteButton()->isVisible(); ++frame) {
        m_harness.stepFrames(1);
    }
    ASSERT_TRUE(dialog->getCompleteButton()->isVisible());
    ASSERT_TRUE(dialog->hasGift());
    m_recorder->posted.clear();
    tapOn(dialog->getCompleteButton());
    // Runs past the end of the chest's animation, where a second announcement would show up.
    m_harness.stepSeconds(3.0f);
    EXPECT_EQ(m_recorder->names(), (std::vector<std::string>{kMsgGameGetMagic}));
}

TEST_F(ChallengeRewardDialogTest, TheTitleAndRecordMarksAreShownInTheCurrentLanguage) {
    struct Case {
        GameLanguage language;
        const char* title;
    };
    for (const Case& c : {Case{LANG_ENGLISH, "cwin_img_title_en.png"}, Case{LANG_ARABIC, "cwin_img_title_ar.png"},
                          Case{LANG_THAI, "cwin_img_title_th.png"}}) {
        SCOPED_TRACE(c.title);
        MultiLangManager::getInstance()->loadLanguage(c.language, false);
        // Clears the records so that the win of each round sets a new best time; the visible mark
        // checked below depends on it.
        data()->resetBest();
        ChallengeRewardDialog* dialog = openAfterWin(2);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTitle()->getTextureName(), c.title);
        auto* mark = dynamic_cast<engine::ImageView*>(UIHelper::seekNodeByName(dialog->getCsbRoot(), "Img_NewTime"));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->getTextureName(), MultiLangSprite::getMultiLangSpriteFrame("newbest.png"));
        EXPECT_EQ(textOf(dialog, "daily_txt"), getLocalString("daily_challenge"));
        // Closes the dialog and lets the frames run before the next round opens the same dialog in
        // another language.
        dialog->toCloseLayer(false);
        m_harness.stepSeconds(0.1f);
    }
}

}  // namespace
