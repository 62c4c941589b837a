#pragma once

#include <cairo.h>

namespace assetgen {

/// Draws the 24 card backs "card_%d_0.png" as whole card images (92 × 146, y down).
class BackPainter {
public:
    /// Backs 1..24; other numbers draw back 1.
    void paint(cairo_t* cr, int back) const;
};

}  // namespace assetgen
