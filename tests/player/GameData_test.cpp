#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "lang/GameLanguage.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"

using engine::UserDefault;

namespace {

// A fresh store and a recording host for every test; reload() re-reads the store as a new
// launch would.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store()->openFile(testenv::freshDir("gamedata") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        reload();
    }
    void TearDown() override {
        PlatformFunc::setHost(nullptr);
        store()->openFile(UserDefault::defaultFilePath());
        reload();
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    static GameData* gd() { return GameData::getInstance(); }
    static void reload() {
        UDManager::getInstance()->init();
        gd()->init();
    }

    // Starts a game of this mode and draw, as the play controller does.
    static void startGame(EnterGameType mode, bool three) {
        gd()->setIsThreeCard(three);
        gd()->reset(true);
        gd()->setGameMode(mode);
    }

    // The win sequence of the win handler (without the daily calendar).
    static void winGame() {
        gd()->updateBest();
        gd()->updateWin();
        gd()->addGameGold(48);
        gd()->refreshMaigcProgress();
    }

    // Game and win counts: fixed one, random one, fixed three, random three, daily.
    static std::array<int, 10> counts() {
        return {gd()->getGameCount(),       gd()->getWinCount(),       gd()->getGameCountR(),
                gd()->getWinCountR(),       gd()->getGameCountOfThree(), gd()->getWinCountOfThree(),
                gd()->getGameCountOfThreeR(), gd()->getWinCountOfThreeR(), gd()->getGameCountOfDaily(),
                gd()->getWinCountOfDaily()};
    }

    static void setGameCountAll(int count) {
        store()->setIntegerForKey("key_grade_game_count_r", count);
        gd()->init();
        ASSERT_EQ(gd()->getGameCountAll(), count);
    }

    std::shared_ptr<RecordingHost> m_host;
};

std::tm today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// [SECTION] Start-up

TEST_F(GameDataTest, FreshInstallStartsWith500Gold5BoostersAndDefaultSettings) {
    EXPECT_EQ(gd()->getGameGold(), 500);
    EXPECT_EQ(gd()->getMagicNum(), 5);
    EXPECT_EQ(gd()->getMagicProgress(), 0);
    EXPECT_EQ(gd()->getMagicChalProgress(), 0);
    EXPECT_EQ(counts(), (std::array<int, 10>{}));
    EXPECT_EQ(gd()->getTotalGameWin(), 0);
    EXPECT_EQ(gd()->getBestTime() + gd()->getBestStepR() + gd()->getBestScoreOfThreeR(), 0);
    EXPECT_TRUE(gd()->getIsAutoTip());
    EXPECT_FALSE(gd()->getIsThreeCard());
    EXPECT_FALSE(gd()->getIsThreeCardCurGame());
    EXPECT_TRUE(gd()->getSoundEnable());
    EXPECT_FALSE(gd()->getIsLeftHand());
    EXPECT_EQ(gd()->getLanguage(), getDeviceLanguage());
    EXPECT_EQ(gd()->getDrawGameID(), -1);
    EXPECT_EQ(gd()->getGameMode(), ENTER_NONE);
    EXPECT_EQ(gd()->getLastNormalMode(), ENTER_WINNING);
    EXPECT_TRUE(gd()->getIsFirstGame());
    EXPECT_TRUE(gd()->getIsFixedIdFrontGame());
    EXPECT_FALSE(gd()->getIsShowedRate());
    EXPECT_FALSE(gd()->getIsParseInstantData());
    EXPECT_EQ(gd()->getFrontRandomCount(), 5);
    EXPECT_EQ(gd()->getTestNextID(), -1);
    EXPECT_EQ(gd()->getSingularWinCountVec(),
              (std::vector<int>{1, 2, 5, 10, 20, 30, 60, 100, 150, 200, 250, 300, 350, 400}));
    const std::tm now = today();
    const std::tm daily = gd()->getGameDailyDate();
    EXPECT_EQ(daily.tm_year, now.tm_year + 1900);
    EXPECT_EQ(daily.tm_mon, now.tm_mon + 1);
    EXPECT_EQ(daily.tm_mday, now.tm_mday);
}

