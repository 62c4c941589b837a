/*
 * Draws the six rule pictures of the guide and packs them into one sheet. For each page, build()
 * covers a fresh picture with the middle of the built table and then calls that page's function,
 * which places cards, arrows and badges through a shared Art object. Art takes the cards from the
 * same painters as the card images, so the pictures follow changes to the default face. Positions
 * are fixed pixels, and what is drawn later lies on top, so the order of calls in a page function
 * is part of the picture. The tables must be built before this sheet.
 */
#include "GuideSheet.h"

#include <cmath>
#include <functional>

#include "BackPainter.h"
#include "BuiltTables.h"
#include "CardLayout.h"
#include "CourtPainter.h"
#include "FacePainter.h"
#include "FaceStyle.h"
#include "FontSet.h"
#include "IconPainter.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "Surface.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

constexpr int kFace = 6;  // the default face
constexpr int kBack = 1;  // the default back
constexpr int kTable = 1;  // the default table
// Cards are 92 * 0.9 = 82.8 pixels wide in these pictures unless a call gives its own scale.
constexpr double kScale = 0.9;
constexpr double kCardW = CardLayout::kImageWidth * kScale;
constexpr double kCardH = CardLayout::kCardHeight * kScale;

// Passed on as plain suit numbers to the face and court painters, so the values must stay as they
// are.
enum Suit { kSpade = 0, kHeart = 1, kDiamond = 2, kClub = 3 };

/// Draws the game's cards and the marks of the pictures.
class Art {
public:
    // m_style refers to the static style table, while the fonts are the caller's and must outlive
    // this object.
    explicit Art(const FontSet& fonts) : m_fonts(fonts), m_faces(fonts), m_style(FaceStyle::get(kFace)) {}

    /// A face-up card with its body's top-left at (x, y).
    void card(cairo_t* cr, int suit, int value, double x, double y, double scale = kScale) const {
        place(cr, x, y, scale);
        // Colours only the rank; the suit symbols get theirs from SuitShape::isRed, and the two
        // must agree.
        const bool red = suit == kHeart || suit == kDiamond;
        m_faces.background(cr, m_style);
        m_faces.rank(cr, m_style, value, red);
        m_faces.smallSuit(cr, m_style, suit);
        // Jack, queen and king show a court picture in place of the big suit, but only if the face
        // has such pictures.
        if (value <= 10 || !CardLayout::hasCourtPictures(kFace)) {
            m_faces.bigSuit(cr, m_style, suit);
        } else {
            m_courts.paint(cr, m_style, m_faces, suit, value);
        }
        cairo_restore(cr);
    }

    // Uses the same placing as card(), so a back and a face given the same (x, y) cover each other
    // exactly.
    void back(cairo_t* cr, double x, double y, double scale = kScale) const {
        place(cr, x, y, scale);
        m_backs.paint(cr, kBack);
        cairo_restore(cr);
    }

