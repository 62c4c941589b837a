#include "PictureFx.h"

#include <algorithm>
#include <cmath>

namespace assetgen::fx {
namespace {

std::uint32_t mixBits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352DU;
    h ^= h >> 15;
    h *= 0x846CA68BU;
    h ^= h >> 16;
    return h;
}

double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

unsigned char toByte(double v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

double hash01(int x, int y, std::uint32_t seed) {
    const std::uint32_t h = mixBits(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
                                    mixBits(static_cast<std::uint32_t>(y) * 0x85EBCA77U ^ seed));
    return (h & 0xFFFFFFU) / 16777216.0;
}

double noise(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int xi = static_cast<int>(fx);
    const int yi = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = hash01(xi, yi, seed);
    const double b = hash01(xi + 1, yi, seed);
    const double c = hash01(xi, yi + 1, seed);
    const double d = hash01(xi + 1, yi + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double amplitude = 0.5;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise(x, y, seed + static_cast<std::uint32_t>(i) * 1013U);
        total += amplitude;
        x = x * 2.03 + 17.1;
        y = y * 2.03 + 5.7;
        amplitude *= 0.5;
    }
    return total > 0 ? sum / total : 0.0;
}

namespace {

// Calls f(pixelX, pixelY, colour) for every pixel of an opaque surface and writes the colour back.
template <class F>
void eachPixel(const Surface& surface, F f) {
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < surface.pixelHeight(); ++y) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < surface.pixelWidth(); ++x) {
            const std::uint32_t p = pixels[x];
            Colour c{((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0, 1.0};
            f(x, y, c);
            pixels[x] = 0xFF000000U | (std::uint32_t{toByte(c.r)} << 16) | (std::uint32_t{toByte(c.g)} << 8) |
                        std::uint32_t{toByte(c.b)};
        }
    }
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace

void shadeRows(const Surface& surface, void (*row)(void*, int, int, Colour&), void* context) {
    const int scale = surface.scale();
    eachPixel(surface, [&](int x, int y, Colour& c) { row(context, x / scale, y / scale, c); });
}

void grain(const Surface& surface, double amount, std::uint32_t seed) {
    // Per pixel, at any scale: grain is the finest texture there is.
    eachPixel(surface, [&](int x, int y, Colour& c) {
        const double n = (hash01(x, y, seed) + hash01(x, y, seed + 7U) - 1.0) * amount;
        c.r += n;
        c.g += n;
        c.b += n;
    });
}

void vignette(const Surface& surface, double strength, double centreX, double wholeWidth) {
    const double cy = surface.height() / 2.0;
    const double rx = wholeWidth / 2.0;
    const double ry = surface.height() / 2.0;
    const double scale = surface.scale();
    eachPixel(surface, [&](int x, int y, Colour& c) {
        const double dx = ((x + 0.5) / scale - centreX) / rx;
        const double dy = ((y + 0.5) / scale - cy) / ry;
        const double d = std::sqrt(dx * dx * 0.8 + dy * dy * 0.75);
        const double k = 1.0 - strength * smooth(std::clamp((d - 0.35) / 0.85, 0.0, 1.0));
        c.r *= k;
        c.g *= k;
        c.b *= k;
    });
}

}  // namespace assetgen::fx
