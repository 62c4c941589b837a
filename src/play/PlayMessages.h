#pragma once

// Messages of the play screen: the games the play controller deals, the requests of the menu bar
// and of the settings, and the rewards the menu bar shows. Observers read a carried MessageInfo
// only while the message is delivered.

/// Posted by the table scene on entry unless a game is resumed, the game menu and the challenge
/// calendar; heard by the play controller (deals a known-winnable deal). No object.
inline constexpr const char* kMsgGameFixed = "msg_game_fixed";
/// Posted by the game menu and the challenge calendar; heard by the play controller (deals a
/// random shuffle). No object.
inline constexpr const char* kMsgGameRandom = "msg_game_random";
/// Posted by the game menu and the fail dialog; heard by the play controller (deals the same
/// layout again). No object.
inline constexpr const char* kMsgGameReplay = "msg_game_replay";
/// Posted by the developer panel; heard by the play controller (deals a regain game). No object.
inline constexpr const char* kMsgGameRegain = "msg_game_regain";
/// Posted by the fail and win dialogs; heard by the play controller (deals a new game of the
/// current kind). No object.
inline constexpr const char* kMsgGameNew = "msg_game_new";
/// Posted by the challenge calendar and the fail dialog; heard by the play controller (deals the
/// daily game). Object: MessageInfo whose value is the EnterGameType.
inline constexpr const char* kMsgGameDaily = "msg_game_daily";
/// Posted by the menu bar's hint button; heard by the play controller (shows a hint). No object.
inline constexpr const char* kMsgGameTip = "msg_game_tip";
/// Posted by the menu bar's undo button (tap and long press); heard by the play controller
/// (undoes the newest move). No object.
inline constexpr const char* kMsgGameUndo = "msg_game_undo";
/// Posted by the menu bar's magic button (with a wand in stock) and the fail dialog; heard by the
/// play controller (spends a wand on the lowest needed card). No object.
inline constexpr const char* kMsgGameUseMagic = "msg_game_use_magic";
/// Posted by the menu bar's automatic-collection button; heard by the play controller (collects
/// every remaining card). No object.
inline constexpr const char* kMsgGameClickCollect = "msg_game_click_collect";
/// Posted by the settings dialog after the automatic-hint switch changed; heard by the play
/// controller. No object.
inline constexpr const char* kMsgSetAutoHint = "msg_set_auto_hint";
/// Posted by the settings dialog after the left-hand switch changed (GameData already holds the
/// new value); heard by the play controller (re-lays the table views) and the menu bar. No object.
inline constexpr const char* kMsgSetLeftHand = "msg_set_left_hand";
/// Posted by nothing in the game; heard by the play controller. No object.
inline constexpr const char* kMsgSetGamePause = "msg_set_game_pause";
/// Posted by the guide dialog when it closes; heard by the play controller. No object.
inline constexpr const char* kMsgGuideLayerClose = "msg_guide_layer_close";
/// Posted by the daily result, win and theme-purchase dialogs, the reward overlay and the
/// developer panel after the gold balance changed; heard by the menu bar (pulses and redraws the
/// gold) and the themes dialog. No object.
inline constexpr const char* kMsgGameAddGold = "msg_game_add_gold";
/// Posted by the daily result, fail and win dialogs, the reward overlay and the developer panel
/// after the wand count grew; heard by the menu bar (redraws and pulses the count). No object.
inline constexpr const char* kMsgGameGetMagic = "msg_game_get_magic";
/// Posted by the reward overlay and the table scene (a touch in its lower half); heard by the
/// menu bar. Object: MessageInfo whose value is 0 (toggle the bottom bar) or 1 (force it shown).
inline constexpr const char* kMsgGameShowMenu = "msg_game_show_menu";
