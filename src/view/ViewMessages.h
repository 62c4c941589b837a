#pragma once

// Messages of the table views (card piles, stock and waste).

/// Posted by UIHandCardArea after a turn from the stock lands on the waste, after a recycle of
/// the waste, and after a tap on an empty stock with an empty waste; heard by the play
/// controller (ends the hand move). No object.
inline constexpr const char* kMsgGameMoveHandEnd = "msg_game_move_hand_end";
/// Posted by UIHandCloseCardQueue after every change of the stock's cards; heard by
/// UIHandCardArea (refreshes the stock counter). Object: the UIHandCloseCardQueue.
inline constexpr const char* kMsgCloseQueneChange = "msg_close_quene_change";
/// Posted by every pile view from UICardQueue::resetZorder (after it gained cards), by the theme
/// dialogs and the menu bar's banner handler; heard by the play controller (re-lays the tableau
/// with UIPlaceCardArea::refreshCardQueue). Object: the pile view, or none.
inline constexpr const char* kMsgRefreshCardQueue = "msg_refresh_card_queue";
