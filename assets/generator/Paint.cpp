#include "Paint.h"

#include <cmath>

namespace assetgen {

Colour Colour::mix(const Colour& other, double t) const {
    return Colour{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Colour Colour::lighter(double t) const {
    return mix(Colour{1.0, 1.0, 1.0, a}, t);
}

Colour Colour::darker(double t) const {
    return mix(Colour{0.0, 0.0, 0.0, a}, t);
}

namespace paint {

void setColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    const double r = std::fmin(radius, std::fmin(width, height) / 2.0);
    const double pi = M_PI;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + height - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, const Colour& top, double y1, const Colour& bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void fillRadial(cairo_t* cr, double cx, double cy, double radius, const Colour& inner, const Colour& outer) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double angle = rotation - M_PI / 2 + i * M_PI / points;
        const double radius = (i % 2 == 0) ? outer : inner;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void recycleMark(cairo_t* cr, double cx, double cy, double r, double lineWidth, double alpha) {
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    const double tip = lineWidth + 3;
    const double base = lineWidth + 2;
    for (int half = 0; half < 2; ++half) {
        const double a0 = half * M_PI + 0.35;
        const double a1 = a0 + M_PI - 0.7;
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Arrow head at the end of each arc, pointing along it.
        const double ex = cx + r * std::cos(a1);
        const double ey = cy + r * std::sin(a1);
        const double tx = -std::sin(a1);
        const double ty = std::cos(a1);
        const double nx = std::cos(a1);
        const double ny = std::sin(a1);
        cairo_move_to(cr, ex + tx * tip, ey + ty * tip);
        cairo_line_to(cr, ex + nx * base - tx * 2, ey + ny * base - ty * 2);
        cairo_line_to(cr, ex - nx * base - tx * 2, ey - ny * base - ty * 2);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

}  // namespace paint
}  // namespace assetgen
