#pragma once

#include <cstdint>

/// The play controller's states: which input GameLayer accepts. The values are fixed (they
/// appear in logs), so never renumber them.
enum GameState : std::int32_t {
    NORMAL_STATE = 1,  ///< waiting for the player: touches, hints and undo are accepted
    DEAL_STATE = 2,    ///< the deal animation runs
    MOVE_STATE = 3,    ///< a touched stack is held, dragged or flying to its place
    AUTO_STATE = 4,    ///< automatic collection runs; touches are refused
    UNDO_STATE = 5,    ///< an undo flight runs
    MAGIC_STATE = 6,   ///< a magic-wand animation runs
    WIN_STATE = 7,     ///< the game is won
};
