#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "challenge/ChallengeManager.h"
#include "challenge/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "support/TestEnv.h"
#include "util/StringHelper.h"

using engine::UserDefault;

namespace {

constexpr const char* kDataKey = "key_daily_data";
constexpr const char* kTodayKey = "key_daily_today_data";

// A fresh store for every test, and a local "today" of the test's choice.
class ChallengeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store()->openFile(testenv::freshDir("challenge") + "s.sqlite"));
        setToday(2024, 5, 15);
    }
    void TearDown() override {
        setLocalDateClock(nullptr);
        store()->openFile(UserDefault::defaultFilePath());
        cm()->init();
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    static ChallengeManager* cm() { return ChallengeManager::getInstance(); }
    static std::string stored() { return store()->getStringForKey(kDataKey, ""); }

    // Local noon of the date, so a daylight-saving shift cannot change the day.
    static void setToday(int year, int month, int day) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        date.tm_isdst = -1;
        const std::time_t noon = std::mktime(&date);
        setLocalDateClock([noon] { return noon; });
    }

    // A new launch on `text` as the stored calendar.
    static void launchWith(const std::string& text) {
        store()->setStringForKey(kDataKey, text);
        cm()->init();
    }

    // "year-month-flag-s1-...-sn" with `states` as given.
    static std::string record(int year, int month, int flag, const std::vector<int>& states) {
        std::vector<std::string> fields = {Int2String(year), Int2String(month), Int2String(flag)};
        for (int state : states) {
            fields.push_back(Int2String(state));
        }
        return StringVectorAppend(fields, "-");
    }
    static std::string openRecord(int year, int month) {
        return record(year, month, 0, std::vector<int>(static_cast<std::size_t>(DaysInMonth(year, month)), 0));
    }

    // The months of the stored calendar, as "year-month", in stored order.
    static std::vector<std::string> storedMonths() {
        std::vector<std::string> months;
        for (const std::string& text : Split2String(stored(), ",")) {
            std::vector<int> fields;
            Split2Int(text, fields, "-");
            months.push_back(Int2String(fields.at(0)) + "-" + Int2String(fields.at(1)));
        }
        return months;
    }

    // Completes every day of the month except those in `open`.
    static void completeAllBut(int year, int month, const std::vector<int>& open) {
        for (int day = 1; day <= DaysInMonth(year, month); ++day) {
            if (std::find(open.begin(), open.end(), day) == open.end()) {
                cm()->updateDailyData(year, month, day, 1);
            }
        }
    }
};

}  // namespace

// [SECTION] Start-up and the stored calendar

TEST_F(ChallengeManagerTest, FirstStartHoldsJanuaryToTheCurrentMonthAllOpen) {
    cm()->init();
    const std::string expected = openRecord(2024, 1) + "," + openRecord(2024, 2) + "," + openRecord(2024, 3) + "," +
                                 openRecord(2024, 4) + "," + openRecord(2024, 5);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(cm()->getStartYear(), 2024);
    EXPECT_EQ(cm()->getDailyMonthData(2024, 2, false).size(), 29u);
    EXPECT_TRUE(cm()->getDailyMonthData(2024, 6, false).empty());
    EXPECT_EQ(cm()->getDailyMonthData(0, 0, false), std::vector<int>(31, 0));  // May
}

TEST_F(ChallengeManagerTest, MonthsAreOrderedAsPlainStringsAndReadBackUnchanged) {
    setToday(2024, 12, 20);
    cm()->init();
    EXPECT_EQ(storedMonths(), (std::vector<std::string>{"2024-1", "2024-10", "2024-11", "2024-12", "2024-2", "2024-3",
                                                        "2024-4", "2024-5", "2024-6", "2024-7", "2024-8", "2024-9"}));
    cm()->updateDailyData(2024, 10, 31, 1);
    cm()->updateDailyData(2024, 2, 29, 1);
    const std::string written = stored();
    cm()->init();
    EXPECT_EQ(stored(), written);
    EXPECT_EQ(cm()->getDailyDayData(2024, 10, 31), 1);
    EXPECT_EQ(cm()->getDailyDayData(2024, 2, 29), 1);
    EXPECT_EQ(cm()->getDailyMonthCount(2024, 10) + cm()->getDailyMonthCount(2024, 2), 2);
}

