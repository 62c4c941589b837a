#include "player/GameData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"
#include "engine/core/UserDefault.h"
#include "lang/GameLanguage.h"
#include "platform/PlatformFunc.h"
#include "player/UDManager.h"
#include "util/StringHelper.h"

namespace {

constexpr const char* kGameTypeKey = "key_play_game_type";
constexpr const char* kLastNormalKey = "key_play_last_normal";
constexpr const char* kDailyDateKey = "key_play_game_date";
constexpr std::size_t kRecordFields = 29;

const std::vector<int> kDefaultSingularWinCounts = {1, 2, 5, 10, 20, 30, 60, 100, 150, 200, 250, 300, 350, 400};

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

int saturatingAdd(int value, int delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}


}  // namespace

GameData* GameData::getInstance() {
    static GameData* instance = [] {
        auto* created = new GameData();
        created->init();
        return created;
    }();
    return instance;
}

GameData::GameData() = default;

GameData::~GameData() = default;

GameData::GradeGroup GameData::makeGroup(const std::string& suffix) {
    return GradeGroup{{"key_grade_game_count" + suffix, 0}, {"key_grade_win_count" + suffix, 0},
                      {"key_grade_best_step" + suffix, 0}, {"key_grade_best_time" + suffix, 0},
                      {"key_grade_best_score" + suffix, 0}};
}

bool GameData::init() {
    m_gameGold.load(500);
    m_magicNum.load(5);
    m_magicPos = engine::Vec2();
    readMagicProgress(0);
    readMagicChalProgress(0);
    m_score.load(0);
    m_time.load(0);
    m_step.load(0);
    m_lastBestScore = m_lastBestTime = m_lastBestStep = 0;
    m_isBestScore = m_isBestTime = m_isBestStep = false;
    m_isThreeCardCurGame.load(false);
    m_drawGameId.load(-1);

    int mode = store()->getIntegerForKey(kGameTypeKey, ENTER_NONE);
    if (mode == ENTER_REGAIN || mode == ENTER_REPLAY) {
        mode = ENTER_WINNING;
    } else if (mode < ENTER_NONE || mode > ENTER_DAILY_3) {
        engine::log("Korrath Error: stored game type %d is out of range, read as 2 by GameData::init", mode);
        mode = ENTER_WINNING;
    }
    m_gameMode = static_cast<EnterGameType>(mode);
    const int lastNormal = store()->getIntegerForKey(kLastNormalKey, ENTER_WINNING);
    m_lastNormalMode = lastNormal == ENTER_RANDOM ? ENTER_RANDOM : ENTER_WINNING;

    std::vector<int> date;
    Split2Int(store()->getStringForKey(kDailyDateKey, std::string()), date, "-");
    if (date.size() >= 3) {
        m_dailyYear = date[0];
        m_dailyMonth = date[1];
        m_dailyDay = date[2];
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        m_dailyYear = local.tm_year + 1900;
        m_dailyMonth = local.tm_mon + 1;
        m_dailyDay = local.tm_mday;
    }

    m_isFirstGame.load(true);
    m_showFailNum = 0;
    for (GradeGroup& g : m_groups) {
        g.gameCount.load(0);
        g.winCount.load(0);
        g.bestStep.load(0);
        g.bestTime.load(0);
        g.bestScore.load(0);
    }
    readTotalGameWin(0);
    m_gameCountOfDaily.load(0);
    m_winCountOfDaily.load(0);
    m_frontRandomCount = 5;
    readIsFixedIdFrontGame(true);
    m_dealWinningCount.load(0);
    m_dealWinningThreeCount.load(0);
    m_dealRandomCount.load(0);
    m_dealRandomThreeCount.load(0);
    readSoundEnable(true);
    m_isAutoTip.load(true);
    m_isThreeCard.load(false);
    m_isLeftHand.load(false);
    m_language.load(getDeviceLanguage());
    m_bottomLayerH = 0.0f;
    m_topGoldPos = m_themeGoldPos = engine::Vec2();
    m_isShowBannerAdmob = false;
    m_isShowedRate.load(false);
    m_testNextId = -1;
    m_isParseInstantData.load(false);
    m_placePositions.clear();
    readPlaceSafeHeight(0);
    m_singularWinCounts = kDefaultSingularWinCounts;
    m_adLimits = AdLimits();
    return true;
}

