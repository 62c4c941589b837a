#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/render/Image.h"

namespace engine {

class FontFace;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// Turns a UTF-8 text into shaped, positioned glyph lines and renders them into an image.
///
/// Design note
/// - Each paragraph (split at '\n') gets its bidi embedding levels from FriBidi (paragraph
///   direction from its first strong character), then is cut into runs of one level, one script
///   (HarfBuzz's script property; common and inherited characters join their neighbours) and
///   one font. The font of a character is the requested font when it has the glyph, else the
///   first fallback font of the folder that has it (FontCache); spaces, marks and punctuation
///   stay in the font of the run they are in when it has them.
/// - Runs are shaped with HarfBuzz over the whole paragraph as context (Arabic joining across
///   run edges), the advances are summed per character, and lines are broken greedily in logical
///   order: after spaces, around CJK characters, and between clusters when a single word is
///   wider than the line. Each line is shaped again on its own (so joining stops at line ends)
///   and its runs are put in visual order (bidi rule L2).
/// - Rejected: SDL_ttf (no per-run fallback, no control over bidi); shaping whole lines without
///   bidi (mixed Arabic/Latin text would read wrong).
/// - Limits: no dictionary line breaking for Thai (a long Thai text breaks between clusters), no
///   colour (emoji) glyphs, no kerning across runs.
///
/// Coordinates of the layout: pixels (= points), origin at the top-left of the text block, y down.
class TextLayout {
public:
    struct Glyph {
        FontFace* font = nullptr;
        std::uint32_t index = 0;
        float x = 0.0f;  // pen position from the line's left edge
        float dx = 0.0f;  // offsets from HarfBuzz, y up
        float dy = 0.0f;
    };
    struct Line {
        std::vector<Glyph> glyphs;  // visual order
        float width = 0.0f;
        float top = 0.0f;       // distance of the line box from the top of the block
        float baseline = 0.0f;  // distance of the baseline from the line box's top
        float height = 0.0f;
    };

    /// Lays out `text` with the font file `fontFile` (name resolved through the search paths) at
    /// `fontSize` pixels; lines wider than `wrapWidth` are broken when it is above 0. False (and
    /// an empty layout) when the font cannot be opened.
    bool layout(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth);

    /// Width of the widest line and the height of all lines.
    Size getTextSize() const { return m_size; }
    const std::vector<Line>& getLines() const { return m_lines; }
    /// Full paths of the fonts that supplied glyphs, in order of first use.
    const std::vector<std::string>& getFontsUsed() const { return m_fontsUsed; }
    /// True when some character had no glyph in any font (drawn as the font's missing glyph).
    bool hasMissingGlyphs() const { return m_missingGlyphs; }

    /// White glyphs with coverage as alpha on a transparent image of `box` (at least the text
    /// size, rounded up), the block aligned inside the box. `scale` pixels per point (at least 1):
    /// the image is that many times larger, its glyphs rendered at the scaled size.
    Image render(const Size& box, TextHAlignment hAlign, TextVAlignment vAlign, float scale = 1.0f) const;

private:
    void layoutParagraph(const std::u32string& text, FontFace* primary, const std::vector<FontFace*>& fallbacks,
                         float wrapWidth);
    void noteFont(const FontFace* font);

    std::vector<Line> m_lines;
    std::vector<std::string> m_fontsUsed;
    Size m_size;
    float m_fontSize = 0.0f;
    bool m_missingGlyphs = false;
};

}  // namespace engine