TEST_F(ChallengeManagerTest, AwardFlagsAndUnusualStatesSurviveASave) {
    std::vector<int> march(31, 0);
    march[0] = 1;
    march[2] = 3;  // bits beyond bit 0 are kept
    const std::string text = record(2024, 3, 7, march) + "," + openRecord(2024, 4) + "," + openRecord(2024, 5);
    launchWith(text);
    EXPECT_EQ(stored(), text);  // nothing missing: not rewritten
    cm()->saveData();
    EXPECT_EQ(stored(), text);
    EXPECT_EQ(cm()->getDailyMonthCount(2024, 3), 2);
}

TEST_F(ChallengeManagerTest, ALaterStartAddsTheMissingMonthsOpenAndKeepsTheOthers) {
    std::vector<int> november(30, 0);
    november[4] = 1;
    setToday(2024, 2, 10);
    launchWith(record(2023, 11, 0, november));
    EXPECT_EQ(storedMonths(), (std::vector<std::string>{"2023-11", "2023-12", "2024-1", "2024-2"}));
    EXPECT_EQ(cm()->getDailyMonthData(2023, 11, false), november);
    EXPECT_EQ(cm()->getDailyMonthData(2024, 2, false), std::vector<int>(29, 0));
    EXPECT_EQ(cm()->getStartYear(), 2023);

    // The last record in stored order may be an earlier month (October sorts before September):
    // months after it that exist are left alone.
    std::vector<int> october(31, 1);
    setToday(2024, 11, 3);
    launchWith(record(2024, 10, 0, october) + "," + openRecord(2024, 9));
    EXPECT_EQ(storedMonths(), (std::vector<std::string>{"2024-10", "2024-11", "2024-9"}));
    EXPECT_EQ(cm()->getDailyMonthCount(2024, 10), 31);
}

TEST_F(ChallengeManagerTest, ARecordDatedAfterTodayStillGetsTodaysMonthAndKeepsTodaysWin) {
    setToday(2024, 3, 9);
    for (const std::string& calendar : {openRecord(2025, 1), openRecord(2024, 1) + "," + openRecord(2024, 5)}) {
        launchWith(calendar);
        EXPECT_EQ(cm()->getDailyMonthData(2024, 3, false), std::vector<int>(31, 0)) << calendar;
        cm()->updateDailyData(2024, 3, 9, 1);
        cm()->init();
        EXPECT_EQ(cm()->getDailyDayData(2024, 3, 9), 1) << calendar;
    }
}

TEST_F(ChallengeManagerTest, MalformedStoredCalendarsNeverCrashAndKeepWhatCanBeRead) {
    const std::vector<int> allDone29(29, 1);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> months;  // expected stored months
        int marchCount;                   // completed days of March 2024
        int cups;
    };
    const std::vector<std::string> fresh = {"2024-1", "2024-2", "2024-3", "2024-4", "2024-5"};
    const Case cases[] = {
        {"garbage", "garbage", fresh, 0, 0},
        {"separators only", ",,--,", fresh, 0, 0},
        {"month out of range", "2024-13-0-1-1", fresh, 0, 0},
        {"too few fields", "2024-3,2024-4", fresh, 0, 0},
        {"year out of range", "0-3-0-1,99999-3-0-1", fresh, 0, 0},
        {"short day list padded", "2024-3-0-1-1", {"2024-3", "2024-4", "2024-5"}, 2, 0},
        {"long day list cut", "2024-2-0-" + StringVectorAppend(std::vector<std::string>(35, "1"), "-"),
         {"2024-2", "2024-3", "2024-4", "2024-5"}, 0, 1},
        {"first record of a key wins", record(2024, 3, 0, std::vector<int>(31, 1)) + "," + openRecord(2024, 3),
         {"2024-3", "2024-4", "2024-5"}, 31, 1},
        {"empty records skipped", ",2024-3-0-1,,", {"2024-3", "2024-4", "2024-5"}, 1, 0},
        {"bad record among good ones", openRecord(2024, 4) + ",x-y-z," + record(2024, 2, 0, allDone29),
         {"2024-2", "2024-3", "2024-4", "2024-5"}, 0, 1},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        launchWith(c.text);
        EXPECT_EQ(storedMonths(), c.months) << c.name;
        EXPECT_EQ(cm()->getDailyMonthData(2024, 3, false).size(), 31u) << c.name;
        EXPECT_EQ(cm()->getDailyMonthCount(2024, 3), c.marchCount) << c.name;
        EXPECT_EQ(cm()->getCupNum(), c.cups) << c.name;
        EXPECT_FALSE(log.lines().empty()) << c.name;
        // What was written reads back as the same calendar.
        const std::string written = stored();
        cm()->init();
        EXPECT_EQ(stored(), written) << c.name;
    }
}

// [SECTION] Days

