#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace engine {

/// A grey-scale glyph bitmap: `width` × `rows` coverage bytes, placed `left` pixels right of
/// the pen and `top` pixels above the baseline.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// One font file opened with FreeType, with its HarfBuzz font for shaping. The face is set to
/// one size at a time (`setSize`); everything measured or rendered uses the current size.
/// Made and owned by FontCache. Main thread only.
class FontFace {
public:
    /// Null (logged) when FreeType cannot open the file.
    static FontFace* open(FT_LibraryRec_* library, const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return m_path; }
    /// Size in pixels of the em (the label's font size in points; the content scale is 1).
    void setSize(float pixelSize);
    float getSize() const { return m_size; }

    bool hasGlyph(char32_t codepoint) const;
    /// Metrics of the current size, in pixels: ascender above the baseline (positive),
    /// descender below it (positive), and the recommended line distance.
    float getAscender() const;
    float getDescender() const;
    float getLineHeight() const;

    hb_font_t* getHbFont() const { return m_hbFont; }
    /// Renders a glyph at the current size; false when it cannot be rendered.
    bool renderGlyph(std::uint32_t glyphIndex, GlyphBitmap& out) const;

private:
    FontFace() = default;

    std::string m_path;
    FT_FaceRec_* m_face = nullptr;
    hb_font_t* m_hbFont = nullptr;
    float m_size = 0.0f;
};

}  // namespace engine
