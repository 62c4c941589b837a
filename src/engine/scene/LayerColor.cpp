#include "engine/scene/LayerColor.h"

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    return createObject<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createObject<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!init(color)) {
        return false;
    }
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    const Size& size = getContentSize();
    if (size.isEmpty() || getOpacity() == 0) {
        return;
    }
    const Color4B color(getColor(), getOpacity());
    const Vertex vertices[4] = {
        {worldTransform.apply({0.0f, 0.0f}), 0.0f, 1.0f, color},
        {worldTransform.apply({size.width, 0.0f}), 1.0f, 1.0f, color},
        {worldTransform.apply({size.width, size.height}), 1.0f, 0.0f, color},
        {worldTransform.apply({0.0f, size.height}), 0.0f, 0.0f, color},
    };
    static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, vertices, 4, kIndices, 6, BlendMode::Alpha);
}

}  // namespace engine
