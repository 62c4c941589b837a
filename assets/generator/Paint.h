#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

/// A colour with straight alpha, channels 0..1.
struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    /// From 0xRRGGBB.
    static constexpr Colour hex(std::uint32_t rgb, double alpha = 1.0) {
        return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    Colour withAlpha(double alpha) const { return Colour{r, g, b, alpha}; }
    /// Linear mix: t = 0 gives this colour, t = 1 gives `other`.
    Colour mix(const Colour& other, double t) const;
    Colour lighter(double t) const;  // towards white
    Colour darker(double t) const;   // towards black
};

/// Small drawing helpers shared by the painters. Paths are added to the current path.
namespace paint {

void setColour(cairo_t* cr, const Colour& c);
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
/// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1), keeping the path.
void fillVertical(cairo_t* cr, double y0, const Colour& top, double y1, const Colour& bottom);
/// Fills the current path with a radial gradient centred at (cx, cy), keeping the path.
void fillRadial(cairo_t* cr, double cx, double cy, double radius, const Colour& inner, const Colour& outer);
/// An ellipse path centred at (cx, cy).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A regular star path with `points` points.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0.0);
/// The recycle mark of an empty stock: two white arcs of radius `r` with arrow heads, drawn
/// with strokes `lineWidth` wide at opacity `alpha`.
void recycleMark(cairo_t* cr, double cx, double cy, double r, double lineWidth, double alpha);

}  // namespace paint
}  // namespace assetgen
