#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "deal/EnterGameType.h"
#include "engine/math/Vec2.h"
#include "player/StoredProperty.h"

/// The player's progress: the counters of the game in progress, the statistics and best records
/// of each game group, gold and magic wand boosters, the player's settings, the gates for ads
/// and the rate prompt, and the win milestones reported to analytics.
///
/// Statistics groups (normal games only): fixed or random deal x draw one or three, each with
/// game count, win count, best step, best time and best score, stored under "key_grade_..."
/// plus "", "_r", "_three" or "_three_r". A game is counted when it ends (won or abandoned), not
/// when it starts; a daily game counts only when won.
///
/// Every persistent field is written through to the settings store at each change. A plain
/// singleton: created and initialised on first use, never destroyed. `init` loads everything from
/// the store again and restores the start values of the runtime fields (tests use it to
/// simulate a new launch). Main thread only.
class GameData {
public:
    /// Game-count thresholds from which an ad kind may load or show. Owned by the ad policy,
    /// which hands them over when remote configuration arrives.
    struct AdLimits {
        int fullLimitRound = 1;
        int bannerLimitRound = 0;
        int rewardLimitRound = 0;
    };

    static GameData* getInstance();

    /// Reads every persistent field (stored game types 4 and 5, and values outside 0..8, read
    /// as 2; a last normal type other than 2 or 3 reads as 2; a malformed daily date is today)
    /// and resets the runtime fields. Always true.
    bool init();

    // [SECTION] Virtual accessors
    virtual int getGameGold() const { return m_gameGold.get(); }
    virtual int getMagicNum() const { return m_magicNum.get(); }
    /// Where the booster button sits (target of flying-booster effects), in world points.
    virtual engine::Vec2 getMagicPos() const { return m_magicPos; }
    virtual void setMagicPos(const engine::Vec2& position) { m_magicPos = position; }
    /// Normal wins since the last booster award.
    STORED_INT_PROPERTY(MagicProgress, m_magicProgress)
    /// Daily wins since the last booster award.
    STORED_INT_PROPERTY(MagicChalProgress, m_magicChalProgress)
    virtual int getScore() const { return m_score.get(); }
    /// Seconds played in the game in progress.
    virtual int getTime() const { return m_time.get(); }
    virtual int getStep() const { return m_step.get(); }
    /// The group's records as they were before the last updateBest.
    virtual int getLastBestScore() const { return m_lastBestScore; }
    virtual int getLastBestTime() const { return m_lastBestTime; }
    virtual int getLastBestStep() const { return m_lastBestStep; }
    /// Whether the last updateBest set a new record.
    virtual bool getIsBestScore() const { return m_isBestScore; }
    virtual bool getIsBestTime() const { return m_isBestTime; }
    virtual bool getIsBestStep() const { return m_isBestStep; }
    virtual bool getIsThreeCardCurGame() const { return m_isThreeCardCurGame.get(); }
    /// Deal number of the game in progress; -1 for a random deal.
    virtual int getDrawGameID() const { return m_drawGameId.get(); }
    virtual EnterGameType getGameMode() const { return m_gameMode; }
    /// The last normal type (2 or 3), to return to after a daily game.
    virtual EnterGameType getLastNormalMode() const { return m_lastNormalMode; }
    /// The daily challenge date: tm_year the full year, tm_mon 1..12, tm_mday; other fields 0.
    virtual std::tm getGameDailyDate() const;
    virtual bool getIsFirstGame() const { return m_isFirstGame.get(); }
    /// How often the fail dialog was offered in this game.
    virtual int getShowFailNum() const { return m_showFailNum; }
    virtual void setShowFailNum(int count) { m_showFailNum = count; }

