#include "challenge/ChallengeManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "challenge/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "util/StringHelper.h"

namespace {

constexpr const char* kDailyDataKey = "key_daily_data";
constexpr const char* kDailyTodayKey = "key_daily_today_data";

// Years a month record may carry: four digits keep the plain string order of the keys
// chronological across years, and nothing can have been played before 1970.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 9999;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

bool isValidMonth(int year, int month) { return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12; }

/// Year and month back from a month key.
bool parseKey(const std::string& key, int& year, int& month) {
    std::vector<int> parts;
    Split2Int(key, parts, "-");
    if (parts.size() != 2) {
        return false;
    }
    year = parts[0];
    month = parts[1];
    return true;
}

int completedDays(const std::vector<int>& states) {
    return static_cast<int>(std::count_if(states.begin(), states.end(), [](int state) { return (state & 1) != 0; }));
}

}  // namespace

ChallengeManager* ChallengeManager::getInstance() {
    static ChallengeManager* instance = [] {
        auto* created = new ChallengeManager();
        created->init();
        return created;
    }();
    return instance;
}

ChallengeManager::ChallengeManager() = default;

ChallengeManager::~ChallengeManager() = default;

bool ChallengeManager::init() {
    m_months.clear();
    m_awardFlags.clear();
    m_todayYear = 0;
    m_todayYearDay = 0;
    m_todayCount = 0;
    m_startYear = 0;
    parseCalendar();
    parseToday();
    return true;
}

std::string ChallengeManager::getKey(int year, int month) {
    char key[32];
    std::snprintf(key, sizeof key, "%d-%d", year, month);
    return key;
}

void ChallengeManager::parseCalendar() {
    const std::string text = store()->getStringForKey(kDailyDataKey, std::string());
    bool anyRecord = false;
    int lastYear = 0;
    int lastMonth = 0;
    if (!text.empty()) {
        for (const std::string& record : Split2String(text, ",")) {
            if (record.empty()) {
                continue;
            }
            std::vector<int> parts;
            Split2Int(record, parts, "-");
            if (parts.size() < 3 || !isValidMonth(parts[0], parts[1])) {
                engine::log("Korrath Error: the daily month record \"%s\" is invalid by ChallengeManager::init",
                            record.c_str());
                continue;
            }
            const int year = parts[0];
            const int month = parts[1];
            if (m_startYear == 0 || year < m_startYear) {
                m_startYear = year;
            }
            const std::string key = getKey(year, month);
            if (m_months.find(key) != m_months.end()) {
                engine::log("Korrath Error: the daily month %s is stored twice, the first record is kept by "
                            "ChallengeManager::init", key.c_str());
            }
            m_awardFlags.emplace(key, parts[2]);  // the first record of a key wins
            std::vector<int> states(parts.begin() + 3, parts.end());
            const std::size_t days = static_cast<std::size_t>(DaysInMonth(year, month));
            if (states.size() != days) {
                engine::log("Korrath Error: the daily month %s holds %zu days instead of %zu by ChallengeManager::init",
                            key.c_str(), states.size(), days);
                states.resize(days, 0);
            }
            m_months.emplace(key, std::move(states));
            anyRecord = true;
            lastYear = year;
            lastMonth = month;
        }
    }

    int year = 0;
    int month = 0;
    ThisMonth(year, month);
    if (!anyRecord) {
        if (!text.empty()) {
            engine::log("Korrath Error: the daily data holds no readable month, a new calendar starts by "
                        "ChallengeManager::init");
        }
        m_startYear = year;
        initMonthsData(year, 1, year, month);
        saveData();
        return;
    }
    if (lastYear < year || (lastYear == year && lastMonth < month)) {
        initMonthsData(lastYear, lastMonth, year, month);
        saveData();
    } else if (m_months.find(getKey(year, month)) == m_months.end()) {
        // The last record is dated after today (a clock set back, a damaged record): today's
        // month is added all the same, or a daily game won today would have nowhere to be kept.
        initMonthData(year, month);
        saveData();
    }
}