std::tm GameData::getGameDailyDate() const {
    std::tm date{};
    date.tm_year = m_dailyYear;
    date.tm_mon = m_dailyMonth;
    date.tm_mday = m_dailyDay;
    return date;
}

GameData::GradeGroup* GameData::groupFor(EnterGameType mode, bool three) {
    const int offset = three ? kThreeOffset : 0;
    switch (mode) {
        case ENTER_WINNING: return &m_groups[static_cast<std::size_t>(kFixedOne + offset)];
        case ENTER_RANDOM: return &m_groups[static_cast<std::size_t>(kRandomOne + offset)];
        default: return nullptr;
    }
}

// [SECTION] Game in progress

void GameData::reset(bool newGame) {
    m_score.set(0);
    m_time.set(0);
    m_step.set(0);
    m_lastBestScore = m_lastBestTime = m_lastBestStep = 0;
    m_isBestScore = m_isBestTime = m_isBestStep = false;
    m_isThreeCardCurGame.set(newGame ? m_isThreeCard.get() : m_isThreeCardCurGame.get());
    m_showFailNum = 0;
}

void GameData::addTime(bool storeNow) {
    if (storeNow) {
        m_time.set(m_time.get() + 1);
    } else {
        m_time.setInMemory(m_time.get() + 1);
    }
}

void GameData::addStep() { m_step.set(saturatingAdd(m_step.get(), 1)); }

void GameData::addScore(int points) { m_score.set(saturatingAdd(m_score.get(), points)); }

void GameData::setIsThreeCardCurGame(bool three) { m_isThreeCardCurGame.set(three); }

void GameData::setGameMode(EnterGameType mode) {
    m_gameMode = mode;
    store()->setIntegerForKey(kGameTypeKey, mode);
}

void GameData::setDrawGameID(int id) { m_drawGameId.set(id); }

void GameData::setGameDailyDate(int year, int month, int day) {
    m_dailyYear = year;
    m_dailyMonth = month;
    m_dailyDay = day;
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", year, month, day);
    store()->setStringForKey(kDailyDateKey, text);
}

void GameData::setLastNormalMode(EnterGameType mode) {
    m_lastNormalMode = mode == ENTER_RANDOM ? ENTER_RANDOM : ENTER_WINNING;
    store()->setIntegerForKey(kLastNormalKey, m_lastNormalMode);
}

void GameData::updateIsFirstGame() { m_isFirstGame.set(false); }

bool GameData::isDailyGame() const {
    return m_gameMode == ENTER_DAILY || m_gameMode == ENTER_DAILY_2 || m_gameMode == ENTER_DAILY_3;
}

int GameData::getGameCountAll() const {
    int total = m_gameCountOfDaily.get();
    for (const GradeGroup& g : m_groups) {
        total = saturatingAdd(total, g.gameCount.get());
    }
    return total;
}

int GameData::getWinCountAll() const {
    int total = m_winCountOfDaily.get();
    for (const GradeGroup& g : m_groups) {
        total = saturatingAdd(total, g.winCount.get());
    }
    return total;
}

bool GameData::isUpdateGrade(EnterGameType mode) const {
    return mode == m_gameMode && m_isThreeCardCurGame.get() == m_isThreeCard.get();
}

bool GameData::isUseFixedByRandom() const {
    return m_frontRandomCount >= getGameCountR() + getGameCountOfThreeR();
}

void GameData::addDealCount() {
    const bool three = m_isThreeCardCurGame.get();
    StoredProperty<int>* count = nullptr;
    if (m_gameMode == ENTER_RANDOM) {
        count = three ? &m_dealRandomThreeCount : &m_dealRandomCount;
    } else if (m_gameMode == ENTER_WINNING) {
        count = three ? &m_dealWinningThreeCount : &m_dealWinningCount;
    }
    if (count != nullptr) {
        count->set(saturatingAdd(count->get(), 1));
    }
}

int GameData::getGradePercent(int seconds) const {
    if (seconds <= 0) {
        seconds = m_time.get();
    }
    if (seconds <= 60) {
        return 99;
    }
    if (seconds > 300) {
        return 75;
    }
    return 99 - static_cast<int>(std::ceil(static_cast<double>(seconds - 60) / 10.0));
}

// [SECTION] Results

