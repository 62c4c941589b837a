#include "engine/backend/sdl/SdlSoftwareGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Twice a triangle's area in SDL's fixed point (one fraction bit per axis) times the largest
// texel coordinate must stay below 2^31; a margin of 2 keeps rounding out of the way.
constexpr double kMaxAreaTimesTexel = 1073741824.0;
constexpr int kMaxSubdivision = 12;
// Extra texel columns and rows: a corner may be handed texel width + 1, and SDL refuses texture
// coordinates above 1.
constexpr int kPadding = 2;

// The four corners of two triangles that form an axis-aligned rectangle, as bottom-left,
// bottom-right, top-left, top-right (world space, y up); false otherwise.
bool rectangleCorners(const Vertex* v, const std::uint16_t* tri, std::uint16_t corners[4]) {
    std::uint16_t unique[6];
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        if (std::find(unique, unique + count, tri[i]) == unique + count) {
            unique[count++] = tri[i];
        }
    }
    if (count != 4) {
        return false;
    }
    float minX = v[unique[0]].position.x;
    float maxX = minX;
    float minY = v[unique[0]].position.y;
    float maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[unique[i]].position.x);
        maxX = std::max(maxX, v[unique[i]].position.x);
        minY = std::min(minY, v[unique[i]].position.y);
        maxY = std::max(maxY, v[unique[i]].position.y);
    }
    if (minX == maxX || minY == maxY) {
        return false;
    }
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = v[unique[i]].position;
        if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) {
            return false;
        }
        const int slot = (p.x == maxX ? 1 : 0) + (p.y == maxY ? 2 : 0);
        corners[slot] = unique[i];
        found |= 1 << slot;
    }
    return found == 15;
}

bool uniformColor(const Vertex* v, const std::uint16_t c[4]) {
    return v[c[0]].color == v[c[1]].color && v[c[0]].color == v[c[2]].color && v[c[0]].color == v[c[3]].color;
}

// The corners of two triangles that share an edge, in order around the quad (the shared edge is
// a diagonal); false when they do not share exactly one edge.
bool quadCorners(const std::uint16_t* tri, std::uint16_t out[4]) {
    std::uint16_t shared[2];
    int count = 0;
    std::uint16_t ownA = 0;
    for (int i = 0; i < 3; ++i) {
        const bool inB = tri[3] == tri[i] || tri[4] == tri[i] || tri[5] == tri[i];
        if (inB && count < 2) {
            shared[count++] = tri[i];
        } else if (!inB) {
            ownA = tri[i];
        }
    }
    if (count != 2 || shared[0] == shared[1]) {
        return false;
    }
    int ownCount = 0;
    std::uint16_t ownB = 0;
    for (int i = 3; i < 6; ++i) {
        if (tri[i] != shared[0] && tri[i] != shared[1]) {
            ownB = tri[i];
            ++ownCount;
        }
    }
    if (ownCount != 1 || ownA == ownB) {
        return false;
    }
    out[0] = ownA;
    out[1] = shared[0];
    out[2] = ownB;
    out[3] = shared[1];
    return true;
}

}  // namespace

static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 && offsetof(SDL_Vertex, tex_coord) == 12,
              "SdlVertex mirrors SDL_Vertex");

Image SdlSoftwareGeometry::padded(const Image& image) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    const int pw = w + kPadding;
    const int ph = h + kPadding;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
    const std::uint8_t* src = image.getData().data();
    for (int y = 0; y < ph; ++y) {
        const std::uint8_t* row = src + static_cast<std::size_t>(std::min(y, h - 1)) * static_cast<std::size_t>(w) * 4;
        std::uint8_t* out = &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) * 4];
        std::memcpy(out, row, static_cast<std::size_t>(w) * 4);
        for (int x = w; x < pw; ++x) {
            std::memcpy(out + static_cast<std::size_t>(x) * 4, row + static_cast<std::size_t>(w - 1) * 4, 4);
        }
    }
    Image result;
    result.initWithRawData(pw, ph, std::move(pixels));
    return result;
}

