#pragma once

namespace engine {

/// Keys the game reacts to; backends map their keys onto these (the desktop maps Escape and
/// Backspace to Back, Android its back button). Back = 6 is the game's key code for the back key;
/// the other values are this engine's own. Letters come without modifiers; the desktop's undo
/// chord (Ctrl+Z) arrives as Undo instead of Z.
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
    Undo = 40,
    A = 101,  // A..Z are consecutive: KeyCode(static_cast<int>(KeyCode::A) + letter - 'a')
    Z = 126,
};

/// The key of a lowercase letter 'a'..'z'; None for anything else.
constexpr KeyCode letterKey(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'a'))
                                          : KeyCode::None;
}

}  // namespace engine
