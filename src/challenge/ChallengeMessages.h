#pragma once

// Messages of the daily challenge screens. ChallengeManager itself posts and observes none.

/// Posted by the cup room when a cup is tapped; heard by the challenge calendar, which shows that
/// month when it is in the calendar. Carries a MessageInfo whose date holds the year (full) and
/// the month (1..12).
inline constexpr const char* kMsgDailySelectMonth = "msg_daily_select_month";
