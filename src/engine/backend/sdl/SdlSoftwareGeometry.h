#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlCopyQueue.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// Textured drawing on SDL's software renderer, made exact.
///
/// Design note — what SDL 2's software renderer does with SDL_RenderGeometry, and the answer:
/// - Its triangle rasteriser is slow (about four times a rotated copy). A quad of one colour that
///   is a rectangle on screen, showing an axis-aligned rectangle of texels along its edges —
///   every sprite, turned, flipped or stored rotated in its sheet, and every nine-slice cell —
///   is drawn as a copy (SDL_RenderCopyF, or SDL_RenderCopyExF with angle and mirror). Only
///   skewed quads (non-uniform scale under a turned parent) and other geometry go through
///   triangles.
/// - Two consecutive triangles that form an axis-aligned rectangle in one colour are taken by
///   SDL for a rectangle copy from the bounding box of their texture coordinates, losing any
///   other mapping; such pairs that are not copies are cut into four triangles around their
///   centre, which SDL cannot take for a rectangle.
/// - Its triangle rasteriser turns texture coordinates into whole texels at the corners and then
///   lowers the largest of each triangle by one, so pictures drawn as triangles shrink by a
///   texel and a triangle's far corner samples the wrong texel. Textures are therefore uploaded
///   two texels wider and higher (the edge repeated) and each corner is handed the texel SDL will
///   end up with the exact one (see addTriangle).
/// - The same rasteriser multiplies texel coordinates by twice the triangle's area in 32-bit
///   ints, which overflows for large triangles of large textures and reads outside the texture.
///   Triangles past a safe bound are cut in four (repeatedly) before they reach SDL.
/// - Blending costs most of a frame. An unscaled, unturned copy at full opacity and colour is
///   drawn as its fully opaque core without blending plus the border strips with blending (a
///   card: its rounded corners and shadow margins); the pixels are the same. Each picture's core
///   is found once and kept in the texture's cache.
/// - SDL turns copies by nearest sampling and a hard mask, so a turned card's edges are jagged
///   (its smooth rotation is several times slower and still hard-edged). With a target surface
///   set (setTarget), quads turned by other than a quarter turn are drawn here instead, straight
///   into the surface: bilinear samples clamped to the picture's own texels, each pixel's
///   coverage of the quad's edges (distance to each edge, a one-pixel ramp) multiplied into its
///   alpha, SDL's blend rules (blend, add) and colour/alpha modulation. Unturned and quarter-
///   turned copies stay SDL's, pixel for pixel.
/// - Most of a stack of cards is hidden under the next card: copies wait in SdlCopyQueue, which
///   leaves out what later opaque copies cover.
/// Rejected: rasterising everything ourselves (the point is to draw with SDL), and a render
/// target per sprite (slow).
class SdlSoftwareGeometry {
public:
    /// A rectangle of texels (x, y from the top left; w, h); empty (w = 0) when there is none.
    struct TexelRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    /// The opaque cores of one texture's pictures, by their texel rectangle. Belongs to the
    /// texture's upload: it must go when the pixels change.
    using OpaqueCores = std::unordered_map<std::uint64_t, TexelRect>;

    /// The pixels to upload for `image`: two more columns and rows, repeating the edges.
    static Image padded(const Image& image);

    /// Draws the triangles with `texture`, uploaded from `padded(image)` of a `width` × `height`
    /// image; `smooth` asks for linear filtering of scaled, unturned copies. With the image's
    /// pixels and its cache of cores, unscaled opaque pictures skip blending where they can.
    /// Returns the number of SDL draw submissions (for statistics).
    int draw(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const Viewport& viewport,
             const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
             bool smooth, const Image* pixels = nullptr, OpaqueCores* cores = nullptr);

    /// The largest fully opaque rectangle found by trimming the picture `rect` of `image` from
    /// its edges (the edge with the most translucent texels first); empty when it is under a
    /// quarter of the picture.
    static TexelRect opaqueCore(const Image& image, const TexelRect& rect);
    /// On by default; off draws every copy blended as a whole (tests compare the two).
    static void setOpaqueCoresEnabled(bool enabled) { s_opaqueCores = enabled; }
    /// The ARGB8888 surface the software renderer draws into, for the smooth turned copies; null
    /// leaves them to SDL (hard-edged).
    void setTarget(SDL_Surface* surface) { m_target = surface; }
    /// On by default; off leaves turned copies to SDL (tests compare the two).
    static void setSmoothTurnsEnabled(bool enabled) { s_smoothTurns = enabled; }

    /// The axis-aligned copies not drawn yet: flushed before anything else reaches SDL (a clip
    /// change, an untextured draw, the end of the frame) and before a queued texture goes.
    SdlCopyQueue& copies() { return m_copies; }

private:
    struct Corner {
        float x;  // target pixels
        float y;
        float u;  // texels
        float v;
        Color4B color;
    };

    // Laid out as SDL_Vertex (checked where SDL is included).
    struct SdlVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };

    /// Draws the quad (corners in order around it) as one copy when it can be; false otherwise.
    bool copyQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Corner c[4], bool smooth, int& submissions);
    /// The unscaled copy of `src` at `dst` as its opaque core and blended border; false when the
    /// picture has no usable core.
    bool copyWithOpaqueCore(SDL_Renderer* renderer, SDL_Texture* texture, const TexelRect& src, float dstX, float dstY,
                            int& submissions);
    /// The turned quad (corners in order around it) straight into the target surface, edges
    /// smoothed; false when it cannot (no target or pixels, another pixel format).
    bool drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const Corner c[4], int sx0, int sy0, int sx1, int sy1);
    void addTriangle(const Corner& a, const Corner& b, const Corner& c, int depth);
    bool flush(SDL_Renderer* renderer, SDL_Texture* texture);

    int m_width = 1;
    int m_height = 1;
    std::vector<SdlVertex> m_pending;
    static inline bool s_opaqueCores = true;
    static inline bool s_smoothTurns = true;
    SDL_Surface* m_target = nullptr;
    const Image* m_pixels = nullptr;   // during draw()
    OpaqueCores* m_cores = nullptr;    // during draw()
    SdlCopyQueue m_copies;
};

}  // namespace engine
