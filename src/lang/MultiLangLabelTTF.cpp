/*
 * Keeps a label's text, font, underline and shadow in step with the current language. The setters
 * for key and suffix only store their values and call refresh, which rebuilds the text from the
 * string table and then adjusts the parts that depend on its size. The language message, observed
 * from init until destruction, leads to the same refresh. Underline and shadow are children of the
 * label, so they are placed in its own coordinates and the raw pointers to them hold no ownership.
 */
#include "lang/MultiLangLabelTTF.h"

#include <utility>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "lang/CStrinCfg.h"
#include "lang/LangMessages.h"
#include "lang/MultiLangManager.h"

using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

struct Alignment {
    TextHAlignment h;
    TextVAlignment v;
};

// By MultiTextAlignment value; entry 0 is the default for every other value.
constexpr Alignment kAlignments[] = {
    {TextHAlignment::Left, TextVAlignment::Top},      {TextHAlignment::Left, TextVAlignment::Center},
    {TextHAlignment::Left, TextVAlignment::Bottom},   {TextHAlignment::Center, TextVAlignment::Top},
    {TextHAlignment::Center, TextVAlignment::Center}, {TextHAlignment::Center, TextVAlignment::Bottom},
    {TextHAlignment::Right, TextVAlignment::Top},     {TextHAlignment::Right, TextVAlignment::Center},
    {TextHAlignment::Right, TextVAlignment::Bottom},
};

// Maps values outside 1 to 8 to entry 0, so the index stays inside the table: 5 gives
// centre/bottom, while -1 and 9 give left/top.
const Alignment& alignmentOf(int alignment) {
    const bool known = alignment >= MULTI_TEXT_LEFT_CENTER && alignment <= MULTI_TEXT_RIGHT_BOTTOM;
    return kAlignments[known ? alignment : 0];
}

}  // namespace

// [SECTION] Creation

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize, const engine::Color3B& color) {
    return engine::createObject<MultiLangLabelTTF>(key, fontSize, engine::Size(), TextHAlignment::Left,
                                                   TextVAlignment::Top, color);
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                             TextHAlignment hAlign, TextVAlignment vAlign) {
    return engine::createObject<MultiLangLabelTTF>(key, fontSize, dimensions, hAlign, vAlign, engine::Color3B::white());
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                             int alignment) {
    const Alignment& chosen = alignmentOf(alignment);
    return create(key, fontSize, dimensions, chosen.h, chosen.v);
}

MultiLangLabelTTF* MultiLangLabelTTF::createUnderline(const std::string& key, float fontSize, const std::string& image,
                                                      float underlineHeight, int imageKind) {
    MultiLangLabelTTF* label = create(key, fontSize, engine::Color3B::white());
    if (label != nullptr) {
        // When initLine can make no line, the label is still returned, just without an underline.
        label->initLine(image, underlineHeight, imageKind);
    }
    return label;
}

MultiLangLabelTTF::~MultiLangLabelTTF() {
    // The observer's lambda captures this, so it must be gone before the object is; a later
    // language message would otherwise call a destroyed label.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool MultiLangLabelTTF::init(const std::string& key, float fontSize, const engine::Size& dimensions,
                             TextHAlignment hAlign, TextVAlignment vAlign, const engine::Color3B& color) {
    // The key has to be stored before shownText reads it. The font size, dimensions and alignments
    // are kept because addShadow builds its second label from them.
    m_key = key;
    m_labelFontSize = fontSize;
    m_labelDimensions = dimensions;
    m_labelHAlign = hAlign;
    m_labelVAlign = vAlign;
    if (!initWithTTF(shownText(), MultiLangManager::getInstance()->getLanguageFont(), fontSize, dimensions, hAlign,
                     vAlign)) {
        return false;
    }
    setColor(color);
    // Registered only after the text was set up, so a label whose font failed to open never
    // listens.
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgAppChangeLanguage,
                                                           [this](engine::Ref*) { refresh(); });
    return true;
}

// [SECTION] Text

std::string MultiLangLabelTTF::getMultiLangString() const {
    return getLocalString(m_key.c_str());
}

// With key text "Level", separator ": " and suffix "3" this gives "Level: 3". Both additions start
// empty, so a label without a suffix shows the plain text.
std::string MultiLangLabelTTF::shownText() const {
    return getMultiLangString() + m_separator + m_suffix;
}

void MultiLangLabelTTF::setKey(const std::string& key) {
    m_key = key;
    refresh();
}

void MultiLangLabelTTF::addSuffix(const std::string& suffix, const std::string& separator) {
    m_suffix = suffix;
    m_separator = separator;
    refresh();
}

