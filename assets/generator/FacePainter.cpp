#include "FacePainter.h"

#include <cmath>
#include <cstring>

#include "CardBody.h"
#include "CardLayout.h"
#include "FontSet.h"
#include "SuitShape.h"

namespace assetgen {

const char* FacePainter::rankText(int value) {
    static const char* const texts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return (value >= 1 && value <= 13) ? texts[value - 1] : "?";
}

void FacePainter::background(cairo_t* cr, const FaceStyle& s) const {
    CardBody::paintShadow(cr, s.cornerRadius);
    CardBody::addPath(cr, s.cornerRadius);
    paint::fillVertical(cr, CardLayout::kBodyTop, s.paperTop, CardLayout::kBodyBottom, s.paperBottom);
    cairo_new_path(cr);
    CardBody::strokeBorder(cr, s.cornerRadius, s.border.r, s.border.g, s.border.b, s.border.a);
    for (int i = 0; i < s.frameLines; ++i) {
        const double inset = 3.5 + 2.0 * i;
        CardBody::addPath(cr, s.cornerRadius - 1.0, inset);
        cairo_set_line_width(cr, i == 0 ? 0.9 : 0.5);
        paint::setColour(cr, s.frameLine);
        cairo_stroke(cr);
    }
}

void FacePainter::rank(cairo_t* cr, const FaceStyle& s, int value, bool red) const {
    const char* text = rankText(value);
    cairo_save(cr);
    m_fonts.select(cr, s.rankFont, m_fonts.sizeForCapHeight(s.rankFont, s.rankCap));
    paint::setColour(cr, red ? s.red : s.black);
    const double baseline = s.rankTop + s.rankCap;
    if (std::strcmp(text, "10") == 0) {
        // Two digits squeezed so that "10" stays about as wide as the other ranks.
        cairo_text_extents_t one;
        cairo_text_extents(cr, "1", &one);
        cairo_translate(cr, s.rankLeft, baseline);
        cairo_scale(cr, s.tenSqueeze, 1.0);
        cairo_move_to(cr, -one.x_bearing, 0);
        cairo_show_text(cr, "1");
        cairo_text_extents_t zero;
        cairo_text_extents(cr, "0", &zero);
        const double gap = (2.0 + s.rankTracking) / s.tenSqueeze;  // ink gap between the digits
        cairo_move_to(cr, one.width + gap - zero.x_bearing, 0);
        cairo_show_text(cr, "0");
    } else {
        cairo_text_extents_t ink;
        cairo_text_extents(cr, text, &ink);
        const double x = s.rankLeft - ink.x_bearing;
        // A tail below the baseline (Q, and J in some fonts) must stay in the strip a covered
        // card shows and clear of the court picture: only the part under the baseline is
        // squeezed, so the letter keeps its size.
        const double descent = ink.y_bearing + ink.height;
        const double room = std::fmin(CardLayout::kCoveredStripBottom - 1.5, CardLayout::kCourtTop - 2.5) - baseline;
        if (descent > room && descent > 0) {
            const double squeeze = std::fmax(0.3, room / descent);
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, CardLayout::kImageWidth, baseline);
            cairo_clip(cr);
            cairo_move_to(cr, x, baseline);
            cairo_show_text(cr, text);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_rectangle(cr, 0, baseline, CardLayout::kImageWidth, CardLayout::kImageHeight);
            cairo_clip(cr);
            cairo_translate(cr, 0, baseline);
            cairo_scale(cr, 1.0, squeeze);
            cairo_move_to(cr, x, 0);
            cairo_show_text(cr, text);
            cairo_restore(cr);
        } else {
            cairo_move_to(cr, x, baseline);
            cairo_show_text(cr, text);
        }
    }
    cairo_restore(cr);
}

void FacePainter::suit(cairo_t* cr, const FaceStyle& s, int suitId, double cx, double cy, double height,
                       bool big) const {
    const Colour base = SuitShape::isRed(suitId) ? s.red : s.black;
    cairo_save(cr);
    // A rim is a wide stroke under the fill: only its outer half shows, so the inner edges of
    // the club's overlapping lobes leave no lines.
    if (big && (s.suitGoldRim || s.suitOutline)) {
        SuitShape::addPath(cr, suitId, cx, cy, height);
        cairo_set_line_width(cr, s.suitGoldRim ? 2.4 : 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        paint::setColour(cr, s.suitGoldRim ? Colour::hex(0xC9A03A) : base.darker(0.45));
        cairo_stroke(cr);
    }
    SuitShape::addPath(cr, suitId, cx, cy, height);
    if (s.suitGradient) {
        paint::fillVertical(cr, cy - height / 2, base.lighter(0.22), cy + height / 2, base.darker(0.08));
    } else {
        paint::setColour(cr, base);
        cairo_fill_preserve(cr);
    }
    if (big && (s.suitGoldRim || s.suitOutline)) {
        // A soft sheen on the upper left, as on enamel.
        cairo_clip(cr);
        cairo_pattern_t* sheen = cairo_pattern_create_linear(cx - height * 0.4, cy - height * 0.5, cx + height * 0.1,
                                                             cy + height * 0.1);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, s.suitGoldRim ? 0.30 : 0.18);
        cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void FacePainter::smallSuit(cairo_t* cr, const FaceStyle& s, int suitId) const {
    const double width = s.smallHeight * SuitShape::aspect(suitId);
    const double cx = s.smallEdge - width / 2;
    const double cy = s.smallTop + s.smallHeight / 2;
    suit(cr, s, suitId, cx, cy, s.smallHeight, false);
}

void FacePainter::bigSuit(cairo_t* cr, const FaceStyle& s, int suitId) const {
    suit(cr, s, suitId, CardLayout::kImageWidth / 2.0, s.bigCentreY, s.bigHeight, true);
}

}  // namespace assetgen
