#pragma once

#include <string>

#include "Surface.h"

namespace assetgen {

class FontSet;

/// The splash picture "loading.jpg", 720 × 1680, scaled to cover the window like the tables.
/// The title sits in the upper third, a fan of the four aces below it, and the area around the
/// splash skeleton's anchor (0.5 × width, 0.385 × height from the bottom, y up: pixel (360, 1033))
/// is left as an empty soft halo; the bottom edge stays calm under the version label.
class SplashImage {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1680;
    static constexpr double kSkeletonX = 0.5;  // of the width, from the left
    static constexpr double kSkeletonY = 0.385;  // of the height, from the bottom

    /// Needs the font roles "royal" and "label".
    static Surface draw(const FontSet& fonts);
    /// Writes DIR/loading.jpg.
    static bool write(const FontSet& fonts, const std::string& outFolder);
};

}  // namespace assetgen
