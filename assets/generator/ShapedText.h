#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace assetgen {

/// The cairo faces of font files, opened once per file on FreeType face 0 (as the engine opens
/// them). Destroy it before the FontSet, which resets cairo's static data when it goes.
class GlyphFaces {
public:
    GlyphFaces() = default;
    ~GlyphFaces();
    GlyphFaces(const GlyphFaces&) = delete;
    GlyphFaces& operator=(const GlyphFaces&) = delete;

    /// The face of the font file at `path`; null (with a message) when it cannot be opened.
    cairo_font_face_t* face(const std::string& path);

private:
    std::map<std::string, cairo_font_face_t*> m_faces;
};

/// One line of text laid out by the engine's label layout (engine::TextLayout: bidi order from
/// FriBidi, shaping by HarfBuzz, each character from the requested font or the first font of
/// its folder that has it) and drawn as cairo glyph outlines, so that titles in every script
/// can be filled and outlined like the rest of the art.
///
/// The layout is made once at a reference em of 100 pixels; `addPath` scales it. The glyphs are
/// drawn from the same font files (GlyphFaces), so the layout's glyph indices are valid for them.
class ShapedText {
public:
    explicit ShapedText(GlyphFaces& faces) : m_faces(&faces) {}

    /// Lays `text` out with the font file at `fontPath` (a full path). False (with a message)
    /// when the font cannot be opened or a character has no glyph in any of the folder's fonts.
    bool layout(const std::string& text, const std::string& fontPath);

    /// The ink box at an em of `emSize` pixels, relative to the start of the baseline (y down).
    struct Ink {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
    };
    Ink ink(double emSize) const;

    /// Adds the glyph outlines to the current path of `cr`, at an em of `emSize` pixels, the
    /// baseline starting at (x, y).
    void addPath(cairo_t* cr, double x, double y, double emSize) const;

    /// Full paths of the fonts that supplied glyphs, in order of first use.
    const std::vector<std::string>& fontsUsed() const { return m_fontsUsed; }

private:
    struct Run {
        std::string fontPath;
        std::vector<cairo_glyph_t> glyphs;  // at the reference em, baseline at y = 0
    };
    GlyphFaces* m_faces;
    std::vector<Run> m_runs;
    std::vector<std::string> m_fontsUsed;
};

}  // namespace assetgen
