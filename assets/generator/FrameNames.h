#pragma once

#include <string>

namespace assetgen {

/// The frame names of the "cards" sheet, as the card sprite looks them up.
namespace frames {

std::string back(int back);                        // "card_%d_0.png"
std::string faceBackground(int face);              // "card_%d_1.png"
std::string rank(int face, int value, bool red);   // "card_%d_valueRed_%d.png" / "..valueBlack.."
std::string smallSuit(int face, int suit);         // "card_%d_colorSmall_%d.png"
std::string bigSuit(int face, int suit);           // "card_%d_colorBig_%d.png"
std::string court(int face, int suit, int value);  // "card_%d_colorBig_%d_%d.png"

}  // namespace frames
}  // namespace assetgen
