// The end of a game on the play layer: wins by the collect button and by the last move, their
// bookkeeping in the store, the celebration and the dialogs after it, the dead end and the fail
// dialog's choices, and hints. Everything goes through touches, messages and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/EndOfGameDialogs.h"
#include "app/GameFailDialog.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionLayer.h"
#include "challenge/ChallengeManager.h"
#include "challenge/LocalDate.h"
#include "deal/DealManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "platform/AdSdk.h"
#include "platform/AudioHandler.h"
#include "platform/DesktopHost.h"
#include "platform/GameEngineAdapter.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "platform/SdkTools.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/SimulatedButton.h"
#include "play/GameLayerFixture.h"
#include "player/RateDataMgr.h"
#include "support/TestEnv.h"
#include "ui/BaseDialog.h"
#include "ui/UIHelper.h"
#include "util/ResourceHandler.h"
#include "view/UIMoveCardQueue.h"

namespace {

using namespace playtest;

/// Foundation s holds ace up to (13 - left[s]) of suit s; pile s the rest of that suit, face up,
/// king at the bottom.
std::string collectTable(const std::vector<int>& left) {
    std::vector<std::vector<Card>> table(13);
    for (int suit = 0; suit < 4; ++suit) {
        const int top = 13 - left[static_cast<std::size_t>(suit)];
        for (int value = 1; value <= 13; ++value) {
            auto& queue = table[static_cast<std::size_t>(value <= top ? suit : 4 + suit)];
            queue.emplace_back(suit, value, true);
        }
        std::reverse(table[static_cast<std::size_t>(4 + suit)].begin(), table[static_cast<std::size_t>(4 + suit)].end());
    }
    return layoutOf(table);
}

/// Stock empty; waste 4 and 6 of spades and 4 of clubs; pile 0 the ace of spades; piles 1..6 seven
/// face-down cards under a black 5, 7 or 9. No black card fits on a black one and nothing else
/// goes to a foundation, so after the ace only the recycling of the waste is left. Without the
/// ace and the waste (both face down in the piles) nothing at all can move.
std::string deadEndTable(bool withAceAndWaste) {
    std::vector<std::vector<Card>> table(13);
    const std::vector<Card> tops = {Card(0, 5, true), Card(0, 7, true), Card(0, 9, true),
                                    Card(3, 5, true), Card(3, 7, true), Card(3, 9, true)};
    const std::vector<Card> waste = {Card(0, 4, true), Card(0, 6, true), Card(3, 4, true)};
    const auto listed = [](const std::vector<Card>& cards, const Card& card) {
        return std::find(cards.begin(), cards.end(), card) != cards.end();
    };
    std::vector<Card> rest;
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            const Card card(suit, value, false);
            if (!listed(tops, card) && !listed(waste, card) && !(suit == 0 && value == 1)) {
                rest.push_back(card);
            }
        }
    }
    if (withAceAndWaste) {
        table[4] = {Card(0, 1, true)};
        table[11] = waste;
    } else {
        rest.push_back(Card(0, 1, false));
        rest.insert(rest.end(), waste.begin(), waste.end());
        for (Card& card : rest) {
            card.open = false;
        }
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        table[5 + i % 6].push_back(rest[i]);
    }
    for (std::size_t k = 0; k < tops.size(); ++k) {
        table[5 + k].push_back(tops[k]);
    }
    return layoutOf(table);
}

