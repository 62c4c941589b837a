#include "engine/ui/RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/NumberConvert.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Sub-pixel grid of the edge tests.
constexpr double kSubpixels = 256.0;
// Farthest corner a triangle may have, in pixels: edge products of snapped corners stay within
// 64-bit integers (2^21 * 256 squared is 2^58).
constexpr float kMaxCoordinate = 1048576.0f;

class Fnv {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof(value));
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 1469598103934665603ull;
};

struct Texel {
    float r, g, b, a;  // premultiplied, 0..1
};

Texel texelAt(const Image& image, int x, int y) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const std::uint8_t* p = image.getData().data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                                       static_cast<std::size_t>(x)) * 4;
    const float a = static_cast<float>(p[3]) / 255.0f;
    return {static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
            static_cast<float>(p[2]) / 255.0f * a, a};
}

Texel sample(const Texture2D& texture, float u, float v) {
    const Image& image = texture.getImage();
    const float fx = u * static_cast<float>(image.getWidth());
    const float fy = v * static_cast<float>(image.getHeight());
    if (!texture.isAntiAliased()) {
        return texelAt(image, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    }
    const float x = fx - 0.5f;
    const float y = fy - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float tx = x - static_cast<float>(x0);
    const float ty = y - static_cast<float>(y0);
    const Texel a = texelAt(image, x0, y0);
    const Texel b = texelAt(image, x0 + 1, y0);
    const Texel c = texelAt(image, x0, y0 + 1);
    const Texel d = texelAt(image, x0 + 1, y0 + 1);
    auto mix = [&](float pa, float pb, float pc, float pd) {
        return (pa * (1.0f - tx) + pb * tx) * (1.0f - ty) + (pc * (1.0f - tx) + pd * tx) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

}  // namespace

void RasterCanvas::begin(int width, int height, const Rect& worldArea) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_area = worldArea;
    m_scaleX = worldArea.size.width > 0.0f ? static_cast<float>(m_width) / worldArea.size.width : 1.0f;
    m_scaleY = worldArea.size.height > 0.0f ? static_cast<float>(m_height) / worldArea.size.height : 1.0f;
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_triangles = 0;
}

Vec2 RasterCanvas::toPixels(const Vec2& world) const {
    return Vec2((world.x - m_area.getMinX()) * m_scaleX, (m_area.getMaxY() - world.y) * m_scaleY);
}

Size RasterCanvas::getTargetSize() const {
    return Size(static_cast<float>(m_width), static_cast<float>(m_height));
}

void RasterCanvas::beginFrame(const Size& /*designSize*/, const Color4B& /*clearColor*/) {}
void RasterCanvas::endFrame() {}

void RasterCanvas::drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                                 const std::uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    if (vertices == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0 || indexCount % 3 != 0) {
        return;
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return;
        }
    }
    Command command{Kind::Draw, texture, blend, m_indices.size(), indexCount, m_vertices.size(), Rect()};
    for (std::size_t i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.position = toPixels(v.position);
        m_vertices.push_back(v);
    }
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    m_commands.push_back(command);
    m_triangles += indexCount / 3;
}

void RasterCanvas::pushClipRect(const Rect& worldRect) {
    const Vec2 topLeft = toPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    const Vec2 bottomRight = toPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    m_commands.push_back(Command{Kind::PushClip, nullptr, BlendMode::Alpha, 0, 0, 0,
                                 Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)});
}

void RasterCanvas::popClipRect() {
    m_commands.push_back(Command{Kind::PopClip, nullptr, BlendMode::Alpha, 0, 0, 0, Rect()});
}

