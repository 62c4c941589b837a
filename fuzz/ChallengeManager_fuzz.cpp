// The daily calendar as a launch reads it ("key_daily_data", "key_daily_today_data") under any
// clock from 1970 to 2200, the calendar's queries on it, and the local-date helpers on any date.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "challenge/ChallengeManager.h"
#include "challenge/LocalDate.h"
#include "engine/core/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    FuzzedDataProvider input(data, size);
    const std::time_t now = input.ConsumeIntegralInRange<std::time_t>(0, 7258118400);
    setLocalDateClock([now] { return now; });

    // The helpers on any numbers.
    const int year = input.ConsumeIntegral<int>();
    const int month = input.ConsumeIntegral<int>();
    const int day = input.ConsumeIntegral<int>();
    const int days = DaysInMonth(year, month);
    FUZZ_CHECK(days == 0 || (days >= 28 && days <= 31));
    const int weekDay = WeekDay(year, month, day);
    FUZZ_CHECK(weekDay >= 0 && weekDay <= 6);
    FormatDate(year, month, day);
    FormatDate(day, input.ConsumeBool());
    MakeDateRecord(year, month, day);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey("key_daily_today_data", input.ConsumeRandomLengthString(64));
    store->setStringForKey("key_daily_data", input.ConsumeRemainingBytesAsString());
    ChallengeManager* calendar = ChallengeManager::getInstance();
    calendar->init();

    int thisYear = 0;
    int thisMonth = 0;
    int today = 0;
    Thisday(thisYear, thisMonth, today);
    calendar->getDailyMonthData(0, 0, false);
    FUZZ_CHECK(calendar->getDailyMonthData(thisYear, thisMonth, false).size() ==
               static_cast<std::size_t>(DaysInMonth(thisYear, thisMonth)));
    calendar->getDailyMonthCount(0, 0);
    calendar->getDailyDayData(0, 0, 0);
    calendar->getDailyDayData(year, month, day);
    calendar->isShowRedPoint();
    calendar->getCupNum();
    calendar->isCollectCup(year, month);
    const std::unique_ptr<std::tm> next = calendar->getNextDailyGame2(thisYear, thisMonth, today);
    FUZZ_CHECK(next != nullptr);
    if (next->tm_mday != 0) {
        FUZZ_CHECK(next->tm_mday != today && next->tm_mday <= DaysInMonth(thisYear, thisMonth));
        calendar->getDailyDayData(next.get());
    }
    calendar->getNextDailyGame2(year, month, day);
    calendar->updateDailyData(thisYear, thisMonth, today, 1);
    calendar->updateTodaySuccess();
    calendar->init();
    FUZZ_CHECK((calendar->getDailyDayData(thisYear, thisMonth, today) & 1) == 1);
    setLocalDateClock(nullptr);
    return 0;
}