    virtual int getGameCount() const { return group(kFixedOne).gameCount.get(); }
    virtual int getWinCount() const { return group(kFixedOne).winCount.get(); }
    virtual int getBestStep() const { return group(kFixedOne).bestStep.get(); }
    virtual int getBestTime() const { return group(kFixedOne).bestTime.get(); }
    virtual int getBestScore() const { return group(kFixedOne).bestScore.get(); }
    virtual int getGameCountR() const { return group(kRandomOne).gameCount.get(); }
    virtual int getWinCountR() const { return group(kRandomOne).winCount.get(); }
    virtual int getBestStepR() const { return group(kRandomOne).bestStep.get(); }
    virtual int getBestTimeR() const { return group(kRandomOne).bestTime.get(); }
    virtual int getBestScoreR() const { return group(kRandomOne).bestScore.get(); }
    virtual int getGameCountOfThree() const { return group(kFixedThree).gameCount.get(); }
    virtual int getWinCountOfThree() const { return group(kFixedThree).winCount.get(); }
    virtual int getBestStepOfThree() const { return group(kFixedThree).bestStep.get(); }
    virtual int getBestTimeOfThree() const { return group(kFixedThree).bestTime.get(); }
    virtual int getBestScoreOfThree() const { return group(kFixedThree).bestScore.get(); }
    virtual int getGameCountOfThreeR() const { return group(kRandomThree).gameCount.get(); }
    virtual int getWinCountOfThreeR() const { return group(kRandomThree).winCount.get(); }
    virtual int getBestStepOfThreeR() const { return group(kRandomThree).bestStep.get(); }
    virtual int getBestTimeOfThreeR() const { return group(kRandomThree).bestTime.get(); }
    virtual int getBestScoreOfThreeR() const { return group(kRandomThree).bestScore.get(); }

    /// Wins of normal games; never reset.
    STORED_INT_PROPERTY(TotalGameWin, m_totalGameWin)
    virtual int getGameCountOfDaily() const { return m_gameCountOfDaily.get(); }
    virtual int getWinCountOfDaily() const { return m_winCountOfDaily.get(); }
    /// Random-deal requests answered with a fixed deal; 5 until remote configuration sets it.
    virtual int getFrontRandomCount() const { return m_frontRandomCount; }
    virtual void setFrontRandomCount(int count) { m_frontRandomCount = count; }
    /// New players still get the fixed opening deals.
    STORED_PROPERTY(bool, IsFixedIdFrontGame, m_isFixedIdFrontGame)
    /// Deals started per kind (addDealCount).
    virtual int getDealWinningCount() const { return m_dealWinningCount.get(); }
    virtual int getDealWinningThreeCount() const { return m_dealWinningThreeCount.get(); }
    virtual int getDealRandomCount() const { return m_dealRandomCount.get(); }
    virtual int getDealRandomThreeCount() const { return m_dealRandomThreeCount.get(); }
    /// Sound effects on.
    STORED_PROPERTY(bool, SoundEnable, m_soundEnable)
    virtual bool getIsAutoTip() const { return m_isAutoTip.get(); }
    /// Draw three chosen for new games (the game in progress: getIsThreeCardCurGame).
    virtual bool getIsThreeCard() const { return m_isThreeCard.get(); }
    virtual bool getIsLeftHand() const { return m_isLeftHand.get(); }
    /// A GameLanguage value.
    virtual int getLanguage() const { return m_language.get(); }
    /// Height of the bottom menu bar, in points.
    virtual float getBottomLayerH() const { return m_bottomLayerH; }
    virtual void setBottomLayerH(float height) { m_bottomLayerH = height; }
    /// Targets of flying-gold effects, in world points.
    virtual engine::Vec2 getTopGoldPos() const { return m_topGoldPos; }
    virtual void setTopGoldPos(const engine::Vec2& position) { m_topGoldPos = position; }
    virtual engine::Vec2 getThemeGoldPos() const { return m_themeGoldPos; }
    virtual void setThemeGoldPos(const engine::Vec2& position) { m_themeGoldPos = position; }
    /// A banner is currently shown.
    virtual bool getIsShowBannerAdmob() const { return m_isShowBannerAdmob; }
    virtual void setIsShowBannerAdmob(bool shown) { m_isShowBannerAdmob = shown; }
    virtual bool getIsShowedRate() const { return m_isShowedRate.get(); }
    /// Developer override of the next deal; -1 when none.
    virtual int getTestNextID() const { return m_testNextId; }
    virtual void setTestNextID(int id) { m_testNextId = id; }
    /// An imported player record has been applied.
    virtual bool getIsParseInstantData() const { return m_isParseInstantData.get(); }
    /// Vertical room for the tableau, in points, measured by the menu bar.
    STORED_INT_PROPERTY(PlaceSafeHeight, m_placeSafeHeight)

