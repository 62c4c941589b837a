#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

Layout* Layout::create() {
    return createObject<Layout>();
}

Layout::Layout() {
    setAnchorPoint(Vec2());
}

bool Layout::init() {
    return Widget::init();
}

void Layout::setBackGroundColor(const Color3B& color) {
    m_backgroundColor = color;
    m_colorType = BackGroundColorType::Solid;
}

bool Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    SpriteFrame* frame = loadSpriteFrame(name, type, "Layout");
    if (frame == nullptr) {
        return false;
    }
    if (!m_backgroundImage) {
        m_backgroundImage = RefPtr<Scale9Sprite>(Scale9Sprite::create());
    }
    m_backgroundImage->setSpriteFrame(frame);
    m_backgroundImageName = name;
    m_backgroundResType = type;
    applyBackgroundInsets();
    onSizeChanged();
    updateRendererAppearance();
    return true;
}

void Layout::removeBackGroundImage() {
    m_backgroundImage = RefPtr<Scale9Sprite>();
    m_backgroundImageName.clear();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    m_backgroundScale9 = enabled;
    applyBackgroundInsets();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    m_backgroundCapInsets = capInsets;
    applyBackgroundInsets();
}

void Layout::applyBackgroundInsets() {
    if (!m_backgroundImage) {
        return;
    }
    // Without nine-slicing the whole picture is the centre cell: it stretches as one piece.
    const Size original = m_backgroundImage->getOriginalSize();
    m_backgroundImage->setCapInsets(m_backgroundScale9 ? m_backgroundCapInsets
                                                       : Rect(0.0f, 0.0f, original.width, original.height));
}

void Layout::onSizeChanged() {
    if (m_backgroundImage) {
        const Size& size = getContentSize();
        m_backgroundImage->setPreferredSize(size);
        m_backgroundImage->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    }
}

void Layout::updateRendererAppearance() {
    if (m_backgroundImage) {
        m_backgroundImage->setColor(getColor());
        m_backgroundImage->setOpacity(getOpacity());
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    if (!m_clipping) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    const Size& size = getContentSize();
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    renderer.pushClipRect(world.applyToRect(Rect(0.0f, 0.0f, size.width, size.height)));
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer.popClipRect();
}

void Layout::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    const Size& size = getContentSize();
    if (m_colorType == BackGroundColorType::Solid && !size.isEmpty()) {
        const auto alpha = static_cast<std::uint8_t>(m_backgroundOpacity * getOpacity() / 255);
        if (alpha > 0) {
            const Color4B c(static_cast<std::uint8_t>(m_backgroundColor.r * getColor().r / 255),
                            static_cast<std::uint8_t>(m_backgroundColor.g * getColor().g / 255),
                            static_cast<std::uint8_t>(m_backgroundColor.b * getColor().b / 255), alpha);
            const Vertex vertices[4] = {
                {worldTransform.apply({0.0f, 0.0f}), 0.0f, 1.0f, c},
                {worldTransform.apply({size.width, 0.0f}), 1.0f, 1.0f, c},
                {worldTransform.apply({size.width, size.height}), 1.0f, 0.0f, c},
                {worldTransform.apply({0.0f, size.height}), 0.0f, 0.0f, c},
            };
            static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
            renderer.drawTriangles(nullptr, vertices, 4, kIndices, 6, BlendMode::Alpha);
        }
    }
    drawRenderer(m_backgroundImage.get(), renderer, worldTransform, flags);
}

Widget* Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* layout = dynamic_cast<const Layout*>(model);
    if (layout == nullptr) {
        return;
    }
    m_colorType = layout->m_colorType;
    m_backgroundColor = layout->m_backgroundColor;
    m_backgroundOpacity = layout->m_backgroundOpacity;
    m_backgroundScale9 = layout->m_backgroundScale9;
    m_backgroundCapInsets = layout->m_backgroundCapInsets;
    m_clipping = layout->m_clipping;
    if (!layout->m_backgroundImageName.empty()) {
        setBackGroundImage(layout->m_backgroundImageName, layout->m_backgroundResType);
    }
}

}  // namespace engine
