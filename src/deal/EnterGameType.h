#pragma once

/// The kind of game entered. The same values are stored as the player data's game mode
/// ("key_play_game_type"), so they must never be renumbered.
enum EnterGameType : int {
    ENTER_NONE = 0,     ///< no game entered yet (the stored mode before the first game)
    ENTER_NEW = 1,      ///< a new deal of a kind chosen by chance; resolved to 2 or 3 when it starts
    ENTER_WINNING = 2,  ///< a winnable fixed deal from the deal files
    ENTER_RANDOM = 3,   ///< a shuffled deck
    ENTER_REGAIN = 4,   ///< resume the saved game in progress
    ENTER_REPLAY = 5,   ///< restart the current deal from its initial layout
    ENTER_DAILY = 6,    ///< daily challenge deal, simple daily files, draw one
    ENTER_DAILY_2 = 7,  ///< daily deal from the difficult daily files, draw one
    ENTER_DAILY_3 = 8,  ///< daily deal from the draw-three deal files, draw three
};
