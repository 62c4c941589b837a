#include "engine/render/FontFace.h"

#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/Log.h"

namespace engine {

FontFace* FontFace::open(FT_LibraryRec_* library, const std::string& path) {
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
    if (error != 0 || face == nullptr) {
        log("FontFace: cannot open %s (FreeType error %d)", path.c_str(), error);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        log("FontFace: %s is not a scalable font", path.c_str());
        FT_Done_Face(face);
        return nullptr;
    }
    FontFace* font = new FontFace();
    font->m_path = path;
    font->m_face = face;
    font->setSize(16.0f);
    font->m_hbFont = hb_ft_font_create_referenced(face);
    return font;
}

FontFace::~FontFace() {
    if (m_hbFont != nullptr) {
        hb_font_destroy(m_hbFont);  // drops its reference to the face
    }
    if (m_face != nullptr) {
        FT_Done_Face(m_face);
    }
}

void FontFace::setSize(float pixelSize) {
    if (pixelSize == m_size || pixelSize <= 0.0f) {
        return;
    }
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    if (FT_Set_Char_Size(m_face, 0, size, 72, 72) != 0) {
        log("FontFace: %s cannot be set to size %.1f", m_path.c_str(), static_cast<double>(pixelSize));
        return;
    }
    m_size = pixelSize;
    if (m_hbFont != nullptr) {
        hb_ft_font_changed(m_hbFont);
    }
}

bool FontFace::hasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(m_face, static_cast<FT_ULong>(codepoint)) != 0;
}

float FontFace::getAscender() const { return static_cast<float>(m_face->size->metrics.ascender) / 64.0f; }

float FontFace::getDescender() const { return -static_cast<float>(m_face->size->metrics.descender) / 64.0f; }

float FontFace::getLineHeight() const { return static_cast<float>(m_face->size->metrics.height) / 64.0f; }

bool FontFace::renderGlyph(std::uint32_t glyphIndex, GlyphBitmap& out) const {
    if (FT_Load_Glyph(m_face, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 ||
        FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = m_face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.left = m_face->glyph->bitmap_left;
    out.top = m_face->glyph->bitmap_top;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.rows), 0);
    for (int y = 0; y < out.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::uint8_t* dst = &out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width)];
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < out.width; ++x) {
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
            }
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(dst, row, static_cast<std::size_t>(out.width));
        } else {
            return false;  // colour bitmaps (emoji) are not drawn
        }
    }
    return true;
}

}  // namespace engine
