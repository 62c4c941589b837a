#include "WidgetPainter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FontSet.h"

namespace assetgen {
namespace {

// One horizontal or vertical box pass over premultiplied ARGB words.
void boxPass(std::uint32_t* data, int width, int height, int stride, int radius, bool horizontal) {
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<std::uint32_t> line(static_cast<std::size_t>(length));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::uint32_t& {
            return horizontal ? data[l * stride + i] : data[i * stride + l];
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = at(i);
        }
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length) {
                return;
            }
            const std::uint32_t p = line[static_cast<std::size_t>(i)];
            for (int c = 0; c < 4; ++c) {
                sum[c] += sign * static_cast<int>((p >> (c * 8)) & 0xFF);
            }
        };
        for (int i = -radius; i <= radius; ++i) {
            add(i, 1);
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                out |= static_cast<std::uint32_t>(std::clamp(sum[c] / window, 0, 255)) << (c * 8);
            }
            at(i) = out;
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}

}  // namespace

void WidgetPainter::blur(Surface& surface, int radius) {
    if (radius <= 0 || !surface.valid()) {
        return;
    }
    cairo_surface_flush(surface.get());
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const int stride = cairo_image_surface_get_stride(surface.get()) / 4;
    // The radius is in points: the same spread on a surface of finer pixels.
    const int pass = std::max(1, radius / 2) * surface.scale();
    for (int i = 0; i < 3; ++i) {
        boxPass(data, surface.pixelWidth(), surface.pixelHeight(), stride, pass, true);
        boxPass(data, surface.pixelWidth(), surface.pixelHeight(), stride, pass, false);
    }
    cairo_surface_mark_dirty(surface.get());
}

void WidgetPainter::shadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double dx, double dy, int radius,
                           double alpha) {
    cairo_surface_t* target = cairo_get_target(cr);
    Surface canvas(Surface::pointWidth(target), Surface::pointHeight(target));
    {
        Context sc(canvas);
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        cairo_set_matrix(sc, &matrix);
        cairo_translate(sc, dx, dy);
        shape(sc);
        cairo_set_source_rgba(sc, 0, 0, 0, 1);
        cairo_fill(sc);
    }
    blur(canvas, radius);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, canvas.get(), 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void WidgetPainter::button(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& base,
                           double depth) {
    // Lip: the button's side, seen below the face.
    paint::roundedRect(cr, x, y + depth, w, h - depth, radius);
    paint::fillVertical(cr, y + depth, base.darker(0.35), y + h, base.darker(0.5));
    cairo_new_path(cr);
    // Face.
    const double faceH = h - depth;
    paint::roundedRect(cr, x, y, w, faceH, radius);
    paint::fillVertical(cr, y, base.lighter(0.28), y + faceH, base.darker(0.06));
    cairo_new_path(cr);
    // Rim light along the top, fading down.
    paint::roundedRect(cr, x + 1.5, y + 1.5, w - 3, faceH - 3, radius - 1.5);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y, 0, y + faceH);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.0);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // Gloss on the upper half of the face.
    paint::roundedRect(cr, x + 5, y + 4, w - 10, faceH * 0.42, std::max(2.0, radius - 5));
    paint::fillVertical(cr, y + 4, Colour{1, 1, 1, 0.30}, y + 4 + faceH * 0.42, Colour{1, 1, 1, 0.04});
    cairo_new_path(cr);
}

void WidgetPainter::card(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& top,
                         const Colour& bottom, const Colour& rim) {
    paint::roundedRect(cr, x, y, w, h, radius);
    paint::fillVertical(cr, y, top, y + h, bottom);
    if (rim.a > 0) {
        cairo_new_path(cr);
        paint::roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius - 0.5);
        paint::setColour(cr, rim);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

double WidgetPainter::text(cairo_t* cr, const std::string& role, const std::string& text, double cx, double cy,
                           double capHeight, const Colour& top, const Colour& bottom, const Colour& outline,
                           double outlineWidth) const {
    cairo_save(cr);
    m_fonts.select(cr, role, m_fonts.sizeForCapHeight(role, capHeight));
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    const double x = cx - ink.x_bearing - ink.width / 2;
    const double y = cy - ink.y_bearing - ink.height / 2;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        paint::setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    paint::fillVertical(cr, cy - ink.height / 2, top, cy + ink.height / 2, bottom);
    cairo_new_path(cr);
    cairo_restore(cr);
    return ink.width;
}

double WidgetPainter::advance(const std::string& role, const std::string& text, double capHeight) const {
    if (!m_fonts.has(role)) {
        return capHeight * 0.6;
    }
    Surface scratch(4, 4);
    Context cr(scratch);
    m_fonts.select(cr, role, m_fonts.sizeForCapHeight(role, capHeight));
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    return ink.x_advance;
}

}  // namespace assetgen
