#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;
class SheetPacker;

/// The "GameScene" sprite sheet: the table's own pictures (empty places, hint frame, drag
/// shadow, stock counter digits), the gold gain and loss digits, the menu bar's bars, badges and
/// wand button, the table effects (rain drop, snowflake), the end-of-game stars, crowns and
/// numbers, and the localised titles of the win dialog ("win_img_title_%s.png", the English one
/// and the 14 languages that have their own) and of the daily result ("cwin_img_title_%s.png",
/// all 28 short codes), see TitlePainter.
class GameSceneSheet {
public:
    explicit GameSceneSheet(const FontSet& fonts) : m_fonts(fonts) {}

    /// Adds every frame of the sheet to `packer`; the titles are lettered with the fonts of
    /// "<resourceFolder>/fonts/". False (with a message) when a title cannot be shaped.
    bool build(SheetPacker& packer, const std::string& resourceFolder) const;
    /// Builds, packs and writes "<folder>/GameScene.plist" and ".png" (`folder` is the resource
    /// folder, which must hold the fonts).
    bool write(const std::string& folder) const;

    /// Every frame name, in drawing order.
    static std::vector<std::string> frameNames();
    /// The frames drawn for nine-slicing (stored untrimmed).
    static std::vector<std::string> nineSliceNames();

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