    /// An empty place, like the table's: a dark rounded card outline; "A" for a foundation.
    void emptyPlace(cairo_t* cr, double x, double y, bool foundation, double scale = kScale) const {
        const double w = CardLayout::kImageWidth * scale;
        const double h = CardLayout::kCardHeight * scale;
        paint::roundedRect(cr, x + 1, y + 1, w - 2, h - 2, 7 * scale);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        cairo_fill(cr);
        // The 2 pixel line is centred 2 pixels inside the edge, so it covers 1 to 3 and its outer
        // side meets the edge of the dark fill. Its width does not follow the scale.
        paint::roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 6 * scale);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        if (foundation) {
            text(cr, "A", x + w / 2, y + h / 2, 30 * scale, Colour{1, 1, 1, 0.45});
        }
    }

    /// The hint frame's yellow glow round a card body at (x, y).
    static void glow(cairo_t* cr, double x, double y, double w, double h) {
        cairo_surface_t* target = cairo_get_target(cr);
        // The halo is as large as the whole target and is painted back at (0, 0), so `cr` must not
        // be translated or scaled when this is called.
        Surface halo(Surface::pointWidth(target), Surface::pointHeight(target));
        // With the even-odd rule the inner rectangle cuts a hole in the outer one. What remains is
        // a band from 1 to 5 pixels outside the body, so the sharp ring never covers the card.
        auto ring = [&](cairo_t* c) {
            paint::roundedRect(c, x - 5, y - 5, w + 10, h + 10, 11);
            paint::roundedRect(c, x - 1, y - 1, w + 2, h + 2, 7);
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        };
        {
            Context hc(halo);
            ring(hc);
            cairo_set_source_rgba(hc, 1.0, 0.85, 0.25, 1.0);
            cairo_fill(hc);
        }
        WidgetPainter::blur(halo, 5);
        cairo_set_source_surface(cr, halo.get(), 0, 0);
        cairo_paint(cr);
        // The sharp ring goes over its own blurred copy, which spreads to both sides of the band.
        ring(cr);
        paint::fillVertical(cr, y - 5, Colour::hex(0xFFF6B8), y + h + 5, Colour::hex(0xFFD23A));
        cairo_new_path(cr);
        // ring() changed the fill rule on the caller's context; left so, later overlapping shapes
        // would get holes.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }

    /// The drag shadow under lifted cards.
    static void liftShadow(cairo_t* cr, double x, double y, double w, double h) {
        WidgetPainter::shadow(
            cr, [&](cairo_t* k) { paint::roundedRect(k, x, y, w, h, 8); }, 6, 10, 8, 0.55);
    }

    /// A thick curved arrow from (x0, y0) to (x1, y1), bowed by `bend` to its left; white, or
    /// red and dashed for a move that is not allowed.
    static void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, bool allowed = true) {
        const double mx = (x0 + x1) / 2;
        const double my = (y0 + y1) / 2;
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        // The two ends must differ, since the length is a divisor.
        const double len = std::hypot(dx, dy);
        // Moves the control point off the midpoint, at right angles to the line. For a level arrow
        // to the right, a bend of -16 puts it 16 pixels above the midpoint; the same bend on an
        // arrow to the left puts it below.
        const double cx = mx - dy / len * bend;
        const double cy = my + dx / len * bend;
        // Stop the shaft short of the head.
        const double tx = x1 - cx;
        const double ty = y1 - cy;
        const double tl = std::hypot(tx, ty);
        // Unit vector from the control point to the tip, which is the direction of the curve at
        // its end, so the head continues the shaft without a kink.
        const double ux = tx / tl;
        const double uy = ty / tl;
        const double headLen = 20;
        // The shaft ends 16 pixels before the tip and the head's base lies 20 before it. They
        // overlap by 4, which hides the joint, while the shaft's round end stays inside the head.
        const double sx = x1 - ux * headLen * 0.8;
        const double sy = y1 - uy * headLen * 0.8;
        const Colour fill = allowed ? Colour::hex(0xFFFFFF) : Colour::hex(0xFF5A64);
        auto shape = [&](cairo_t* c, double width) {
            cairo_move_to(c, x0, y0);
            // Cairo has only cubic curves, so both inner points lie two thirds of the way from an
            // end to the single control point.
            cairo_curve_to(c, x0 + (cx - x0) * 2 / 3, y0 + (cy - y0) * 2 / 3, sx + (cx - sx) * 2 / 3,
                           sy + (cy - sy) * 2 / 3, sx, sy);
            cairo_set_line_width(c, width);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        };
        auto head = [&](cairo_t* c) {
            cairo_move_to(c, x1, y1);
            // The base corners lie 20 pixels back and 12.4 to each side, which makes the head 24.8
            // wide.
            cairo_line_to(c, x1 - ux * headLen - uy * headLen * 0.62, y1 - uy * headLen + ux * headLen * 0.62);
            cairo_line_to(c, x1 - ux * headLen + uy * headLen * 0.62, y1 - uy * headLen - ux * headLen * 0.62);
            cairo_close_path(c);
        };
        // Round caps lengthen a dash by half the line width at both ends: with the 7 pixel shaft,
        // 14 on and 9 off shows as about 21 on and 2 off.
        const double dash[] = {14.0, 9.0};
        cairo_surface_t* target = cairo_get_target(cr);
        // Shaft and head are drawn opaque on a surface of their own and blended once, so their
        // overlap does not come out darker. As in glow(), this needs an unscaled `cr`.
        Surface shade(Surface::pointWidth(target), Surface::pointHeight(target));
        {
            Context sc(shade);
            cairo_translate(sc, 0, 3);
            cairo_set_source_rgb(sc, 0, 0, 0);
            shape(sc, 9);
            cairo_stroke(sc);
            head(sc);
            cairo_fill(sc);
        }
        WidgetPainter::blur(shade, 4);
        cairo_set_source_surface(cr, shade.get(), 0, 0);
        cairo_paint_with_alpha(cr, 0.45);
        if (!allowed) {
            cairo_set_dash(cr, dash, 2, 0);
        }
        shape(cr, 7);
        paint::setColour(cr, fill);
        cairo_stroke(cr);
        // Dashes stay set on the context and would otherwise break up the next outline drawn on
        // the page.
        cairo_set_dash(cr, nullptr, 0, 0);
        head(cr);
        paint::setColour(cr, fill);
        cairo_fill(cr);
    }

    /// A round badge: a green check for a good move, a red cross for a bad one.
    static void verdict(cairo_t* cr, double cx, double cy, bool good) {
        WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, cx, cy, 19, 0, 2 * M_PI); }, 0, 3, 3, 0.4);
        cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // The coloured disc is 3 pixels smaller than the white one, which leaves a white rim.
        cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
        if (good) {
            paint::fillVertical(cr, cy - 17, Colour::hex(0x5FD67F), cy + 17, Colour::hex(0x22994A));
        } else {
            paint::fillVertical(cr, cy - 17, Colour::hex(0xFF7A84), cy + 17, Colour::hex(0xD8283A));
        }
        // A disc outline still in the path would be stroked in white together with the mark.
        cairo_new_path(cr);
        if (good) {
            cairo_move_to(cr, cx - 8.5, cy + 0.5);
            cairo_line_to(cr, cx - 2.5, cy + 6.5);
            cairo_line_to(cr, cx + 8.5, cy - 6);
        } else {
            cairo_move_to(cr, cx - 7, cy - 7);
            cairo_line_to(cr, cx + 7, cy + 7);
            cairo_move_to(cr, cx + 7, cy - 7);
            cairo_line_to(cr, cx - 7, cy + 7);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }

    /// A round game button with a white glyph or a coloured icon.
    static void button(cairo_t* cr, double cx, double cy, double r, const Colour& base, IconPainter::Icon icon) {
        WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, cx, cy + 2, r, 0, 2 * M_PI); }, 0, 2, 4, 0.45);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        paint::fillVertical(cr, cy - r, Colour::hex(0xFFFFFF), cy + r, Colour::hex(0xD5DCE4));
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
        // The gradient is laid over the full button radius, though the disc is 4 pixels smaller
        // inside its pale rim.
        paint::fillVertical(cr, cy - r, base.lighter(0.3), cy + r, base.darker(0.15));
        cairo_new_path(cr);
        paint::ellipse(cr, cx, cy - r * 0.45, r * 0.6, r * 0.3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
        // The icon's square is 1.2 times the radius, centred on the button: 48 pixels for the
        // radius of 40 used here.
        const double s = r * 1.2;
        IconPainter::paint(cr, icon, cx - s / 2, cy - s / 2, s);
    }

    /// A small round number badge ("1", "3").
    void number(cairo_t* cr, const std::string& digits, double cx, double cy) const {
        WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, cx, cy, 22, 0, 2 * M_PI); }, 0, 3, 3, 0.4);
        cairo_arc(cr, cx, cy, 23, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 20, 0, 2 * M_PI);
        paint::fillVertical(cr, cy - 20, Colour::hex(0x5AA6F5), cy + 20, Colour::hex(0x1F6FD0));
        cairo_new_path(cr);
        text(cr, digits, cx, cy, 22, Colour::hex(0xFFFFFF));
    }

    void sparkle(cairo_t* cr, double cx, double cy, double size) const {
        // Four points with a small inner radius give a thin twinkle, not a full star.
        paint::star(cr, cx, cy, size, size * 0.22, 4);
        cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.95);
        cairo_fill(cr);
    }

