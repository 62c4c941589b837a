#pragma once

#include <string>
#include <vector>

namespace assetgen {

class SheetPacker;

/// The "LayerTheme" sprite sheet of the themes dialog. The table thumbnails are the built table
/// pictures ("background/game_bg_N.jpg", read back through the engine, mirrored halves joined),
/// so this sheet is drawn after the tables.
///
/// Frames (pixels; one point at the 720-point design):
/// - "LayerTheme/classic_themes_tab%d_%d.png" 164 × 84: tabs 1 tables, 2 card backs, 3 card
///   faces, 4 effects, each with its icon; state 1 idle (light, grey icon), 2 active (raised
///   blue, white icon); "LayerTheme/classic_themes_tab_line.png" 120 × 10, the sliding marker;
/// - "LayerTheme/table/classic_themes_btn_bg%d.png" 183 × 267, the grid cell: 1..23 the tables
///   as the table scene shows them (centre of a 9:16 screen, rounded corners); 0 the frame of
///   the player's photo (the photo, clipped by the mask and scaled to 165 × 249, lies 9 in from
///   every edge); -1 the photo picker ("+" and a picture);
/// - "LayerTheme/table/classic_themes_mask.png" 165 × 249: the photo's clip (opaque inside);
/// - "LayerTheme/eff/classic_themes_btn_ef%d.png" 183 × 267: effects 0 none, 1 snow, 2 rain, on
///   the green table;
/// - "LayerTheme/cardface/classic_themes_progressbar.png" 360 × 24 (the bar's fill) on
///   "LayerTheme/cardface/classic_themes_progressbg.png" (its track), both whole;
/// - item pieces: "LayerTheme/classic_themes_select.png" (9, 96 × 96, the selection frame,
///   drawn over a cell of any size), "LayerTheme/classic_themes_selected.png" 48 × 48 (check
///   badge), "LayerTheme/classic_themes_lock.png" 56 × 56, "LayerTheme/classic_themes_price_bg.png"
///   (9, 96 × 40, behind the coin and "1000"), "LayerTheme/cardface/classic_themes_item_bg.png"
///   (9, 96 × 96, the 648 × 315 face item's panel).
class ThemeSheet {
public:
    static constexpr int kCellWidth = 183;
    static constexpr int kCellHeight = 267;
    static constexpr int kPhotoWidth = 165;
    static constexpr int kPhotoHeight = 249;

    /// Adds every frame to `packer`; the tables are read from `resourceFolder`. False when a
    /// table cannot be read.
    bool build(SheetPacker& packer, const std::string& resourceFolder) const;
    /// Builds, packs and writes "<folder>/LayerTheme.plist" and ".png".
    bool write(const std::string& folder) const;

    static std::string tableName(int id);  // "LayerTheme/table/classic_themes_btn_bg%d.png", id -1..23
    static std::string effectName(int id);  // "LayerTheme/eff/classic_themes_btn_ef%d.png", id 0..2
    static std::string tabName(int tab, int state);  // "LayerTheme/classic_themes_tab%d_%d.png"

    /// Every frame name, in drawing order.
    static std::vector<std::string> frameNames();
    /// The frames drawn for nine-slicing (stored untrimmed).
    static std::vector<std::string> nineSliceNames();
};

}  // namespace assetgen
