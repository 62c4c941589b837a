#pragma once

#include <memory>
#include <vector>

#include "engine/backend/sdl/SdlSoftwareGeometry.h"
#include "engine/math/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

/// Draws with SDL2's renderer: textured triangles through SDL_RenderGeometry, so the full affine
/// transform of every node (rotation, scale, flips, skew from nested rotations) is drawn exactly.
/// The design area is mapped show-all onto the target: uniformly scaled, centred, black bars.
///
/// Two targets: a window (see SdlWindow, which makes the renderer) or an off-screen surface drawn
/// by SDL's software renderer (no display needed; `readPixels` then reads the surface). On the
/// software renderer textured draws go through SdlSoftwareGeometry, which works around that
/// renderer's shortcuts and limits and turns sprite quads into copies; opaque pictures at full
/// opacity are drawn without blending.
/// Textures are uploaded on first draw and again when their pixels change; the SDL textures are
/// freed with the Texture2D, or with this renderer, whichever goes first.
class SdlRenderer : public Renderer {
public:
    /// An off-screen renderer of width × height pixels; null (logged) when SDL fails.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    /// Draws into the window with `renderer` (owned by the caller, who destroys this first).
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, SDL_Renderer* renderer);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& designSize, const Color4B& clearColor) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override;

    std::size_t trianglesThisFrame() const override { return m_triangles; }
    std::size_t drawCallsThisFrame() const override { return m_drawCalls; }
    Size getTargetSize() const override;
    /// Off-screen: the surface. Window: the frame captured at the last endFrame after
    /// `captureNextFrame()`; false before one exists.
    bool readPixels(Image& out) const override;

    /// Window targets: keep a copy of the next finished frame for readPixels.
    void captureNextFrame() { m_captureNext = true; }
    const Viewport& getViewport() const { return m_viewport; }
    /// The colour of the bars outside the design area (black by default).
    void setBarColor(const Color4B& color) { m_barColor = color; }

private:
    SdlRenderer() = default;
    void applyClip();
    void* textureFor(const Texture2D* texture, BlendMode blend, bool opaque);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // off-screen target, owned
    bool m_ownsRenderer = false;
    std::shared_ptr<bool> m_alive;  // watched by texture handles

    Viewport m_viewport;
    Color4B m_barColor{0, 0, 0, 255};
    std::vector<Rect> m_clipStack;  // target pixels
    bool m_software = false;  // SDL's software renderer: textured draws go through m_softwareGeometry
    SdlSoftwareGeometry m_softwareGeometry;
    std::vector<std::uint8_t> m_upload;  // converted pixels of the texture being uploaded
    std::vector<unsigned char> m_sdlVertices;  // SDL_Vertex records
    std::size_t m_triangles = 0;
    std::size_t m_drawCalls = 0;
    bool m_captureNext = false;
    Image m_captured;
};

}  // namespace engine
