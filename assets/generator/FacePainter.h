#pragma once

#include <cairo.h>

#include "FaceStyle.h"

namespace assetgen {

class FontSet;

/// Draws the parts of a card face: the face background, the rank index and the suit symbols.
/// Every call draws in the card image's y-down pixels (92 × 146), so the caller decides which
/// frame the drawing lands in.
class FacePainter {
public:
    explicit FacePainter(const FontSet& fonts) : m_fonts(fonts) {}

    /// "A", "2" … "10", "J", "Q", "K" for values 1..13.
    static const char* rankText(int value);

    void background(cairo_t* cr, const FaceStyle& style) const;
    void rank(cairo_t* cr, const FaceStyle& style, int value, bool red) const;
    void smallSuit(cairo_t* cr, const FaceStyle& style, int suit) const;
    void bigSuit(cairo_t* cr, const FaceStyle& style, int suit) const;
    /// A suit symbol in the face's colours and finish, `height` tall, centred on (cx, cy).
    void suit(cairo_t* cr, const FaceStyle& style, int suit, double cx, double cy, double height, bool big) const;

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
