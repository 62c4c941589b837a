#pragma once

// Messages of the app shell.

/// Posted by a terms screen that wants the loading to end early (none in the game yet); heard
/// by LoadingScene, which enters the table 0.5 s later. No object.
inline constexpr const char* kMsgGameTerms = "msg_game_terms";
