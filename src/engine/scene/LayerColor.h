#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer that fills its content rectangle with one colour: the node's colour at the node's
/// opacity (setColor, setOpacity), drawn as two untextured triangles.
class LayerColor : public Layer {
public:
    /// Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;
};

}  // namespace engine
