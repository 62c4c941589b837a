#pragma once

#include <string>

#include "Surface.h"

namespace assetgen {

/// The 23 table backgrounds "background/game_bg_N.jpg".
///
/// The table scales a full picture to cover the screen and a mirrored half (tables 1, 6, 7, 8)
/// to cover half of it, the picture's right edge on the screen's centre line, so:
/// - full pictures are 720 × 1680: at the 720-point design width that covers every portrait
///   screen from 9:16 (1280 high, 200 points cropped above and below) to 9:21 (1680) at scale 1;
///   what matters sits in the middle 1280 and the far top and bottom only carry the mood on;
/// - mirrored halves are 360 × 1680 and are drawn as the left half of a symmetric picture, so
///   the seam at their right edge is invisible.
/// Table 1 doubles as the dialogs' full-screen mask (a 9-slice tinted grey), which a calm, even
/// felt suits.
///
/// Every table stays mid-dark and low in detail where the cards lie, so white cards and the
/// bar's light text stay readable. Drawing is deterministic (fixed seeds).
class BackgroundImages {
public:
    static constexpr int kCount = 23;
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1680;

    /// Tables shown as a left half mirrored to the right.
    static bool isMirroredHalf(int id) { return id == 1 || id == 6 || id == 7 || id == 8; }
    /// "background/game_bg_N.jpg".
    static std::string fileName(int id);
    /// A short description of table `id` (1..23), for the review pages.
    static const char* title(int id);

    /// The picture of table `id` as shipped: 360 × 1680 for a mirrored half, 720 × 1680 otherwise.
    static Surface draw(int id);
    /// The full symmetric picture a mirrored half is cut from (the picture itself for the others).
    static Surface drawWhole(int id);

    /// Writes every table into DIR/background/ as JPEG; false when one fails.
    static bool write(const std::string& outFolder);
};

}  // namespace assetgen
