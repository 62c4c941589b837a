#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A text widget drawn by a TrueType Label (its virtual renderer).
///
/// By default the content size follows the text. With ignoreContentAdaptWithSize(false) (or
/// setTextAreaSize) the text is laid out in the content size: wrapped at its width and aligned
/// in it; with overflow Shrink it shrinks until it fits. The font file defaults to
/// "fonts/arial.ttf". When the font cannot be opened the text is kept but nothing is drawn
/// (logged); a later setFontName with a usable font brings the label.
class Text : public Widget {
public:
    static constexpr const char* kDefaultFont = "fonts/arial.ttf";
    static constexpr float kDefaultFontSize = 20.0f;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    Text();
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    /// Another font file at the same size; false (logged, font kept) when it cannot be opened.
    bool setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    /// The glyph colour (the node colour multiplies it too).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return m_hAlign; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return m_vAlign; }
    void setOverflow(Label::Overflow overflow);
    Label::Overflow getOverflow() const { return m_overflow; }
    /// Lays the text out in a box of this size (turns size adaptation off).
    void setTextAreaSize(const Size& size);

    Size getVirtualRendererSize() const override;
    /// Null when the font could not be opened.
    Label* getVirtualRenderer() override { return m_label.get(); }
    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;
    void updateRendererAppearance() override;

private:
    bool makeLabel(const std::string& fontName);
    void applyDimensions();

    RefPtr<Label> m_label;
    std::string m_text;
    std::string m_fontName = kDefaultFont;
    float m_fontSize = kDefaultFontSize;
    Color4B m_textColor;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Label::Overflow m_overflow = Label::Overflow::None;
};

}  // namespace engine
