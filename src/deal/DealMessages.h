#pragma once

// Messages posted by the deal folder (dealing, saved game, undo history).

/// Posted by UndoManager after every write of "key_play_undos" (and by the undo replay); heard by
/// the menu bar, which enables its undo button while the stored list is not empty. No object.
inline constexpr const char* kMsgGameUndoBtn = "msg_game_undo_btn";