    // [SECTION] Game in progress
    /// Score, time, step, the last-best values and the is-best flags to 0, show fail num to 0;
    /// with newGame the game in progress takes the draw-three setting. Stores score, time, step
    /// and the draw-three flag of the game in progress.
    void reset(bool newGame);
    /// One more second; stored only when `store` is true.
    void addTime(bool store);
    void addStep();
    void addScore(int points);
    void setIsThreeCardCurGame(bool three);
    void setGameMode(EnterGameType mode);
    void setDrawGameID(int id);
    /// month 1..12.
    void setGameDailyDate(int year, int month, int day);
    /// 2 and 3 are kept, anything else becomes 2.
    void setLastNormalMode(EnterGameType mode);
    void updateIsFirstGame();
    /// Game mode 6, 7 or 8.
    bool isDailyGame() const;
    /// The four groups' game counts plus the daily game count.
    int getGameCountAll() const;
    int getWinCountAll() const;
    /// Starting `mode` now would count into the group of the game in progress.
    bool isUpdateGrade(EnterGameType mode) const;
    /// While true, a request for a random deal is served with a fixed deal.
    bool isUseFixedByRandom() const;
    /// Counts a started deal of mode 2 or 3 under its kind and the draw of the game in progress.
    void addDealCount();
    /// The percentage of players beaten for a game of `seconds` (0 or less: the current time).
    int getGradePercent(int seconds) const;

    // [SECTION] Results
    /// Counts a won game (and for normal games the total, its analytics and milestones).
    void updateWin();
    /// Counts an abandoned normal game as played and lost.
    void updateFail();
    /// Updates the group's records from the game in progress; call before updateWin.
    void updateBest();
    /// All four groups' counts and records to 0 and the fixed opening deals back on; totals,
    /// daily statistics and deal counts are kept.
    void resetBest();

    // [SECTION] Gold and boosters
    void setGameGold(int gold);
    /// Any amount, negative included; there is no lower bound.
    void addGameGold(int amount);
    bool checkGameGold(int price) const;
    void updateMagic(int delta);
    /// A wand taken out for a move: spent in memory now, written with that move by storeMagic(),
    /// so a game killed while the wand flies keeps it.
    void takeMagicForMove();
    void storeMagic();
    /// After a win: every fifth normal win awards getAwardMagicNum() boosters, every fifth daily
    /// win 3; the two progress counters run separately.
    void refreshMaigcProgress();
    /// 2 while getGameCountAll() is 300 or less, else 1.
    int getAwardMagicNum() const;

    // [SECTION] Gates
    void setAdLimits(const AdLimits& limits) { m_adLimits = limits; }
    const AdLimits& getAdLimits() const { return m_adLimits; }
    bool canLoadFullAdmob() const;
    bool canShowFullAdmob() const;
    bool canShowBannerAdmob() const;
    bool canLoadRewardAdmob() const;
    bool canShowRate() const;
    void setIsShowedRate(bool shown);

    // [SECTION] Settings
    void setIsAutoTip(bool on);
    void setIsThreeCard(bool three);
    void setIsLeftHand(bool left);
    void setLanguage(int language);
    void setIsParseInstantData(bool applied);

    // [SECTION] Table geometry from the menu bar, in world points
    void addPlacePos(const engine::Vec2& position) { m_placePositions.push_back(position); }
    const std::vector<engine::Vec2>& getPlacePosVec() const { return m_placePositions; }
    void clearPlacePos() { m_placePositions.clear(); }

    // [SECTION] Remote configuration and milestones
    /// The milestone list becomes "singular_config" split on "-" (empty value: no milestones).
    void updateSingularWinCountVec();
    const std::vector<int>& getSingularWinCountVec() const { return m_singularWinCounts; }

    // [SECTION] Player record
    /// Settings and statistics as 29 fields joined by "-" (field 1 reserved, empty).
    std::string getGameDataByInstant() const;
    /// Applies a record of getGameDataByInstant. Anything but 29 fields changes nothing (logged).
    void parseGameDataByInstant(const std::string& data);

private:
    enum GroupIndex { kFixedOne = 0, kRandomOne = 1, kFixedThree = 2, kRandomThree = 3 };
    static constexpr int kThreeOffset = kFixedThree - kFixedOne;  // a group's draw-three variant