int SdlSoftwareGeometry::draw(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                              const Viewport& viewport, const Vertex* vertices, std::size_t vertexCount,
                              const std::uint16_t* indices, std::size_t indexCount, bool smooth, const Image* pixels,
                              OpaqueCores* cores) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels = pixels;
    m_cores = cores;
    m_pending.clear();
    int submissions = 0;
    const auto corner = [&](std::uint16_t i) {
        const Vertex& v = vertices[i];
        const Vec2 p = viewport.designToTarget(v.position);
        return Corner{p.x, p.y, v.u * static_cast<float>(m_width), v.v * static_cast<float>(m_height), v.color};
    };
    std::size_t t = 0;
    while (t + 3 <= indexCount) {
        if (std::max({indices[t], indices[t + 1], indices[t + 2]}) >= vertexCount) {
            log("SdlRenderer: triangle index out of range, skipped");
            t += 3;
            continue;
        }
        std::uint16_t q[4];
        if (t + 6 <= indexCount && std::max({indices[t + 3], indices[t + 4], indices[t + 5]}) < vertexCount &&
            quadCorners(indices + t, q)) {
            const Corner c[4] = {corner(q[0]), corner(q[1]), corner(q[2]), corner(q[3])};
            if (copyQuad(renderer, texture, c, smooth, submissions)) {
                t += 6;
                continue;
            }
            std::uint16_t r[4];
            if (rectangleCorners(vertices, indices + t, r) && uniformColor(vertices, r)) {
                // SDL would take this pair for a rectangle copy and lose its mapping.
                const Corner bl = corner(r[0]);
                const Corner br = corner(r[1]);
                const Corner tl = corner(r[2]);
                const Corner tr = corner(r[3]);
                const Corner centre{(bl.x + tr.x) * 0.5f, (bl.y + tr.y) * 0.5f, (bl.u + tr.u) * 0.5f,
                                    (bl.v + tr.v) * 0.5f, bl.color};
                const Corner ring[5] = {bl, br, tr, tl, bl};
                for (int k = 0; k < 4; ++k) {
                    addTriangle(centre, ring[k], ring[k + 1], 0);
                }
                t += 6;
                continue;
            }
        }
        addTriangle(corner(indices[t]), corner(indices[t + 1]), corner(indices[t + 2]), 0);
        t += 3;
    }
    submissions += flush(renderer, texture) ? 1 : 0;
    return submissions;
}

