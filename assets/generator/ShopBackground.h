#pragma once

#include <string>

#include "Surface.h"

namespace assetgen {

/// The shop dialog's panel picture "background/classic_shop_bg.png", 600 × 720 with a
/// transparent outside (rounded corners, soft shadow). Regions for the layout (y down from the
/// top): the coin stage with light rays centred at (300, 290); a darker plate for the "x100"
/// text across y 470 .. 540; the button zone below y 580.
class ShopBackground {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 720;

    static Surface draw();
    /// Writes DIR/background/classic_shop_bg.png.
    static bool write(const std::string& outFolder);
};

}  // namespace assetgen