private:
    // Saves the state and leaves it saved: the caller must end with cairo_restore. The shift up by
    // the scaled top margin (8 * 0.9 = 7.2) puts the card's body, not its image, at y.
    static void place(cairo_t* cr, double x, double y, double scale) {
        cairo_save(cr);
        cairo_translate(cr, x, y - CardLayout::kBodyTop * scale);
        cairo_scale(cr, scale, scale);
    }

    void text(cairo_t* cr, const std::string& s, double cx, double cy, double cap, const Colour& c) const {
        cairo_save(cr);
        m_fonts.select(cr, "modern", m_fonts.sizeForCapHeight("modern", cap));
        cairo_text_extents_t ink;
        cairo_text_extents(cr, s.c_str(), &ink);
        // Centres the ink itself, not the advance width or the baseline, so a narrow "1" still
        // sits in the middle of its badge.
        cairo_move_to(cr, cx - ink.x_bearing - ink.width / 2, cy - ink.y_bearing - ink.height / 2);
        paint::setColour(cr, c);
        cairo_show_text(cr, s.c_str());
        cairo_restore(cr);
    }

    // The marks need the "modern" font role, besides the role named by the default face's style.
    const FontSet& m_fonts;
    FacePainter m_faces;
    CourtPainter m_courts;
    BackPainter m_backs;
    const FaceStyle& m_style;
};