void ChallengeManager::parseToday() {
    const std::string text = store()->getStringForKey(kDailyTodayKey, std::string());
    if (text.empty()) {
        return;
    }
    std::vector<int> parts;
    Split2Int(text, parts, "-");
    if (parts.size() < 3) {
        engine::log("Korrath Error: the daily today data \"%s\" is invalid by ChallengeManager::init", text.c_str());
        return;
    }
    int year = 0;
    int yearDay = 0;
    DaysInYear(year, yearDay);
    m_todayCount = (parts[0] == year && parts[1] == yearDay) ? parts[2] : 0;
    m_todayYear = year;
    m_todayYearDay = yearDay;
}

// [SECTION] Months and days

std::vector<int> ChallengeManager::getDailyMonthData(int year, int month, bool create) {
    if (year == 0 && month == 0) {
        ThisMonth(year, month);
    }
    const std::string key = getKey(year, month);
    const auto found = m_months.find(key);
    if (found != m_months.end()) {
        return found->second;
    }
    if (!create) {
        return {};
    }
    if (!isValidMonth(year, month)) {
        engine::log("Korrath Error: cannot create the daily month %s by ChallengeManager::getDailyMonthData",
                    key.c_str());
        return {};
    }
    std::vector<int> states(static_cast<std::size_t>(DaysInMonth(year, month)), 0);
    m_months.emplace(key, states);
    m_awardFlags.emplace(key, 0);
    return states;
}

std::vector<int> ChallengeManager::initMonthData(int year, int month) {
    if (year == 0 || month == 0) {
        ThisMonth(year, month);
    }
    if (!isValidMonth(year, month)) {
        engine::log("Korrath Error: cannot create the daily month %d-%d by ChallengeManager::initMonthData", year,
                    month);
        return {};
    }
    std::vector<int> states(static_cast<std::size_t>(DaysInMonth(year, month)), 0);
    const std::string key = getKey(year, month);
    if (m_months.find(key) == m_months.end()) {
        m_months.emplace(key, states);
        m_awardFlags.emplace(key, 0);
    }
    return states;
}

void ChallengeManager::initMonthsData(int firstYear, int firstMonth, int lastYear, int lastMonth) {
    if (!isValidMonth(firstYear, firstMonth) || !isValidMonth(lastYear, lastMonth)) {
        engine::log("Korrath Error: invalid month range %d-%d to %d-%d by ChallengeManager::initMonthsData",
                    firstYear, firstMonth, lastYear, lastMonth);
        return;
    }
    // Months counted from year 0, so the loop crosses year ends.
    const int last = lastYear * 12 + lastMonth - 1;
    for (int index = firstYear * 12 + firstMonth - 1; index <= last; ++index) {
        initMonthData(index / 12, index % 12 + 1);
    }
}

int ChallengeManager::getDailyMonthCount(int year, int month) const {
    if (year == 0 && month == 0) {
        ThisMonth(year, month);
    }
    const auto found = m_months.find(getKey(year, month));
    return found == m_months.end() ? 0 : completedDays(found->second);
}

int ChallengeManager::getDailyDayData(int year, int month, int day) const {
    if (year == 0 && month == 0 && day == 0) {
        Thisday(year, month, day);
    }
    const auto found = m_months.find(getKey(year, month));
    if (found == m_months.end() || day < 1 || static_cast<std::size_t>(day) > found->second.size()) {
        return 0;
    }
    return found->second[static_cast<std::size_t>(day - 1)];
}

int ChallengeManager::getDailyDayData(const std::tm* date) const {
    if (date == nullptr) {
        engine::log("Korrath Error: no date by ChallengeManager::getDailyDayData");
        return 0;
    }
    return getDailyDayData(date->tm_year, date->tm_mon, date->tm_mday);
}