std::uint64_t RasterCanvas::fingerprint() const {
    Fnv fnv;
    fnv.add(m_width);
    fnv.add(m_height);
    for (const Command& command : m_commands) {
        fnv.add(static_cast<int>(command.kind));
        if (command.kind == Kind::PushClip) {
            fnv.add(command.clip.origin.x);
            fnv.add(command.clip.origin.y);
            fnv.add(command.clip.size.width);
            fnv.add(command.clip.size.height);
            continue;
        }
        if (command.kind != Kind::Draw) {
            continue;
        }
        fnv.add(command.texture);
        if (command.texture != nullptr) {
            fnv.add(command.texture->getContentVersion());
        }
        fnv.add(static_cast<int>(command.blend));
        for (std::size_t i = 0; i < command.indexCount; ++i) {
            const Vertex& v = m_vertices[command.firstVertex + m_indices[command.firstIndex + i]];
            fnv.add(v.position.x);
            fnv.add(v.position.y);
            fnv.add(v.u);
            fnv.add(v.v);
            fnv.add(v.color);
        }
    }
    return fnv.value();
}

const std::vector<float>& RasterCanvas::rasterize() {
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0.0f);
    std::vector<PixelRect> clips{PixelRect{0, 0, m_width, m_height}};
    for (const Command& command : m_commands) {
        if (command.kind == Kind::PushClip) {
            const PixelRect& top = clips.back();
            // A NaN clip clips everything away.
            auto pixel = [](float value) { return clampToInt(std::round(static_cast<double>(value)), 0); };
            PixelRect r{pixel(command.clip.getMinX()), pixel(command.clip.getMinY()), pixel(command.clip.getMaxX()),
                        pixel(command.clip.getMaxY())};
            if (std::isnan(command.clip.getMinX() + command.clip.getMinY() + command.clip.getMaxX() +
                           command.clip.getMaxY())) {
                r = PixelRect{0, 0, 0, 0};
            }
            r.x0 = std::max(r.x0, top.x0);
            r.y0 = std::max(r.y0, top.y0);
            r.x1 = std::min(r.x1, top.x1);
            r.y1 = std::min(r.y1, top.y1);
            clips.push_back(r);
            continue;
        }
        if (command.kind == Kind::PopClip) {
            if (clips.size() > 1) {
                clips.pop_back();
            }
            continue;
        }
        for (std::size_t i = 0; i + 2 < command.indexCount; i += 3) {
            const std::size_t base = command.firstIndex + i;
            rasterizeTriangle(m_vertices[command.firstVertex + m_indices[base]],
                              m_vertices[command.firstVertex + m_indices[base + 1]],
                              m_vertices[command.firstVertex + m_indices[base + 2]], command.texture, command.blend,
                              clips.back());
        }
    }
    return m_pixels;
}