// [SECTION] the six pictures

void goal(cairo_t* cr, const Art& art) {
    // Four finished foundations, ace at the back to king in front, one per suit.
    const double scale = 0.6;
    const double w = CardLayout::kImageWidth * scale;
    const double step = 20;
    // Black and red alternate, so neighbouring piles are easy to tell apart.
    const int order[4] = {kSpade, kHeart, kClub, kDiamond};
    for (int i = 0; i < 4; ++i) {
        // Centres a pile in its quarter of 540 pixels: the first is at 67.5 - 27.6 = 39.9 and the
        // others follow 135 apart.
        const double x = 540 * (i + 0.5) / 4 - w / 2;
        for (int value = 1; value <= 13; ++value) {
            art.card(cr, order[i], value, x, 30 + (value - 1) * step, scale);
        }
    }
}

void tableau(cairo_t* cr, const Art& art) {
    const double x = 80;
    const double step = 36;
    art.card(cr, kDiamond, 12, x, 36);
    art.card(cr, kClub, 11, x, 36 + step);
    art.card(cr, kHeart, 10, x, 36 + 2 * step);
    const double targetX = x + kCardW / 2 + 6;
    // A point 30 pixels below where the next card of the column would start: 36 + 108 + 30 = 174.
    const double targetY = 36 + 3 * step + 30;
    // A black nine goes on the red ten; a red nine does not.
    art.card(cr, kSpade, 9, 330, 40);
    Art::arrow(cr, 324, 96, targetX + 20, targetY, 30);
    // Verdicts stand beside the cards, clear of the corner index the rule is about.
    Art::verdict(cr, 330 + kCardW + 30, 40 + kCardH / 2, true);
    art.card(cr, kDiamond, 9, 330, 222);
    // The opposite sign of the bend curves this arrow downwards and the one above upwards, so the
    // two stay apart.
    Art::arrow(cr, 324, 270, targetX + 24, targetY + 40, -20, false);
    Art::verdict(cr, 330 + kCardW + 30, 222 + kCardH / 2, false);
}

