#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;
class SheetPacker;

/// The "common" sprite sheet, loaded first at start-up: the shared dialog pieces the code looks
/// up (spinner, darkening mask and toast bubble, switch, language row check box and separator,
/// the transparent touch blocker) and the kit the layouts are built from: dialog panels, buttons
/// in four colours, tabs, the close button and the icons.
class CommonSheet {
public:
    explicit CommonSheet(const FontSet& fonts) : m_fonts(fonts) {}

    /// Adds every frame of the sheet to `packer`.
    void build(SheetPacker& packer) const;
    /// Builds, packs and writes "<folder>/common.plist" and ".png".
    bool write(const std::string& folder) const;

    /// Every frame name, in drawing order.
    static std::vector<std::string> frameNames();
    /// The frames drawn for nine-slicing (stored untrimmed).
    static std::vector<std::string> nineSliceNames();

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
