#pragma once

namespace engine {

/// Keys the game reacts to; backends map their keys onto these (the desktop maps Escape and
/// Backspace to Back, Android its back button). Back = 6 is the game's key code for the back key;
/// the other values are this engine's own.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
};

}  // namespace engine
