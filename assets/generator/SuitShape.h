#pragma once

#include <cairo.h>

namespace assetgen {

/// The four suit symbols as cairo paths. Suit numbers are the game's card colours:
/// 0 spade (black), 1 heart (red), 2 diamond (red), 3 club (black).
class SuitShape {
public:
    static constexpr int kSpade = 0;
    static constexpr int kHeart = 1;
    static constexpr int kDiamond = 2;
    static constexpr int kClub = 3;

    static bool isRed(int suit) { return suit == kHeart || suit == kDiamond; }
    /// Width of the symbol divided by its height.
    static double aspect(int suit);
    /// Adds the symbol, `height` pixels tall and centred on (cx, cy), to the current path. Every
    /// sub-path winds the same way, so a non-zero fill gives the solid shape.
    static void addPath(cairo_t* cr, int suit, double cx, double cy, double height);
};

}  // namespace assetgen
