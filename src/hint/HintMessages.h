#pragma once

// Messages posted or heard by the hint folder (hint search, deal solver).

/// Posted by the developer panel (debug builds) to start the deal solver, and by
/// ParseGame::start after each play-out while fewer than 2000 deal files are exported; heard by
/// the play controller (GameLayer::msgTestGameLive), which deals the next game and calls
/// ParseGame::scheduleOn. No object.
inline constexpr const char* kMsgTestGameLive = "msg_test_game_live";