void RasterCanvas::rasterizeTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture2D* texture,
                                     BlendMode blend, const PixelRect& clip) {
    if (texture != nullptr && !texture->getImage().isValid()) {
        return;
    }
    // Corners that are NaN or too far out for the sub-pixel grid's integers (an overflowing scale)
    // draw nothing.
    for (const Vertex* v : {&a, &b, &c}) {
        if (!(std::fabs(v->position.x) <= kMaxCoordinate) || !(std::fabs(v->position.y) <= kMaxCoordinate)) {
            return;
        }
    }
    // Corners on the sub-pixel grid, in exact integers.
    auto snap = [](float value) { return static_cast<std::int64_t>(std::llround(static_cast<double>(value) * kSubpixels)); };
    std::int64_t ax = snap(a.position.x), ay = snap(a.position.y);
    std::int64_t bx = snap(b.position.x), by = snap(b.position.y);
    std::int64_t cx = snap(c.position.x), cy = snap(c.position.y);
    const Vertex* va = &a;
    const Vertex* vb = &b;
    const Vertex* vc = &c;
    std::int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) {
        return;
    }
    if (area < 0) {  // one orientation for all, so shared edges run in opposite directions
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(vb, vc);
        area = -area;
    }
    const double minX = static_cast<double>(std::min({ax, bx, cx})) / kSubpixels;
    const double maxX = static_cast<double>(std::max({ax, bx, cx})) / kSubpixels;
    const double minY = static_cast<double>(std::min({ay, by, cy})) / kSubpixels;
    const double maxY = static_cast<double>(std::max({ay, by, cy})) / kSubpixels;
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    struct Edge {
        std::int64_t x0, y0, dx, dy;
        bool inclusive;  // the top-left rule: pixels exactly on it belong to this triangle
        std::int64_t at(std::int64_t px, std::int64_t py) const { return dx * (py - y0) - dy * (px - x0); }
    };
    auto edge = [](std::int64_t x0e, std::int64_t y0e, std::int64_t x1e, std::int64_t y1e) {
        const std::int64_t dx = x1e - x0e;
        const std::int64_t dy = y1e - y0e;
        return Edge{x0e, y0e, dx, dy, dy < 0 || (dy == 0 && dx > 0)};
    };
    // Edge i is opposite corner i; its value over the area is corner i's weight.
    const Edge e0 = edge(bx, by, cx, cy);
    const Edge e1 = edge(cx, cy, ax, ay);
    const Edge e2 = edge(ax, ay, bx, by);
    const double invArea = 1.0 / static_cast<double>(area);
    const std::int64_t half = static_cast<std::int64_t>(kSubpixels / 2.0);
    const std::int64_t step = static_cast<std::int64_t>(kSubpixels);
    auto inside = [](const Edge& e, std::int64_t value) { return value > 0 || (value == 0 && e.inclusive); };
    for (int y = y0; y < y1; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * step + half;
        for (int x = x0; x < x1; ++x) {
            const std::int64_t px = static_cast<std::int64_t>(x) * step + half;
            const std::int64_t w0 = e0.at(px, py);
            const std::int64_t w1 = e1.at(px, py);
            const std::int64_t w2 = e2.at(px, py);
            if (!inside(e0, w0) || !inside(e1, w1) || !inside(e2, w2)) {
                continue;
            }
            const float l0 = static_cast<float>(static_cast<double>(w0) * invArea);
            const float l1 = static_cast<float>(static_cast<double>(w1) * invArea);
            const float l2 = 1.0f - l0 - l1;
            auto lerp3 = [&](float p0, float p1, float p2) { return p0 * l0 + p1 * l1 + p2 * l2; };
            const float cr = lerp3(va->color.r, vb->color.r, vc->color.r) / 255.0f;
            const float cg = lerp3(va->color.g, vb->color.g, vc->color.g) / 255.0f;
            const float cb = lerp3(va->color.b, vb->color.b, vc->color.b) / 255.0f;
            const float ca = lerp3(va->color.a, vb->color.a, vc->color.a) / 255.0f;
            Texel t{1.0f, 1.0f, 1.0f, 1.0f};
            if (texture != nullptr) {
                t = sample(*texture, lerp3(va->u, vb->u, vc->u), lerp3(va->v, vb->v, vc->v));
            }
            const float sr = t.r * cr * ca;
            const float sg = t.g * cg * ca;
            const float sb = t.b * cb * ca;
            const float sa = t.a * ca;
            float* d = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                  static_cast<std::size_t>(x)) * 4];
            if (blend == BlendMode::Additive) {
                d[0] = std::min(1.0f, d[0] + sr);
                d[1] = std::min(1.0f, d[1] + sg);
                d[2] = std::min(1.0f, d[2] + sb);
                d[3] = d[3] + sa * (1.0f - d[3]);
            } else {
                const float keep = 1.0f - sa;
                d[0] = sr + d[0] * keep;
                d[1] = sg + d[1] * keep;
                d[2] = sb + d[2] * keep;
                d[3] = sa + d[3] * keep;
            }
        }
    }
}

Image RasterCanvas::toImage(const std::vector<float>& premultiplied, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4;
    std::vector<std::uint8_t> rgba(count, 0);
    for (std::size_t i = 0; i + 3 < premultiplied.size() && i + 3 < count; i += 4) {
        const float a = premultiplied[i + 3];
        if (a <= 0.0f) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            rgba[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(premultiplied[i + k] / a, 0.0f, 1.0f) * 255.0f));
        }
        rgba[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    Image image;
    image.initWithRawData(width, height, std::move(rgba));
    return image;
}

}  // namespace engine
