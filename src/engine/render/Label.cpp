#include "engine/render/Label.h"

#include <cmath>
#include <new>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
constexpr float kMinShrinkSize = 1.0f;

float boundedFontSize(float size) {
    if (!(size <= Label::kMaxFontSize)) {  // NaN too
        log("Label: font size %g lowered to %g", static_cast<double>(size), static_cast<double>(Label::kMaxFontSize));
        return Label::kMaxFontSize;
    }
    return size;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = new (std::nothrow) Label();
    if (label != nullptr && label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) {
        label->autorelease();
        return label;
    }
    if (label != nullptr) {
        label->release();
    }
    return nullptr;
}

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!init()) {
        return false;
    }
    if (FontCache::getInstance()->getFont(fontFile) == nullptr) {
        log("Label: cannot use the font %s", fontFile.c_str());
        return false;
    }
    m_text = text;
    m_fontFile = fontFile;
    m_fontSize = boundedFontSize(fontSize > 0.0f ? fontSize : 12.0f);
    m_dimensions = dimensions;
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    relayout();
}

bool Label::setFontFile(const std::string& fontFile) {
    if (fontFile == m_fontFile) {
        return true;
    }
    if (FontCache::getInstance()->getFont(fontFile) == nullptr) {
        log("Label: cannot use the font %s, keeping %s", fontFile.c_str(), m_fontFile.c_str());
        return false;
    }
    m_fontFile = fontFile;
    relayout();
    return true;
}

void Label::setFontSize(float size) {
    if (size <= 0.0f) {
        return;
    }
    size = boundedFontSize(size);
    if (size == m_fontSize) {
        return;
    }
    m_fontSize = size;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions) {
        return;
    }
    m_dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, m_vAlign); }

void Label::setVerticalAlignment(TextVAlignment alignment) { setAlignment(m_hAlign, alignment); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == m_hAlign && v == m_vAlign) {
        return;
    }
    m_hAlign = h;
    m_vAlign = v;
    m_textureDirty = true;
}

void Label::setOverflow(Overflow overflow) {
    if (overflow == m_overflow) {
        return;
    }
    m_overflow = overflow;
    relayout();
}

bool Label::fits() const {
    const Size text = m_layout.getTextSize();
    return (m_dimensions.width <= 0.0f || text.width <= m_dimensions.width + 0.5f) &&
           (m_dimensions.height <= 0.0f || text.height <= m_dimensions.height + 0.5f);
}

void Label::relayout() {
    m_textureDirty = true;
    m_renderedSize = m_fontSize;
    const float wrap = m_dimensions.width;
    if (!m_layout.layout(m_text, m_fontFile, m_fontSize, wrap)) {
        Node::setContentSize(m_dimensions);
        return;
    }
    if (m_overflow == Overflow::Shrink && !m_text.empty() && !fits()) {
        // Largest size (to 0.5) at which the text fits, by bisection.
        float low = kMinShrinkSize;
        float high = m_fontSize;
        float best = kMinShrinkSize;
        while (high - low > 0.5f) {
            const float mid = (low + high) * 0.5f;
            m_layout.layout(m_text, m_fontFile, mid, wrap);
            if (fits()) {
                best = mid;
                low = mid;
            } else {
                high = mid;
            }
        }
        m_renderedSize = best;
        m_layout.layout(m_text, m_fontFile, best, wrap);
    }
    const Size text = m_text.empty() ? Size() : m_layout.getTextSize();
    Node::setContentSize(Size(m_dimensions.width > 0.0f ? m_dimensions.width : text.width,
                              m_dimensions.height > 0.0f ? m_dimensions.height : text.height));
}

Texture2D* Label::getTexture() {
    if (m_textureDirty) {
        m_textureDirty = false;
        const Size& box = getContentSize();
        // Rendered at the content scale: sharp on the screens that get the double-size pictures.
        const float scale = Director::getInstance()->getContentScaleFactor();
        if (m_text.empty() || box.isEmpty() || m_layout.getLines().empty()) {
            m_texture = RefPtr<Texture2D>();
        } else if (!(box.width * scale <= kMaxTextureSide && box.height * scale <= kMaxTextureSide)) {
            log("Label: a %gx%g text bitmap is past the largest texture side %g; not drawn",
                static_cast<double>(box.width), static_cast<double>(box.height), static_cast<double>(kMaxTextureSide));
            m_texture = RefPtr<Texture2D>();
        } else {
            Image image = m_layout.render(box, m_hAlign, m_vAlign, scale);
            if (m_texture && m_texture->getReferenceCount() == 1) {
                m_texture->updateImage(std::move(image));  // nobody else shows it: reuse
            } else {
                m_texture = RefPtr<Texture2D>(Texture2D::createWithImage(std::move(image)));
            }
            if (m_texture) {
                m_texture->setContentScale(scale);
            }
        }
    }
    return m_texture.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    if (getOpacity() == 0 || m_textColor.a == 0) {
        return;
    }
    Texture2D* texture = getTexture();
    if (texture == nullptr) {
        return;
    }
    const float w = texture->getContentSize().width;
    const float h = texture->getContentSize().height;
    const float top = getContentSize().height;
    const Vec2 local[4] = {Vec2(0.0f, top - h), Vec2(w, top - h), Vec2(0.0f, top), Vec2(w, top)};
    const float u[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    const Color3B& node = getColor();
    const Color4B color(static_cast<std::uint8_t>(node.r * m_textColor.r / 255),
                        static_cast<std::uint8_t>(node.g * m_textColor.g / 255),
                        static_cast<std::uint8_t>(node.b * m_textColor.b / 255),
                        static_cast<std::uint8_t>(getOpacity() * m_textColor.a / 255));
    for (int i = 0; i < 4; ++i) {
        m_vertices[i].position = worldTransform.apply(local[i]);
        m_vertices[i].u = u[i];
        m_vertices[i].v = v[i];
        m_vertices[i].color = color;
    }
    renderer.drawTriangles(texture, m_vertices, 4, kQuadIndices, 6, BlendMode::Alpha);
}

}  // namespace engine
