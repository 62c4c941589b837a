#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "Paint.h"
#include "Surface.h"

namespace assetgen {

class FontSet;

/// Drawing blocks shared by the interface sheets ("GameScene", "common"): soft shadows, glossy
/// buttons, panels and outlined text. Sizes are pixels (one point at the 720-point design).
///
/// Pictures meant for nine-slicing keep every curve and shadow inside their outer thirds (the
/// engine's default cap insets), so the middle band stretches without visible seams.
class WidgetPainter {
public:
    explicit WidgetPainter(const FontSet& fonts) : m_fonts(fonts) {}

    /// Blurs the surface in place (three box passes, close to a Gaussian of about `radius`).
    static void blur(Surface& surface, int radius);
    /// Paints a blurred black copy of `shape` (a path-adding function, filled) at (dx, dy) with
    /// `alpha`, under whatever is drawn next. The shadow is drawn on a canvas the size of `cr`'s
    /// target.
    static void shadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double dx, double dy, int radius,
                       double alpha);

    /// A raised rounded button face in colour `base`: a darker lip under it (`depth` pixels), a
    /// gradient top, a light rim and a soft gloss. The lip lies inside (x, y, w, h).
    static void button(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& base,
                       double depth = 6.0);
    /// A flat rounded card: fill, optional 1-pixel rim.
    static void card(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& top,
                     const Colour& bottom, const Colour& rim);

    /// Text centred on (cx, cy) by its ink, `capHeight` tall in font `role`, filled with a vertical
    /// gradient and stroked with `outline` (no stroke when width is 0). Returns the ink width.
    double text(cairo_t* cr, const std::string& role, const std::string& text, double cx, double cy, double capHeight,
                const Colour& top, const Colour& bottom, const Colour& outline, double outlineWidth) const;
    /// The advance of `text` in font `role` at `capHeight`.
    double advance(const std::string& role, const std::string& text, double capHeight) const;

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
