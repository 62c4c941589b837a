// RasterCanvas: a Renderer that draws into memory, for the picture-stencil ClippingNode.
//
// Design note
// - What it does: records the triangles a subtree submits (world coordinates, as for any
//   renderer), then on request rasterises them into an RGBA image of a chosen world rectangle:
//   exact edge tests on a 1/256-pixel grid with a top-left rule (a pixel on an edge shared by
//   two triangles is drawn once), bilinear sampling of smooth textures (nearest otherwise),
//   vertex colours multiplied in, alpha or additive blending in premultiplied floats, clip
//   rectangles honoured. The result has straight alpha, like every Image.
// - Cheap frames: `fingerprint()` hashes everything recorded (textures and their content
//   versions, vertices, blend modes, clips), so a caller can skip the rasterisation and the
//   texture upload when a frame draws exactly what the previous one drew.
// - Rejected: a render-to-texture call on the Renderer interface (the SDL backend's off-screen
//   target is SDL's software renderer, which has no blend mode that multiplies alpha, so the
//   mask would still be applied on the CPU); pixman (no per-vertex colours).
// - Cost: proportional to the covered pixels; meant for small areas (a photo, a cup outline).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class RasterCanvas : public Renderer {
public:
    /// Starts a new recording for an image of width × height pixels that shows the world
    /// rectangle `worldArea` (its top-left corner at pixel (0, 0)).
    void begin(int width, int height, const Rect& worldArea);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    /// A hash of everything recorded since begin().
    std::uint64_t fingerprint() const;
    /// Rasterises the recording into premultiplied RGBA floats (4 per pixel, rows from the top).
    const std::vector<float>& rasterize();
    /// Premultiplied RGBA floats (as rasterize() gives) as an image with straight alpha.
    static Image toImage(const std::vector<float>& premultiplied, int width, int height);

    // Renderer. beginFrame and endFrame do nothing: begin() starts a recording.
    void beginFrame(const Size& designSize, const Color4B& clearColor) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override;
    std::size_t trianglesThisFrame() const override { return m_triangles; }
    Size getTargetSize() const override;

private:
    enum class Kind { Draw, PushClip, PopClip };
    struct Command {
        Kind kind;
        const Texture2D* texture;
        BlendMode blend;
        std::size_t firstIndex;
        std::size_t indexCount;
        std::size_t firstVertex;
        Rect clip;  // pixels, for PushClip
    };
    struct PixelRect {
        int x0, y0, x1, y1;  // x0 <= x < x1
    };

    Vec2 toPixels(const Vec2& world) const;
    void rasterizeTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture2D* texture,
                           BlendMode blend, const PixelRect& clip);

    int m_width = 0;
    int m_height = 0;
    Rect m_area;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    std::vector<Command> m_commands;
    std::vector<Vertex> m_vertices;  // positions already in pixels
    std::vector<std::uint16_t> m_indices;
    std::vector<float> m_pixels;
    std::size_t m_triangles = 0;
};

}  // namespace engine
