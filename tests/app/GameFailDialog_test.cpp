/*
 * Tests the dialog shown when a game has no moves left: revive with a wand or a rewarded ad, new
 * game, replay and close. The dialog acts by posting play messages, and no play controller runs
 * here, so the tests read what it asked for from the recorder and what it changed itself from
 * GameData. The recording host plays the ad side: its rewardLoaded flag decides whether an ad is
 * available, and the tests report the ad's outcome through the GameEngineAdapter callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EndDialogFixture.h"
#include "app/GameFailDialog.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "platform/GameEngineAdapter.h"

namespace {

using endtest::Posted;

class GameFailDialogTest : public endtest::EndDialogTest {
protected:
    // Every test starts from a fresh random deal, a kind whose losses count as normal games; tests
    // that need another kind set the mode again before opening.
    void SetUp() override {
        EndDialogTest::SetUp();
        data()->reset(true);
        data()->setGameMode(ENTER_RANDOM);
    }
    // Drops the messages posted while opening but keeps the analytics events, because some tests
    // check the events that the opening itself sends.
    GameFailDialog* openFail() {
        GameFailDialog* dialog = openDialog<GameFailDialog>(DIALOG_GAME_FAIL);
        m_recorder->posted.clear();
        return dialog;
    }
    // updateMagic takes a change and not a total, so the difference is passed: with 3 wands held,
    // setWands(0) passes -3.
    void setWands(int count) { data()->updateMagic(count - data()->getMagicNum()); }
    bool toastShown() const { return m_scene->getChildByName(LayerHandler::kToastLayerName) != nullptr; }
};

TEST_F(GameFailDialogTest, ReviveWithAWandAsksThePlayControllerToUseItAndSpendsNothingItself) {
    setWands(2);
    GameFailDialog* fail = openFail();
    ASSERT_NE(fail, nullptr);
    ASSERT_NE(fail->getAdBadge(), nullptr);
    EXPECT_FALSE(fail->getAdBadge()->isVisible());
    tapOn(fail->getReviveButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(m_recorder->names(), std::vector<std::string>{kMsgGameUseMagic});
    // The dialog only posts the request. Were it to take a wand as well, the player would pay
    // twice once the play controller handles the message.
    EXPECT_EQ(data()->getMagicNum(), 2);
    EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_FAIL));
    EXPECT_TRUE(m_host->callsStartingWith("showRewardAd").empty());
}

TEST_F(GameFailDialogTest, WithoutAWandAWatchedAdGrantsOneAndUsesItAtOnce) {
    setWands(0);
    m_host->rewardLoaded = true;
    GameFailDialog* fail = openFail();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->getAdBadge()->isVisible());
    EXPECT_TRUE(sent("e_rewarded_relive_open"));
    tapOn(fail->getReviveButton());
    m_harness.stepSeconds(AdSdk::kHandOffDelay + 0.05f);  // the host is called a moment later
    ASSERT_EQ(m_host->callsStartingWith("showRewardAd"), std::vector<std::string>{"showRewardAd()"});
    // Asking for the ad earns nothing yet; the wand and both messages come only after the viewed
    // callback below.
    EXPECT_TRUE(m_recorder->posted.empty());
    GameEngineAdapter::onRewardAdViewedNative();
    m_harness.stepSeconds(0.6f);
    EXPECT_EQ(data()->getMagicNum(), 1);  // granted; the play controller spends it on use_magic
    // The order matters: the new wand is announced before its use is requested, so the play
    // controller has one to spend.
    EXPECT_EQ(m_recorder->names(), (std::vector<std::string>{kMsgGameGetMagic, kMsgGameUseMagic}));
    EXPECT_TRUE(sent("no_move_ad"));
    EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_FAIL));
}

TEST_F(GameFailDialogTest, ACancelledAdGivesNothingAndKeepsTheDialog) {
    setWands(0);
    m_host->rewardLoaded = true;
    GameFailDialog* fail = openFail();
    ASSERT_NE(fail, nullptr);
    tapOn(fail->getReviveButton());
    // The cancel is reported without first stepping over AdSdk::kHandOffDelay. The 0.6 seconds
    // after it give a late grant, message or close time to show up.
    GameEngineAdapter::onRewardAdCanceledNative();
    m_harness.stepSeconds(0.6f);
    EXPECT_EQ(data()->getMagicNum(), 0);
    EXPECT_TRUE(m_recorder->posted.empty());
    EXPECT_TRUE(handler()->isOpen(DIALOG_GAME_FAIL));
}

TEST_F(GameFailDialogTest, WithoutAWandOrALoadedAdOnlyAToastShowsAndTheDialogStays) {
    setWands(0);
    m_host->rewardLoaded = false;
    GameFailDialog* fail = openFail();
    ASSERT_NE(fail, nullptr);
    tapOn(fail->getReviveButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_TRUE(toastShown());
    EXPECT_TRUE(m_host->callsStartingWith("showRewardAd").empty());
    EXPECT_TRUE(m_recorder->posted.empty());
    EXPECT_TRUE(handler()->isOpen(DIALOG_GAME_FAIL));
    // A dialog on its way out could still count as open, so the closing flag is checked too.
    EXPECT_FALSE(fail->isClosing());
}

TEST_F(GameFailDialogTest, NewGameCountsTheLossAndPostsTheNextGameOfItsKind) {
    struct Case {
        EnterGameType mode;
        Posted posted;
        int losses;  // normal game counts after the choice
    };
    // A value of -1 means that the message carried no MessageInfo. Both daily modes post
    // ENTER_DAILY, so a lost ENTER_DAILY_3 game asks for the next daily game with that same value,
    // and neither adds to the normal game counts.
    const Case cases[] = {
        {ENTER_RANDOM, {kMsgGameNew, -1}, 1},
        {ENTER_WINNING, {kMsgGameNew, -1}, 1},
        {ENTER_DAILY, {kMsgGameDaily, ENTER_DAILY}, 0},
        {ENTER_DAILY_3, {kMsgGameDaily, ENTER_DAILY}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count", 0);
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", 0);
        // Loads the zeroed counts into GameData; otherwise the loss of one row would be added to
        // the next row's total.
        relaunch();
        data()->reset(true);
        data()->setGameMode(c.mode);
        GameFailDialog* fail = openFail();
        ASSERT_NE(fail, nullptr);
        engine::Text* label = dynamic_cast<engine::Text*>(UIHelper::seekNodeByName(fail->getNewButton(), "txt"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), getLocalString(data()->isDailyGame() ? "challenge_next" : "fail_new"));
        tapOn(fail->getNewButton());
        m_harness.stepSeconds(0.5f);
        EXPECT_EQ(m_recorder->posted, std::vector<Posted>{c.posted});
        EXPECT_EQ(data()->getGameCountAll(), c.losses);
        EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_FAIL));
    }
}

TEST_F(GameFailDialogTest, ReplayPostsTheReplayAndCountsNothing) {
    GameFailDialog* fail = openFail();
    ASSERT_NE(fail, nullptr);
    tapOn(fail->getReplayButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(m_recorder->names(), std::vector<std::string>{kMsgGameReplay});
    // A replay goes on with the same deal, so the failed attempt is not counted as a lost game.
    EXPECT_EQ(data()->getGameCountAll(), 0);
}

TEST_F(GameFailDialogTest, TheCloseButtonKeepsTheGameAndTheDialogHearsItsOwnCloseMessage) {
    setWands(3);
    GameFailDialog* fail = openFail();
    ASSERT_NE(fail, nullptr);
    // The capture has to exist before the tap, since the line it looks for is logged while the
    // close message is delivered.
    engine::LogCapture log;
    tapOn(fail->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(m_recorder->names(), std::vector<std::string>{kMsgCloseBtnClick});
    EXPECT_TRUE(log.contains("QQQ GameFailDialog::msgCloseBtnClick"));
    EXPECT_TRUE(sent("fail_window_close"));
    EXPECT_TRUE(sent("e_rewarded_relive_close"));
    EXPECT_EQ(data()->getMagicNum(), 3);
    EXPECT_EQ(data()->getGameCountAll(), 0);
    EXPECT_FALSE(handler()->isOpen(DIALOG_GAME_FAIL));
    // Closed, it no longer listens.
    engine::LogCapture later;
    // Posted by hand after the close. A fresh capture is used because the first one already holds
    // the line, and an observer left behind would log it again here.
    engine::NotificationCenter::getInstance()->postNotification(kMsgCloseBtnClick);
    EXPECT_FALSE(later.contains("QQQ GameFailDialog::msgCloseBtnClick"));
}

TEST_F(GameFailDialogTest, EventsWithTheGameNumberAreSentUpToTheFifthGameOnly) {
    struct Case {
        int gamesPlayed;
        bool numbered;
    };
    // The game number is the games played plus one. 4 played gives game 5 and still sends
    // e_revive_game_5; 5 played gives game 6, where e_revive_game_6 must be absent while the plain
    // e_relive_show is still sent.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.gamesPlayed);
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", c.gamesPlayed);
        relaunch();
        data()->reset(true);
        data()->setGameMode(ENTER_RANDOM);
        // One wand makes the revive take the free path, which sends the e_revive_magic_free_game_
        // event instead of asking for an ad.
        setWands(1);
        // Has to come before the opening, because e_relive_show and the first numbered event are
        // sent by it.
        clearEvents();
        GameFailDialog* fail = openFail();
        ASSERT_NE(fail, nullptr);
        const std::string n = std::to_string(c.gamesPlayed + 1);
        EXPECT_EQ(fail->getGameNumber(), c.gamesPlayed + 1);
        EXPECT_TRUE(sent("e_relive_show"));
        EXPECT_EQ(sent("e_revive_game_" + n), c.numbered);
        tapOn(fail->getReviveButton());
        m_harness.stepSeconds(0.5f);
        EXPECT_EQ(sent("e_revive_magic_free_game_" + n), c.numbered);
        // Past the fifth game no event may contain "_game_" at all, which also catches one sent
        // with a wrong number that the exact names above would miss.
        for (const std::string& event : events()) {
            if (!c.numbered) {
                EXPECT_EQ(event.find("_game_"), std::string::npos) << event;
            }
        }
    }
}

}  // namespace
