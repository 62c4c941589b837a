#pragma once

#include <cstdint>

#include "Paint.h"
#include "Surface.h"

namespace assetgen {

/// Pixel-level helpers for the opaque pictures (tables, splash, shop): value noise, per-pixel
/// shading, film grain and vignettes. Cairo draws shapes and gradients; texture comes from here.
/// Everything is deterministic for a given seed.
namespace fx {

/// Smooth value noise in 0..1 with features about 1 unit apart.
double noise(double x, double y, std::uint32_t seed);
/// Fractal sum of `octaves` noise layers (each twice as fine, half as strong), in 0..1.
double fbm(double x, double y, int octaves, std::uint32_t seed);
/// A uniform number in 0..1 for integer coordinates.
double hash01(int x, int y, std::uint32_t seed);

/// Calls `shader(x, y, colour)` for every pixel of an opaque surface with its current colour
/// (channels 0..1), writing back what the shader leaves in it; x, y are the pixel's whole point
/// (on a surface of 2 pixels a point, each 2 × 2 block shares one).
template <class Shader>
void shade(const Surface& surface, Shader shader);

/// Adds signed noise of `amount` (fraction of full scale) to every pixel: keeps gradients from
/// banding and gives felt and paper their grain.
void grain(const Surface& surface, double amount, std::uint32_t seed);
/// Darkens towards the corners: `strength` at the corners of a picture `wholeWidth` wide whose
/// centre line is at `centreX` (mirrored halves pass the full picture's geometry).
void vignette(const Surface& surface, double strength, double centreX, double wholeWidth);

// [SECTION] implementation of the template

void shadeRows(const Surface& surface, void (*row)(void*, int, int, Colour&), void* context);

template <class Shader>
void shade(const Surface& surface, Shader shader) {
    shadeRows(
        surface, [](void* context, int x, int y, Colour& c) { (*static_cast<Shader*>(context))(x, y, c); }, &shader);
}

}  // namespace fx
}  // namespace assetgen