TEST_F(GameDataTest, StoredGameTypesAreMappedWhenRead) {
    struct Case {
        int stored;
        EnterGameType mode;
        EnterGameType lastNormal;
    };
    const Case cases[] = {
        {0, ENTER_NONE, ENTER_WINNING},    {1, ENTER_NEW, ENTER_WINNING},     {2, ENTER_WINNING, ENTER_WINNING},
        {3, ENTER_RANDOM, ENTER_RANDOM},   {4, ENTER_WINNING, ENTER_WINNING}, {5, ENTER_WINNING, ENTER_WINNING},
        {6, ENTER_DAILY, ENTER_WINNING},   {7, ENTER_DAILY_2, ENTER_WINNING}, {8, ENTER_DAILY_3, ENTER_WINNING},
        {9, ENTER_WINNING, ENTER_WINNING}, {-1, ENTER_WINNING, ENTER_WINNING},
    };
    for (const Case& c : cases) {
        store()->setIntegerForKey("key_play_game_type", c.stored);
        store()->setIntegerForKey("key_play_last_normal", c.stored);
        gd()->init();
        EXPECT_EQ(gd()->getGameMode(), c.mode) << c.stored;
        EXPECT_EQ(gd()->getLastNormalMode(), c.lastNormal) << c.stored;
    }
}

TEST_F(GameDataTest, DailyDateNeedsThreePartsElseItIsToday) {
    struct Case {
        const char* stored;
        int year, month, day;  // 0: today
    };
    const Case cases[] = {
        {"2024-3-15", 2024, 3, 15}, {"2023-12-1-9", 2023, 12, 1}, {"", 0, 0, 0}, {"2024-3", 0, 0, 0}, {"--", 0, 0, 0},
    };
    const std::tm now = today();
    for (const Case& c : cases) {
        store()->setStringForKey("key_play_game_date", c.stored);
        gd()->init();
        const std::tm date = gd()->getGameDailyDate();
        EXPECT_EQ(date.tm_year, c.year ? c.year : now.tm_year + 1900) << c.stored;
        EXPECT_EQ(date.tm_mon, c.year ? c.month : now.tm_mon + 1) << c.stored;
        EXPECT_EQ(date.tm_mday, c.year ? c.day : now.tm_mday) << c.stored;
    }
    gd()->setGameDailyDate(2025, 1, 31);
    EXPECT_EQ(store()->getStringForKey("key_play_game_date", ""), "2025-1-31");
}

TEST_F(GameDataTest, ValuesSurviveAReload) {
    gd()->setGameGold(1234);
    gd()->updateMagic(-2);
    gd()->setIsLeftHand(true);
    gd()->setLanguage(LANG_MALAY);
    gd()->setDrawGameID(77);
    gd()->setLastNormalMode(ENTER_RANDOM);
    gd()->setGameMode(ENTER_DAILY_2);
    gd()->setFrontRandomCount(0);
    reload();
    EXPECT_EQ(gd()->getGameGold(), 1234);
    EXPECT_EQ(gd()->getMagicNum(), 3);
    EXPECT_TRUE(gd()->getIsLeftHand());
    EXPECT_EQ(gd()->getLanguage(), LANG_MALAY);
    EXPECT_EQ(gd()->getDrawGameID(), 77);
    EXPECT_EQ(gd()->getLastNormalMode(), ENTER_RANDOM);
    EXPECT_EQ(gd()->getGameMode(), ENTER_DAILY_2);
    EXPECT_EQ(gd()->getFrontRandomCount(), 5);  // runtime only
}

// [SECTION] Game in progress

