#include "SuitShape.h"

#include <cmath>

namespace assetgen {
namespace {

// Shapes are drawn in a unit box: y from -0.5 (top) to 0.5 (bottom), x around 0, y down.

void heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.08, 0.40, -0.49, 0.13, -0.49, -0.17);
    cairo_curve_to(cr, -0.49, -0.38, -0.36, -0.5, -0.245, -0.5);
    cairo_curve_to(cr, -0.12, -0.5, -0.035, -0.42, 0, -0.31);
    cairo_curve_to(cr, 0.035, -0.42, 0.12, -0.5, 0.245, -0.5);
    cairo_curve_to(cr, 0.36, -0.5, 0.49, -0.38, 0.49, -0.17);
    cairo_curve_to(cr, 0.49, 0.13, 0.08, 0.40, 0, 0.5);
    cairo_close_path(cr);
}

void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.07, -0.36, 0.46, -0.13, 0.46, 0.11);
    cairo_curve_to(cr, 0.46, 0.29, 0.33, 0.37, 0.225, 0.37);
    cairo_curve_to(cr, 0.13, 0.37, 0.06, 0.32, 0.035, 0.25);
    cairo_curve_to(cr, 0.05, 0.38, 0.10, 0.46, 0.19, 0.5);
    cairo_line_to(cr, -0.19, 0.5);
    cairo_curve_to(cr, -0.10, 0.46, -0.05, 0.38, -0.035, 0.25);
    cairo_curve_to(cr, -0.06, 0.32, -0.13, 0.37, -0.225, 0.37);
    cairo_curve_to(cr, -0.33, 0.37, -0.46, 0.29, -0.46, 0.11);
    cairo_curve_to(cr, -0.46, -0.13, -0.07, -0.36, 0, -0.5);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.10, -0.31, 0.23, -0.15, 0.38, 0);
    cairo_curve_to(cr, 0.23, 0.15, 0.10, 0.31, 0, 0.5);
    cairo_curve_to(cr, -0.10, 0.31, -0.23, 0.15, -0.38, 0);
    cairo_curve_to(cr, -0.23, -0.15, -0.10, -0.31, 0, -0.5);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void club(cairo_t* cr) {
    const double r = 0.222;
    circle(cr, 0, -0.272, r);
    circle(cr, -0.268, 0.075, r);
    circle(cr, 0.268, 0.075, r);
    circle(cr, 0, 0.0, 0.13);
    cairo_move_to(cr, 0.035, 0.06);
    cairo_curve_to(cr, 0.05, 0.32, 0.10, 0.45, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.10, 0.45, -0.05, 0.32, -0.035, 0.06);
    cairo_close_path(cr);
}

}  // namespace

double SuitShape::aspect(int suit) {
    switch (suit) {
    case kSpade: return 0.92;
    case kHeart: return 0.98;
    case kDiamond: return 0.76;
    default: return 0.98;
    }
}

void SuitShape::addPath(cairo_t* cr, int suit, double cx, double cy, double height) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, height, height);
    switch (suit) {
    case kSpade: spade(cr); break;
    case kHeart: heart(cr); break;
    case kDiamond: diamond(cr); break;
    default: club(cr); break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