bool SdlSoftwareGeometry::copyQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Corner c[4], bool smooth,
                                   int& submissions) {
    // One colour, a rectangle on screen, an axis-aligned rectangle of texels along its edges.
    for (int i = 1; i < 4; ++i) {
        if (c[i].color != c[0].color) return false;
    }
    const float px = c[0].x + c[2].x - c[1].x - c[3].x;
    const float py = c[0].y + c[2].y - c[1].y - c[3].y;
    const float pu = c[0].u + c[2].u - c[1].u - c[3].u;
    const float pv = c[0].v + c[2].v - c[1].v - c[3].v;
    if (std::fabs(px) > 0.01f || std::fabs(py) > 0.01f || std::fabs(pu) > 0.001f || std::fabs(pv) > 0.001f) {
        return false;
    }
    const float d02 = (c[2].x - c[0].x) * (c[2].x - c[0].x) + (c[2].y - c[0].y) * (c[2].y - c[0].y);
    const float d13 = (c[3].x - c[1].x) * (c[3].x - c[1].x) + (c[3].y - c[1].y) * (c[3].y - c[1].y);
    if (std::fabs(d02 - d13) > 0.001f * std::max(d02, d13) + 0.01f) {
        return false;  // skewed: only triangles draw it
    }
    for (int i = 0; i < 4; ++i) {
        const Corner& a = c[i];
        const Corner& b = c[(i + 1) % 4];
        if ((a.u == b.u) == (a.v == b.v)) return false;  // each edge runs along one texture axis
    }
    float uMin = c[0].u;
    float vMin = c[0].v;
    float uMax = c[0].u;
    float vMax = c[0].v;
    for (int i = 1; i < 4; ++i) {
        uMin = std::min(uMin, c[i].u);
        vMin = std::min(vMin, c[i].v);
        uMax = std::max(uMax, c[i].u);
        vMax = std::max(vMax, c[i].v);
    }
    int a = 0;
    while (a < 4 && !(c[a].u == uMin && c[a].v == vMin)) ++a;
    if (a == 4) return false;
    const Corner& origin = c[a];
    const Corner& next = c[(a + 1) % 4];
    const Corner& prev = c[(a + 3) % 4];
    const Corner& alongU = next.u != origin.u ? next : prev;  // the texture's x axis
    const Corner& alongV = next.u != origin.u ? prev : next;  // its y axis
    const float xx = alongU.x - origin.x;
    const float xy = alongU.y - origin.y;
    const float yx = alongV.x - origin.x;
    const float yy = alongV.y - origin.y;
    const float w = std::sqrt(xx * xx + xy * xy);
    const float h = std::sqrt(yx * yx + yy * yy);
    submissions += flush(renderer, texture) ? 1 : 0;
    const int sx0 = static_cast<int>(std::lround(uMin));
    const int sy0 = static_cast<int>(std::lround(vMin));
    const int sx1 = static_cast<int>(std::lround(uMax));
    const int sy1 = static_cast<int>(std::lround(vMax));
    if (w < 0.01f || h < 0.01f || sx1 <= sx0 || sy1 <= sy0) {
        return true;  // nothing visible
    }
    // Screen y points down, so a positive cross product is the unmirrored orientation; SDL
    // mirrors before it turns clockwise by the angle.
    const bool mirrored = xx * yy - xy * yx < 0.0f;
    double angle = std::atan2(mirrored ? -xy : xy, mirrored ? -xx : xx) * 180.0 / 3.14159265358979323846;
    const double quarter = std::round(angle / 90.0) * 90.0;
    if (std::fabs(angle - quarter) < 0.001) angle = quarter;  // exact quarter turns stay exact
    if (angle <= -180.0) angle += 360.0;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const float cx = (c[0].x + c[2].x) * 0.5f;
    const float cy = (c[0].y + c[2].y) * 0.5f;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    const Color4B& color = c[0].color;
    const bool tinted = color != Color4B(255, 255, 255, 255);
    if (angle == 0.0 && !mirrored) {
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(texture, &mode);
        const bool unscaled = std::fabs(w - static_cast<float>(src.w)) < 0.01f && std::fabs(h - static_cast<float>(src.h)) < 0.01f;
        if (mode == SDL_BLENDMODE_BLEND && !tinted && unscaled &&
            copyWithOpaqueCore(renderer, texture, TexelRect{src.x, src.y, src.w, src.h}, dst.x, dst.y, submissions)) {
            return true;
        }
        SdlCopyQueue::Copy copy;
        copy.texture = texture;
        copy.srcX = src.x;
        copy.srcY = src.y;
        copy.srcW = src.w;
        copy.srcH = src.h;
        copy.dstX = dst.x;
        copy.dstY = dst.y;
        copy.dstW = dst.w;
        copy.dstH = dst.h;
        copy.blendMode = mode;
        copy.scaleMode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        copy.tint = color;
        copy.opaque = mode == SDL_BLENDMODE_NONE;
        m_copies.add(renderer, copy);
        ++submissions;
        return true;
    }
    m_copies.flush();
    if (tinted) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    }
    // SDL's rotation resamples nearest (its smooth rotation is several times slower).
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (angle == std::round(angle / 90.0) * 90.0 || !s_smoothTurns ||
        !drawTurned(renderer, texture, c, src.x, src.y, src.x + src.w, src.y + src.h)) {
        // Turned copies without blending build a mask and run several times slower.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        if (mode == SDL_BLENDMODE_NONE) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    if (tinted) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    ++submissions;
    return true;
}

