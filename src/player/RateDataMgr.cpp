/*
 * Keeps a stored count and date of rate prompts: init, run on first use, parses the date text into
 * two integers, and show writes them back in the same form.
 */
#include "player/RateDataMgr.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/PlatformFunc.h"
#include "util/StringHelper.h"

namespace {

constexpr const char* kEventRateShow = "e_rate_show";

}  // namespace

RateDataMgr* RateDataMgr::getInstance() {
    static RateDataMgr* instance = [] {
        auto* created = new RateDataMgr();
        created->init();
        return created;
    }();
    return instance;
}

bool RateDataMgr::init() {
    m_showTimes.read(0);
    m_rateDate.read(std::string());
    std::vector<int> parts;
    Split2Int(m_rateDate.get(), parts, ",");
    // Text with fewer than two numbers gives 0 and 0; "2024,59" gives year 2024 and day 59.
    m_rateYear = parts.size() >= 2 ? parts[0] : 0;
    m_rateYearDay = parts.size() >= 2 ? parts[1] : 0;
    return true;
}

void RateDataMgr::show() {
    PlatformFunc::logFBNullParamEvent(kEventRateShow);
    m_showTimes.update(1);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_yday from 0, so 1 January 2024 is stored as "2024,0".
    m_rateYear = local.tm_year + 1900;
    m_rateYearDay = local.tm_yday;
    char text[32];
    std::snprintf(text, sizeof(text), "%d,%d", m_rateYear, m_rateYearDay);
    m_rateDate.set(text);
}
