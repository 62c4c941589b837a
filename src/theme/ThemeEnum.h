#pragma once

/// The catalogues of the themes screen: its tabs (tab button n is the value + 1) and the kinds of
/// the unlock notice.
enum ThemeEnum : int {
    THEME_CARD_TABLE = 0,
    THEME_CARD_BACK = 1,
    THEME_CARD_FACE = 2,
    THEME_CARD_EFFECT = 3,
};
