#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "player/StoredProperty.h"

/// The game's access to the settings store: typed pass-through wrappers, and the app-lifecycle
/// values it keeps itself (first launch, consecutive days, first-time flags, sound and vibration
/// switches, the custom background path). Every property is written through at each change.
///
/// A reference-counted singleton: created and initialised on first use, never destroyed. `init`
/// loads every property from the store again (tests call it to simulate a new launch).
/// Main thread only.
class UDManager : public engine::Ref {
public:
    /// The singleton; null only if its init failed (it does not).
    static UDManager* getInstance();

    /// Reads every property with its default (and writes the default back where it was absent).
    virtual bool init();

    // [SECTION] Properties, see StoredProperty for get / set / read / update / refresh
    /// UTC midnight (Unix seconds) of the last day seen by the day check.
    STORED_INT_PROPERTY(LastUpdateTime, m_lastUpdateTime)
    STORED_PROPERTY(bool, AudioEnable, m_audioEnable)
    /// Vibration on.
    STORED_PROPERTY(bool, ShakeEnable, m_shakeEnable)
    /// Path of the player's own table background picture.
    STORED_PROPERTY(std::string, CustomBgPath, m_customBgPath)
    /// New-player game-count events already logged.
    STORED_INT_PROPERTY(FirebaseLogIdx, m_firebaseLogIdx)
    /// Consecutive UTC days with a launch, from the first one; -1 for good once a day was missed.
    STORED_INT_PROPERTY(UserLoginCount, m_userLoginCount)
    /// Unix seconds of the first entry into the table scene.
    STORED_INT_PROPERTY(FirstOpenTime, m_firstOpenTime)
    /// UTC midnight of that day.
    STORED_INT_PROPERTY(FirstOpenTimeZero, m_firstOpenTimeZero)
    /// No game won yet.
    STORED_PROPERTY(bool, IsFirstRound, m_isFirstRound)
    /// First launch, guide not yet shown.
    STORED_PROPERTY(bool, IsFirstOpen, m_isFirstOpen)
    /// No card picked up yet.
    STORED_PROPERTY(bool, IsFirstMoveCard, m_isFirstMoveCard)
    /// Game starts counted, up to ten.
    STORED_INT_PROPERTY(FirstTenCount, m_firstTenCount)

    // [SECTION] Typed wrappers: stateless pass-throughs to the store
    static int getUserIntValue(const char* key, int defaultValue);
    static void setUserIntValue(const char* key, int value);
    /// Kept as a double; the read value is truncated to the 32-bit range (clamped at its ends).
    static long getUserLongValue(const char* key, long defaultValue);
    static void setUserLongValue(const char* key, long value);
    static float getUserFloatValue(const char* key, float defaultValue);
    static void setUserFloatValue(const char* key, float value);
    static double getUserDoubleValue(const char* key, double defaultValue);
    static void setUserDoubleValue(const char* key, double value);
    static bool getUserBoolValue(const char* key, bool defaultValue);
    static void setUserBoolValue(const char* key, bool value);
    static std::string getUserStringValue(const char* key, const std::string& defaultValue);
    static void setUserStringValue(const char* key, const std::string& value);

    /// The once-per-launch day check, run at start-up before any scene. Days begin at UTC
    /// midnight; times come from PlatformFunc. On the first launch it records today and starts
    /// the login count at 1. On a later UTC day it records today, resets "key_ad_one_day_revenue"
    /// and "key_taichi_log_idx", and counts one more consecutive day (logging
    /// "e_new_play_days_%d" at 3, 7 and 14) unless more than 176399 s passed since the recorded
    /// midnight, which breaks the run: the count becomes -1 and never counts again.
    void checkLocalDataStatistics();

private:
    UDManager();
    ~UDManager() override;  // never called: the singleton lives until the process ends

    StoredProperty<int> m_lastUpdateTime{"last_update_time", 0};
    StoredProperty<bool> m_audioEnable{"key_voice_flag", true};
    StoredProperty<bool> m_shakeEnable{"key_shake_flag", true};
    StoredProperty<std::string> m_customBgPath{"key_app_custom_bg_path", std::string()};
    StoredProperty<int> m_firebaseLogIdx{"key_firebase_log_idx", 0};
    StoredProperty<int> m_userLoginCount{"key_user_login_count", 0};
    StoredProperty<int> m_firstOpenTime{"first_open_time", 0};
    StoredProperty<int> m_firstOpenTimeZero{"first_open_time_zero", 0};
    StoredProperty<bool> m_isFirstRound{"key_is_first_round", true};
    StoredProperty<bool> m_isFirstOpen{"key_is_first_open", true};
    StoredProperty<bool> m_isFirstMoveCard{"key_app_is_first_move", true};
    StoredProperty<int> m_firstTenCount{"key_ten_play_count", 0};
};
