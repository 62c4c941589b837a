#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;
class SheetPacker;

/// The "LayerGuide" sprite sheet: the six pictures of the rules guide,
/// "LayerGuide/classic_rule_pic%d.jpg" (1..6; frame names end in ".jpg" although the sheet is a
/// PNG), each 540 × 380 and opaque. They show the game's own cards (face 6 and back 1, drawn by
/// the card painters) on the built green table (table 1), with arrows and check marks but no
/// words, so they need no translation:
/// 1 the goal, four foundations built up by suit from ace to king; 2 the tableau, down in
/// alternating colours; 3 moving a run of cards; 4 a king (with its run) into an empty column;
/// 5 the stock turning one or three cards onto the waste, and the waste turned over; 6 the hint,
/// undo and magic wand buttons.
class GuideSheet {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 380;
    static constexpr int kPages = 6;

    explicit GuideSheet(const FontSet& fonts) : m_fonts(fonts) {}

    /// Adds the six pictures to `packer`; the table is read from `resourceFolder`.
    bool build(SheetPacker& packer, const std::string& resourceFolder) const;
    /// Builds, packs and writes "<folder>/LayerGuide.plist" and ".png".
    bool write(const std::string& folder) const;

    static std::string pictureName(int page);  // "LayerGuide/classic_rule_pic%d.jpg"
    static std::vector<std::string> frameNames();

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
