#pragma once

#include <string>

namespace assetgen {

class FontSet;

/// Review pages of the built table backgrounds and the splash, read back from the resource
/// folder through the engine's file access and image decoding, and fitted the way the table
/// scene fits them (cover; the mirrored halves twice, flipped on the right), each with a few card
/// outlines on top to judge readability:
/// - backgrounds_9x16.png: every table and the splash on a 720 × 1280 screen;
/// - backgrounds_9x21.png: the same on a 720 × 1680 screen;
/// - backgrounds_shop.png: the shop panel on a table.
class BackgroundPages {
public:
    explicit BackgroundPages(const FontSet& fonts) : m_fonts(fonts) {}

    /// False (with a message) when a picture is missing or a page cannot be written.
    bool render(const std::string& resourceFolder, const std::string& outFolder) const;

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