TEST_F(ChallengeManagerTest, OnlyDaysInsideAStoredMonthCanBeCompleted) {
    cm()->init();
    cm()->updateDailyData(2024, 1, 31, 1);
    EXPECT_EQ(cm()->getDailyDayData(2024, 1, 31), 1);
    std::vector<int> january(31, 0);
    january[30] = 1;
    const std::string afterWin = stored();
    EXPECT_EQ(Split2String(afterWin, ",").front(), record(2024, 1, 0, january));

    cm()->updateDailyData(2024, 1, 30, 0);   // a daily game of another type
    cm()->updateDailyData(2024, 1, 32, 1);   // outside the month
    cm()->updateDailyData(2024, 1, 0, 1);
    cm()->updateDailyData(2024, 6, 1, 1);    // not in the calendar
    cm()->updateDailyData(2023, 12, 31, 1);
    EXPECT_EQ(stored(), afterWin);
    EXPECT_EQ(cm()->getDailyMonthCount(2024, 1), 1);
    EXPECT_EQ(cm()->getDailyDayData(2024, 1, 32), 0);
    EXPECT_EQ(cm()->getDailyDayData(2024, 6, 1), 0);
    EXPECT_EQ(cm()->getDailyMonthCount(2024, 6), 0);

    const std::tm date = MakeDateRecord(2024, 1, 31);
    EXPECT_EQ(cm()->getDailyDayData(&date), 1);
    EXPECT_EQ(cm()->getDailyDayData(nullptr), 0);

    cm()->updateDailyData(2024, 5, 15, 1);  // today
    EXPECT_EQ(cm()->getDailyDayData(0, 0, 0), 1);
    EXPECT_EQ(cm()->getDailyMonthCount(0, 0), 1);
}

TEST_F(ChallengeManagerTest, MonthsCreatedOnRequestAreStoredWithTheNextSave) {
    cm()->init();
    const std::string before = stored();
    EXPECT_TRUE(cm()->getDailyMonthData(2023, 2, false).empty());
    EXPECT_EQ(cm()->getDailyMonthData(2023, 2, true), std::vector<int>(28, 0));
    EXPECT_TRUE(cm()->getDailyMonthData(2024, 13, true).empty());
    EXPECT_EQ(stored(), before);
    cm()->updateDailyData(2023, 2, 28, 1);
    EXPECT_EQ(storedMonths().front(), "2023-2");

    // initMonthData answers open days and leaves an existing month as it is.
    EXPECT_EQ(cm()->initMonthData(2023, 2), std::vector<int>(28, 0));
    EXPECT_EQ(cm()->getDailyDayData(2023, 2, 28), 1);
    EXPECT_EQ(cm()->initMonthData(0, 7), std::vector<int>(31, 0));  // the current month
    cm()->initMonthsData(2024, 7, 2024, 6);                         // first after last: nothing
    EXPECT_TRUE(cm()->getDailyMonthData(2024, 7, false).empty());
    cm()->initMonthsData(2024, 11, 2025, 2);
    EXPECT_EQ(cm()->getDailyMonthData(2024, 12, false).size(), 31u);
    EXPECT_EQ(cm()->getDailyMonthData(2025, 2, false).size(), 28u);
    EXPECT_TRUE(cm()->getDailyMonthData(2025, 3, false).empty());
}

// [SECTION] Today

TEST_F(ChallengeManagerTest, TodaysWinsAreCountedAcrossRestartsAndRestartNextDay) {
    cm()->init();
    cm()->updateTodaySuccess();
    cm()->init();
    cm()->updateTodaySuccess();
    EXPECT_EQ(store()->getStringForKey(kTodayKey, ""), "2024-135-2");  // 15 May 2024 is day 135
    EXPECT_EQ(cm()->getTodayCount(), 2);

    setToday(2024, 5, 16);
    cm()->updateTodaySuccess();  // the app stayed open over midnight
    EXPECT_EQ(store()->getStringForKey(kTodayKey, ""), "2024-136-1");

    setToday(2025, 5, 16);  // the same day of the year, a year later
    cm()->init();
    EXPECT_EQ(cm()->getTodayCount(), 0);
    cm()->updateTodaySuccess();
    EXPECT_EQ(store()->getStringForKey(kTodayKey, ""), "2025-135-1");

    for (const char* malformed : {"garbage", "2025-135", "--"}) {
        store()->setStringForKey(kTodayKey, malformed);
        cm()->init();
        EXPECT_EQ(cm()->getTodayCount(), 0) << malformed;
        cm()->updateTodaySuccess();
        EXPECT_EQ(store()->getStringForKey(kTodayKey, ""), "2025-135-1") << malformed;
    }
}