void GameData::updateWin() {
    engine::log("Korrath updateWin cur game mode: %d", static_cast<int>(m_gameMode));
    if (m_gameMode == ENTER_WINNING || m_gameMode == ENTER_RANDOM) {
        updateTotalGameWin(1);
        const int total = getTotalGameWin();
        engine::log("Korrath updateWin TotalGameWin: %d", total);
        PlatformFunc::logFBParamsEvent("e_game_win", "count", Int2String(total));
        if (std::find(m_singularWinCounts.begin(), m_singularWinCounts.end(), total) != m_singularWinCounts.end()) {
            char name[48];
            std::snprintf(name, sizeof name, "e_singular_win_%d", total);
            PlatformFunc::logSingularEvent(name);
        }
    }

    StoredProperty<int>* games = nullptr;
    StoredProperty<int>* wins = nullptr;
    if (m_gameMode == ENTER_DAILY) {
        games = &m_gameCountOfDaily;
        wins = &m_winCountOfDaily;
    } else if (GradeGroup* g = groupFor(m_gameMode, m_isThreeCardCurGame.get())) {
        games = &g->gameCount;
        wins = &g->winCount;
    } else {
        return;  // modes 7, 8 and anything else are not counted
    }
    games->set(saturatingAdd(games->get(), 1));
    wins->set(saturatingAdd(wins->get(), 1));
}

void GameData::updateFail() {
    if (GradeGroup* g = groupFor(m_gameMode, m_isThreeCardCurGame.get())) {
        g->gameCount.set(saturatingAdd(g->gameCount.get(), 1));
    }
}

void GameData::updateBest() {
    GradeGroup* g = groupFor(m_gameMode, m_isThreeCardCurGame.get());
    if (g == nullptr) {
        return;
    }
    const int bestScore = g->bestScore.get();
    const int bestTime = g->bestTime.get();
    const int bestStep = g->bestStep.get();
    m_lastBestScore = bestScore;
    m_lastBestTime = bestTime;
    m_lastBestStep = bestStep;

    const int score = m_score.get();
    const int time = m_time.get();
    const int step = m_step.get();
    m_isBestScore = bestScore < score;  // a tie is no record
    m_isBestTime = time < bestTime || bestTime < 1;
    m_isBestStep = step < bestStep || bestStep < 1;

    g->bestScore.set(std::max(bestScore, score));
    g->bestTime.set(m_isBestTime ? time : bestTime);
    g->bestStep.set(m_isBestStep ? step : bestStep);
}

void GameData::resetBest() {
    for (GradeGroup& g : m_groups) {
        g.gameCount.set(0);
        g.winCount.set(0);
        g.bestStep.set(0);
        g.bestTime.set(0);
        g.bestScore.set(0);
    }
    setIsFixedIdFrontGame(true);
}

// [SECTION] Gold and boosters

void GameData::setGameGold(int gold) { m_gameGold.set(gold); }

void GameData::addGameGold(int amount) { m_gameGold.set(saturatingAdd(m_gameGold.get(), amount)); }

bool GameData::checkGameGold(int price) const { return m_gameGold.get() >= price; }

void GameData::updateMagic(int delta) { m_magicNum.set(saturatingAdd(m_magicNum.get(), delta)); }

void GameData::takeMagicForMove() { m_magicNum.setInMemory(std::max(0, m_magicNum.get() - 1)); }

void GameData::storeMagic() { m_magicNum.set(m_magicNum.get()); }

void GameData::refreshMaigcProgress() {
    if (m_gameMode < ENTER_DAILY) {
        updateMagicProgress(1);
        if (getMagicProgress() >= 5) {
            updateMagic(getAwardMagicNum());
            setMagicProgress(0);
        }
    } else {
        updateMagicChalProgress(1);
        if (getMagicChalProgress() >= 5) {
            updateMagic(3);
            setMagicChalProgress(0);
        }
    }
}

int GameData::getAwardMagicNum() const { return getGameCountAll() <= 300 ? 2 : 1; }

// [SECTION] Gates

bool GameData::canLoadFullAdmob() const { return getGameCountAll() >= m_adLimits.fullLimitRound; }

bool GameData::canShowFullAdmob() const {
    const int count = getGameCountAll();
    engine::log("Korrath getGameCountAll: %d", count);
    engine::log("Korrath FullLimitRound: %d", m_adLimits.fullLimitRound);
    return count >= m_adLimits.fullLimitRound;
}

bool GameData::canShowBannerAdmob() const { return getGameCountAll() >= m_adLimits.bannerLimitRound; }