void ChallengeManager::updateDailyData(int year, int month, int day, int bits) {
    const auto found = m_months.find(getKey(year, month));
    if (found == m_months.end() || day < 1 || static_cast<std::size_t>(day) > found->second.size()) {
        return;
    }
    found->second[static_cast<std::size_t>(day - 1)] |= bits;
    saveData();
}

void ChallengeManager::saveData() {
    std::vector<std::string> records;
    records.reserve(m_months.size());
    for (const auto& [key, states] : m_months) {
        int year = 0;
        int month = 0;
        parseKey(key, year, month);  // keys are only ever made by getKey
        const auto flag = m_awardFlags.find(key);
        std::vector<std::string> fields;
        fields.reserve(states.size() + 3);
        fields.push_back(Int2String(year));
        fields.push_back(Int2String(month));
        fields.push_back(Int2String(flag == m_awardFlags.end() ? 0 : flag->second));
        for (int state : states) {
            fields.push_back(Int2String(state));
        }
        records.push_back(StringVectorAppend(fields, "-"));
    }
    store()->setStringForKey(kDailyDataKey, StringVectorAppend(records, ","));
}

// [SECTION] Today

void ChallengeManager::updateTodaySuccess() {
    int year = 0;
    int yearDay = 0;
    DaysInYear(year, yearDay);
    ++m_todayCount;
    if (m_todayYear != year || m_todayYearDay != yearDay) {
        m_todayYear = year;
        m_todayYearDay = yearDay;
        m_todayCount = 1;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", m_todayYear, m_todayYearDay, m_todayCount);
    store()->setStringForKey(kDailyTodayKey, text);
}

bool ChallengeManager::isShowRedPoint() const {
    int year = 0;
    int month = 0;
    int day = 0;
    Thisday(year, month, day);
    const auto found = m_months.find(getKey(year, month));
    if (found == m_months.end() || day < 1 || static_cast<std::size_t>(day) > found->second.size()) {
        return true;
    }
    return (found->second[static_cast<std::size_t>(day - 1)] & 1) == 0;
}

// [SECTION] Cups and navigation

int ChallengeManager::getCupNum() const {
    int cups = 0;
    for (const auto& [key, states] : m_months) {
        int year = 0;
        int month = 0;
        if (!parseKey(key, year, month)) {
            continue;
        }
        const int days = DaysInMonth(year, month);
        if (days > 0 && completedDays(states) >= days) {
            ++cups;
        }
    }
    return cups;
}

bool ChallengeManager::isCollectCup(int year, int month) const {
    if (month < 1 || month > 12) {
        return false;
    }
    return getDailyMonthCount(year, month) >= DaysInMonth(year, month);
}

std::unique_ptr<std::tm> ChallengeManager::getNextDailyGame2(int year, int month, int day) const {
    auto result = std::make_unique<std::tm>();
    const auto found = m_months.find(getKey(year, month));
    if (found == m_months.end()) {
        return result;
    }
    const std::vector<int>& states = found->second;
    const int length = static_cast<int>(states.size());
    int todayYear = 0;
    int todayMonth = 0;
    int todayDay = 0;
    Thisday(todayYear, todayMonth, todayDay);
    const bool pastMonth = year < todayYear || (year == todayYear && month < todayMonth);
    const bool currentMonth = year == todayYear && month == todayMonth;
    const auto isOpen = [&states](int d) { return states[static_cast<std::size_t>(d - 1)] < 1; };

    // Written without day + 1 and day - 1, which could overflow for a wild selection.
    const int forwardFrom = day < 1 ? 1 : (day >= length ? length + 1 : day + 1);
    for (int d = forwardFrom; d <= length; ++d) {
        if (isOpen(d) && (pastMonth || (currentMonth && d <= todayDay))) {
            *result = MakeDateRecord(year, month, d);
            return result;
        }
    }
    const int backwardFrom = day <= 1 ? 0 : std::min(day - 1, length);
    for (int d = backwardFrom; d >= 1; --d) {
        if (isOpen(d)) {
            *result = MakeDateRecord(year, month, d);
            return result;
        }
    }
    return result;
}