TEST_F(ChallengeManagerTest, RedDotShowsWhileTodaysChallengeIsOpen) {
    setToday(2024, 4, 30);
    cm()->init();
    EXPECT_TRUE(cm()->isShowRedPoint());
    cm()->updateDailyData(2024, 4, 29, 1);
    EXPECT_TRUE(cm()->isShowRedPoint());
    cm()->updateDailyData(2024, 4, 30, 1);
    EXPECT_FALSE(cm()->isShowRedPoint());
    setToday(2024, 5, 1);  // past midnight without a restart: May is not in the calendar yet
    EXPECT_TRUE(cm()->isShowRedPoint());
}

// [SECTION] Cups and the next open day

TEST_F(ChallengeManagerTest, AMonthEarnsACupWhenEveryDayIsCompleted) {
    setToday(2024, 5, 20);
    cm()->init();
    completeAllBut(2024, 4, {});
    completeAllBut(2024, 3, {17});
    completeAllBut(2024, 2, {});  // 29 days in 2024
    EXPECT_EQ(cm()->getDailyMonthCount(2024, 4), 30);
    EXPECT_TRUE(cm()->isCollectCup(2024, 4));
    EXPECT_FALSE(cm()->isCollectCup(2024, 3));
    EXPECT_TRUE(cm()->isCollectCup(2024, 2));
    EXPECT_FALSE(cm()->isCollectCup(2024, 6));   // not in the calendar
    EXPECT_FALSE(cm()->isCollectCup(2024, 13));
    EXPECT_EQ(cm()->getCupNum(), 2);

    // 28 of 29 February days is no cup; 28 of 28 in 2023 is.
    std::vector<int> leapFebruary(29, 1);
    leapFebruary[28] = 0;
    launchWith(record(2024, 2, 0, leapFebruary) + "," + record(2023, 2, 0, std::vector<int>(28, 1)));
    EXPECT_FALSE(cm()->isCollectCup(2024, 2));
    EXPECT_TRUE(cm()->isCollectCup(2023, 2));
    EXPECT_EQ(cm()->getCupNum(), 1);
}

TEST_F(ChallengeManagerTest, NextDailyGameIsTheNextPlayableOpenDayElseTheNearestEarlierOne) {
    struct Case {
        const char* name;
        int year, month, selected;
        std::vector<int> open;  // every other day is completed
        int expected;           // 0: no day
    };
    // Today is 20 May 2024; the calendar holds January to May 2024 and February 2023.
    const Case cases[] = {
        {"next day open", 2024, 5, 10, {9, 11}, 11},
        {"later open days are in the future", 2024, 5, 10, {9, 21, 25}, 9},
        {"today itself is playable", 2024, 5, 19, {18, 20}, 20},
        {"only the selected day is open", 2024, 5, 10, {10}, 0},
        {"past month has no future", 2024, 4, 28, {27, 30}, 30},
        {"last day of a past month", 2024, 4, 30, {1, 29}, 29},
        {"leap February ends on 29", 2024, 2, 28, {1, 29}, 29},
        {"February 2023 ends on 28", 2023, 2, 27, {26}, 26},
        {"February 2023 day 28", 2023, 2, 27, {26, 28}, 28},
        {"nothing selected", 2024, 5, 0, {1, 3}, 1},
        {"selection beyond the month", 2024, 5, 99, {20}, 20},
        {"month not in the calendar", 2024, 6, 10, {}, 0},
    };
    setToday(2024, 5, 20);
    for (const Case& c : cases) {
        store()->setStringForKey(kDataKey, "");
        cm()->init();
        cm()->getDailyMonthData(2023, 2, true);
        if (c.month != 6) {
            completeAllBut(c.year, c.month, c.open);
        }
        const std::unique_ptr<std::tm> next = cm()->getNextDailyGame2(c.year, c.month, c.selected);
        ASSERT_NE(next, nullptr) << c.name;
        EXPECT_EQ(next->tm_mday, c.expected) << c.name;
        const std::tm expected = c.expected == 0 ? std::tm{} : MakeDateRecord(c.year, c.month, c.expected);
        EXPECT_EQ(next->tm_year, expected.tm_year) << c.name;
        EXPECT_EQ(next->tm_mon, expected.tm_mon) << c.name;
        EXPECT_EQ(next->tm_hour + next->tm_min + next->tm_sec + next->tm_wday + next->tm_yday, 0) << c.name;
    }
}
