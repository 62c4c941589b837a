#include "Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/Image.h"

namespace assetgen {
namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const std::vector<unsigned char>* bytes;
    std::size_t position;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->position + length > cursor->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, cursor->bytes->data() + cursor->position, length);
    cursor->position += length;
    return CAIRO_STATUS_SUCCESS;
}

int g_drawingScale = 1;

}  // namespace

void Surface::setDrawingScale(int scale) { g_drawingScale = scale >= 2 ? 2 : 1; }

int Surface::drawingScale() { return g_drawingScale; }

Surface::Surface(int width, int height) : Surface(width, height, g_drawingScale) {}

Surface::Surface(int width, int height, int scale)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * std::max(1, scale), height * std::max(1, scale))),
      m_width(width),
      m_height(height),
      m_scale(std::max(1, scale)) {
    cairo_surface_set_device_scale(m_surface, m_scale, m_scale);
}

int Surface::pointWidth(cairo_surface_t* target) {
    double sx = 1.0;
    double sy = 1.0;
    cairo_surface_get_device_scale(target, &sx, &sy);
    return static_cast<int>(cairo_image_surface_get_width(target) / sx);
}

int Surface::pointHeight(cairo_surface_t* target) {
    double sx = 1.0;
    double sy = 1.0;
    cairo_surface_get_device_scale(target, &sx, &sy);
    return static_cast<int>(cairo_image_surface_get_height(target) / sy);
}

Surface::~Surface() {
    if (m_surface != nullptr) {
        cairo_surface_destroy(m_surface);
    }
}

Surface::Surface(Surface&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_scale(std::exchange(other.m_scale, 1)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        if (m_surface != nullptr) {
            cairo_surface_destroy(m_surface);
        }
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_scale = std::exchange(other.m_scale, 1);
    }
    return *this;
}

Surface Surface::fromImage(const engine::Image& image) {
    Surface surface(image.getWidth(), image.getHeight(), 1);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const std::vector<std::uint8_t>& rgba = image.getData();
    for (int y = 0; y < image.getHeight(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.getWidth(); ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * image.getWidth() + x) * 4];
            const std::uint32_t a = p[3];
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Surface Surface::fromPng(const std::vector<unsigned char>& bytes) {
    ReadCursor cursor{&bytes, 0};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readBytes, &cursor);
    Surface result;
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return result;
    }
    // Normalise to ARGB32 so that every surface has the same pixel layout.
    result = Surface(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), 1);
    cairo_t* cr = result.createContext();
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return result;
}

cairo_t* Surface::createContext() const {
    return cairo_create(m_surface);
}

PixelRect Surface::alphaBounds() const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const int width = pixelWidth();
    const int height = pixelHeight();
    int minX = width;
    int minY = height;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return PixelRect{};
    }
    return PixelRect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::uint32_t Surface::straightPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) {
        return 0;
    }
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
    const std::uint32_t a = p >> 24;
    if (a == 0) {
        return 0;
    }
    auto unpremultiply = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (unpremultiply((p >> 16) & 0xFF) << 16) | (unpremultiply((p >> 8) & 0xFF) << 8) |
           unpremultiply(p & 0xFF);
}

std::vector<unsigned char> Surface::encodePng() const {
    std::vector<unsigned char> bytes;
    if (m_surface == nullptr || cairo_surface_write_to_png_stream(m_surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        bytes.clear();
    }
    return bytes;
}

}  // namespace assetgen
