#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A renderer without a window or pixels: it checks and counts what the scene submits
/// (triangles, draw calls, textured and solid draws, clip depth) so that tests and the headless
/// game run the full draw path. Texture pixels are still decoded (sizes are real) but never
/// uploaded anywhere.
class HeadlessRenderer : public Renderer {
public:
    void beginFrame(const Size& designSize, const Color4B& clearColor) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override;

    std::size_t trianglesThisFrame() const override { return m_triangles; }
    std::size_t drawCallsThisFrame() const override { return m_drawCalls; }
    Size getTargetSize() const override { return m_designSize; }

    /// Textures drawn this frame, in drawing order, one entry per draw call (null = solid).
    const std::vector<const Texture2D*>& texturesThisFrame() const { return m_textures; }
    /// Frames finished so far.
    std::size_t frameCount() const { return m_frames; }
    /// Submissions that were refused: index out of range, count not a multiple of 3, drawing
    /// outside a frame, unbalanced clip pops.
    std::size_t errorCount() const { return m_errors; }

private:
    Size m_designSize;
    bool m_inFrame = false;
    std::size_t m_triangles = 0;
    std::size_t m_drawCalls = 0;
    std::size_t m_frames = 0;
    std::size_t m_errors = 0;
    std::vector<Rect> m_clips;
    std::vector<const Texture2D*> m_textures;
};

}  // namespace engine
