#pragma once

#include <string>

namespace assetgen {

/// The texts of the localised title pictures, one row per game language (by its value).
/// "Daily Challenge" is the language's "daily_challenge" string; the others are written here.
/// A null `win` means the win dialog keeps the English title in that language.
struct TitleTexts {
    const char* win;                // "You Win!"
    const char* challengeComplete;  // "Challenge Complete!"
    const char* dailyChallenge;     // "Daily Challenge"
    const char* trophies;           // "Trophies" (the cup room)
    const char* reward;             // "Reward"
    const char* newBest;            // "New Best!"

    /// The row of `language` (0..27); English for any other value.
    static const TitleTexts& of(int language);
};

}  // namespace assetgen