SdlSoftwareGeometry::TexelRect SdlSoftwareGeometry::opaqueCore(const Image& image, const TexelRect& rect) {
    const int iw = image.getWidth();
    const int ih = image.getHeight();
    if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > iw || rect.y + rect.h > ih) {
        return TexelRect{};
    }
    // Translucent texels counted in a summed-area table of the picture.
    const int w = rect.w;
    const int h = rect.h;
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), 0u);
    const std::vector<std::uint8_t>& data = image.getData();
    const auto at = [&](int x, int y) -> std::uint32_t& {
        return sums[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y) {
        std::uint32_t row = 0;
        const std::size_t base = (static_cast<std::size_t>(rect.y + y) * static_cast<std::size_t>(iw) +
                                  static_cast<std::size_t>(rect.x)) * 4u + 3u;
        for (int x = 0; x < w; ++x) {
            row += data[base + static_cast<std::size_t>(x) * 4u] != 255 ? 1u : 0u;
            at(x + 1, y + 1) = at(x + 1, y) + row;
        }
    }
    const auto count = [&](int x0, int y0, int x1, int y1) {
        return at(x1, y1) + at(x0, y0) - at(x0, y1) - at(x1, y0);
    };
    int l = 0;
    int t = 0;
    int r = w;
    int b = h;
    while (l < r && t < b && count(l, t, r, b) != 0) {
        const std::uint32_t top = count(l, t, r, t + 1);
        const std::uint32_t bottom = count(l, b - 1, r, b);
        const std::uint32_t left = count(l, t, l + 1, b);
        const std::uint32_t right = count(r - 1, t, r, b);
        const std::uint32_t most = std::max({top, bottom, left, right});
        if (most == top) {
            ++t;
        } else if (most == bottom) {
            --b;
        } else if (most == left) {
            ++l;
        } else {
            --r;
        }
    }
    if (l >= r || t >= b || 4 * (r - l) * (b - t) < w * h) {
        return TexelRect{};
    }
    return TexelRect{rect.x + l, rect.y + t, r - l, b - t};
}

bool SdlSoftwareGeometry::copyWithOpaqueCore(SDL_Renderer* renderer, SDL_Texture* texture, const TexelRect& src,
                                             float dstX, float dstY, int& submissions) {
    if (!s_opaqueCores || m_pixels == nullptr || m_cores == nullptr) {
        return false;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(src.x) << 48) | (static_cast<std::uint64_t>(src.y) << 32) |
                              (static_cast<std::uint64_t>(src.w) << 16) | static_cast<std::uint64_t>(src.h);
    auto found = m_cores->find(key);
    if (found == m_cores->end()) {
        found = m_cores->emplace(key, opaqueCore(*m_pixels, src)).first;
    }
    const TexelRect& core = found->second;
    if (core.w <= 0) {
        return false;
    }
    const auto copy = [&](int x, int y, int w, int h, bool opaque) {
        if (w <= 0 || h <= 0) {
            return;
        }
        SdlCopyQueue::Copy part;
        part.texture = texture;
        part.srcX = x;
        part.srcY = y;
        part.srcW = w;
        part.srcH = h;
        // From where SDL puts the whole copy (truncated toward zero), so parts line up.
        part.dstX = std::trunc(dstX) + static_cast<float>(x - src.x);
        part.dstY = std::trunc(dstY) + static_cast<float>(y - src.y);
        part.dstW = static_cast<float>(w);
        part.dstH = static_cast<float>(h);
        part.blendMode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        part.scaleMode = SDL_ScaleModeNearest;
        part.opaque = opaque;
        m_copies.add(renderer, part);
        ++submissions;
    };
    const int coreBottom = core.y + core.h;
    const int coreRight = core.x + core.w;
    copy(src.x, src.y, src.w, core.y - src.y, false);                          // top strip
    copy(src.x, coreBottom, src.w, src.y + src.h - coreBottom, false);         // bottom strip
    copy(src.x, core.y, core.x - src.x, core.h, false);                        // left strip
    copy(coreRight, core.y, src.x + src.w - coreRight, core.h, false);         // right strip
    copy(core.x, core.y, core.w, core.h, true);
    return true;
}

