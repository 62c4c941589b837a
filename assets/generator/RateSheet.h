#pragma once

#include <string>
#include <vector>

namespace assetgen {

class SheetPacker;

/// The "LayerRate" sprite sheet of the rate prompt (pixels; one point at the 720-point design):
/// - "LayerRate/rate_star_on.png", "LayerRate/rate_star_off.png" 100 × 100: a lit and an unlit
///   star, five of them side by side in the rating box (the same stars as the win dialog's);
/// - "LayerRate/rate_heart.png" 240 × 210: a smiling heart with sparkles, the rating box's
///   picture (it also suits the thanks box);
/// - "LayerRate/rate_check_off.png", "LayerRate/rate_check_on.png" 48 × 48: the round check box
///   of a feedback item, empty and ticked (the ticked one is drawn whole, so it can also be
///   shown over the empty one).
class RateSheet {
public:
    void build(SheetPacker& packer) const;
    /// Builds, packs and writes "<folder>/LayerRate.plist" and ".png".
    bool write(const std::string& folder) const;

    /// Every frame name, in drawing order.
    static std::vector<std::string> frameNames();
};

}  // namespace assetgen