// Keeps the separator from the last addSuffix, which suits a value that changes often, such as a
// counter.
void MultiLangLabelTTF::refreshSuffix(const std::string& suffix) {
    m_suffix = suffix;
    refresh();
}

// A limit of 200 and a width of 250 give a scale of 0.8. A limit of zero or below turns the check
// off, and since the width must exceed a positive limit the division is never by zero.
void MultiLangLabelTTF::applyWidthLimit(engine::Label* label) const {
    const float width = label->getContentSize().width;
    if (m_maxLabelWidth > 0.0f && width > m_maxLabelWidth) {
        label->setScale(m_maxLabelWidth / width);
    }
}

void MultiLangLabelTTF::refresh() {
    const std::string& font = MultiLangManager::getInstance()->getLanguageFont();
    setFontFile(font);
    const std::string text = shownText();
    setString(text);
    applyWidthLimit(this);
    // Measured only after font and text are set, as both change the width. The underline takes
    // this content width without the label's scale, because a child is scaled with its parent.
    const float width = getContentSize().width;
    if (m_underline != nullptr) {
        // Only the width follows the text; the height stays as given to initLine.
        m_underline->setPreferredSize(engine::Size(width, m_underline->getPreferredSize().height));
        m_underline->setPositionX(width / 2.0f);
    }
    // Runs once text, scale and underline are in place but before the shadow is updated, so
    // placeShadow below reads the size the callback leaves behind.
    if (m_changeLangCallback) {
        m_changeLangCallback(this);
    }
    if (m_shadow != nullptr) {
        // The shadow is a child: it is scaled with the label and needs no limit of its own.
        m_shadow->setFontFile(font);
        m_shadow->setString(text);
        placeShadow();
    }
}

// [SECTION] Decorations

void MultiLangLabelTTF::initLine(const std::string& image, float height, int kind) {
    engine::Scale9Sprite* line = nullptr;
    if (kind == 2) {
        line = engine::Scale9Sprite::createWithSpriteFrameName(image);
    } else if (kind == 1) {
        line = engine::Scale9Sprite::create(image);
    }
    // An unknown kind or an image that gives no sprite ends here, before anything is changed, so
    // an earlier underline stays.
    if (line == nullptr) {
        return;
    }
    if (m_underline != nullptr) {
        // Removal ends the label's hold on the old line, so m_underline must not be used again
        // until it is reassigned below.
        m_underline->removeFromParent();
    }
    const float width = getContentSize().width;
    line->setPreferredSize(engine::Size(width, height));
    line->setPosition(engine::Vec2(width / 2.0f, 0.0f));
    addChild(line);
    m_underline = line;
}

// Turns the offset from the label's centre into a child position: a 100 by 40 label with offset
// (2, -2) puts the shadow at (52, 18). Callers must make sure that m_shadow is set.
void MultiLangLabelTTF::placeShadow() {
    const engine::Size& size = getContentSize();
    m_shadow->setPosition(engine::Vec2(m_shadowOffset.x + size.width / 2.0f, m_shadowOffset.y + size.height / 2.0f));
}

void MultiLangLabelTTF::addShadow(const engine::Color3B& color, std::uint8_t opacity, const engine::Vec2& offset) {
    // Copies the text and font the label has now; later changes reach the shadow through refresh
    // and setFontSize.
    engine::Label* shadow = engine::Label::createWithTTF(getString(), getFontFile(), m_labelFontSize, m_labelDimensions,
                                                         m_labelHAlign, m_labelVAlign);
    if (shadow == nullptr) {
        return;
    }
    if (m_shadow != nullptr) {
        m_shadow->removeFromParent();
    }
    m_shadowOffset = offset;
    shadow->setColor(color);
    shadow->setOpacity(opacity);
    m_shadow = shadow;
    // Reads m_shadow and m_shadowOffset, so both are assigned first.
    placeShadow();
    addChild(shadow, -1);
}

void MultiLangLabelTTF::setFontSize(float size) {
    // Stored as well as applied, so that a shadow added later is created at the new size.
    m_labelFontSize = size;
    engine::Label::setFontSize(size);
    if (m_shadow != nullptr) {
        m_shadow->setFontSize(size);
        placeShadow();
    }
}

void MultiLangLabelTTF::setChangeLangCallback(ChangeLangCallback callback, bool callNow) {
    m_changeLangCallback = std::move(callback);
    // The callback is tested too, because calling an empty std::function throws; passing an empty
    // one therefore just removes the old callback.
    if (callNow && m_changeLangCallback) {
        m_changeLangCallback(this);
    }
}
