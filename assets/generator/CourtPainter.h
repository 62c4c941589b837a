#pragma once

#include <cairo.h>

#include "FaceStyle.h"

namespace assetgen {

class FacePainter;

/// Draws the court pictures (jack, queen, king) of a face, in the card image's y-down pixels:
/// the picture stands on the court anchor (y 134) and spans the card below the index row.
class CourtPainter {
public:
    /// suit 0..3, value 11 (jack), 12 (queen) or 13 (king).
    void paint(cairo_t* cr, const FaceStyle& style, const FacePainter& faces, int suit, int value) const;
};

}  // namespace assetgen
