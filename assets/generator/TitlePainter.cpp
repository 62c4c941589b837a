/*
 * Paints a title: a coloured plate with lettering fitted on it. look() maps a kind to its size,
 * plate shape and colours. paint() lays out the text first, then lets the matching plate function
 * draw and return the box it leaves free, and letter() fits the text into that box. width() and
 * height() read the same table, so a canvas made from them matches what is painted.
 */
#include "TitlePainter.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"
#include "ShapedText.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

enum class Plate { Ribbon, Plaque, Tag };

// The appearance of one kind. look() fills it by position, so a new or moved field means changing
// each of its return statements.
struct Look {
    int width;
    int height;
    Plate plate;
    Colour plateTop;
    Colour plateBottom;
    Colour textTop;
    Colour textBottom;
    Colour outline;
};

// The gold of the gain digits and the coin, and a white with a cool shade.
const Colour kGoldTop = Colour::hex(0xFFF6BE);
const Colour kGoldBottom = Colour::hex(0xF5AE1E);
const Colour kWhiteTop = Colour::hex(0xFFFFFF);
const Colour kWhiteBottom = Colour::hex(0xDDE8F4);
const Colour kTrim = Colour::hex(0xFFD86A);

// The switch has no default, which lets compilers warn when a new kind is not handled. The return
// after it catches values outside the enum with a small plain tag.
Look look(TitlePainter::Kind kind) {
    using Kind = TitlePainter::Kind;
    switch (kind) {
        case Kind::Win:
            return {400,      104,         Plate::Ribbon,        Colour::hex(0xF0505A), Colour::hex(0xA8162A),
                    kGoldTop, kGoldBottom, Colour::hex(0x5A0812)};
        case Kind::ChallengeComplete:
            return {400,      104,         Plate::Ribbon,        Colour::hex(0x9E72FF), Colour::hex(0x4B22B8),
                    kGoldTop, kGoldBottom, Colour::hex(0x24085E)};
        case Kind::DailyChallenge:
            return {420,       100,          Plate::Ribbon,        Colour::hex(0x4A98F0), Colour::hex(0x1C4FA6),
                    kWhiteTop, kWhiteBottom, Colour::hex(0x0B2456)};
        case Kind::Trophies:
            return {400,      92,          Plate::Plaque,        Colour::hex(0x8A2036), Colour::hex(0x4A0A1A),
                    kGoldTop, kGoldBottom, Colour::hex(0x2A040C)};
        case Kind::Reward:
            return {360,      100,         Plate::Ribbon,        Colour::hex(0x45CC6C), Colour::hex(0x157A36),
                    kGoldTop, kGoldBottom, Colour::hex(0x063A16)};
        case Kind::NewBest:
            return {168,
                    56,
                    Plate::Tag,
                    Colour::hex(0xFF5A4E),
                    Colour::hex(0xC8182C),
                    kWhiteTop,
                    Colour::hex(0xFFF1B8),
                    Colour::hex(0x6A0614)};
    }
    return {64, 32, Plate::Tag, Colour{}, Colour{}, kWhiteTop, kWhiteBottom, Colour{}};
}

struct Box {
    double x;
    double y;
    double width;
    double height;
};

// [SECTION] Plates

