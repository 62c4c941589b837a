#include "NumberAtlas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "AssetFile.h"
#include "FontSet.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr const char* kFont = "modern";
constexpr double kCapHeight = 32.0;
constexpr double kOutline = 3.0;  // outside the glyph's edge
constexpr double kMargin = 1.0;   // clear pixels kept at each side of a cell

// GameScene's gold digits.
const Colour kTop = Colour::hex(0xFFF4B0);
const Colour kBottom = Colour::hex(0xF5AE1E);
const Colour kLine = Colour::hex(0x6E3F05);

}  // namespace

Surface NumberAtlas::draw() const {
    const int count = static_cast<int>(std::strlen(kCharacters));
    Surface atlas(count * kItemWidth, kItemHeight);
    Context cr(atlas);
    m_fonts.select(cr, kFont, m_fonts.sizeForCapHeight(kFont, kCapHeight));
    // One baseline and one gradient (cap top to baseline) for every cell, on whole pixels.
    const double baseline = std::round((kItemHeight + kCapHeight) / 2.0);
    const double capTop = baseline - kCapHeight;
    const double room = kItemWidth - 2.0 * (kOutline + kMargin);
    for (int i = 0; i < count; ++i) {
        const char c = kCharacters[i];
        const std::string glyph = c == ':' ? "%" : std::string(1, c);
        cairo_text_extents_t ink;
        cairo_text_extents(cr, glyph.c_str(), &ink);
        const double squeeze = ink.width > room ? room / ink.width : 1.0;
        cairo_save(cr);
        cairo_translate(cr, i * kItemWidth + kItemWidth / 2.0, 0.0);
        cairo_scale(cr, squeeze, 1.0);
        cairo_move_to(cr, -ink.x_bearing - ink.width / 2.0, baseline);
        cairo_text_path(cr, glyph.c_str());
        cairo_restore(cr);  // the path stays, in pixels: the outline is as wide on every glyph
        paint::setColour(cr, kLine);
        cairo_set_line_width(cr, kOutline * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        paint::fillVertical(cr, capTop, kTop, baseline, kBottom);
        cairo_new_path(cr);
    }
    cairo_surface_flush(atlas.get());
    return atlas;
}

bool NumberAtlas::write(const std::string& folder) const {
    if (!m_fonts.has(kFont)) {
        std::fprintf(stderr, "assetgen: the number atlas needs the font role \"%s\"\n", kFont);
        return false;
    }
    const std::vector<unsigned char> png = draw().encodePng();
    const std::string path = folder + "/" + kFile;
    if (png.empty() || !AssetFile::writeImage(path, png)) {
        std::fprintf(stderr, "assetgen: cannot write the number atlas %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %zu cells of %d x %d from '%c'%s\n", kFile, std::strlen(kCharacters), kItemWidth, kItemHeight,
                kStartChar, AssetFile::encryptsImages() ? " (encrypted)" : "");
    return true;
}

}  // namespace assetgen