TEST_F(GameDataTest, ResetClearsTheGameAndNewGamesTakeTheDrawSetting) {
    gd()->addScore(30);
    gd()->addStep();
    gd()->addTime(true);
    gd()->setShowFailNum(2);
    gd()->setIsThreeCard(true);

    gd()->reset(false);
    EXPECT_FALSE(gd()->getIsThreeCardCurGame());  // kept
    EXPECT_EQ(gd()->getScore() + gd()->getStep() + gd()->getTime() + gd()->getShowFailNum(), 0);
    EXPECT_EQ(store()->getIntegerForKey("key_play_score", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("key_play_time", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("key_play_step", -1), 0);

    gd()->reset(true);
    EXPECT_TRUE(gd()->getIsThreeCardCurGame());
    EXPECT_TRUE(store()->getBoolForKey("key_play_is_three", false));
}

TEST_F(GameDataTest, AddTimeStoresOnlyWhenAsked) {
    gd()->addTime(true);
    gd()->addTime(false);
    gd()->addTime(false);
    EXPECT_EQ(gd()->getTime(), 3);
    EXPECT_EQ(store()->getIntegerForKey("key_play_time", -1), 1);
    gd()->addTime(true);
    EXPECT_EQ(store()->getIntegerForKey("key_play_time", -1), 4);
}

TEST_F(GameDataTest, LastNormalModeKeepsOnlyTwoAndThree) {
    const std::pair<EnterGameType, EnterGameType> cases[] = {
        {ENTER_RANDOM, ENTER_RANDOM}, {ENTER_WINNING, ENTER_WINNING}, {ENTER_DAILY, ENTER_WINNING},
        {ENTER_NEW, ENTER_WINNING},   {ENTER_NONE, ENTER_WINNING},
    };
    for (const auto& [given, kept] : cases) {
        gd()->setLastNormalMode(given);
        EXPECT_EQ(gd()->getLastNormalMode(), kept) << given;
        EXPECT_EQ(store()->getIntegerForKey("key_play_last_normal", -1), kept) << given;
    }
}

TEST_F(GameDataTest, UpdateGradeNeedsTheSameModeAndTheCurrentDrawSetting) {
    struct Case {
        EnterGameType current;
        bool currentThree;
        bool settingThree;
        EnterGameType asked;
        bool sameGroup;
    };
    const Case cases[] = {
        {ENTER_WINNING, false, false, ENTER_WINNING, true}, {ENTER_WINNING, false, false, ENTER_RANDOM, false},
        {ENTER_RANDOM, true, true, ENTER_RANDOM, true},     {ENTER_RANDOM, true, false, ENTER_RANDOM, false},
        {ENTER_DAILY, false, false, ENTER_WINNING, false},
    };
    for (const Case& c : cases) {
        gd()->setGameMode(c.current);
        gd()->setIsThreeCardCurGame(c.currentThree);
        gd()->setIsThreeCard(c.settingThree);
        EXPECT_EQ(gd()->isUpdateGrade(c.asked), c.sameGroup) << c.current << c.currentThree << c.settingThree;
    }
}

TEST_F(GameDataTest, DealCountsFollowTheModeAndTheDrawOfTheGameInProgress) {
    struct Case {
        EnterGameType mode;
        bool three;
        std::array<int, 4> counts;  // winning, winning three, random, random three
    };
    const Case cases[] = {
        {ENTER_WINNING, false, {1, 0, 0, 0}}, {ENTER_WINNING, true, {0, 1, 0, 0}}, {ENTER_RANDOM, false, {0, 0, 1, 0}},
        {ENTER_RANDOM, true, {0, 0, 0, 1}},   {ENTER_DAILY, false, {0, 0, 0, 0}},  {ENTER_REPLAY, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        store()->clear();
        gd()->init();
        startGame(c.mode, c.three);
        gd()->addDealCount();
        const std::array<int, 4> got = {gd()->getDealWinningCount(), gd()->getDealWinningThreeCount(),
                                        gd()->getDealRandomCount(), gd()->getDealRandomThreeCount()};
        EXPECT_EQ(got, c.counts) << c.mode << " " << c.three;
        gd()->init();  // stored
        const std::array<int, 4> reloaded = {gd()->getDealWinningCount(), gd()->getDealWinningThreeCount(),
                                             gd()->getDealRandomCount(), gd()->getDealRandomThreeCount()};
        EXPECT_EQ(reloaded, c.counts) << c.mode << " " << c.three;
    }
}

TEST_F(GameDataTest, RandomRequestsGetFixedDealsWhileRandomGamesAreAtMostTheFrontCount) {
    struct Case {
        int front, randomOne, randomThree;
        bool fixed;
    };
    const Case cases[] = {{5, 0, 0, true}, {5, 2, 3, true}, {5, 2, 4, false}, {0, 0, 0, true}, {0, 1, 0, false}};
    for (const Case& c : cases) {
        store()->setIntegerForKey("key_grade_game_count_r", c.randomOne);
        store()->setIntegerForKey("key_grade_game_count_three_r", c.randomThree);
        store()->setIntegerForKey("key_grade_game_count", 50);  // fixed games do not count
        gd()->init();
        gd()->setFrontRandomCount(c.front);
        EXPECT_EQ(gd()->isUseFixedByRandom(), c.fixed) << c.front << " " << c.randomOne << " " << c.randomThree;
    }
}

TEST_F(GameDataTest, GradePercentFallsFrom99To75BetweenOneAndFiveMinutes) {
    struct Case {
        int seconds;
        int gameTime;
        int percent;
    };
    const Case cases[] = {
        {1, 0, 99},   {60, 0, 99},  {61, 0, 98},  {70, 0, 98},   {71, 0, 97},   {200, 0, 85},
        {299, 0, 75}, {300, 0, 75}, {301, 0, 75}, {3600, 0, 75}, {0, 61, 98},   {0, 45, 99},
        {-5, 200, 85}, {0, 400, 75},
    };
    for (const Case& c : cases) {
        gd()->reset(true);
        for (int i = 0; i < c.gameTime; ++i) {
            gd()->addTime(false);
        }
        EXPECT_EQ(gd()->getGradePercent(c.seconds), c.percent) << c.seconds << " with game time " << c.gameTime;
    }
}

// [SECTION] Results

TEST_F(GameDataTest, AWinCountsIntoTheGroupOfItsModeAndDraw) {
    struct Case {
        EnterGameType mode;
        bool three;
        int pair;  // index of the game count in counts(), -1: nothing counted
        bool normal;
    };
    const Case cases[] = {
        {ENTER_WINNING, false, 0, true}, {ENTER_RANDOM, false, 2, true}, {ENTER_WINNING, true, 4, true},
        {ENTER_RANDOM, true, 6, true},   {ENTER_DAILY, false, 8, false}, {ENTER_DAILY_2, false, -1, false},
        {ENTER_DAILY_3, true, -1, false}, {ENTER_NEW, false, -1, false},
    };
    for (const Case& c : cases) {
        store()->clear();
        reload();
        startGame(c.mode, c.three);
        winGame();
        std::array<int, 10> expected{};
        if (c.pair >= 0) {
            expected[static_cast<std::size_t>(c.pair)] = 1;
            expected[static_cast<std::size_t>(c.pair) + 1] = 1;
        }
        EXPECT_EQ(counts(), expected) << c.mode << " " << c.three;
        EXPECT_EQ(gd()->getTotalGameWin(), c.normal ? 1 : 0) << c.mode;
        EXPECT_EQ(gd()->getGameGold(), 548) << c.mode;
        reload();
        EXPECT_EQ(counts(), expected) << "stored " << c.mode << " " << c.three;
    }
}

TEST_F(GameDataTest, WinningARandomDrawThreeGameMovesItsCountsGoldAndBoosterProgress) {
    startGame(ENTER_RANDOM, true);
    winGame();
    EXPECT_EQ(gd()->getGameCountOfThreeR(), 1);
    EXPECT_EQ(gd()->getWinCountOfThreeR(), 1);
    EXPECT_EQ(gd()->getTotalGameWin(), 1);
    EXPECT_EQ(gd()->getGameGold(), 548);
    EXPECT_EQ(gd()->getMagicProgress(), 1);
    EXPECT_EQ(gd()->getMagicNum(), 5);
    EXPECT_EQ(m_host->callsStartingWith("logFBParamsEvent"),
              (std::vector<std::string>{"logFBParamsEvent(e_game_win,count,1)"}));
}

TEST_F(GameDataTest, AnAbandonedNormalGameCountsAsPlayedAndNotWon) {
    struct Case {
        EnterGameType mode;
        bool three;
        int index;  // -1: nothing counted
    };
    const Case cases[] = {
        {ENTER_WINNING, false, 0}, {ENTER_RANDOM, false, 2}, {ENTER_WINNING, true, 4},
        {ENTER_RANDOM, true, 6},   {ENTER_DAILY, false, -1}, {ENTER_DAILY_3, true, -1},
    };
    for (const Case& c : cases) {
        store()->clear();
        reload();
        startGame(c.mode, c.three);
        gd()->updateFail();
        std::array<int, 10> expected{};
        if (c.index >= 0) {
            expected[static_cast<std::size_t>(c.index)] = 1;
        }
        EXPECT_EQ(counts(), expected) << c.mode << " " << c.three;
    }
}

TEST_F(GameDataTest, TheTotalReachingAMilestoneLogsOneSingularEvent) {
    gd()->setTotalGameWin(9);
    startGame(ENTER_WINNING, false);
    gd()->updateWin();
    gd()->updateWin();  // 11: no milestone
    startGame(ENTER_DAILY, false);
    gd()->updateWin();  // daily wins do not move the total
    EXPECT_EQ(gd()->getTotalGameWin(), 11);
    EXPECT_EQ(m_host->callsStartingWith("logSingularEvent"),
              (std::vector<std::string>{"logSingularEvent(e_singular_win_10)"}));
    EXPECT_EQ(m_host->callsStartingWith("logFBParamsEvent"),
              (std::vector<std::string>{"logFBParamsEvent(e_game_win,count,10)",
                                        "logFBParamsEvent(e_game_win,count,11)"}));
}

TEST_F(GameDataTest, RemoteSingularConfigReplacesTheMilestones) {
    struct Case {
        const char* config;  // null: key missing
        std::vector<int> milestones;
    };
    const Case cases[] = {
        {"", {}}, {nullptr, {}}, {"3-10", {3, 10}}, {"-4--9-", {4, 9}}, {"7", {7}},
    };
    for (const Case& c : cases) {
        m_host->remote.clear();
        if (c.config != nullptr) {
            m_host->remote["singular_config"] = c.config;
        }
        gd()->init();
        gd()->updateSingularWinCountVec();
        EXPECT_EQ(gd()->getSingularWinCountVec(), c.milestones) << (c.config ? c.config : "missing");
    }

    m_host->remote["singular_config"] = "";
    gd()->updateSingularWinCountVec();
    gd()->setTotalGameWin(9);
    m_host->calls.clear();
    startGame(ENTER_RANDOM, false);
    gd()->updateWin();
    EXPECT_TRUE(m_host->callsStartingWith("logSingularEvent").empty());
}

TEST_F(GameDataTest, BestRecordsNeedAStrictImprovementOrAnEmptyRecord) {
    struct Case {
        const char* name;
        std::array<int, 3> record;  // score, time, step before the game
        std::array<int, 3> game;
        std::array<bool, 3> isBest;
        std::array<int, 3> after;
    };
    const Case cases[] = {
        {"first win, score 0", {0, 0, 0}, {0, 120, 80}, {false, true, true}, {0, 120, 80}},
        {"first win with a score", {0, 0, 0}, {50, 120, 80}, {true, true, true}, {50, 120, 80}},
        {"ties are no record", {50, 120, 80}, {50, 120, 80}, {false, false, false}, {50, 120, 80}},
        {"better everywhere", {50, 120, 80}, {60, 100, 70}, {true, true, true}, {60, 100, 70}},
        {"worse everywhere", {50, 120, 80}, {40, 130, 90}, {false, false, false}, {50, 120, 80}},
        {"zero time beats an empty record", {0, 0, 0}, {0, 0, 0}, {false, true, true}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        store()->clear();
        store()->setIntegerForKey("key_grade_best_score_three", c.record[0]);
        store()->setIntegerForKey("key_grade_best_time_three", c.record[1]);
        store()->setIntegerForKey("key_grade_best_step_three", c.record[2]);
        reload();
        startGame(ENTER_WINNING, true);
        gd()->addScore(c.game[0]);
        for (int i = 0; i < c.game[1]; ++i) gd()->addTime(false);
        for (int i = 0; i < c.game[2]; ++i) gd()->addStep();

        gd()->updateBest();
        EXPECT_EQ((std::array<bool, 3>{gd()->getIsBestScore(), gd()->getIsBestTime(), gd()->getIsBestStep()}),
                  c.isBest)
            << c.name;
        EXPECT_EQ((std::array<int, 3>{gd()->getLastBestScore(), gd()->getLastBestTime(), gd()->getLastBestStep()}),
                  c.record)
            << c.name;
        reload();
        EXPECT_EQ((std::array<int, 3>{gd()->getBestScoreOfThree(), gd()->getBestTimeOfThree(),
                                      gd()->getBestStepOfThree()}),
                  c.after)
            << c.name;
        EXPECT_EQ(gd()->getBestTime() + gd()->getBestTimeR() + gd()->getBestTimeOfThreeR(), 0) << c.name;
    }
}

TEST_F(GameDataTest, BestRecordsIgnoreDailyGames) {
    startGame(ENTER_DAILY, false);
    gd()->addStep();
    gd()->updateBest();
    EXPECT_FALSE(gd()->getIsBestStep());
    EXPECT_EQ(gd()->getBestStep() + gd()->getBestStepR() + gd()->getBestStepOfThree() + gd()->getBestStepOfThreeR(),
              0);
}

TEST_F(GameDataTest, ResetBestClearsTheGroupsOnlyAndBringsBackTheOpeningDeals) {
    const std::pair<EnterGameType, bool> games[] = {{ENTER_WINNING, false}, {ENTER_RANDOM, true}, {ENTER_DAILY, false}};
    for (const auto& [mode, three] : games) {
        startGame(mode, three);
        gd()->addStep();
        gd()->addTime(true);
        gd()->addDealCount();
        winGame();
    }
    gd()->setIsFixedIdFrontGame(false);
    const int total = gd()->getTotalGameWin();
    const int gold = gd()->getGameGold();
    const int magic = gd()->getMagicNum();

    gd()->resetBest();
    reload();
    EXPECT_EQ(counts(), (std::array<int, 10>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(gd()->getBestStep() + gd()->getBestTime() + gd()->getBestStepOfThreeR() + gd()->getBestTimeOfThreeR(), 0);
    EXPECT_EQ(gd()->getTotalGameWin(), total);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(gd()->getGameGold(), gold);
    EXPECT_EQ(gd()->getMagicNum(), magic);
    EXPECT_EQ(gd()->getDealWinningCount(), 1);
    EXPECT_EQ(gd()->getDealRandomThreeCount(), 1);
    EXPECT_TRUE(gd()->getIsFixedIdFrontGame());
}

// [SECTION] Gold and boosters

TEST_F(GameDataTest, EveryFifthWinAwardsBoostersByKindAndGamesPlayed) {
    struct Case {
        const char* name;
        EnterGameType mode;
        int progress;       // normal progress before the win
        int chalProgress;   // daily progress before the win
        int gamesBefore;    // getGameCountAll before the win is counted
        int magicGained;
        int progressAfter;
        int chalProgressAfter;
    };
    const Case cases[] = {
        {"fifth normal win, 300 games", ENTER_RANDOM, 4, 2, 299, 2, 0, 2},
        {"fifth normal win, 301 games", ENTER_WINNING, 4, 2, 300, 1, 0, 2},
        {"fourth normal win", ENTER_RANDOM, 3, 4, 10, 0, 4, 4},
        {"fifth daily win", ENTER_DAILY, 4, 4, 10, 3, 4, 0},
        {"fifth daily win, 301 games", ENTER_DAILY, 0, 4, 400, 3, 0, 0},
        {"fifth daily 3 win", ENTER_DAILY_3, 1, 4, 0, 3, 1, 0},
        {"fourth daily win", ENTER_DAILY, 4, 3, 0, 0, 4, 4},
    };
    for (const Case& c : cases) {
        store()->clear();
        store()->setIntegerForKey("key_grade_game_count_daily", c.gamesBefore);
        store()->setIntegerForKey("key_game_magic_prog", c.progress);
        store()->setIntegerForKey("key_game_chal_magic_prog", c.chalProgress);
        reload();
        startGame(c.mode, false);
        winGame();
        EXPECT_EQ(gd()->getMagicNum(), 5 + c.magicGained) << c.name;
        EXPECT_EQ(gd()->getMagicProgress(), c.progressAfter) << c.name;
        EXPECT_EQ(gd()->getMagicChalProgress(), c.chalProgressAfter) << c.name;
        reload();
        EXPECT_EQ(gd()->getMagicNum(), 5 + c.magicGained) << "stored " << c.name;
        EXPECT_EQ(gd()->getMagicProgress(), c.progressAfter) << "stored " << c.name;
    }
}

TEST_F(GameDataTest, AwardShownByTheWinDialogIsTwoUpTo300Games) {
    const std::pair<int, int> cases[] = {{0, 2}, {300, 2}, {301, 1}, {5000, 1}};
    for (const auto& [games, award] : cases) {
        setGameCountAll(games);
        EXPECT_EQ(gd()->getAwardMagicNum(), award) << games;
    }
}

TEST_F(GameDataTest, GoldHasNoLowerBound) {
    gd()->addGameGold(-600);
    EXPECT_EQ(gd()->getGameGold(), -100);
    EXPECT_FALSE(gd()->checkGameGold(0));
    gd()->addGameGold(1100);
    EXPECT_TRUE(gd()->checkGameGold(1000));
    EXPECT_FALSE(gd()->checkGameGold(1001));
    reload();
    EXPECT_EQ(gd()->getGameGold(), 1000);
}

// [SECTION] Gates

TEST_F(GameDataTest, AdGatesCompareAllGamesWithTheirLimit) {
    struct Case {
        int games;
        GameData::AdLimits limits;
        bool full, banner, reward;
    };
    const Case cases[] = {
        {0, {}, false, true, true},
        {1, {}, true, true, true},
        {2, {3, 2, 1}, false, true, true},
        {0, {0, 1, 1}, true, false, false},
        {3, {3, 4, 3}, true, false, true},
    };
    for (const Case& c : cases) {
        setGameCountAll(c.games);
        gd()->setAdLimits(c.limits);
        EXPECT_EQ(gd()->canLoadFullAdmob(), c.full) << c.games;
        EXPECT_EQ(gd()->canShowFullAdmob(), c.full) << c.games;
        EXPECT_EQ(gd()->canShowBannerAdmob(), c.banner) << c.games;
        EXPECT_EQ(gd()->canLoadRewardAdmob(), c.reward) << c.games;
    }
}

TEST_F(GameDataTest, ShowFullAdmobLogsTheCountAndTheLimit) {
    setGameCountAll(7);
    gd()->setAdLimits({9, 0, 0});
    engine::LogCapture log;
    EXPECT_FALSE(gd()->canShowFullAdmob());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Korrath getGameCountAll: 7", "Korrath FullLimitRound: 9"}));
}

TEST_F(GameDataTest, RatePromptNeedsTwoGamesAndIsShownOnce) {
    struct Case {
        int games;
        bool shown;
        bool canShow;
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {2, true, false}, {50, true, false}};
    for (const Case& c : cases) {
        setGameCountAll(c.games);
        gd()->setIsShowedRate(c.shown);
        EXPECT_EQ(gd()->canShowRate(), c.canShow) << c.games << " " << c.shown;
    }
}

// [SECTION] Player record

namespace {

// Gives every exported field a distinct value.
void fillRecordFields(UserDefault* store) {
    store->setBoolForKey("key_is_first_open", false);
    store->setBoolForKey("key_game_show_rate", true);
    store->setBoolForKey("key_game_open_sound", false);
    store->setBoolForKey("key_game_auto_tip", true);
    store->setBoolForKey("key_game_left_hand", true);
    store->setBoolForKey("key_game_three_card", false);
    store->setIntegerForKey("key_app_language", 7);
    store->setIntegerForKey("key_game_gold", 808);
    const char* suffixes[] = {"", "_r", "_three", "_three_r"};
    const char* deals[] = {"key_grade_deal_winning", "key_grade_deal_random", "key_grade_deal_winning_three",
                           "key_grade_deal_random_three"};
    int value = 9;
    for (int g = 0; g < 4; ++g) {
        store->setIntegerForKey(deals[g], value++);
        for (const char* stat : {"key_grade_game_count", "key_grade_win_count", "key_grade_best_step",
                                 "key_grade_best_time"}) {
            store->setIntegerForKey((std::string(stat) + suffixes[g]).c_str(), value++);
        }
    }
    store->setIntegerForKey("key_grade_best_score", 555);  // not part of the record
}

const char* const kRecord = "0--1-0-1-1-0-7-808-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26-27-28";

}  // namespace

TEST_F(GameDataTest, RecordExportWrites29FieldsInTheirOrder) {
    fillRecordFields(store());
    reload();
    engine::LogCapture log;
    EXPECT_EQ(gd()->getGameDataByInstant(), kRecord);
    EXPECT_TRUE(log.contains(std::string("QQQ_Instant data = ") + kRecord));
}

TEST_F(GameDataTest, RecordImportAppliesAndStoresEveryField) {
    engine::LogCapture log;
    gd()->parseGameDataByInstant("0-x-1-0-1-1-2-7-808-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26-27-28");
    EXPECT_TRUE(log.contains("QQQ_Instant cookie = 0-x-1"));
    reload();
    EXPECT_FALSE(UDManager::getInstance()->getIsFirstOpen());
    EXPECT_TRUE(gd()->getIsShowedRate());
    EXPECT_FALSE(gd()->getSoundEnable());
    EXPECT_TRUE(gd()->getIsAutoTip());
    EXPECT_TRUE(gd()->getIsLeftHand());
    EXPECT_FALSE(gd()->getIsThreeCard());  // "2" is not true
    EXPECT_EQ(gd()->getLanguage(), 7);
    EXPECT_EQ(gd()->getGameGold(), 808);
    const std::vector<int> got = {
        gd()->getDealWinningCount(),      gd()->getGameCount(),         gd()->getWinCount(),
        gd()->getBestStep(),              gd()->getBestTime(),          gd()->getDealRandomCount(),
        gd()->getGameCountR(),            gd()->getWinCountR(),         gd()->getBestStepR(),
        gd()->getBestTimeR(),             gd()->getDealWinningThreeCount(), gd()->getGameCountOfThree(),
        gd()->getWinCountOfThree(),       gd()->getBestStepOfThree(),   gd()->getBestTimeOfThree(),
        gd()->getDealRandomThreeCount(),  gd()->getGameCountOfThreeR(), gd()->getWinCountOfThreeR(),
        gd()->getBestStepOfThreeR(),      gd()->getBestTimeOfThreeR(),
    };
    std::vector<int> expected;
    for (int v = 9; v <= 28; ++v) expected.push_back(v);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(gd()->getMagicNum(), 5);  // not part of the record
}

TEST_F(GameDataTest, RecordImportOfAnyOtherFieldCountChangesNothing) {
    const std::string fields28 = "1-1-1-0-1-1-0-7-808-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26-27";
    const struct {
        std::string data;
        std::size_t count;
    } cases[] = {
        {fields28, 28},
        {fields28 + "-28-29", 30},
        {"", 0},
        {"--------", 0},
        {"0--1-0-1-1-0-7-808-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25-26-27-", 27},  // two empty
    };
    const std::string before = gd()->getGameDataByInstant();
    for (const auto& c : cases) {
        engine::LogCapture log;
        gd()->parseGameDataByInstant(c.data);
        EXPECT_TRUE(log.contains("QQQ_Instant Error parse instant data fail the data num = " + std::to_string(c.count)))
            << c.data;
        reload();
        EXPECT_EQ(gd()->getGameDataByInstant(), before) << c.data;
    }
}

TEST_F(GameDataTest, AnExportedRecordImportsAgain) {
    fillRecordFields(store());
    reload();
    const std::string exported = gd()->getGameDataByInstant();
    store()->clear();
    reload();
    ASSERT_NE(gd()->getGameDataByInstant(), exported);

    gd()->parseGameDataByInstant(exported);
    reload();
    EXPECT_EQ(gd()->getGameDataByInstant(), exported);
}