bool SdlSoftwareGeometry::drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const Corner c[4], int sx0, int sy0,
                                     int sx1, int sy1) {
    if (m_target == nullptr || m_pixels == nullptr || m_target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        sx0 < 0 || sy0 < 0 || sx1 > m_pixels->getWidth() || sy1 > m_pixels->getHeight()) {
        return false;
    }
    // p = c0 + a (c1 − c0) + b (c3 − c0) on screen; (a, b) from a pixel centre by the inverse.
    const float e1x = c[1].x - c[0].x;
    const float e1y = c[1].y - c[0].y;
    const float e3x = c[3].x - c[0].x;
    const float e3y = c[3].y - c[0].y;
    const float det = e1x * e3y - e1y * e3x;
    if (std::fabs(det) < 1e-4f) {
        return true;  // no area
    }
    const float len1 = std::sqrt(e1x * e1x + e1y * e1y);
    const float len3 = std::sqrt(e3x * e3x + e3y * e3y);
    // a, b scaled to pixels along each side: distances to the edges.
    const float ax = e3y / det * len1;
    const float ay = -e3x / det * len1;
    const float bx = -e1y / det * len3;
    const float by = e1x / det * len3;
    // Texels per pixel of side: u, v as a function of the side distances.
    const float du1 = (c[1].u - c[0].u) / len1;
    const float dv1 = (c[1].v - c[0].v) / len1;
    const float du3 = (c[3].u - c[0].u) / len3;
    const float dv3 = (c[3].v - c[0].v) / len3;

    SDL_RenderFlush(renderer);  // what SDL has queued lands first
    SDL_Rect clip{0, 0, m_target->w, m_target->h};
    if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_Rect set;
        SDL_RenderGetClipRect(renderer, &set);
        SDL_Rect both;
        if (SDL_IntersectRect(&clip, &set, &both) == SDL_FALSE) {
            return true;
        }
        clip = both;
    }
    float minX = c[0].x;
    float maxX = c[0].x;
    float minY = c[0].y;
    float maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)) + 1);
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }

    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    const bool additive = mode == SDL_BLENDMODE_ADD;
    const Color4B& tint = c[0].color;
    const bool mustLock = SDL_MUSTLOCK(m_target);
    if (mustLock && SDL_LockSurface(m_target) != 0) {
        return false;
    }
    const std::uint8_t* texels = m_pixels->getData().data();
    const int texStride = m_pixels->getWidth() * 4;
    const bool plain = tint == Color4B(255, 255, 255, 255);
    // The x range of a row where a side distance s(x) = s0 + k x lies in (-0.5, len + 0.5).
    const auto narrow = [](float s0, float k, float len, float& lo, float& hi) {
        if (std::fabs(k) < 1e-6f) {
            if (s0 <= -0.5f || s0 >= len + 0.5f) {
                hi = lo;
            }
            return;
        }
        float a = (-0.5f - s0) / k;
        float b = (len + 0.5f - s0) / k;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(m_target->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * m_target->pitch);
        const float py = static_cast<float>(y) + 0.5f - c[0].y;
        // At pixel x the centre is x + 0.5: distances are linear in x from the row's x = 0.
        const float sa0 = ax * (0.5f - c[0].x) + ay * py;
        const float sb0 = bx * (0.5f - c[0].x) + by * py;
        float lo = static_cast<float>(x0);
        float hi = static_cast<float>(x1);
        narrow(sa0, ax, len1, lo, hi);
        narrow(sb0, bx, len3, lo, hi);
        const int xs = std::max(x0, static_cast<int>(std::floor(lo)));
        const int xe = std::min(x1, static_cast<int>(std::ceil(hi)));
        // Texel position (less half a texel) in 16.16 fixed point, stepped along the row.
        const float uRow = c[0].u + sa0 * du1 + sb0 * du3 - 0.5f;
        const float vRow = c[0].v + sa0 * dv1 + sb0 * dv3 - 0.5f;
        const float uStep = ax * du1 + bx * du3;
        const float vStep = ax * dv1 + bx * dv3;
        const auto fixed = [](float value) { return static_cast<std::int32_t>(std::lround(value * 65536.0f)); };
        std::int32_t ui = fixed(uRow + uStep * static_cast<float>(xs));
        std::int32_t vi = fixed(vRow + vStep * static_cast<float>(xs));
        const std::int32_t uiStep = fixed(uStep);
        const std::int32_t viStep = fixed(vStep);
        const std::int32_t uLow = sx0 << 16;
        const std::int32_t vLow = sy0 << 16;
        const std::int32_t uHigh = (sx1 - 1) << 16;
        const std::int32_t vHigh = (sy1 - 1) << 16;
        float sa = sa0 + ax * static_cast<float>(xs);  // pixels from the c0–c3 side, towards c1
        float sb = sb0 + bx * static_cast<float>(xs);  // pixels from the c0–c1 side, towards c3
        for (int x = xs; x < xe; ++x, sa += ax, sb += bx, ui += uiStep, vi += viStep) {
            const float ea = std::min(sa, len1 - sa) + 0.5f;
            const float eb = std::min(sb, len3 - sb) + 0.5f;
            if (ea <= 0.0f || eb <= 0.0f) {
                continue;
            }
            const int coverage = ea >= 1.0f && eb >= 1.0f
                                     ? 256
                                     : static_cast<int>(std::min(ea, 1.0f) * std::min(eb, 1.0f) * 256.0f + 0.5f);
            if (coverage <= 0) {
                continue;
            }
            // Sample positions clamped to the picture's own texels; 4-bit fractions.
            const std::int32_t uc = std::clamp(ui, uLow, uHigh);
            const std::int32_t vc = std::clamp(vi, vLow, vHigh);
            const int tx = uc >> 16;
            const int ty = vc >> 16;
            const int fx = (uc >> 12) & 15;
            const int fy = (vc >> 12) & 15;
            const int stepX = tx + 1 < sx1 ? 4 : 0;
            const int stepY = ty + 1 < sy1 ? texStride : 0;
            const std::uint8_t* p00 = texels + static_cast<std::ptrdiff_t>(ty) * texStride + tx * 4;
            const std::uint8_t* p01 = p00 + stepX;
            const std::uint8_t* p10 = p00 + stepY;
            const std::uint8_t* p11 = p10 + stepX;
            const int w00 = (16 - fx) * (16 - fy);
            const int w01 = fx * (16 - fy);
            const int w10 = (16 - fx) * fy;
            const int w11 = fx * fy;  // the four sum to 256
            const std::uint32_t d = row[x];
            int r;
            int g;
            int b;
            int alphaSum;  // alpha × 256
            if ((p00[3] & p01[3] & p10[3] & p11[3]) == 255) {
                // Opaque texels: channels × 256 need no premultiplying.
                r = w00 * p00[0] + w01 * p01[0] + w10 * p10[0] + w11 * p11[0];
                g = w00 * p00[1] + w01 * p01[1] + w10 * p10[1] + w11 * p11[1];
                b = w00 * p00[2] + w01 * p01[2] + w10 * p10[2] + w11 * p11[2];
                if (plain && coverage == 256) {
                    row[x] = 0xFF000000u | (static_cast<std::uint32_t>((r + 128) >> 8) << 16) |
                             (static_cast<std::uint32_t>((g + 128) >> 8) << 8) |
                             static_cast<std::uint32_t>((b + 128) >> 8);
                    continue;
                }
                alphaSum = 65280;
                r *= 255;
                g *= 255;
                b *= 255;
            } else {
                // Texel alpha × weight ≤ 65280; × a channel < 2^24.
                const int a00 = w00 * p00[3];
                const int a01 = w01 * p01[3];
                const int a10 = w10 * p10[3];
                const int a11 = w11 * p11[3];
                alphaSum = a00 + a01 + a10 + a11;
                if (alphaSum == 0) {
                    continue;
                }
                // Premultiplied channels × 65280 (255 × 256).
                r = a00 * p00[0] + a01 * p01[0] + a10 * p10[0] + a11 * p11[0];
                g = a00 * p00[1] + a01 * p01[1] + a10 * p10[1] + a11 * p11[1];
                b = a00 * p00[2] + a01 * p01[2] + a10 * p10[2] + a11 * p11[2];
            }
            // Coverage and alpha modulation scale all four channels alike.
            const float k = static_cast<float>(coverage) * static_cast<float>(tint.a) * (1.0f / (256.0f * 255.0f));
            const float srcA = static_cast<float>(alphaSum) * (1.0f / 256.0f) * k;
            const float kc = k * (1.0f / 65280.0f);
            const float kr = kc * static_cast<float>(tint.r) * (1.0f / 255.0f);
            const float kg = kc * static_cast<float>(tint.g) * (1.0f / 255.0f);
            const float kb = kc * static_cast<float>(tint.b) * (1.0f / 255.0f);
            const float dr = static_cast<float>((d >> 16) & 0xFF);
            const float dg = static_cast<float>((d >> 8) & 0xFF);
            const float db = static_cast<float>(d & 0xFF);
            const float da = static_cast<float>(d >> 24);
            const float keep = additive ? 1.0f : 1.0f - srcA * (1.0f / 255.0f);
            const auto channel = [](float value) {
                return static_cast<std::uint32_t>(std::min(255.0f, value + 0.5f));
            };
            const std::uint32_t orr = channel(static_cast<float>(r) * kr + dr * keep);
            const std::uint32_t og = channel(static_cast<float>(g) * kg + dg * keep);
            const std::uint32_t ob = channel(static_cast<float>(b) * kb + db * keep);
            const std::uint32_t oa = additive ? (d >> 24) : channel(srcA + da * keep);
            row[x] = (oa << 24) | (orr << 16) | (og << 8) | ob;
        }
    }
    if (mustLock) {
        SDL_UnlockSurface(m_target);
    }
    return true;
}