    struct GradeGroup {
        StoredProperty<int> gameCount;
        StoredProperty<int> winCount;
        StoredProperty<int> bestStep;
        StoredProperty<int> bestTime;
        StoredProperty<int> bestScore;
    };
    static GradeGroup makeGroup(const std::string& suffix);

    GameData();
    virtual ~GameData();  // never called: the singleton lives until the process ends

    const GradeGroup& group(GroupIndex index) const { return m_groups[index]; }
    /// The group of a game of this mode and draw; null for modes other than 2 and 3.
    GradeGroup* groupFor(EnterGameType mode, bool three);
    void applyRecord(const std::vector<int>& fields);

    StoredProperty<int> m_gameGold{"key_game_gold", 500};
    StoredProperty<int> m_magicNum{"key_game_magic", 5};
    engine::Vec2 m_magicPos;
    StoredProperty<int> m_magicProgress{"key_game_magic_prog", 0};
    StoredProperty<int> m_magicChalProgress{"key_game_chal_magic_prog", 0};
    StoredProperty<int> m_score{"key_play_score", 0};
    StoredProperty<int> m_time{"key_play_time", 0};
    StoredProperty<int> m_step{"key_play_step", 0};
    int m_lastBestScore = 0;
    int m_lastBestTime = 0;
    int m_lastBestStep = 0;
    bool m_isBestScore = false;
    bool m_isBestTime = false;
    bool m_isBestStep = false;
    StoredProperty<bool> m_isThreeCardCurGame{"key_play_is_three", false};
    StoredProperty<int> m_drawGameId{"key_play_draw_id", -1};
    EnterGameType m_gameMode = ENTER_NONE;
    EnterGameType m_lastNormalMode = ENTER_WINNING;
    int m_dailyYear = 0;
    int m_dailyMonth = 0;
    int m_dailyDay = 0;
    StoredProperty<bool> m_isFirstGame{"key_play_is_first", true};
    int m_showFailNum = 0;
    std::array<GradeGroup, 4> m_groups{{makeGroup(""), makeGroup("_r"), makeGroup("_three"), makeGroup("_three_r")}};
    StoredProperty<int> m_totalGameWin{"key_total_game_win", 0};
    StoredProperty<int> m_gameCountOfDaily{"key_grade_game_count_daily", 0};
    StoredProperty<int> m_winCountOfDaily{"key_grade_win_count_daily", 0};
    int m_frontRandomCount = 5;
    StoredProperty<bool> m_isFixedIdFrontGame{"key_play_fixed_game", true};
    StoredProperty<int> m_dealWinningCount{"key_grade_deal_winning", 0};
    StoredProperty<int> m_dealWinningThreeCount{"key_grade_deal_winning_three", 0};
    StoredProperty<int> m_dealRandomCount{"key_grade_deal_random", 0};
    StoredProperty<int> m_dealRandomThreeCount{"key_grade_deal_random_three", 0};
    StoredProperty<bool> m_soundEnable{"key_game_open_sound", true};
    StoredProperty<bool> m_isAutoTip{"key_game_auto_tip", true};
    StoredProperty<bool> m_isThreeCard{"key_game_three_card", false};
    StoredProperty<bool> m_isLeftHand{"key_game_left_hand", false};
    StoredProperty<int> m_language{"key_app_language", 0};
    float m_bottomLayerH = 0.0f;
    engine::Vec2 m_topGoldPos;
    engine::Vec2 m_themeGoldPos;
    bool m_isShowBannerAdmob = false;
    StoredProperty<bool> m_isShowedRate{"key_game_show_rate", false};
    int m_testNextId = -1;
    StoredProperty<bool> m_isParseInstantData{"key_app_is_parse_instant_data", false};
    std::vector<engine::Vec2> m_placePositions;
    StoredProperty<int> m_placeSafeHeight{"key_place_safe_height", 0};
    std::vector<int> m_singularWinCounts;
    AdLimits m_adLimits;
};