/// The play layer with a fresh settings store, a recording host, and the end-of-game dialogs.
class GameLayerEndTest : public GameLayerTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::UserDefault::getInstance()->openFile(testenv::freshDir("play-end") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        relaunch();
        resetAds();
        GameLayerTest::SetUp();
        registerEndOfGameDialogs();
    }
    void TearDown() override {
        GameLayerTest::TearDown();
        for (DialogName name : {DIALOG_GAME_CTRL, DIALOG_GAME_FAIL, DIALOG_GAME_WIN, DIALOG_RATE}) {
            LayerHandler::unregisterDialog(name);
        }
        resetAds();
        PlatformFunc::setHost(nullptr);
        m_desktop.reset();
        engine::UserDefault::getInstance()->openFile(engine::UserDefault::defaultFilePath());
        relaunch();
    }
    static void relaunch() {
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
        RateDataMgr::getInstance()->init();
        ChallengeManager::getInstance()->init();
    }
    static void resetAds() {
        UIHelper::getInstance()->setTouchEnable(true);
        AdSdk::getInstance()->init();
        SdkTools::getInstance()->init();
    }
    /// The desktop host instead of the recording one, its ads ready and loaded (1 s countdown).
    void useDesktopAds() {
        m_desktop = std::make_shared<DesktopHost>();
        m_desktop->consentForm().setGdprCountry(false);
        PlatformFunc::setHost(m_desktop);
        m_desktop->adNetwork().setCountdown(1.0f);
        m_desktop->adNetwork().initialize();
        m_harness->stepSeconds(0.2f);  // the ready answer reaches the main thread
        SdkTools::getInstance()->loadAllAds();
        m_harness->stepSeconds(SimulatedAdNetwork::kDefaultLoadDelay + 0.2f);
    }

    /// Regains `layout` as a game of `mode` whose deal it was, deal animation included.
    void regain(const std::string& layout, EnterGameType mode, bool three = false) {
        if (m_layer == nullptr) {
            buildLayer();
        }
        GameData::getInstance()->setGameMode(mode);
        GameData::getInstance()->setIsThreeCard(three);
        engine::UserDefault::getInstance()->setStringForKey("key_play_cards", layout);
        engine::UserDefault::getInstance()->setStringForKey("key_play_cards_new", layout);
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameRegain);
        m_harness->stepSeconds(1.0f);
        ASSERT_EQ(m_layer->getState(), NORMAL_STATE);
    }
    /// `layout` as the saved game of `mode`, shown by a new play layer as after a restart of
    /// the app (the old layer and a celebration still shown go).
    void resume(const std::string& layout, EnterGameType mode, bool three = false) {
        WinActionFactory::getInstance()->removeWinAction();
        if (m_layer != nullptr) {
            m_scene->removeChild(m_layer);
            m_layer = nullptr;
            m_harness->stepFrames(1);
        }
        GameData::getInstance()->setGameMode(mode);
        GameData::getInstance()->setIsThreeCard(three);
        GameData::getInstance()->setIsThreeCardCurGame(three);
        engine::UserDefault::getInstance()->setStringForKey("key_play_cards", layout);
        DealManager::getInstance()->init();
        AudioHandler::getInstance()->resetCollectIdx();  // a new process starts at the first note
        ASSERT_EQ(DealManager::getInstance()->getGameType(), ENTER_REGAIN);
        buildLayer();
        m_harness->stepFrames(2);
        ASSERT_EQ(m_layer->getState(), NORMAL_STATE);
    }
    /// The one king left on pile 3 goes to foundation 3: the game is won by that tap.
    void winByTheLastMove() {
        resume(collectTable({0, 0, 0, 1}), GameData::getInstance()->getGameMode(),
               GameData::getInstance()->getIsThreeCard());
        m_host->calls.clear();
        tap(cardPoint(3, 0));
        ASSERT_EQ(m_layer->getState(), WIN_STATE);
    }
    WinActionLayer* celebration() const {
        return dynamic_cast<WinActionLayer*>(m_scene->getChildByName(WinActionLayer::kLayerName));
    }
    /// The player taps the celebration away.
    void skipCelebration() {
        ASSERT_NE(celebration(), nullptr);
        m_harness->tap(Vec2(360.0f, 640.0f));
        m_harness->stepSeconds(0.6f);
        ASSERT_EQ(celebration(), nullptr);
    }
    template <class T>
    void tapNode(const T* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        m_harness->tap(Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
    }
    GameFailDialog* failDialog() const {
        return dynamic_cast<GameFailDialog*>(LayerHandler::getInstance()->get(DIALOG_GAME_FAIL));
    }
    /// A node of the fail dialog (null while it does not exist).
    template <class T, class Owner>
    T* failNode(T* (Owner::*getter)() const) const {
        GameFailDialog* dialog = failDialog();
        return dialog != nullptr ? (dialog->*getter)() : nullptr;
    }
    bool isOpen(DialogName name) const { return LayerHandler::getInstance()->isOpen(name); }

    /// The analytics events without parameters sent through the recording host.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& call : m_host->callsStartingWith("logFBNullParamEvent(")) {
            out.push_back(call.substr(20, call.size() - 21));
        }
        return out;
    }
    bool sent(const std::string& event) const {
        const std::vector<std::string> all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    /// Ghost stacks over the table.
    int ghosts() const {
        int count = 0;
        for (const engine::Node* child : m_layer->getChildren()) {
            count += dynamic_cast<const UIMoveCardQueue*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    void pressHint() {
        engine::Node* button = UIHelper::seekNodeByName(m_layer->getMenu(), "hintBtn");
        ASSERT_NE(button, nullptr);
        m_harness->tap(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    /// Steps frames until the state is reached or 10 s went by.
    void waitFor(GameState state) {
        for (int frame = 0; frame < 600 && m_layer->getState() != state; ++frame) {
            m_harness->stepFrames(1);
        }
    }
    /// Collect-sound notes played, in order (1..10).
    std::vector<int> collectNotes() const {
        std::vector<int> notes;
        for (const std::string& path : m_audio->playedPaths()) {
            const std::size_t at = path.find("audio/score_");
            if (at != std::string::npos) {
                notes.push_back(std::stoi(path.substr(at + 12)));
            }
        }
        return notes;
    }

    std::shared_ptr<RecordingHost> m_host;
    std::shared_ptr<DesktopHost> m_desktop;
};

// [SECTION] Wins

TEST_F(GameLayerEndTest, CollectButtonWinsWithASoundOnEverySecondCardAndTheHarpWhenFourteenAreLeft) {
    struct Case {
        std::vector<int> left;  // cards per suit outside the foundations
        std::vector<int> notes;
        int harps;
    };
    const Case cases[] = {
        {{7, 7, 8, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 1},  // 30 cards: sounds down to 15 left, then silence
        {{3, 3, 3, 3}, {1, 2, 3, 4, 5, 6}, 0},        // 12 cards: every second card to the end
    };
    for (const Case& c : cases) {
        int cards = 0;
        for (int n : c.left) {
            cards += n;
        }
        SCOPED_TRACE(cards);
        resume(collectTable(c.left), ENTER_WINNING);
        ASSERT_TRUE(m_layer->getMenu()->isCollectVisible());
        m_audio->clear();
        const int gold = GameData::getInstance()->getGameGold();
        const int steps = GameData::getInstance()->getStep();
        engine::Button* button = m_layer->getMenu()->getAutoButton();
        ASSERT_NE(button, nullptr);
        m_harness->tap(button->getParent()->convertToWorldSpace(button->getPosition()));
        EXPECT_EQ(m_layer->getState(), AUTO_STATE);
        EXPECT_FALSE(m_harness->touchBegan(cardPoint(0, 0)));
        waitFor(WIN_STATE);
        ASSERT_EQ(m_layer->getState(), WIN_STATE);
        EXPECT_EQ(collect()->getAllCardsSize(), 52);
        EXPECT_EQ(GameData::getInstance()->getStep(), steps + cards);
        EXPECT_EQ(GameData::getInstance()->getGameGold(), gold + cards + GameLayer::kWinGold);
        EXPECT_EQ(collectNotes(), c.notes);
        EXPECT_EQ(plays("audio/harp_flourish.mp3"), c.harps);
        EXPECT_FALSE(m_layer->getMenu()->isCollectVisible());
        EXPECT_NE(celebration(), nullptr);
    }
}

TEST_F(GameLayerEndTest, AWinByTheLastMoveCountsItsGroupGoldBoostersAndMilestones) {
    using Counter = int (GameData::*)() const;
    struct Case {
        const char* name;
        EnterGameType mode;
        bool three;
        Counter wins;         // the group that counts the win
        int priorWins;        // total wins before, through the random draw-one group
        int daysSinceStart;   // 0: installed today; 3: the fourth day
        std::vector<std::string> expected;  // events (and the adjust call) this win sends
        int logIdx;           // new-player index stored afterwards
    };
    const Case cases[] = {
        {"first win, a fixed deal", ENTER_WINNING, false, &GameData::getWinCount, 0, 0,
         {"game_fixed_win_1", "e_game_finish", "e_first_finish"}, 0},
        {"third win in all, draw three", ENTER_RANDOM, true, &GameData::getWinCountOfThreeR, 2, 0,
         {"game_fixed_win_3", "trackAdjustEvent(3)", "e_game_finish"}, 0},
        {"151st win sends no milestone", ENTER_RANDOM, false, &GameData::getWinCountR, 150, 0, {"e_game_finish"}, 0},
        {"13th win on the fourth day", ENTER_WINNING, false, &GameData::getWinCount, 12, 3,
         {"e_new_3days_games_0_5", "e_new_3days_games_6_10", "e_game_finish"}, 2},
        {"a daily win", ENTER_DAILY, false, &GameData::getWinCountOfDaily, 0, 0,
         {"game_fixed_win_1", "e_game_finish"}, 0},
    };
    buildLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData* data = GameData::getInstance();
        data->resetBest();  // every group at 0, the opening fixed deals on again
        engine::UserDefault* store = engine::UserDefault::getInstance();
        for (const char* key : {"key_grade_win_count_daily", "key_grade_game_count_daily"}) {
            store->setIntegerForKey(key, 0);
        }
        store->setIntegerForKey("key_grade_win_count_r", c.priorWins);
        store->setIntegerForKey("key_grade_game_count_r", c.priorWins);
        UDManager* ud = UDManager::getInstance();
        ud->setFirebaseLogIdx(0);
        ud->setFirstOpenTimeZero(PlatformFunc::getUnixTimeSecond() - c.daysSinceStart * 86400 - 43200);
        data->init();
        ASSERT_EQ(data->getWinCountAll(), c.priorWins);
        int year = 0;
        int month = 0;
        int day = 0;
        Thisday(year, month, day);
        data->setGameDailyDate(year, month, day);
        data->setGameMode(c.mode);
        data->setIsThreeCard(c.three);
        const bool daily = c.mode == ENTER_DAILY;
        const int wins = (data->*c.wins)();
        const int progress = daily ? data->getMagicChalProgress() : data->getMagicProgress();
        const int gold = data->getGameGold();
        winByTheLastMove();

        EXPECT_EQ((data->*c.wins)(), wins + 1);
        EXPECT_EQ(data->getWinCountAll(), c.priorWins + 1);
        EXPECT_EQ(daily ? data->getMagicChalProgress() : data->getMagicProgress(), progress + 1);
        EXPECT_EQ(data->getGameGold(), gold + 1 + GameLayer::kWinGold);
        EXPECT_EQ(storedLayout(), "");  // no game to resume
        EXPECT_EQ(ud->getFirebaseLogIdx(), c.logIdx);
        EXPECT_EQ(ChallengeManager::getInstance()->getDailyDayData(year, month, day) & 1, daily ? 1 : 0);
        EXPECT_EQ(data->getIsFixedIdFrontGame(), c.priorWins + 1 <= 4);
        std::vector<std::string> sentNow;
        for (const std::string& call : m_host->calls) {
            if (call.rfind("logFBNullParamEvent(", 0) == 0) {
                sentNow.push_back(call.substr(20, call.size() - 21));
            } else if (call.rfind("trackAdjustEvent(", 0) == 0) {
                sentNow.push_back(call);
            }
        }
        EXPECT_EQ(sentNow, c.expected);
        EXPECT_NE(celebration(), nullptr);
        EXPECT_EQ(m_layer->getState(), WIN_STATE);
    }
}

TEST_F(GameLayerEndTest, TappingTheCelebrationAwayLeadsToTheRatePromptWhenDueTheAdWhenLoadedAndTheEndDialog) {
    struct Case {
        const char* name;
        EnterGameType mode;
        int gamesBefore;  // rate prompt due above 1
        bool adLoaded;
        DialogName endDialog;  // 0: none opens
    };
    const Case cases[] = {
        {"second game: the win dialog at once", ENTER_WINNING, 0, false, DIALOG_GAME_WIN},
        {"third game: the rate prompt first", ENTER_RANDOM, 2, false, DIALOG_GAME_WIN},
        {"an interstitial before the win dialog", ENTER_WINNING, 0, true, DIALOG_GAME_WIN},
        {"the rate prompt, then the interstitial", ENTER_WINNING, 2, true, DIALOG_GAME_WIN},
        {"a daily game: the daily result, which this build lacks", ENTER_DAILY, 0, false, static_cast<DialogName>(0)},
    };
    buildLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerHandler::getInstance()->closeAll();
        GameData::getInstance()->resetBest();
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", c.gamesBefore);
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_daily", 0);
        GameData::getInstance()->init();
        GameData::getInstance()->setIsShowedRate(false);
        GameData::getInstance()->setLastNormalMode(ENTER_RANDOM);
        GameData::getInstance()->setGameMode(c.mode);
        m_host->fullLoaded = c.adLoaded;
        if (c.adLoaded) {
            GameEngineAdapter::onFullAdLoadedNative();
            m_harness->stepSeconds(0.2f);
        }
        winByTheLastMove();
        m_host->calls.clear();
        skipCelebration();

        const bool rateDue = c.gamesBefore + 1 > 1;  // the win counted a game
        ASSERT_EQ(isOpen(DIALOG_RATE), rateDue);
        if (rateDue) {
            EXPECT_FALSE(isOpen(DIALOG_GAME_WIN));
            BaseDialog* rate = LayerHandler::getInstance()->get(DIALOG_RATE);
            ASSERT_NE(rate, nullptr);
            // Its sheet is decoded in the background: frames run until the view is built.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (rate->getCloseButton() == nullptr && std::chrono::steady_clock::now() < deadline) {
                m_harness->stepFrames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            m_harness->stepSeconds(0.5f);
            tapNode(rate->getCloseButton());
            m_harness->stepSeconds(0.6f);
            EXPECT_FALSE(isOpen(DIALOG_RATE));
            EXPECT_FALSE(GameData::getInstance()->canShowRate());
        }
        if (c.adLoaded) {
            m_harness->stepSeconds(AdSdk::kHandOffDelay + 0.05f);
            EXPECT_EQ(m_host->callsStartingWith("showFullAd"), std::vector<std::string>{"showFullAd()"});
            EXPECT_FALSE(isOpen(DIALOG_GAME_WIN));
            GameEngineAdapter::onFullAdClosedNative(0);
            m_harness->stepSeconds(0.3f);
        } else {
            EXPECT_TRUE(m_host->callsStartingWith("showFullAd").empty());
        }
        if (c.endDialog != 0) {
            EXPECT_TRUE(isOpen(c.endDialog));
        } else {
            EXPECT_FALSE(isOpen(DIALOG_GAME_WIN));
            EXPECT_EQ(GameData::getInstance()->getGameMode(), ENTER_RANDOM);  // back to the last normal mode
        }
        EXPECT_EQ(m_layer->getState(), WIN_STATE);
    }
}

TEST_F(GameLayerEndTest, NewDealFromTheWinDialogStartsTheNextGame) {
    GameData::getInstance()->setGameMode(ENTER_WINNING);
    buildLayer();
    winByTheLastMove();
    skipCelebration();
    ASSERT_TRUE(isOpen(DIALOG_GAME_WIN));
    m_harness->stepSeconds(2.0f);  // the entry animation and the button's pop-in
    engine::Node* dialog = LayerHandler::getInstance()->get(DIALOG_GAME_WIN);
    tapNode(UIHelper::seekNodeByName(dialog, "newBtn"));
    m_harness->stepSeconds(1.5f);
    EXPECT_FALSE(isOpen(DIALOG_GAME_WIN));
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
    EXPECT_EQ(collect()->getAllCardsSize(), 0);
    EXPECT_EQ(place()->getCardsNum() + hand()->getCardsNum(), 52);
}

// [SECTION] Dead end

TEST_F(GameLayerEndTest, DeadEndOpensTheFailDialogAtTheEndOfThePassNotRightAfterACardWentUp) {
    regain(deadEndTable(true), ENTER_RANDOM);
    tap(cardPoint(0, 0));  // the ace up: only recycling is left, but a foundation changed
    ASSERT_EQ(foundation(0).size(), 1);
    EXPECT_FALSE(isOpen(DIALOG_GAME_FAIL));
    EXPECT_FALSE(m_layer->isFailed());
    tap(stockPoint());  // the waste back into the stock
    ASSERT_EQ(hand()->getCloseAreaSize(), 3);
    for (int turn = 0; turn < 2; ++turn) {
        tap(stockPoint());
        EXPECT_FALSE(isOpen(DIALOG_GAME_FAIL)) << turn;
    }
    tap(stockPoint());  // the pass ends with nothing changed
    EXPECT_TRUE(isOpen(DIALOG_GAME_FAIL));
    EXPECT_TRUE(m_layer->isFailed());
    EXPECT_FALSE(m_layer->isClockRunning());
    EXPECT_EQ(GameData::getInstance()->getShowFailNum(), 1);
    EXPECT_TRUE(sent("fail_window_count"));
    EXPECT_TRUE(sent("game_fixed_fail_1"));
    EXPECT_EQ(storedLayout().find("{collect}0-1-1/"), 0u);
}

/// The fail dialog opened by a real dead end, on the desktop host and its simulated ads.
class GameLayerFailTest : public GameLayerEndTest {
protected:
    void SetUp() override {
        GameLayerEndTest::SetUp();
        useDesktopAds();
        setWands(wandsAtTheDeadEnd());
        regain(deadEndTable(true), ENTER_RANDOM);
        tap(cardPoint(0, 0));
        for (int turn = 0; turn < 4; ++turn) {
            tap(stockPoint());
        }
        m_layout = storedLayout();
        ASSERT_TRUE(isOpen(DIALOG_GAME_FAIL));
        m_harness->stepSeconds(0.5f);
    }
    virtual int wandsAtTheDeadEnd() const { return 2; }
    static void setWands(int count) {
        GameData::getInstance()->updateMagic(count - GameData::getInstance()->getMagicNum());
    }
    SimulatedAdNetwork& ads() { return m_desktop->adNetwork(); }
    /// The wand's flight to its end.
    void waitForTheWand() {
        m_harness->stepSeconds(0.1f);
        waitFor(NORMAL_STATE);
        m_harness->stepSeconds(0.3f);
    }

    std::string m_layout;
};

TEST_F(GameLayerFailTest, ReviveSpendsAWandOnTheBlockedTable) {
    tapNode(failNode(&GameFailDialog::getReviveButton));
    EXPECT_EQ(m_layer->getState(), MAGIC_STATE);
    waitForTheWand();
    EXPECT_FALSE(isOpen(DIALOG_GAME_FAIL));
    EXPECT_EQ(GameData::getInstance()->getMagicNum(), 1);
    EXPECT_EQ(collect()->getAllCardsSize(), 2);  // an ace from under the tableau
    EXPECT_FALSE(m_layer->isFailed());
}

class GameLayerFailWithoutWandsTest : public GameLayerFailTest {
protected:
    int wandsAtTheDeadEnd() const override { return 0; }
};

TEST_F(GameLayerFailWithoutWandsTest, TheRewardedAdGivesAWandWhenWatchedAndNothingWhenCancelled) {
    struct Case {
        const char* name;
        float watchSeconds;
        bool viewed;
    };
    for (const Case& c : {Case{"cancelled", 0.3f, false}, Case{"watched", 1.5f, true}}) {
        SCOPED_TRACE(c.name);
        if (!SdkTools::getInstance()->isRewardAdLoaded()) {
            SdkTools::getInstance()->loadAllAds();
            m_harness->stepSeconds(SimulatedAdNetwork::kDefaultLoadDelay + 0.2f);
        }
        ASSERT_TRUE(SdkTools::getInstance()->isRewardAdLoaded());
        const engine::Node* badge = failNode(&GameFailDialog::getAdBadge);
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        tapNode(failNode(&GameFailDialog::getReviveButton));
        m_harness->stepSeconds(0.2f);
        ASSERT_TRUE(ads().isShowingAd());
        m_harness->stepSeconds(c.watchSeconds);
        SimulatedAdOverlay* overlay = ads().getOverlay();
        ASSERT_NE(overlay, nullptr);
        tapNode(overlay->getCloseButton());
        m_harness->stepSeconds(0.3f);
        if (!c.viewed) {
            EXPECT_TRUE(isOpen(DIALOG_GAME_FAIL));
            EXPECT_EQ(GameData::getInstance()->getMagicNum(), 0);
            EXPECT_EQ(storedLayout(), m_layout);
            continue;
        }
        waitForTheWand();
        EXPECT_FALSE(isOpen(DIALOG_GAME_FAIL));
        EXPECT_EQ(GameData::getInstance()->getMagicNum(), 0);  // granted and spent at once
        EXPECT_EQ(collect()->getAllCardsSize(), 2);
    }
}

TEST_F(GameLayerFailTest, NewReplayAndCloseEachLeadOnFromTheDeadEnd) {
    enum class Choice { New, Replay, Close };
    struct Case {
        const char* name;
        Choice choice;
    };
    for (const Case& c : {Case{"close keeps playing", Choice::Close}, Case{"replay", Choice::Replay},
                          Case{"new game", Choice::New}}) {
        SCOPED_TRACE(c.name);
        if (!isOpen(DIALOG_GAME_FAIL)) {
            LayerHandler::getInstance()->open(DIALOG_GAME_FAIL, -1);
            m_harness->stepSeconds(0.5f);
        }
        const int games = GameData::getInstance()->getGameCountR();
        switch (c.choice) {
            case Choice::New:
                tapNode(failNode(&GameFailDialog::getNewButton));
                break;
            case Choice::Replay:
                tapNode(failNode(&GameFailDialog::getReplayButton));
                break;
            case Choice::Close:
                tapNode(failNode(&GameFailDialog::getCloseButton));
                break;
        }
        m_harness->stepSeconds(1.5f);
        EXPECT_FALSE(isOpen(DIALOG_GAME_FAIL));
        EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
        switch (c.choice) {
            case Choice::Close:
                EXPECT_EQ(storedLayout(), m_layout);
                tap(stockPoint());  // the table still plays: the waste goes back
                EXPECT_EQ(hand()->getCloseAreaSize(), 3);
                break;
            case Choice::Replay:
                EXPECT_EQ(storedLayout(), deadEndTable(true));  // the deal of the game, dealt again
                EXPECT_EQ(GameData::getInstance()->getGameCountR(), games);
                break;
            case Choice::New:
                EXPECT_EQ(GameData::getInstance()->getGameCountR(), games + 1);  // counted as lost
                EXPECT_EQ(collect()->getAllCardsSize(), 0);
                EXPECT_NE(storedLayout(), deadEndTable(true));
                EXPECT_EQ(place()->getCardsNum() + hand()->getCardsNum(), 52);
                break;
        }
    }
}

// [SECTION] Hints

TEST_F(GameLayerEndTest, HintButtonPressedTwiceQuicklyShowsOneGhostThatLandsAndMovesNothing) {
    dealFixed(false);
    pressHint();
    m_harness->stepFrames(3);
    ASSERT_EQ(ghosts(), 1);
    const engine::Node* ghost = m_layer->getMoveQueue();
    pressHint();
    m_harness->stepFrames(3);
    EXPECT_EQ(ghosts(), 1);
    EXPECT_EQ(m_layer->getMoveQueue(), ghost);
    // The first hint is the ace of pile 0 to foundation 0: the ghost flies there and goes.
    const Vec2 target = m_layer->convertToNodeSpace(collect()->getCardPosW(0));
    m_harness->stepSeconds(0.55f);
    EXPECT_LT(ghost->getPosition().distance(target), 1.0f);
    m_harness->stepSeconds(0.6f);
    EXPECT_EQ(ghosts(), 0);
    EXPECT_EQ(storedLayout(), kDealLayout);
    EXPECT_EQ(GameData::getInstance()->getStep(), 0);
    EXPECT_EQ(m_layer->getState(), NORMAL_STATE);
    pressHint();  // allowed again once the ghost has landed
    m_harness->stepFrames(3);
    EXPECT_EQ(ghosts(), 1);
}

TEST_F(GameLayerEndTest, AHintWithNoMoveLogsItAndShowsNothing) {
    regain(deadEndTable(false), ENTER_RANDOM);
    engine::LogCapture log;
    pressHint();
    m_harness->stepFrames(3);
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "newTip is isInvalid"), log.lines().end());
    EXPECT_EQ(ghosts(), 0);
    pressHint();  // the button is not blocked by a hint that never showed
    m_harness->stepFrames(3);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "newTip is isInvalid"), 2);
}

TEST_F(GameLayerEndTest, WhenOnlyRecyclingIsLeftTheHintMarksTheStockInsteadOfFlyingAGhost) {
    regain(deadEndTable(true), ENTER_RANDOM);
    tap(cardPoint(0, 0));  // the ace up; the waste can only go back
    const auto stockMarked = [&] {
        const engine::Node* tip = hand()->getCloseQueue()->getTip();
        return tip != nullptr && tip->isVisible();
    };
    ASSERT_FALSE(stockMarked());
    pressHint();
    m_harness->stepFrames(3);
    EXPECT_TRUE(stockMarked());
    EXPECT_EQ(ghosts(), 0);
    EXPECT_EQ(hand()->getOpenAreaSize(), 3);  // nothing was turned
}

}  // namespace
