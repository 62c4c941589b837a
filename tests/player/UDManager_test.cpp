/*
 * Checks how the player's saved values load, change and persist, and how the day check maintains
 * the login count, the last counted midnight and the daily figures. SetUp() gives the shared
 * manager a new store, a recording host and a clock driven by m_now, then calls init(), which
 * loads the stored values and writes the defaults for absent keys. Tests change values through the
 * manager and read the same keys back from the store, so memory and file are checked together. Day
 * tests go through launchAt(), which must set the time before the check runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/UserDefault.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"

using engine::UserDefault;

namespace {

constexpr std::int64_t kDay = 86400;
// 2024-03-10 00:00:00 UTC.
constexpr std::int64_t kDay0 = 1710028800;

// A fresh store, a recording host and a test clock for every test; "launching" re-reads the
// store (as a new process would) and runs the day check.
class UDManagerTest : public ::testing::Test {
protected:
    // The store has to be open before init(), which reads it and writes into it. The manager is a
    // singleton that outlives the fixture, so init() also replaces the values left by the previous
    // test.
    void SetUp() override {
        ASSERT_TRUE(store()->openFile(testenv::freshDir("udmanager") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        // m_now is in seconds while the clock hands out microseconds. The lambda reads m_now when
        // it is called, so changing the member moves the time without installing another clock.
        PlatformFunc::setClock([this] { return m_now * 1000000; });
        ud()->init();
    }
    // The clock lambda holds a pointer to this fixture, so it must be removed before the fixture
    // is destroyed. The final init() reloads the manager from the default file, so it does not
    // keep test values.
    void TearDown() override {
        PlatformFunc::setHost(nullptr);
        PlatformFunc::setClock(nullptr);
        store()->openFile(UserDefault::defaultFilePath());
        ud()->init();
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    static UDManager* ud() { return UDManager::getInstance(); }

    void launchAt(std::int64_t now) {
        m_now = now;
        ud()->init();
        ud()->checkLocalDataStatistics();
    }

    std::int64_t m_now = kDay0;
    std::shared_ptr<RecordingHost> m_host;
};

}  // namespace

TEST_F(UDManagerTest, FreshStoreReadsTheDefaultsAndWritesThemBack) {
    const char* intKeys[] = {"last_update_time", "key_firebase_log_idx", "key_user_login_count", "first_open_time",
                             "first_open_time_zero", "key_ten_play_count"};
    for (const char* key : intKeys) {
        // hasKey() shows that the default was really written. The fallback -99 alone would also
        // expose an absent key, since it differs from the expected 0.
        ASSERT_TRUE(store()->hasKey(key)) << key;
        EXPECT_EQ(store()->getIntegerForKey(key, -99), 0) << key;
    }
    const char* trueKeys[] = {"key_voice_flag", "key_shake_flag", "key_is_first_round", "key_is_first_open",
                              "key_app_is_first_move"};
    for (const char* key : trueKeys) {
        ASSERT_TRUE(store()->hasKey(key)) << key;
        EXPECT_TRUE(store()->getBoolForKey(key, false)) << key;
    }
    ASSERT_TRUE(store()->hasKey("key_app_custom_bg_path"));
    EXPECT_EQ(store()->getStringForKey("key_app_custom_bg_path", "x"), "");

    EXPECT_EQ(ud()->getLastUpdateTime(), 0);
    EXPECT_EQ(ud()->getUserLoginCount(), 0);
    EXPECT_TRUE(ud()->getAudioEnable());
    EXPECT_TRUE(ud()->getShakeEnable());
    EXPECT_TRUE(ud()->getIsFirstOpen());
    EXPECT_TRUE(ud()->getIsFirstRound());
    EXPECT_TRUE(ud()->getIsFirstMoveCard());
    EXPECT_EQ(ud()->getCustomBgPath(), "");
}

TEST_F(UDManagerTest, StoredValuesWinOverTheDefaultsAndSetWritesThrough) {
    ud()->setFirstOpenTime(1710000000);
    ud()->setAudioEnable(false);
    ud()->setCustomBgPath("/data/bg.png");
    ud()->setIsFirstMoveCard(false);
    EXPECT_EQ(store()->getIntegerForKey("first_open_time", 0), 1710000000);
    EXPECT_FALSE(store()->getBoolForKey("key_voice_flag", true));

    // Reopening the same path and calling init() makes the manager load from the file, so the
    // checks below do not just see values still held in memory.
    ASSERT_TRUE(store()->openFile(store()->getFilePath()));  // as after a restart
    ud()->init();
    EXPECT_EQ(ud()->getFirstOpenTime(), 1710000000);
    EXPECT_FALSE(ud()->getAudioEnable());
    EXPECT_EQ(ud()->getCustomBgPath(), "/data/bg.png");
    EXPECT_FALSE(ud()->getIsFirstMoveCard());
    EXPECT_TRUE(ud()->getShakeEnable());
}

TEST_F(UDManagerTest, UpdateNeverLeavesAnIntBelowZeroAndRefreshNeverLowersIt) {
    enum Op { Set, Update, Refresh };
    struct Step {
        Op op;
        int argument;
        int expected;
    };
    // Update adds its argument, clamps the sum to 0..INT_MAX and does not wrap; Refresh keeps the
    // larger value; Set stores what it is given, even a negative number. After Set -7, Update 1
    // gives -6, which becomes 0. 5 + INT_MAX stops at INT_MAX, and adding INT_MIN to that gives
    // -1, which again becomes 0.
    const Step steps[] = {
        {Set, 3, 3},        {Update, -5, 0},     {Update, 4, 4},       {Refresh, 2, 4},
        {Refresh, 9, 9},    {Update, -9, 0},     {Set, -7, -7},        {Refresh, -9, -7},
        {Update, 1, 0},     {Set, 5, 5},         {Update, INT_MAX, INT_MAX}, {Update, INT_MIN, 0},
    };
    for (const Step& s : steps) {
        switch (s.op) {
            case Set: ud()->setFirstTenCount(s.argument); break;
            case Update: ud()->updateFirstTenCount(s.argument); break;
            case Refresh: ud()->refreshFirstTenCount(s.argument); break;
        }
        EXPECT_EQ(ud()->getFirstTenCount(), s.expected) << s.op << " " << s.argument;
        EXPECT_EQ(store()->getIntegerForKey("key_ten_play_count", -99), s.expected) << s.op << " " << s.argument;
    }
}

TEST_F(UDManagerTest, FirstLaunchRecordsTodaysUtcMidnightAndCountsOneDay) {
    launchAt(kDay0 + 15 * 3600 + 17);
    EXPECT_EQ(ud()->getLastUpdateTime(), kDay0);
    EXPECT_EQ(store()->getIntegerForKey("last_update_time", 0), kDay0);
    EXPECT_EQ(ud()->getUserLoginCount(), 1);
    // The first launch has no earlier day to close, so the daily revenue key is not created. A
    // later new day does write it, as 0.
    EXPECT_FALSE(store()->hasKey("key_ad_one_day_revenue"));
    EXPECT_TRUE(m_host->calls.empty());
}

TEST_F(UDManagerTest, ALaterLaunchCountsOnlyWithinTheLimitAfterTheLastCountedMidnight) {
    struct Case {
        const char* name;
        std::int64_t sinceLastMidnight;
        int count;
        bool newDay;
    };
    // The gap runs from the last counted midnight, not from the time of the last launch, which was
    // 10:00. The limit is 176400 seconds, two days and one hour: 176399 still raises the count to
    // 2, while 176400 sets it to -1.
    const Case cases[] = {
        {"same day, late", 23 * 3600, 1, false},
        {"last second of the day", kDay - 1, 1, false},
        {"next midnight", kDay, 2, true},
        {"next day", kDay + 12 * 3600, 2, true},
        {"2 days 30 minutes", 2 * kDay + 1800, 2, true},
        {"last second of the limit", 176399, 2, true},
        {"first second past the limit", 176400, -1, true},
        {"2 days 2 hours", 2 * kDay + 7200, -1, true},
        {"a week", 7 * kDay, -1, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store()->openFile(testenv::freshDir("udmanager-gap") + "s.sqlite"));
        launchAt(kDay0 + 10 * 3600);
        // Nonzero daily figures are planted after the first launch, so a reset to 0 can be told
        // from figures left alone.
        store()->setFloatForKey("key_ad_one_day_revenue", 5.5f);
        store()->setIntegerForKey("key_taichi_log_idx", 9);

        launchAt(kDay0 + c.sinceLastMidnight);
        EXPECT_EQ(ud()->getUserLoginCount(), c.count) << c.name;
        EXPECT_EQ(store()->getIntegerForKey("key_user_login_count", 0), c.count) << c.name;
        // Integer division drops the part of the day already passed: 176399 / 86400 is 2, so the
        // new midnight is kDay0 + 172800. The midnight moves even when the run is broken.
        const std::int64_t expectedLast = c.newDay ? kDay0 + c.sinceLastMidnight / kDay * kDay : kDay0;
        EXPECT_EQ(store()->getIntegerForKey("last_update_time", 0), expectedLast) << c.name;
        EXPECT_EQ(store()->getFloatForKey("key_ad_one_day_revenue", -1.0f), c.newDay ? 0.0f : 5.5f) << c.name;
        EXPECT_EQ(store()->getIntegerForKey("key_taichi_log_idx", -1), c.newDay ? 0 : 9) << c.name;
    }
}

TEST_F(UDManagerTest, ABrokenRunStaysBrokenWhileTheDayKeepsBeingReset) {
    launchAt(kDay0 + 3600);
    launchAt(kDay0 + 3 * kDay);
    ASSERT_EQ(ud()->getUserLoginCount(), -1);

    // These launches are one day apart, which would normally add to the count, but -1 is kept. The
    // midnight and the daily figures still move on.
    for (int day = 4; day <= 6; ++day) {
        store()->setIntegerForKey("key_taichi_log_idx", 9);
        launchAt(kDay0 + day * kDay + 60);
        EXPECT_EQ(ud()->getUserLoginCount(), -1) << day;
        EXPECT_EQ(ud()->getLastUpdateTime(), kDay0 + day * kDay) << day;
        EXPECT_EQ(store()->getIntegerForKey("key_taichi_log_idx", -1), 0) << day;
    }
    EXPECT_TRUE(m_host->callsStartingWith("logFBNullParamEvent").empty());
}

TEST_F(UDManagerTest, ConsecutiveDaysLogTheirEventAtThreeSevenAndFourteenOnly) {
    for (int day = 0; day < 20; ++day) {
        launchAt(kDay0 + day * kDay + 8 * 3600);
        EXPECT_EQ(ud()->getUserLoginCount(), day + 1);
    }
    // The first launch counts as 1, so the events belong to loop days 2, 6 and 13. Comparing the
    // whole list also catches a repeated event or a wrong order.
    const std::vector<std::string> expected = {
        "logFBNullParamEvent(e_new_play_days_3)",
        "logFBNullParamEvent(e_new_play_days_7)",
        "logFBNullParamEvent(e_new_play_days_14)",
    };
    EXPECT_EQ(m_host->callsStartingWith("logFBNullParamEvent"), expected);
}

TEST_F(UDManagerTest, ASecondDayCheckInTheSameRunCountsNothingMore) {
    launchAt(kDay0 + 3600);
    launchAt(kDay0 + kDay + 3600);
    ASSERT_EQ(ud()->getUserLoginCount(), 2);
    // Without init() the check works on the values in memory. The previous check already moved the
    // midnight to today, so the gap is under a day and nothing is counted.
    ud()->checkLocalDataStatistics();
    EXPECT_EQ(ud()->getUserLoginCount(), 2);
    EXPECT_EQ(ud()->getLastUpdateTime(), kDay0 + kDay);
}

TEST_F(UDManagerTest, LongValuesAreKeptAsDoublesAndReadBackInTheIntRange) {
    struct Case {
        double stored;
        long expected;
    };
    // Values beyond the int range are clamped rather than wrapped, so 5.0e9 reads as INT_MAX, and
    // a fraction is cut off, so 42.9 reads as 42.
    const Case cases[] = {
        {-123456.0, -123456},
        {2147483647.0, INT_MAX},
        {5.0e9, INT_MAX},
        {-5.0e9, INT_MIN},
        {42.9, 42},
    };
    for (const Case& c : cases) {
        store()->setDoubleForKey("long_key", c.stored);
        EXPECT_EQ(UDManager::getUserLongValue("long_key", 7), c.expected) << c.stored;
    }
    UDManager::setUserLongValue("long_key", -77);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("long_key", 0.0), -77.0);
    EXPECT_EQ(UDManager::getUserLongValue("absent_key", 7), 7);
}
