#pragma once

// Messages of the player's statistics.

/// Posted by nothing in the game itself (kept for hosts and developer tools); heard by
/// GradeDialog while it is open: the statistics are reset and the shown tab refilled. No object.
inline constexpr const char* kMsgSetGradeReset = "msg_set_grade_reset";
