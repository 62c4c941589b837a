#include "CardBody.h"

#include "CardLayout.h"
#include "Paint.h"

namespace assetgen {

void CardBody::addPath(cairo_t* cr, double radius, double inset) {
    paint::roundedRect(cr, kLeft + inset, CardLayout::kBodyTop + inset, kRight - kLeft - 2 * inset,
                       CardLayout::kCardHeight - 2 * inset, radius - inset);
}

void CardBody::paintShadow(cairo_t* cr, double radius) {
    cairo_save(cr);
    // Below: a few stacked translucent bodies, each a little lower, fake a blur.
    for (int i = 1; i <= 5; ++i) {
        paint::roundedRect(cr, kLeft, CardLayout::kBodyTop + 0.7 * i, kRight - kLeft, CardLayout::kCardHeight,
                           radius + 0.3 * i);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.055);
        cairo_fill(cr);
    }
    // Above: one faint line that separates overlapping cards.
    paint::roundedRect(cr, kLeft, CardLayout::kBodyTop - 0.8, kRight - kLeft, CardLayout::kCardHeight, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
    cairo_fill(cr);
    cairo_restore(cr);
}

void CardBody::strokeBorder(cairo_t* cr, double radius, double red, double green, double blue, double alpha) {
    cairo_save(cr);
    addPath(cr, radius, 0.5);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, red, green, blue, alpha);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
