#pragma once

/// The modal dialogs, one class each (registered with LayerHandler::registerDialog). 102 has no
/// dialog (no enumerator; opening it gives null). The value is the dialog's tag in the running scene.
enum DialogName : int {
    DIALOG_ADMIN = 100,
    DIALOG_ALTER = 101,
    DIALOG_QUIT_GAME = 103,
    DIALOG_RATE = 104,
    DIALOG_SETTING = 105,
    DIALOG_LANGUAGE = 106,
    DIALOG_GUIDE = 107,
    DIALOG_GAME_CTRL = 108,
    DIALOG_GRADE = 109,
    DIALOG_GAME_FAIL = 110,
    DIALOG_GAME_WIN = 111,
    DIALOG_CHALLENGE = 112,
    DIALOG_CHALLENGE_EXHIBIT = 113,
    DIALOG_THEMES = 114,
    DIALOG_CHALLENGE_WIN = 115,
    DIALOG_SHOP = 116,
    DIALOG_THEMES_UNLOCK = 117,
    DIALOG_THEMES_CARD = 118,
    DIALOG_CHALLENGE_REWARD = 119,
};
