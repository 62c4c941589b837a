#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;
class SheetPacker;

/// The "GameScene" sprite sheet: the table's own pictures (empty places, hint frame, drag
/// shadow, stock counter digits), the gold gain and loss digits, the menu bar's bars, badges and
/// wand button, the table effects (rain drop, snowflake) and the end-of-game stars, crowns and
/// numbers. The localised titles ("win_img_title_%s.png", "cwin_img_title_%s.png") belong to the
/// language sheets and are not drawn here.
class GameSceneSheet {
public:
    explicit GameSceneSheet(const FontSet& fonts) : m_fonts(fonts) {}

    /// Adds every frame of the sheet to `packer`.
    void build(SheetPacker& packer) const;
    /// Builds, packs and writes "<folder>/GameScene.plist" and ".png".
    bool write(const std::string& folder) const;

    /// Every frame name, in drawing order.
    static std::vector<std::string> frameNames();
    /// The frames drawn for nine-slicing (stored untrimmed).
    static std::vector<std::string> nineSliceNames();

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