void SdlSoftwareGeometry::addTriangle(const Corner& a, const Corner& b, const Corner& c, int depth) {
    const double cross = std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y));
    const double texel = static_cast<double>(std::max(m_width, m_height) + kPadding);
    if (depth < kMaxSubdivision && cross * 4.0 * texel > kMaxAreaTimesTexel) {
        const auto mid = [](const Corner& p, const Corner& q) {
            return Corner{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f,
                          Color4B(static_cast<std::uint8_t>((p.color.r + q.color.r) / 2),
                                  static_cast<std::uint8_t>((p.color.g + q.color.g) / 2),
                                  static_cast<std::uint8_t>((p.color.b + q.color.b) / 2),
                                  static_cast<std::uint8_t>((p.color.a + q.color.a) / 2))};
        };
        const Corner ab = mid(a, b);
        const Corner bc = mid(b, c);
        const Corner ca = mid(c, a);
        addTriangle(a, ab, ca, depth + 1);
        addTriangle(ab, b, bc, depth + 1);
        addTriangle(ca, bc, c, depth + 1);
        addTriangle(ab, bc, ca, depth + 1);
        return;
    }
    // SDL takes (int)(u × padded width) as a corner's texel, then lowers the
    // corners that hold the triangle's largest texel by one ("interpolates up to the max values
    // included"). Each corner is given the nearest whole texel of the unpadded picture, plus
    // one where SDL will take one away.
    const Corner* corners[3] = {&a, &b, &c};
    int su[3];
    int sv[3];
    for (int i = 0; i < 3; ++i) {
        su[i] = static_cast<int>(std::floor(corners[i]->u + 0.5f));
        sv[i] = static_cast<int>(std::floor(corners[i]->v + 0.5f));
    }
    const int maxU = std::max({su[0], su[1], su[2]});
    const int minU = std::min({su[0], su[1], su[2]});
    const int maxV = std::max({sv[0], sv[1], sv[2]});
    const int minV = std::min({sv[0], sv[1], sv[2]});
    const float pw = static_cast<float>(m_width + kPadding);
    const float ph = static_cast<float>(m_height + kPadding);
    for (int i = 0; i < 3; ++i) {
        const int tu = su[i] + (maxU > minU && su[i] == maxU ? 1 : 0);
        const int tv = sv[i] + (maxV > minV && sv[i] == maxV ? 1 : 0);
        const Corner& p = *corners[i];
        m_pending.push_back(SdlVertex{p.x, p.y, p.color.r, p.color.g, p.color.b, p.color.a,
                                      (static_cast<float>(tu) + 0.5f) / pw, (static_cast<float>(tv) + 0.5f) / ph});
    }
}

bool SdlSoftwareGeometry::flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    static_assert(sizeof(SdlVertex) == sizeof(SDL_Vertex), "SdlVertex mirrors SDL_Vertex");
    if (m_pending.empty()) {
        return false;
    }
    m_copies.flush();
    const int stride = static_cast<int>(sizeof(SdlVertex));
    const int ok = SDL_RenderGeometryRaw(renderer, texture, &m_pending[0].x, stride,
                                         reinterpret_cast<const SDL_Color*>(&m_pending[0].r), stride, &m_pending[0].u,
                                         stride, static_cast<int>(m_pending.size()), nullptr, 0, 0);
    if (ok != 0) {
        log("SdlRenderer: SDL_RenderGeometryRaw failed: %s", SDL_GetError());
    }
    m_pending.clear();
    return ok == 0;
}

}  // namespace engine