void runs(cairo_t* cr, const Art& art) {
    const double left = 70;
    art.back(cr, left, 40);
    art.back(cr, left, 56);
    art.card(cr, kClub, 8, left, 72);
    // The run 7, 6, 5 lifted from the right column on its way to the eight.
    const double right = 360;
    art.back(cr, right, 24);
    art.back(cr, right, 40);
    art.back(cr, right, 56);
    const double runX = right - 36;
    const double runY = 92;
    const double step = 34;
    // Shadow and glow enclose the whole run: the last card starts 2 * 34 = 68 pixels below the
    // first, so that is added to one card's height. Both are drawn before the cards, which cover
    // the part falling inside.
    Art::liftShadow(cr, runX, runY, kCardW, kCardH + 2 * step);
    Art::glow(cr, runX, runY, kCardW, kCardH + 2 * step);
    art.card(cr, kHeart, 7, runX, runY);
    art.card(cr, kSpade, 6, runX, runY + step);
    art.card(cr, kDiamond, 5, runX, runY + 2 * step);
    // Starts left of the lifted run and ends 14 pixels to the right of the eight's column.
    Art::arrow(cr, runX - 10, runY + 40, left + kCardW + 14, 72 + 50, 34);
    Art::verdict(cr, left + kCardW / 2, 72 + kCardH + 32, true);
}

void kings(cairo_t* cr, const Art& art) {
    const double left = 70;
    art.emptyPlace(cr, left, 60, false);
    const double right = 350;
    art.back(cr, right, 24);
    art.back(cr, right, 40);
    const double kx = right - 20;
    const double ky = 80;
    // The extra 36 is the queen's offset below the king, so the shadow covers both cards.
    Art::liftShadow(cr, kx, ky, kCardW, kCardH + 36);
    art.card(cr, kHeart, 13, kx, ky);
    art.card(cr, kSpade, 12, kx, ky + 36);
    Art::arrow(cr, kx - 12, ky + 60, left + kCardW + 14, 60 + kCardH / 2, 40);
    Art::verdict(cr, left + kCardW / 2, 60 + kCardH / 2, true);
    // Any other card cannot start an empty column.
    art.card(cr, kClub, 5, 180, 240, 0.7);
    // The card is drawn at 0.7, so its size is worked out again here instead of using kCardW and
    // kCardH.
    Art::verdict(cr, 180 + CardLayout::kImageWidth * 0.7 + 28, 240 + CardLayout::kCardHeight * 0.7 / 2, false);
}

void stock(cairo_t* cr, const Art& art) {
    auto pile = [&](double x, double y) {
        // The deepest card comes first and the top one last, each 2 pixels further up and left,
        // which shows the pile's thickness.
        art.back(cr, x + 4, y + 4);
        art.back(cr, x + 2, y + 2);
        art.back(cr, x, y);
    };
    // Draw one: one card turned onto the waste.
    const double topY = 28;
    pile(40, topY);
    // The tip at 186 stops 10 pixels before the waste card at 196.
    Art::arrow(cr, 40 + kCardW + 12, topY + kCardH / 2, 186, topY + kCardH / 2, -16);
    art.card(cr, kDiamond, 7, 196, topY);
    art.number(cr, "1", 196 + kCardW + 30, topY + 30);
    // Draw three: three cards fanned on the waste.
    const double lowY = 214;
    pile(40, lowY);
    Art::arrow(cr, 40 + kCardW + 12, lowY + kCardH / 2, 186, lowY + kCardH / 2, -16);
    art.card(cr, kClub, 4, 196, lowY);
    // The 30 pixel steps leave the left edge of the lower cards, with their rank, in view.
    art.card(cr, kHeart, 9, 226, lowY);
    art.card(cr, kSpade, 12, 256, lowY);
    art.number(cr, "3", 256 + kCardW + 30, lowY + 30);
    // An empty stock turns the waste over.
    const double ex = 420;
    const double ey = 120;
    art.emptyPlace(cr, ex, ey, false);
    paint::recycleMark(cr, ex + kCardW / 2, ey + kCardH / 2, 22, 5, 0.6);
}

