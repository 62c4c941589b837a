#include "engine/ui/TextAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

TextAtlas* TextAtlas::create() {
    return createObject<TextAtlas>();
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             char startChar) {
    TextAtlas* atlas = create();
    if (atlas != nullptr) {
        atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    }
    return atlas;
}

TextAtlas::TextAtlas() {
    ignoreContentAdaptWithSize(true);
}

bool TextAtlas::init() {
    return Widget::init();
}

bool TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            char startChar) {
    m_text = text;
    m_charMapFile = charMapFile;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
    m_texture = RefPtr<Texture2D>();
    bool ok = true;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("TextAtlas: item size %dx%d of \"%s\" is not positive", itemWidth, itemHeight, charMapFile.c_str());
        ok = false;
    } else if (Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile)) {
        m_texture = RefPtr<Texture2D>(texture);
    } else {
        log("TextAtlas: cannot load the char map \"%s\"", charMapFile.c_str());
        ok = false;
    }
    rebuild();
    return ok;
}

void TextAtlas::setString(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    rebuild();
}

Size TextAtlas::getVirtualRendererSize() const {
    return Size(static_cast<float>(m_text.size()) * static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight));
}

void TextAtlas::rebuild() {
    m_local.clear();
    m_indices.clear();
    adaptSizeToRenderer();
    if (!m_texture || m_itemWidth <= 0 || m_itemHeight <= 0) {
        return;
    }
    // Cells are in points, as is the texture's content size (a double-size char map has twice
    // the pixels).
    const int texW = static_cast<int>(m_texture->getContentSize().width);
    const int texH = static_cast<int>(m_texture->getContentSize().height);
    const int columns = texW / m_itemWidth;
    const int rows = texH / m_itemHeight;
    const float w = static_cast<float>(m_itemWidth);
    const float h = static_cast<float>(m_itemHeight);
    bool reported = false;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const int index = static_cast<unsigned char>(m_text[i]) - static_cast<unsigned char>(m_startChar);
        if (columns <= 0 || index < 0 || index >= columns * rows) {
            if (!reported) {
                log("TextAtlas: \"%s\" has no cell for '%c' in \"%s\"", m_charMapFile.c_str(), m_text[i], m_text.c_str());
                reported = true;
            }
            continue;
        }
        const float u0 = static_cast<float>((index % columns) * m_itemWidth) / static_cast<float>(texW);
        const float v0 = static_cast<float>((index / columns) * m_itemHeight) / static_cast<float>(texH);
        const float u1 = u0 + w / static_cast<float>(texW);
        const float v1 = v0 + h / static_cast<float>(texH);
        const float x0 = static_cast<float>(i) * w;
        const auto base = static_cast<std::uint16_t>(m_local.size());
        m_local.push_back({Vec2(x0, 0.0f), u0, v1, Color4B()});
        m_local.push_back({Vec2(x0 + w, 0.0f), u1, v1, Color4B()});
        m_local.push_back({Vec2(x0, h), u0, v0, Color4B()});
        m_local.push_back({Vec2(x0 + w, h), u1, v0, Color4B()});
        for (std::uint16_t k : {0, 1, 2, 2, 1, 3}) {
            m_indices.push_back(static_cast<std::uint16_t>(base + k));
        }
    }
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    if (m_local.empty() || getOpacity() == 0) {
        return;
    }
    // Stretch the natural layout to the content size when the size does not adapt.
    const Size natural = getVirtualRendererSize();
    const Size& size = getContentSize();
    const float sx = natural.width > 0.0f ? size.width / natural.width : 1.0f;
    const float sy = natural.height > 0.0f ? size.height / natural.height : 1.0f;
    const Color4B color(getColor(), getOpacity());
    m_vertices = m_local;
    for (Vertex& v : m_vertices) {
        v.position = worldTransform.apply(Vec2(v.position.x * sx, v.position.y * sy));
        v.color = color;
    }
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(),
                           BlendMode::Alpha);
}

Widget* TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    if (const auto* atlas = dynamic_cast<const TextAtlas*>(model)) {
        setProperty(atlas->m_text, atlas->m_charMapFile, atlas->m_itemWidth, atlas->m_itemHeight, atlas->m_startChar);
        if (!isIgnoreContentAdaptWithSize()) {
            setContentSize(atlas->getContentSize());
        }
    }
}

}  // namespace engine
