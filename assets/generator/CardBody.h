#pragma once

#include <cairo.h>

namespace assetgen {

/// The shape every card image shares: the rounded card body inside the 92 × 146 image and the
/// soft shadow in the margins around it. Coordinates are the image's y-down pixels.
class CardBody {
public:
    static constexpr double kLeft = 0.5;
    static constexpr double kRight = 91.5;

    /// Adds the body outline (inset by `inset` pixels) to the current path.
    static void addPath(cairo_t* cr, double radius, double inset = 0.0);
    /// Paints the shadow: a faint line above the body and a soft one below it.
    static void paintShadow(cairo_t* cr, double radius);
    /// Strokes a one-pixel border just inside the body edge.
    static void strokeBorder(cairo_t* cr, double radius, double red, double green, double blue, double alpha);
};

}  // namespace assetgen