bool GameData::canLoadRewardAdmob() const { return getGameCountAll() >= m_adLimits.rewardLimitRound; }

bool GameData::canShowRate() const { return !m_isShowedRate.get() && getGameCountAll() > 1; }

void GameData::setIsShowedRate(bool shown) { m_isShowedRate.set(shown); }

// [SECTION] Settings

void GameData::setIsAutoTip(bool on) { m_isAutoTip.set(on); }
void GameData::setIsThreeCard(bool three) { m_isThreeCard.set(three); }
void GameData::setIsLeftHand(bool left) { m_isLeftHand.set(left); }
void GameData::setLanguage(int language) { m_language.set(language); }
void GameData::setIsParseInstantData(bool applied) { m_isParseInstantData.set(applied); }

// [SECTION] Remote configuration

void GameData::updateSingularWinCountVec() {
    m_singularWinCounts.clear();
    Split2Int(PlatformFunc::getStringRemoteConfig("singular_config"), m_singularWinCounts, "-");
}

// [SECTION] Player record

std::string GameData::getGameDataByInstant() const {
    const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
    std::vector<std::string> fields;
    fields.reserve(kRecordFields);
    fields.push_back(flag(UDManager::getInstance()->getIsFirstOpen()));
    fields.emplace_back();  // reserved
    fields.push_back(flag(getIsShowedRate()));
    fields.push_back(flag(getSoundEnable()));
    fields.push_back(flag(getIsAutoTip()));
    fields.push_back(flag(getIsLeftHand()));
    fields.push_back(flag(getIsThreeCard()));
    fields.push_back(Int2String(getLanguage()));
    fields.push_back(Int2String(getGameGold()));
    const StoredProperty<int>* dealCounts[] = {&m_dealWinningCount, &m_dealRandomCount, &m_dealWinningThreeCount,
                                               &m_dealRandomThreeCount};
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        const GradeGroup& g = m_groups[i];
        fields.push_back(Int2String(dealCounts[i]->get()));
        fields.push_back(Int2String(g.gameCount.get()));
        fields.push_back(Int2String(g.winCount.get()));
        fields.push_back(Int2String(g.bestStep.get()));
        fields.push_back(Int2String(g.bestTime.get()));
    }
    const std::string data = StringVectorAppend(fields, "-");
    engine::log("QQQ_Instant data = %s", data.c_str());
    return data;
}

void GameData::parseGameDataByInstant(const std::string& data) {
    engine::log("QQQ_Instant cookie = %s", data.c_str());
    std::vector<int> fields;
    Split2Int(data, fields, "-");
    if (fields.size() != kRecordFields) {
        // getGameDataByInstant leaves the reserved field 1 empty, and the split above drops empty
        // fields: accept that exact form too, so an exported record can be imported again.
        const std::vector<std::string> parts = Split2String(data, "-");
        const bool ownForm = parts.size() == kRecordFields && parts[1].empty() &&
                             std::count_if(parts.begin(), parts.end(),
                                           [](const std::string& part) { return part.empty(); }) == 1;
        if (!ownForm) {
            engine::log("QQQ_Instant Error parse instant data fail the data num = %zu", fields.size());
            return;
        }
        fields.clear();
        for (const std::string& part : parts) {
            fields.push_back(engine::textToIntClamped(part.c_str()));
        }
    }
    applyRecord(fields);
}

void GameData::applyRecord(const std::vector<int>& fields) {
    const auto flag = [&fields](std::size_t index) { return fields[index] == 1; };
    UDManager::getInstance()->setIsFirstOpen(flag(0));
    // field 1 is reserved
    setIsShowedRate(flag(2));
    setSoundEnable(flag(3));
    setIsAutoTip(flag(4));
    setIsLeftHand(flag(5));
    setIsThreeCard(flag(6));
    setLanguage(fields[7]);
    setGameGold(fields[8]);
    StoredProperty<int>* dealCounts[] = {&m_dealWinningCount, &m_dealRandomCount, &m_dealWinningThreeCount,
                                         &m_dealRandomThreeCount};
    std::size_t index = 9;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        GradeGroup& g = m_groups[i];
        dealCounts[i]->set(fields[index++]);
        g.gameCount.set(fields[index++]);
        g.winCount.set(fields[index++]);
        g.bestStep.set(fields[index++]);
        g.bestTime.set(fields[index++]);
    }
}
