#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Label.h"

namespace engine {
class Scale9Sprite;
}

/// Horizontal/vertical alignment of MultiLangLabelTTF::create: 1 left/centre, 2 left/bottom,
/// 3 centre/top, 4 centre/centre, 5 centre/bottom, 6 right/top, 7 right/centre, 8 right/bottom;
/// any other value left/top.
enum MultiTextAlignment : int {
    MULTI_TEXT_LEFT_CENTER = 1,
    MULTI_TEXT_LEFT_BOTTOM = 2,
    MULTI_TEXT_CENTER_TOP = 3,
    MULTI_TEXT_CENTER_CENTER = 4,
    MULTI_TEXT_CENTER_BOTTOM = 5,
    MULTI_TEXT_RIGHT_TOP = 6,
    MULTI_TEXT_RIGHT_CENTER = 7,
    MULTI_TEXT_RIGHT_BOTTOM = 8,
};

/// A TTF label showing the localised text of a string-table key (plus an optional separator
/// and suffix: text(key) + separator + suffix) in the current language's font. It refreshes
/// itself on kMsgAppChangeLanguage and whenever the key or suffix changes: new font and text,
/// scaled down to the maximum width when wider (the scale is kept until a later refresh needs
/// another one), underline and shadow following, then the change-language callback.
///
/// The optional underline (a nine-slice child, kind 1 from an image file, kind 2 from a sprite
/// frame) spans the text at the label's bottom; the optional shadow is a second label behind
/// it (z-order -1), offset from the label's centre. Sizes are in points. `create` returns null
/// when the font cannot be opened.
class MultiLangLabelTTF : public engine::Label {
public:
    using ChangeLangCallback = std::function<void(MultiLangLabelTTF* sender)>;

    static constexpr float kDefaultFontSize = 38.0f;

    /// Dimensions zero (the box follows the text), alignment left/top.
    static MultiLangLabelTTF* create(const std::string& key, float fontSize = kDefaultFontSize,
                                     const engine::Color3B& color = engine::Color3B::white());
    /// White.
    static MultiLangLabelTTF* create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                     engine::TextHAlignment hAlign, engine::TextVAlignment vAlign);
    static MultiLangLabelTTF* create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                     int alignment);
    /// A white label with an underline of `underlineHeight` points (see initLine).
    static MultiLangLabelTTF* createUnderline(const std::string& key, float fontSize, const std::string& image,
                                              float underlineHeight, int imageKind);

    ~MultiLangLabelTTF() override;

    using engine::Label::init;
    bool init(const std::string& key, float fontSize, const engine::Size& dimensions, engine::TextHAlignment hAlign,
              engine::TextVAlignment vAlign, const engine::Color3B& color);

    /// getLocalString(key).
    std::string getMultiLangString() const;
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key);
    void addSuffix(const std::string& suffix, const std::string& separator);
    void refreshSuffix(const std::string& suffix);

    /// Kind 2: a nine-slice of the sprite frame `image`; kind 1: of the image file; other kinds:
    /// none. Sized (label width, height), at (label width / 2, 0).
    void initLine(const std::string& image, float height, int kind);
    /// A copy of the label behind it, at `offset` from its centre, with that colour and opacity.
    void addShadow(const engine::Color3B& color, std::uint8_t opacity,
                   const engine::Vec2& offset = engine::Vec2(2, -2));
    /// On the label and its shadow.
    void setFontSize(float size);
    /// Called with the label after every refresh. With `callNow` it is also called at once.
    void setChangeLangCallback(ChangeLangCallback callback, bool callNow = false);

    /// 0 = no limit. Applied from the next refresh on.
    void setMaxLabelWidth(float width) { m_maxLabelWidth = width; }
    float getMaxLabelWidth() const { return m_maxLabelWidth; }
    /// Stored for the screens; the label itself does not limit its height.
    void setMaxLabelHeight(float height) { m_maxLabelHeight = height; }
    float getMaxLabelHeight() const { return m_maxLabelHeight; }

    engine::Scale9Sprite* getUnderline() const { return m_underline; }
    engine::Label* getShadow() const { return m_shadow; }

    /// Re-applies font, text, width limit, underline, shadow and callback (see the class note).
    void refresh();

private:
    std::string shownText() const;
    void applyWidthLimit(engine::Label* label) const;
    void placeShadow();

    std::string m_key;
    std::string m_suffix;
    std::string m_separator;
    float m_labelFontSize = kDefaultFontSize;
    engine::Size m_labelDimensions;
    engine::TextHAlignment m_labelHAlign = engine::TextHAlignment::Left;
    engine::TextVAlignment m_labelVAlign = engine::TextVAlignment::Top;
    float m_maxLabelWidth = 0.0f;
    float m_maxLabelHeight = 0.0f;
    engine::Scale9Sprite* m_underline = nullptr;  // a child, so held by the label
    engine::Label* m_shadow = nullptr;            // a child, so held by the label
    engine::Vec2 m_shadowOffset = engine::Vec2(2, -2);
    ChangeLangCallback m_changeLangCallback;
};
