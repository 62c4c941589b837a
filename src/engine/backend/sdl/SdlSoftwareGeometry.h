#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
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
/// Rejected: rasterising ourselves (the point is to draw with SDL), and a render target per
/// sprite (slow).
class SdlSoftwareGeometry {
public:
    /// The pixels to upload for `image`: two more columns and rows, repeating the edges.
    static Image padded(const Image& image);

    /// Draws the triangles with `texture`, uploaded from `padded(image)` of a `width` × `height`
    /// image; `smooth` asks for linear filtering of scaled, unturned copies. Returns the number
    /// of SDL draw submissions (for statistics).
    int draw(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height, const Viewport& viewport,
             const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount,
             bool smooth);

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
    void addTriangle(const Corner& a, const Corner& b, const Corner& c, int depth);
    bool flush(SDL_Renderer* renderer, SDL_Texture* texture);

    int m_width = 1;
    int m_height = 1;
    std::vector<SdlVertex> m_pending;
};

}  // namespace engine
