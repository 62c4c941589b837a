/*
 * Formats sheet frame names from face, back, suit and value numbers; each function prints into its
 * own stack buffer and returns a copy, so they share no state.
 */
#include "FrameNames.h"

#include <cstdio>

namespace assetgen {
namespace frames {

std::string back(int back) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "card_%d_0.png", back);
    return buffer;
}

std::string faceBackground(int face) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "card_%d_1.png", face);
    return buffer;
}

std::string rank(int face, int value, bool red) {
    // Long enough for two 32-bit ints at full width: 5 + 11 + 12 + 11 + 4 = 43 characters and the
    // terminator.
    char buffer[48];
    if (red) {
        std::snprintf(buffer, sizeof buffer, "card_%d_valueRed_%d.png", face, value);
    } else {
        std::snprintf(buffer, sizeof buffer, "card_%d_valueBlack_%d.png", face, value);
    }
    return buffer;
}

std::string smallSuit(int face, int suit) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "card_%d_colorSmall_%d.png", face, suit);
    return buffer;
}

std::string bigSuit(int face, int suit) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "card_%d_colorBig_%d.png", face, suit);
    return buffer;
}

std::string court(int face, int suit, int value) {
    char buffer[48];
    // The bigSuit pattern with the value appended: face 6, suit 1, value 13 gives
    // "card_6_colorBig_1_13.png".
    std::snprintf(buffer, sizeof buffer, "card_%d_colorBig_%d_%d.png", face, suit, value);
    return buffer;
}

}  // namespace frames
}  // namespace assetgen