/// A ribbon: a straight band with a fold and a notched tail on each side, the tails lower and
/// behind. Returns the box the lettering goes in.
Box ribbon(cairo_t* cr, const Look& l) {
    // All measures scale with the size. For 400 by 104 the band runs from x 44 to 356 and y 8.3 to
    // 74.9, the tails from y 31.2 to 93.6, and the fold is 26 wide.
    const double w = l.width;
    const double h = l.height;
    const double x0 = 0.11 * w;
    const double x1 = w - x0;
    const double top = 0.08 * h;
    const double bottom = 0.72 * h;
    const double fold = 0.065 * w;
    const double tailTop = top + 0.22 * h;
    const double tailBottom = 0.90 * h;
    const double notch = 0.055 * w;
    const double edge = 0.015 * w;

    auto tails = [&](cairo_t* c, bool left) {
        // The sign turns the notch inward on either side: 22 to the right of the left edge, 22 to
        // the left of the right one.
        const double sign = left ? 1 : -1;
        const double outer = left ? edge : w - edge;
        // Each tail runs on under the band by the width of the fold; the band is painted later and
        // hides the overlap.
        const double inner = left ? x0 + fold : x1 - fold;
        cairo_move_to(c, outer, tailTop);
        cairo_line_to(c, inner, tailTop);
        cairo_line_to(c, inner, tailBottom);
        cairo_line_to(c, outer, tailBottom);
        cairo_line_to(c, outer + sign * notch, (tailTop + tailBottom) / 2);
        cairo_close_path(c);
    };
    auto band = [&](cairo_t* c) { paint::roundedRect(c, x0, top, x1 - x0, bottom - top, 3); };
    WidgetPainter::shadow(
        cr,
        [&](cairo_t* c) {
            tails(c, true);
            tails(c, false);
            band(c);
        },
        0, 4, 4, 0.45);

    for (int side = 0; side < 2; ++side) {
        tails(cr, side == 0);
        paint::fillVertical(cr, tailTop, l.plateTop.darker(0.18), tailBottom, l.plateBottom.darker(0.22));
        cairo_new_path(cr);
        // A gold trim line along the tail, inside its edges.
        cairo_move_to(cr, side == 0 ? edge + notch + 4 : w - edge - notch - 4, tailTop + 5);
        // This line can stop at the band's edge, because the band covers that height. The lower
        // one runs on to the fold's end, as it lies below the band.
        cairo_line_to(cr, side == 0 ? x0 : x1, tailTop + 5);
        cairo_move_to(cr, side == 0 ? edge + notch + 4 : w - edge - notch - 4, tailBottom - 5);
        cairo_line_to(cr, side == 0 ? x0 + fold : x1 - fold, tailBottom - 5);
        paint::setColour(cr, kTrim.withAlpha(0.55));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The fold: the band's underside turning back into the tail.
        const double fx = side == 0 ? x0 : x1;
        const double tx = side == 0 ? x0 + fold : x1 - fold;
        // A triangle from the band's lower corner to the tail's inner foot. It is filled after the
        // trim, so it covers the trim's inner end.
        cairo_move_to(cr, fx, bottom);
        cairo_line_to(cr, tx, bottom);
        cairo_line_to(cr, tx, tailBottom);
        cairo_close_path(cr);
        paint::setColour(cr, l.plateBottom.darker(0.5));
        cairo_fill(cr);
    }

    band(cr);
    paint::fillVertical(cr, top, l.plateTop, bottom, l.plateBottom);
    cairo_new_path(cr);
    // Sheen on the upper part of the band, and a darker rim.
    cairo_rectangle(cr, x0 + 2, top + 2, x1 - x0 - 4, (bottom - top) * 0.42);
    paint::fillVertical(cr, top + 2, Colour{1, 1, 1, 0.30}, top + 2 + (bottom - top) * 0.42, Colour{1, 1, 1, 0.02});
    cairo_new_path(cr);
    paint::roundedRect(cr, x0 + 0.75, top + 0.75, x1 - x0 - 1.5, bottom - top - 1.5, 2.5);
    paint::setColour(cr, l.plateBottom.darker(0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Stitched gold lines along the top and bottom of the band.
    const double dashes[] = {7.0, 4.0};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double y : {top + 5.5, bottom - 5.5}) {
        cairo_move_to(cr, x0 + 6, y);
        cairo_line_to(cr, x1 - 6, y);
    }
    paint::setColour(cr, kTrim.withAlpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The dashes would otherwise stay on for the outline strokes of the lettering.
    cairo_set_dash(cr, nullptr, 0, 0);

    const double padX = 0.045 * w;
    const double padY = 0.15 * (bottom - top);
    // The box covers the band only, not the tails. At 400 by 104 it is 276 wide and about 46.6
    // high.
    return Box{x0 + padX, top + padY, x1 - x0 - 2 * padX, bottom - top - 2 * padY};
}

/// A plaque: a gold-rimmed rounded plate with a rivet at each end.
Box plaque(cairo_t* cr, const Look& l) {
    // The plate keeps 6 free at the sides, 4 above and 8 below, the larger margin being on the
    // side the shadow falls. For 400 by 92 it is 388 by 80 with a radius of 25.6.
    const double w = l.width;
    const double h = l.height;
    const double x = 6;
    const double y = 4;
    const double pw = w - 12;
    const double ph = h - 12;
    const double r = ph * 0.32;
    WidgetPainter::shadow(
        cr, [&](cairo_t* c) { paint::roundedRect(c, x, y, pw, ph, r); }, 0, 4, 4, 0.45);
    paint::roundedRect(cr, x, y, pw, ph, r);
    paint::fillVertical(cr, y, Colour::hex(0xFFEB9A), y + ph, Colour::hex(0xB87712));
    cairo_new_path(cr);
    const double inset = 5;
    // Laying the coloured plate 5 inside the gold one leaves the rim. Taking the same 5 off the
    // radius keeps the rim equally wide round the corners.
    paint::roundedRect(cr, x + inset, y + inset, pw - 2 * inset, ph - 2 * inset, r - inset);
    paint::fillVertical(cr, y + inset, l.plateTop, y + ph - inset, l.plateBottom);
    cairo_new_path(cr);
    paint::roundedRect(cr, x + inset + 2, y + inset + 2, pw - 2 * inset - 4, (ph - 2 * inset) * 0.45, r - inset - 2);
    paint::fillVertical(cr, y + inset, Colour{1, 1, 1, 0.22}, y + inset + (ph - 2 * inset) * 0.45,
                        Colour{1, 1, 1, 0.0});
    cairo_new_path(cr);
    for (double cx : {x + inset + r * 0.75, x + pw - inset - r * 0.75}) {
        cairo_arc(cr, cx, y + ph / 2, 4.5, 0, 2 * M_PI);
        paint::fillRadial(cr, cx - 1.5, y + ph / 2 - 1.5, 5, Colour::hex(0xFFF6C8), Colour::hex(0xB07010));
        cairo_new_path(cr);
    }
    // The padding clears the rivets: at 400 by 92 the left one ends at 34.7 and the box starts at
    // 40.2.
    const double padX = inset + r * 0.75 + 10;
    const double padY = inset + ph * 0.12;
    return Box{x + padX, y + padY, pw - 2 * padX, ph - 2 * padY};
}

/// A tag: a pill with a white rim and a gloss.
Box tag(cairo_t* cr, const Look& l) {
    const double w = l.width;
    const double h = l.height;
    const double x = 4;
    const double y = 3;
    const double pw = w - 8;
    const double ph = h - 9;
    WidgetPainter::shadow(
        cr, [&](cairo_t* c) { paint::roundedRect(c, x, y, pw, ph, ph / 2); }, 0, 3, 3, 0.45);
    // The white pill is painted whole; the coloured one, 3 smaller on each side, leaves its rim.
    paint::roundedRect(cr, x, y, pw, ph, ph / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    const double inset = 3;
    paint::roundedRect(cr, x + inset, y + inset, pw - 2 * inset, ph - 2 * inset, ph / 2 - inset);
    paint::fillVertical(cr, y + inset, l.plateTop, y + ph - inset, l.plateBottom);
    cairo_new_path(cr);
    paint::roundedRect(cr, x + inset + 6, y + inset + 1.5, pw - 2 * inset - 12, (ph - 2 * inset) * 0.42,
                       (ph - 2 * inset) * 0.21);
    paint::fillVertical(cr, y + inset, Colour{1, 1, 1, 0.35}, y + inset + (ph - 2 * inset) * 0.42,
                        Colour{1, 1, 1, 0.04});
    cairo_new_path(cr);
    // The side padding grows with the height because the round ends do. For 168 by 56 the box is
    // about 120 by 32.
    const double padX = ph * 0.42;
    const double padY = ph * 0.16;
    return Box{x + padX, y + padY, pw - 2 * padX, ph - 2 * padY};
}

// [SECTION] Lettering

/// Fits the text into `box` (an em of 0.8 of the box height, smaller when the text is too
/// wide or too tall), centred by its ink, and draws shadow, outline and fill.
void letter(cairo_t* cr, const ShapedText& text, const Box& box, const Look& l) {
    double em = box.height * 0.8;
    ShapedText::Ink ink = text.ink(em);
    // Text without ink, such as spaces alone, has nothing to centre and would lead to a division
    // by zero. The plate stays bare and paint() still returns true.
    if (ink.width <= 0 || ink.height <= 0) {
        return;
    }
    // The 1.0 stops short text from growing. Ink of 345 in a box 276 wide gives 0.8, so an em of
    // 37 drops to 29.6.
    const double scale = std::min({1.0, box.width / ink.width, box.height / ink.height});
    em *= scale;
    // Measured again at the final em, since the position and the gradient below depend on it.
    ink = text.ink(em);
    // Ink need not begin at the text's origin, so its own offset is taken off to centre what is
    // seen.
    const double x = box.x + (box.width - ink.width) / 2 - ink.x;
    const double y = box.y + (box.height - ink.height) / 2 - ink.y;
    // The visible width of the outline. The strokes use twice this, as half of a stroke falls
    // inside the letters and is covered by the fill: at an em of 40 that is 3.4 seen of 6.8 drawn.
    const double outline = std::max(1.5, em * 0.085);
    auto path = [&](cairo_t* c, double dy) {
        cairo_new_path(c);
        text.addPath(c, x, y + dy, em);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Drop shadow under the outline.
    path(cr, std::max(2.0, em * 0.07));
    paint::setColour(cr, l.outline.darker(0.4).withAlpha(0.55));
    cairo_set_line_width(cr, outline * 2);
    // The preserving stroke keeps the path for the fill that follows; a plain stroke would clear
    // it.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Outline, then the fill (slightly emboldened with a thin stroke of its own gradient).
    path(cr, 0);
    paint::setColour(cr, l.outline);
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    // The gradient runs from the top of the ink to its foot, so the letters show its full range at
    // any size.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + ink.y, 0, y + ink.y + ink.height);
    const Colour middle = l.textTop.mix(l.textBottom, 0.3);
    cairo_pattern_add_color_stop_rgb(fill, 0, l.textTop.r, l.textTop.g, l.textTop.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.45, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, l.textBottom.r, l.textBottom.g, l.textBottom.b);
    cairo_set_source(cr, fill);
    cairo_set_line_width(cr, std::max(0.8, em * 0.03));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

}  // namespace

int TitlePainter::width(Kind kind) {
    return look(kind).width;
}

int TitlePainter::height(Kind kind) {
    return look(kind).height;
}

// Layout comes before any drawing, so on false the context has not been touched.
bool TitlePainter::paint(cairo_t* cr, Kind kind, const std::string& text) const {
    ShapedText shaped(m_faces);
    if (!shaped.layout(text, m_fontPath)) {
        return false;
    }
    const Look l = look(kind);
    // Line joins, widths and sources set by the plate and the lettering are undone by the restore,
    // so the caller's settings survive.
    cairo_save(cr);
    Box box{};
    switch (l.plate) {
        case Plate::Ribbon:
            box = ribbon(cr, l);
            break;
        case Plate::Plaque:
            box = plaque(cr, l);
            break;
        case Plate::Tag:
            box = tag(cr, l);
            break;
    }
    // The lettering goes last: it lies on the plate and needs the box the plate returned.
    letter(cr, shaped, box, l);
    cairo_restore(cr);
    return true;
}

}  // namespace assetgen
