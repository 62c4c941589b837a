#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace assetgen {

/// An integer pixel rectangle, origin top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

/// An ARGB32 cairo image surface (premultiplied alpha) that owns its pixels. Sizes are points of
/// the 720-point design; a surface holds `scale()` pixels per point and carries that as cairo's
/// device scale, so everything drawn on it (paths, line widths, text, other surfaces used as a
/// source) lands in points while the pixels are finer. New surfaces take the drawing scale set
/// for the run (1, or 2 for the double-size set). Move-only.
class Surface {
public:
    /// Pixels per point of surfaces made from now on (1 or 2); 1 unless set.
    static void setDrawingScale(int scale);
    static int drawingScale();

    Surface() = default;
    /// width × height points at the drawing scale.
    Surface(int width, int height);
    /// width × height points at `scale` pixels per point.
    Surface(int width, int height, int scale);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    /// Decodes PNG bytes (one pixel a point); an empty surface (valid() false) when they are not a PNG.
    static Surface fromPng(const std::vector<unsigned char>& bytes);
    /// Copies a decoded engine image (straight RGBA) into a new premultiplied surface, one pixel
    /// a point.
    static Surface fromImage(const engine::Image& image);
    /// The points of cairo's image surface `target` (its pixels over its device scale).
    static int pointWidth(cairo_surface_t* target);
    static int pointHeight(cairo_surface_t* target);

    bool valid() const { return m_surface != nullptr; }
    /// Size in points.
    int width() const { return m_width; }
    int height() const { return m_height; }
    int scale() const { return m_scale; }
    /// Size in pixels (points × scale): the bounds of pixel loops.
    int pixelWidth() const { return m_width * m_scale; }
    int pixelHeight() const { return m_height * m_scale; }
    cairo_surface_t* get() const { return m_surface; }

    /// A new drawing context on the surface; the caller destroys it (use Context below).
    cairo_t* createContext() const;

    /// The smallest rectangle holding every pixel with non-zero alpha, in pixels; empty for a
    /// blank surface.
    PixelRect alphaBounds() const;
    /// The pixel at pixel (x, y) with straight alpha, as 0xAARRGGBB; 0 outside.
    std::uint32_t straightPixel(int x, int y) const;

    /// PNG bytes (straight alpha, as every PNG); empty on failure.
    std::vector<unsigned char> encodePng() const;

private:
    cairo_surface_t* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_scale = 1;
};

/// A cairo context destroyed at the end of its scope.
class Context {
public:
    explicit Context(const Surface& surface) : m_cr(surface.createContext()) {}
    ~Context() { cairo_destroy(m_cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    cairo_t* get() const { return m_cr; }
    operator cairo_t*() const { return m_cr; }

private:
    cairo_t* m_cr;
};

}  // namespace assetgen
