#pragma once

#include <ctime>
#include <functional>
#include <string>

// Local-date helpers of the daily calendar and its dialogs. "Today" is the C library's clock
// converted with its local-time conversion (the device's time zone), so a day begins at local
// midnight here, unlike the UTC days of PlatformFunc.
//
// Months are 1..12 and years are full years everywhere in these helpers. A date record is a
// std::tm used as a plain date: tm_mday the day, tm_mon the month 1..12 (not 0..11), tm_year the
// full year (not minus 1900), every other field 0; a record with day 0 means "no day".
//
// Main thread only (the clock is a plain global).

/// Seconds since the epoch, as std::time gives them.
using LocalDateClock = std::function<std::time_t()>;

/// Replaces the clock the helpers read (tests); null restores std::time.
void setLocalDateClock(LocalDateClock clock);

/// Today: full year, month 1..12, day of the month.
void Thisday(int& year, int& month, int& day);
/// The current full year and month 1..12.
void ThisMonth(int& year, int& month);
void ThisYear(int& year);
/// The current full year and day of the year (0 for 1 January).
void DaysInYear(int& year, int& yearDay);
/// The current full year, month 1..12, day of the month and day of the year (0-based).
void DaysInYear(int& year, int& month, int& day, int& yearDay);

/// 28..31; February has 29 days in leap years of the Gregorian calendar. 0 (logged) for a month
/// outside 1..12.
int DaysInMonth(int year, int month);
/// Day of the week of that local date, 0 = Sunday .. 6 = Saturday. Out-of-range days and months
/// are normalised as the C library does (day 0 is the last day of the month before).
int WeekDay(int year, int month, int day);

/// "%d-%d-%d" of year, month and day, e.g. "2024-3-9".
std::string FormatDate(int year, int month, int day);
/// A duration: "%02d:%02d:%02d" (hours, minutes, seconds) when seconds >= 3600 or withHours is
/// set, otherwise "%02d:%02d" (minutes, seconds). Negative durations format as 0.
std::string FormatDate(int seconds, bool withHours);

/// A date record (see above) of year, month 1..12 and day.
std::tm MakeDateRecord(int year, int month, int day);
