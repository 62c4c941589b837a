#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Image;
class Texture2D;

/// One corner of a textured triangle: position in design points (world space, y up), texture
/// coordinates in 0..1 (v down the image), and the colour that multiplies the texel.
struct Vertex {
    Vec2 position;
    float u = 0.0f;
    float v = 0.0f;
    Color4B color;
};

enum class BlendMode { Alpha, Additive };

/// What the scene graph draws with. Nodes emit textured triangles in world coordinates; the
/// backend maps the design area onto its target (show-all: letterboxed when the aspects differ).
/// Backends: the headless one (backend/HeadlessRenderer) only counts, the SDL2 one
/// (backend/sdl/SdlRenderer) draws into a window or an off-screen surface. Textures are uploaded
/// lazily on their first draw (Texture2D::getRenderHandle). All calls happen on the main thread;
/// drawing calls only between beginFrame and endFrame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Size& designSize, const Color4B& clearColor) = 0;
    /// A null texture draws solid colour. `indices` index into `vertices`, three per triangle.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                               const std::uint16_t* indices, std::size_t indexCount, BlendMode blend) = 0;
    /// Restricts drawing to a world-space rectangle (intersected with the current one) until the
    /// matching pop.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;
    virtual void endFrame() = 0;

    /// Triangles submitted since beginFrame (for tests and benchmarks).
    virtual std::size_t trianglesThisFrame() const = 0;
    /// drawTriangles calls since beginFrame.
    virtual std::size_t drawCallsThisFrame() const { return 0; }

    /// The target's size in pixels (the design size for targets without pixels).
    virtual Size getTargetSize() const { return Size(); }
    /// Copies the last finished frame into `out` (RGBA8, rows top to bottom). False when the
    /// backend keeps no pixels (headless).
    virtual bool readPixels(Image& out) const { (void)out; return false; }
};

}  // namespace engine
