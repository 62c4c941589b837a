#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/RasterCanvas.h"

namespace engine {

/// Shows its children only where a stencil picture is opaque (an alpha mask).
///
/// The stencil is any node (usually a Sprite of the mask image), placed in this node's space as
/// if it were a child; it is not drawn itself. Each child pixel's alpha is multiplied by the
/// stencil's alpha there; stencil alpha at or below the threshold (0..1, default 0) hides the
/// pixel completely. Inverted, the children show where the stencil is transparent instead.
///
/// How: the children and the stencil are drawn into two RasterCanvas images covering the
/// stencil's box (the whole screen when inverted) at the target's pixel density, combined, and
/// the result is drawn as one textured quad, so every backend shows it the same, on screen and
/// off screen. The images are rebuilt only when what the children or the stencil draw changes.
/// Retains the stencil.
class ClippingNode : public Node {
public:
    /// Clipping nodes nested deeper than this draw their children unclipped (logged once).
    static constexpr int kMaxDepth = 4;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;

    void setStencil(Node* stencil) { m_stencil = RefPtr<Node>(stencil); }
    Node* getStencil() const { return m_stencil.get(); }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) override;

    /// Times the masked image was rebuilt (for tests and benchmarks).
    std::uint64_t getRebuildCount() const { return m_rebuilds; }

private:
    void rebuild();

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 0.0f;
    bool m_inverted = false;

    RasterCanvas m_content;
    RasterCanvas m_mask;
    RefPtr<Texture2D> m_texture;
    std::uint64_t m_fingerprint = 0;
    std::uint64_t m_rebuilds = 0;
};

}  // namespace engine
