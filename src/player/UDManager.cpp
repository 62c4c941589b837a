#include "player/UDManager.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/UserDefault.h"
#include "engine/math/NumberConvert.h"
#include "platform/PlatformFunc.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Two days and 3599 s after the last counted midnight: a launch in the first hour of the day
// after a skipped day still continues the run.
constexpr std::int64_t kLoginRunLimit = 176399;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

UDManager* UDManager::getInstance() {
    static UDManager* instance = [] {
        auto* created = new UDManager();
        if (!created->init()) {
            created->release();
            return static_cast<UDManager*>(nullptr);
        }
        return created;
    }();
    return instance;
}

UDManager::UDManager() = default;

UDManager::~UDManager() = default;

bool UDManager::init() {
    readLastUpdateTime(0);
    readAudioEnable(true);
    readShakeEnable(true);
    readCustomBgPath(std::string());
    readFirebaseLogIdx(0);
    readUserLoginCount(0);
    readFirstOpenTime(0);
    readFirstOpenTimeZero(0);
    readIsFirstOpen(true);
    readIsFirstRound(true);
    readIsFirstMoveCard(true);
    readFirstTenCount(0);
    return true;
}

// [SECTION] Typed wrappers

int UDManager::getUserIntValue(const char* key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}

void UDManager::setUserIntValue(const char* key, int value) { store()->setIntegerForKey(key, value); }

long UDManager::getUserLongValue(const char* key, long defaultValue) {
    // Saturates at the int range; NaN from a damaged store gives 0.
    return engine::clampToInt(store()->getDoubleForKey(key, static_cast<double>(defaultValue)), 0);
}

void UDManager::setUserLongValue(const char* key, long value) {
    store()->setDoubleForKey(key, static_cast<double>(value));
}

float UDManager::getUserFloatValue(const char* key, float defaultValue) {
    return store()->getFloatForKey(key, defaultValue);
}

void UDManager::setUserFloatValue(const char* key, float value) { store()->setFloatForKey(key, value); }

double UDManager::getUserDoubleValue(const char* key, double defaultValue) {
    return store()->getDoubleForKey(key, defaultValue);
}

void UDManager::setUserDoubleValue(const char* key, double value) { store()->setDoubleForKey(key, value); }

bool UDManager::getUserBoolValue(const char* key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}

void UDManager::setUserBoolValue(const char* key, bool value) { store()->setBoolForKey(key, value); }

std::string UDManager::getUserStringValue(const char* key, const std::string& defaultValue) {
    return store()->getStringForKey(key, defaultValue);
}

void UDManager::setUserStringValue(const char* key, const std::string& value) {
    store()->setStringForKey(key, value);
}

// [SECTION] Day check

void UDManager::checkLocalDataStatistics() {
    const std::int64_t now = PlatformFunc::getUnixTimeSecond();
    const int midnight = PlatformFunc::getZeroUnixTimeSecond();
    const std::int64_t last = getLastUpdateTime();

    if (last <= 0) {  // first launch
        setLastUpdateTime(midnight);
        updateUserLoginCount(1);
        return;
    }
    const std::int64_t diff = now - last;
    if (diff < kSecondsPerDay) {
        return;  // same day
    }

    // A new day. The field follows the store so that a second check in this run sees today.
    setLastUpdateTime(midnight);
    setUserFloatValue("key_ad_one_day_revenue", 0.0f);
    setUserIntValue("key_taichi_log_idx", 0);

    if (diff > kLoginRunLimit) {
        setUserLoginCount(-1);
        return;
    }
    if (getUserLoginCount() < 1) {
        return;  // the run was broken earlier and never restarts
    }
    updateUserLoginCount(1);
    const int count = getUserLoginCount();
    if (count == 3 || count == 7 || count == 14) {
        char name[32];
        std::snprintf(name, sizeof name, "e_new_play_days_%d", count);
        PlatformFunc::logFBNullParamEvent(name);
    }
}
