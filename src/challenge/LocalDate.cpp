#include "challenge/LocalDate.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace {

LocalDateClock& installedClock() {
    static LocalDateClock clock;
    return clock;
}

std::tm localNow() {
    const LocalDateClock& clock = installedClock();
    const std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        engine::log("Korrath Error: localtime_r failed for %lld by LocalDate", static_cast<long long>(now));
    }
    return local;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

void setLocalDateClock(LocalDateClock clock) { installedClock() = std::move(clock); }

void Thisday(int& year, int& month, int& day) {
    const std::tm now = localNow();
    year = now.tm_year + 1900;
    month = now.tm_mon + 1;
    day = now.tm_mday;
}

void ThisMonth(int& year, int& month) {
    const std::tm now = localNow();
    year = now.tm_year + 1900;
    month = now.tm_mon + 1;
}

void ThisYear(int& year) { year = localNow().tm_year + 1900; }

void DaysInYear(int& year, int& yearDay) {
    const std::tm now = localNow();
    year = now.tm_year + 1900;
    yearDay = now.tm_yday;
}

void DaysInYear(int& year, int& month, int& day, int& yearDay) {
    const std::tm now = localNow();
    year = now.tm_year + 1900;
    month = now.tm_mon + 1;
    day = now.tm_mday;
    yearDay = now.tm_yday;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        engine::log("Korrath Error: month %d is out of range by DaysInMonth", month);
        return 0;
    }
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    return kDays[month - 1];
}

int WeekDay(int year, int month, int day) {
    // Months past 1..12 carry into the year here, in 64 bits: year - 1900 or month - 1 in int
    // would overflow for years and months near the ends of the int range.
    const long long months = static_cast<long long>(month) - 1;
    long long years = static_cast<long long>(year) - 1900 + months / 12;
    long long monthIndex = months % 12;
    if (monthIndex < 0) {
        monthIndex += 12;
        --years;
    }
    if (years < std::numeric_limits<int>::min() || years > std::numeric_limits<int>::max()) {
        engine::log("Korrath Error: the year of %d-%d-%d is out of range by WeekDay", year, month, day);
        return 0;
    }
    std::tm date{};
    date.tm_year = static_cast<int>(years);
    date.tm_mon = static_cast<int>(monthIndex);
    date.tm_mday = day;
    date.tm_hour = 12;  // noon: a daylight-saving shift cannot move the date to another day
    date.tm_isdst = 0;
    if (std::mktime(&date) == static_cast<std::time_t>(-1)) {
        engine::log("Korrath Error: mktime failed for %d-%d-%d by WeekDay", year, month, day);
        return 0;
    }
    return date.tm_wday;
}

std::string FormatDate(int year, int month, int day) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", year, month, day);
    return text;
}

std::string FormatDate(int seconds, bool withHours) {
    const int total = std::max(seconds, 0);
    const int hours = total / 3600;
    const int minutes = total % 3600 / 60;
    const int rest = total % 60;
    char text[32];
    if (total >= 3600 || withHours) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    }
    return text;
}

std::tm MakeDateRecord(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year;
    date.tm_mon = month;
    date.tm_mday = day;
    return date;
}
