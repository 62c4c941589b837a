/*
 * Checks how RateDataMgr counts its prompts and keeps their number and date in the store. The
 * fixture opens a fresh store file and installs a recording host before it calls init(), which
 * loads the stored values into the singleton. A second init() on the same store therefore acts as
 * a restart.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/UserDefault.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "player/RateDataMgr.h"
#include "support/TestEnv.h"

using engine::UserDefault;

namespace {

class RateDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UserDefault::getInstance()->openFile(testenv::freshDir("rate") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        mgr()->init();
    }
    void TearDown() override {
        PlatformFunc::setHost(nullptr);
        // The singletons outlive the test, so the default store is opened again before init()
        // reloads the manager from it.
        UserDefault::getInstance()->openFile(UserDefault::defaultFilePath());
        mgr()->init();
    }
    static RateDataMgr* mgr() { return RateDataMgr::getInstance(); }
    std::shared_ptr<RecordingHost> m_host;
};

TEST_F(RateDataMgrTest, EachPromptIsCountedWithTodayAndSurvivesARestart) {
    EXPECT_EQ(mgr()->getShowTimes(), 0);
    mgr()->show();
    mgr()->show();
    EXPECT_EQ(m_host->calls, (std::vector<std::string>{"logFBNullParamEvent(e_rate_show)",
                                                       "logFBNullParamEvent(e_rate_show)"}));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_yday from 0, so 1 January 2024 is stored as "2024,0".
    const std::string today = std::to_string(local.tm_year + 1900) + "," + std::to_string(local.tm_yday);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("rate_date", ""), today);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("rate_times", 0), 2);
    mgr()->init();  // a new launch
    EXPECT_EQ(mgr()->getShowTimes(), 2);
    EXPECT_EQ(mgr()->getRateYear(), local.tm_year + 1900);
    EXPECT_EQ(mgr()->getRateYearDay(), local.tm_yday);
}

TEST_F(RateDataMgrTest, AStoredDateIsReadFromItsFirstTwoPartsAndAMalformedOneAsNone) {
    struct Case {
        const char* stored;
        int year, day;
    };
    // A third part, as in "2024,0,9", is ignored, while a year alone gives 0 for both year and
    // day.
    for (const Case& c : {Case{"2025,41", 2025, 41}, Case{"2024,0,9", 2024, 0}, Case{"2025", 0, 0}, Case{"", 0, 0}}) {
        SCOPED_TRACE(c.stored);
        UserDefault::getInstance()->setStringForKey("rate_date", c.stored);
        mgr()->init();
        EXPECT_EQ(mgr()->getRateYear(), c.year);
        EXPECT_EQ(mgr()->getRateYearDay(), c.day);
    }
}

}  // namespace
