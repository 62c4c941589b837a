#include "engine/ui/Text.h"

#include "engine/core/Log.h"

namespace engine {

Text* Text::create() {
    return createObject<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget != nullptr) {
        widget->m_fontSize = fontSize;
        widget->m_text = text;
        widget->setFontName(fontName);
    }
    return widget;
}

Text::Text() {
    ignoreContentAdaptWithSize(true);
}

bool Text::init() {
    return Widget::init();
}

bool Text::makeLabel(const std::string& fontName) {
    Label* label = Label::createWithTTF(m_text, fontName, m_fontSize, Size(), m_hAlign, m_vAlign);
    if (label == nullptr) {
        log("Text: cannot open the font \"%s\"", fontName.c_str());
        return false;
    }
    m_label = RefPtr<Label>(label);
    m_label->setOverflow(m_overflow);
    m_label->setTextColor(m_textColor);
    applyDimensions();
    updateRendererAppearance();
    return true;
}

bool Text::setFontName(const std::string& fontName) {
    if (m_label) {
        if (fontName != m_label->getFontFile() && !m_label->setFontFile(fontName)) {
            return false;
        }
    } else if (!makeLabel(fontName)) {
        return false;
    }
    m_fontName = fontName;
    adaptSizeToRenderer();
    onSizeChanged();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    if (!m_label) {
        makeLabel(m_fontName);
    } else {
        m_label->setString(text);
    }
    adaptSizeToRenderer();
    onSizeChanged();
}

void Text::setFontSize(float size) {
    m_fontSize = size;
    if (m_label) {
        m_label->setFontSize(size);
        adaptSizeToRenderer();
        onSizeChanged();
    }
}

void Text::setTextColor(const Color4B& color) {
    m_textColor = color;
    if (m_label) {
        m_label->setTextColor(color);
    }
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_hAlign = alignment;
    if (m_label) {
        m_label->setHorizontalAlignment(alignment);
    }
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    m_vAlign = alignment;
    if (m_label) {
        m_label->setVerticalAlignment(alignment);
    }
}

void Text::setOverflow(Label::Overflow overflow) {
    m_overflow = overflow;
    if (m_label) {
        m_label->setOverflow(overflow);
    }
}

void Text::setTextAreaSize(const Size& size) {
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
    applyDimensions();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    applyDimensions();
}

void Text::applyDimensions() {
    if (!m_label) {
        return;
    }
    m_label->setDimensions(isIgnoreContentAdaptWithSize() ? Size() : getContentSize());
    adaptSizeToRenderer();
    onSizeChanged();
}

Size Text::getVirtualRendererSize() const {
    return m_label ? m_label->getContentSize() : Size();
}

void Text::onSizeChanged() {
    if (!m_label) {
        return;
    }
    const Size& size = getContentSize();
    if (!isIgnoreContentAdaptWithSize() && m_label->getDimensions() != size) {
        m_label->setDimensions(size);
    }
    m_label->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void Text::updateRendererAppearance() {
    if (m_label) {
        m_label->setColor(getColor());
        m_label->setOpacity(getOpacity());
    }
}

void Text::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    if (m_label && !m_text.empty()) {
        drawRenderer(m_label.get(), renderer, worldTransform, flags);
    }
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* text = dynamic_cast<const Text*>(model);
    if (text == nullptr) {
        return;
    }
    m_text = text->m_text;
    m_fontSize = text->m_fontSize;
    m_textColor = text->m_textColor;
    m_hAlign = text->m_hAlign;
    m_vAlign = text->m_vAlign;
    m_overflow = text->m_overflow;
    m_label = RefPtr<Label>();
    setFontName(text->m_fontName);
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(text->getContentSize());
        applyDimensions();
    }
}

}  // namespace engine
