#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A text node drawn from a TrueType/OpenType font file, in any of the game's scripts (see
/// TextLayout for shaping, bidi and the per-character fallback to the other fonts of the font's
/// folder).
///
/// Box and content size: with dimensions (w, h) the text wraps at w and is aligned inside the
/// w × h box, which is the content size; a 0 dimension follows the text (w = 0: no wrapping).
/// The layout runs as soon as a setter changes text, font, size, dimensions or overflow, so
/// `getContentSize()` is right at once; the texture is rendered on the next draw and kept until
/// one of those changes again (alignment changes re-render too). Colour, opacity and text colour
/// only change vertex colours.
///
/// Overflow Shrink: when the laid-out text does not fit the box (a line wider than w, or all
/// lines taller than h) the font size is reduced until it fits; `getRenderedFontSize()` tells
/// the size used, `getFontSize()` keeps the requested one. The anchor defaults to the centre.
class Label : public Node {
public:
    enum class Overflow { None, Shrink };

    /// The largest font size in points; a larger one is lowered to it (logged). Glyph bitmaps
    /// grow with the square of the size.
    static constexpr float kMaxFontSize = 512.0f;
    /// The largest side of a text bitmap in pixels; a larger text is not drawn (logged), so a
    /// box of huge dimensions cannot ask for gigabytes.
    static constexpr float kMaxTextureSide = 4096.0f;

    /// Null (logged) when the font file cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    /// Another font file at the same size; a file that cannot be opened is refused (logged) and
    /// the label keeps its font.
    bool setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return m_fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    float getRenderedFontSize() const { return m_renderedSize; }

    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(Size(width, m_dimensions.height)); }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return m_overflow; }

    /// The glyph colour (multiplied with the node colour).
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }

    int getStringNumLines() const { return static_cast<int>(m_layout.getLines().size()); }
    /// Full paths of the fonts the current text is drawn with (the first is usually the label's
    /// own font; more appear when other fonts of the folder supplied glyphs).
    const std::vector<std::string>& getFontsUsed() const { return m_layout.getFontsUsed(); }
    /// The rendered text (rendered now when needed); null when there is nothing to draw.
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

private:
    void relayout();
    bool fits() const;

    std::string m_text;
    std::string m_fontFile;
    float m_fontSize = 12.0f;
    float m_renderedSize = 12.0f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Overflow m_overflow = Overflow::None;
    Color4B m_textColor;

    TextLayout m_layout;
    RefPtr<Texture2D> m_texture;
    bool m_textureDirty = true;
    Vertex m_vertices[4];
};

}  // namespace engine
