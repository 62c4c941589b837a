#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "challenge/LocalDate.h"
#include "engine/core/Log.h"

namespace {

// Local noon of a date, as the clock of the helpers answers it.
std::time_t localNoon(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

// Sets TZ for the lifetime of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        m_hadOld = old != nullptr;
        if (m_hadOld) {
            m_old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_hadOld) {
            ::setenv("TZ", m_old.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadOld = false;
    std::string m_old;
};

}  // namespace

TEST(LocalDate, DaysInMonthFollowsTheGregorianLeapYears) {
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {
        {2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2100, 2, 28}, {2024, 1, 31}, {2024, 4, 30},
        {2024, 7, 31}, {2024, 8, 31}, {2024, 9, 30}, {2024, 11, 30}, {2024, 12, 31}, {2024, 0, 0}, {2024, 13, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

TEST(LocalDate, WeekDayCountsFromSundayAndNormalisesOverflowingDays) {
    struct Case {
        int year, month, day, weekDay;
    };
    const Case cases[] = {
        {2024, 1, 1, 1},   {2000, 2, 29, 2}, {2023, 10, 1, 0}, {2024, 12, 31, 2}, {2024, 6, 1, 6},
        {2024, 3, 0, 4},   // the last day of February 2024, a Thursday
        {2023, 12, 32, 1}, // 1 January 2024
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekDay(c.year, c.month, c.day), c.weekDay) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(LocalDate, WeekDayCarriesMonthsIntoTheYearAndRefusesYearsPastTheIntRange) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int year, month, day, weekDay;
    };
    const Case cases[] = {
        {2024, 0, 1, 5},    // 1 December 2023, a Friday
        {2024, -11, 1, 0},  // 1 January 2023, a Sunday
        {2023, 25, 1, 3},   // 1 January 2025, a Wednesday
        // years before -2147481748 or past the int range once the months are carried
        {kMin, 1, 1, 0},    {kMax, kMax, 1, 0}, {kMin, kMin, kMin, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekDay(c.year, c.month, c.day), c.weekDay) << c.year << "-" << c.month << "-" << c.day;
    }
    // Within the range the C library decides; the answer is a day of the week either way.
    for (const int weekDay : {WeekDay(kMax, 1, 1), WeekDay(2024, kMin, 1), WeekDay(2024, kMax, kMax)}) {
        EXPECT_GE(weekDay, 0);
        EXPECT_LE(weekDay, 6);
    }
    engine::LogCapture log;
    WeekDay(kMin, 1, 1);
    EXPECT_TRUE(log.contains("Korrath Error: the year of -2147483648-1-1 is out of range by WeekDay"));
}

TEST(LocalDate, WeekDayKeepsTheDateInADaylightSavingZone) {
    const ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(WeekDay(2024, 3, 10), 0);  // the day the clocks go forward
    EXPECT_EQ(WeekDay(2024, 7, 4), 4);
    EXPECT_EQ(WeekDay(2024, 11, 3), 0);  // the day they go back
}

TEST(LocalDate, TodayHelpersReadTheInstalledClock) {
    struct Case {
        int year, month, day, yearDay;
    };
    const Case cases[] = {{2024, 2, 29, 59}, {2024, 12, 31, 365}, {2023, 12, 31, 364}, {2025, 1, 1, 0}};
    for (const Case& c : cases) {
        const std::time_t noon = localNoon(c.year, c.month, c.day);
        setLocalDateClock([noon] { return noon; });
        int year = 0, month = 0, day = 0, yearDay = -1;
        Thisday(year, month, day);
        EXPECT_EQ(year * 10000 + month * 100 + day, c.year * 10000 + c.month * 100 + c.day);
        ThisMonth(year, month);
        EXPECT_EQ(year * 100 + month, c.year * 100 + c.month);
        ThisYear(year);
        EXPECT_EQ(year, c.year);
        DaysInYear(year, yearDay);
        EXPECT_EQ(yearDay, c.yearDay) << c.year << "-" << c.month << "-" << c.day;
        DaysInYear(year, month, day, yearDay);
        EXPECT_EQ(year * 10000 + month * 100 + day, c.year * 10000 + c.month * 100 + c.day);
        EXPECT_EQ(yearDay, c.yearDay);
    }
    setLocalDateClock(nullptr);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int year = 0;
    ThisYear(year);
    EXPECT_EQ(year, local.tm_year + 1900);
}

TEST(LocalDate, FormatDateWritesDatesAndDurations) {
    EXPECT_EQ(FormatDate(2024, 3, 9), "2024-3-9");
    EXPECT_EQ(FormatDate(2024, 12, 31), "2024-12-31");
    struct Case {
        int seconds;
        bool withHours;
        const char* text;
    };
    const Case cases[] = {
        {59, false, "00:59"},   {3600, false, "01:00:00"}, {5, true, "00:00:05"},     {3599, false, "59:59"},
        {0, false, "00:00"},    {3661, false, "01:01:01"}, {360000, false, "100:00:00"}, {-5, false, "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDate(c.seconds, c.withHours), c.text) << c.seconds;
    }
}
