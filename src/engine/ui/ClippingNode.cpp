#include "engine/ui/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Director.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createObject<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node != nullptr) {
        node->setStencil(stencil);
    }
    return node;
}

bool ClippingNode::init() {
    return Node::init();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible()) {
        return;
    }
    if (!m_stencil) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Each clipping level composes its own canvas (the whole screen when inverted), and a level
    // inside another is composed again for every level around it: past kMaxDepth the children
    // are drawn unclipped, so a deeply nested file cannot take seconds and gigabytes a frame.
    static int s_depth = 0;
    static bool s_warned = false;
    if (s_depth >= kMaxDepth) {
        if (!s_warned) {
            s_warned = true;
            log("ClippingNode: \"%s\" is nested deeper than %d clipping levels; drawn unclipped", getName().c_str(),
                kMaxDepth);
        }
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    struct DepthGuard {
        DepthGuard() { ++s_depth; }
        ~DepthGuard() { --s_depth; }
    } guard;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    const Size design = Director::getInstance()->getWinSize();
    Size target = renderer.getTargetSize();
    if (target.isEmpty()) {
        target = design;
    }
    const Viewport viewport = Viewport::showAll(design, target);

    // The area to compose, in the target's pixels, snapped outwards to whole pixels.
    Rect area(0.0f, 0.0f, design.width, design.height);
    if (!m_inverted) {
        const Size& size = m_stencil->getContentSize();
        const Rect box = (world * m_stencil->getNodeToParentTransform()).applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
        const float x0 = std::max(box.getMinX(), 0.0f);
        const float y0 = std::max(box.getMinY(), 0.0f);
        const float x1 = std::min(box.getMaxX(), design.width);
        const float y1 = std::min(box.getMaxY(), design.height);
        if (!(x1 > x0) || !(y1 > y0)) {  // also a NaN box (an overflowing scale): nothing to clip to
            return;
        }
        area = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    const Vec2 topLeft = viewport.designToTarget(Vec2(area.getMinX(), area.getMaxY()));
    const Vec2 bottomRight = viewport.designToTarget(Vec2(area.getMaxX(), area.getMinY()));
    const float px0 = std::floor(topLeft.x);
    const float py0 = std::floor(topLeft.y);
    const float px1 = std::ceil(bottomRight.x);
    const float py1 = std::ceil(bottomRight.y);
    const int width = static_cast<int>(px1 - px0);
    const int height = static_cast<int>(py1 - py0);
    if (width <= 0 || height <= 0) {
        return;
    }
    const Vec2 worldTopLeft = viewport.targetToDesign(Vec2(px0, py0));
    const Vec2 worldBottomRight = viewport.targetToDesign(Vec2(px1, py1));
    const Rect worldArea(worldTopLeft.x, worldBottomRight.y, worldBottomRight.x - worldTopLeft.x,
                         worldTopLeft.y - worldBottomRight.y);

    m_content.begin(width, height, worldArea);
    Node::visit(m_content, parentTransform, parentFlags);
    m_mask.begin(width, height, worldArea);
    m_stencil->visit(m_mask, world, parentFlags);

    std::uint64_t fingerprint = m_content.fingerprint() * 31u + m_mask.fingerprint();
    fingerprint = fingerprint * 31u + static_cast<std::uint64_t>(std::lround(m_alphaThreshold * 1000.0f));
    fingerprint = fingerprint * 31u + (m_inverted ? 1u : 0u);
    if (!m_texture || fingerprint != m_fingerprint) {
        m_fingerprint = fingerprint;
        rebuild();
    }
    if (!m_texture) {
        return;
    }
    const Color4B white;
    const Vertex vertices[4] = {
        {Vec2(worldArea.getMinX(), worldArea.getMinY()), 0.0f, 1.0f, white},
        {Vec2(worldArea.getMaxX(), worldArea.getMinY()), 1.0f, 1.0f, white},
        {Vec2(worldArea.getMinX(), worldArea.getMaxY()), 0.0f, 0.0f, white},
        {Vec2(worldArea.getMaxX(), worldArea.getMaxY()), 1.0f, 0.0f, white},
    };
    static constexpr std::uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(m_texture.get(), vertices, 4, kIndices, 6, BlendMode::Alpha);
}

void ClippingNode::rebuild() {
    ++m_rebuilds;
    std::vector<float> content = m_content.rasterize();
    const std::vector<float>& mask = m_mask.rasterize();
    const float threshold = std::clamp(m_alphaThreshold, 0.0f, 1.0f);
    for (std::size_t i = 0; i + 3 < content.size(); i += 4) {
        float m = mask[i + 3];
        m = m > threshold ? m : 0.0f;
        if (m_inverted) {
            m = 1.0f - m;
        }
        // Premultiplied: scaling all four channels scales the alpha and keeps the colour.
        content[i] *= m;
        content[i + 1] *= m;
        content[i + 2] *= m;
        content[i + 3] *= m;
    }
    Image image = RasterCanvas::toImage(content, m_content.getWidth(), m_content.getHeight());
    if (!image.isValid()) {
        m_texture = RefPtr<Texture2D>();
        return;
    }
    if (m_texture) {
        m_texture->updateImage(std::move(image));
    } else {
        m_texture = RefPtr<Texture2D>(Texture2D::createWithImage(std::move(image)));
        m_texture->setAntiAliased(false);  // drawn pixel for pixel
    }
}

}  // namespace engine