void helpers(cairo_t* cr, const Art& art) {
    // Hint: the suggested card glows.
    art.card(cr, kSpade, 8, 48, 38);
    // Drawn after the card, unlike in runs(), so the soft halo also tints the card's edge.
    Art::glow(cr, 48, 38, kCardW, kCardH);
    Art::button(cr, 90, 300, 40, Colour::hex(0xF5A623), IconPainter::Icon::Hint);
    // Undo: the last move goes back.
    const double ux = 228;
    // The dashed outline marks the place the card returns to; the arrow below leads from the card
    // up to it.
    paint::roundedRect(cr, ux + 1, 39, kCardW - 2, kCardH - 2, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    const double dash[] = {8.0, 6.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    art.card(cr, kDiamond, 5, ux + 10, 112, 0.75);
    Art::arrow(cr, ux + 80, 150, ux + 70, 72, 36);
    Art::button(cr, 270, 300, 40, Colour::hex(0x2F86E8), IconPainter::Icon::Undo);
    // Magic wand: the lowest card still needed flies to its foundation.
    const double fx = 380;
    art.emptyPlace(cr, fx, 24, true, 0.75);
    art.card(cr, kHeart, 1, 458, 140, 0.7);
    for (int i = 0; i < 5; ++i) {
        // The sparkles shrink from 10 to 4 as they climb to the right, and the odd ones sit 5
        // lower, so the trail is not a straight line.
        art.sparkle(cr, 470 + i * 9, 228 - i * 14 + (i % 2) * 5, 10 - i * 1.5);
    }
    Art::arrow(cr, 462, 150, fx + 74, 74, 22);
    // The three buttons stand at x 90, 270 and 450, the middles of three equal thirds of 540.
    Art::button(cr, 450, 300, 40, Colour::hex(0x7B4BE8), IconPainter::Icon::Wand);
}

using Page = void (*)(cairo_t*, const Art&);
// In the order of the rule texts "new_rule_1" .. "new_rule_6".
const Page kPainters[GuideSheet::kPages] = {goal, tableau, runs, stock, kings, helpers};

}  // namespace

// Pages count from 1. The ".jpg" is only part of the frame's name; the picture is packed into the
// sheet like any other frame.
std::string GuideSheet::pictureName(int page) {
    return "LayerGuide/classic_rule_pic" + std::to_string(page) + ".jpg";
}

std::vector<std::string> GuideSheet::frameNames() {
    std::vector<std::string> names;
    for (int page = 1; page <= kPages; ++page) {
        names.push_back(pictureName(page));
    }
    return names;
}

bool GuideSheet::build(SheetPacker& packer, const std::string& resourceFolder) const {
    BuiltTables::open(resourceFolder);
    const Surface table = BuiltTables::whole(kTable);
    // Without the table nothing is added to the packer, so a failed build leaves it as it was.
    if (!table.valid()) {
        return false;
    }
    const Art art(m_fonts);
    for (int page = 1; page <= kPages; ++page) {
        // A new surface and context for each page, because the drawing helpers leave line widths,
        // caps and colours set.
        Surface picture(kWidth, kHeight);
        {
            Context cr(picture);
            // The middle of the table, so the felt looks as it does behind the cards.
            BuiltTables::cover(cr, table, 0, 0, kWidth, kHeight * 1.0);
            kPainters[page - 1](cr, art);
        }
        // The inner block has ended the context by now, so nothing still draws on the picture when
        // it is moved away.
        packer.add(pictureName(page), std::move(picture), false);
    }
    return true;
}

bool GuideSheet::write(const std::string& folder) const {
    SheetPacker packer;
    // The sheet is written only if build() succeeded. The same folder supplies the table and
    // receives the result.
    return build(packer, folder) && SheetWriter::write(packer, folder, "LayerGuide");
}

}  // namespace assetgen
