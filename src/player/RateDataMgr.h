#pragma once

#include "engine/core/Ref.h"
#include "player/StoredProperty.h"

/// How often the rate prompt was shown and the day of the last one, kept in the settings store
/// under "rate_times" (int) and "rate_date" ("<year>,<day of the year, 0-based>", local time).
///
/// Whether the prompt may show at all is GameData's gate (canShowRate / setIsShowedRate); this
/// class only records the prompts. A reference-counted singleton: created on first use (by the
/// rate dialog), never destroyed. `init` reads both keys again (tests use it to simulate a new
/// launch). Main thread only.
class RateDataMgr : public engine::Ref {
public:
    static constexpr const char* kKeyShowTimes = "rate_times";
    static constexpr const char* kKeyRateDate = "rate_date";

    static RateDataMgr* getInstance();

    /// Reads the count and the date; a missing or malformed date reads as year 0, day 0.
    bool init();

    virtual int getShowTimes() const { return m_showTimes.get(); }
    virtual void setShowTimes(int times) { m_showTimes.set(times); }

    /// A prompt is shown now: logs "e_rate_show", counts it and stores today as the rate date.
    void show();

    /// The last prompt's year (e.g. 2026) and day of the year (0-based); 0 and 0 before any.
    int getRateYear() const { return m_rateYear; }
    int getRateYearDay() const { return m_rateYearDay; }

private:
    RateDataMgr() = default;
    ~RateDataMgr() override = default;  // never called: the singleton lives until the process ends

    StoredProperty<int> m_showTimes{kKeyShowTimes, 0};
    StoredProperty<std::string> m_rateDate{kKeyRateDate, std::string()};
    int m_rateYear = 0;
    int m_rateYearDay = 0;
};
