#pragma once

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The daily challenge calendar: a state per day of every month since the player started, a cup
/// per month whose days are all completed, and the count of daily games won today.
///
/// Months are keyed "%d-%d" (year, month 1..12, no padding) and kept in plain string order, so
/// within a year the order is 1, 10, 11, 12, 2, 3, ..., 9; that order is also the stored order.
/// A day state is an int whose bit 0 means completed; 0 is open.
///
/// Stored texts:
///   "key_daily_data"        month records joined by ","; a record is year-month-flag-s1-s2-...-sn
///                           (the award flag, then the n day states, day 1 first)
///   "key_daily_today_data"  "year-yearDay-count", yearDay 0 for 1 January
/// A record that cannot be read (fewer than three fields, a month outside 1..12, a year outside
/// 1970..9999) is skipped with a log line; a day list of the wrong length is cut or padded with
/// open days to the month's length. When no record can be read a fresh calendar starts.
///
/// Dates come from the local-date helpers (LocalDate.h): month 1..12, full years. Year and month
/// 0 ask for the current month where an operation says so.
///
/// A plain singleton: created and initialised on first use, never destroyed. `init` reads the
/// store again (tests use it to simulate a new launch). Main thread only.
class ChallengeManager {
public:
    static ChallengeManager* getInstance();

    /// Reads the calendar (a fresh one for January to the current month when none is stored) and
    /// adds every missing month from the last stored record up to the current month, storing the
    /// calendar when it changed; then reads today's win count. Always true.
    bool init();

    /// "%d-%d" of year and month.
    static std::string getKey(int year, int month);

    // [SECTION] Months and days
    /// A copy of the month's day states (both 0: the current month). A missing month gives an
    /// empty list, or with `create` is added all open (not stored until the next saveData).
    std::vector<int> getDailyMonthData(int year, int month, bool create);
    /// Adds the month all open when missing (either argument 0: the current month); returns a
    /// list of as many open states as the month has days, whatever the month holds.
    std::vector<int> initMonthData(int year, int month);
    /// initMonthData for every month from the first to the last, both included.
    void initMonthsData(int firstYear, int firstMonth, int lastYear, int lastMonth);
    /// Completed days of the month (both 0: the current month); 0 for a missing month.
    int getDailyMonthCount(int year, int month) const;
    /// The state of a day (all three 0: today); 0 for a missing month or a day outside it.
    int getDailyDayData(int year, int month, int day) const;
    /// The same for a date record (tm_year full year, tm_mon 1..12, tm_mday); 0 for null.
    int getDailyDayData(const std::tm* date) const;
    /// state |= bits for a day of a month in the calendar, then saveData; otherwise nothing.
    void updateDailyData(int year, int month, int day, int bits);
    /// Writes "key_daily_data".
    void saveData();

    // [SECTION] Today
    /// One more daily win today (the count restarts at 1 on a new local day); stored.
    void updateTodaySuccess();
    /// Daily games won today (as of the last read or win).
    int getTodayCount() const { return m_todayCount; }
    /// Today's challenge is still open (also when today's month or day is not in the calendar).
    bool isShowRedPoint() const;

    // [SECTION] Cups and navigation
    /// Months of the calendar all of whose days are completed.
    int getCupNum() const;
    /// Completed days of the month >= its days (false for a month outside 1..12).
    bool isCollectCup(int year, int month) const;
    /// The next open day after `day` in the month that is not in the future (days after today of
    /// the current month, every day of a later month), else the nearest open day before it. The
    /// result is a date record (LocalDate.h) owned by the caller; day 0 when none is found. `day`
    /// itself is never returned.
    std::unique_ptr<std::tm> getNextDailyGame2(int year, int month, int day) const;

    /// The smallest year in the stored calendar.
    virtual int getStartYear() const { return m_startYear; }
    virtual void setStartYear(int year) { m_startYear = year; }

private:
    ChallengeManager();
    virtual ~ChallengeManager();  // never called: the singleton lives until the process ends

    void parseCalendar();
    void parseToday();

    std::map<std::string, std::vector<int>> m_months;
    std::map<std::string, int> m_awardFlags;  // stored and read back; nothing sets it but to 0
    int m_todayYear = 0;
    int m_todayYearDay = 0;  // 0 for 1 January
    int m_todayCount = 0;
    int m_startYear = 0;
};
