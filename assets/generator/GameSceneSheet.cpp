/*
 * Draws the pictures of one sprite sheet with cairo and hands them to a packer under fixed frame
 * names. The list made by entries() drives it all: it pairs each name and size with a closure that
 * draws the picture, and the functions above it hold the longer drawings. build() runs the
 * closures, while the name queries make the same list with null painters and read only names and
 * flags, so names and pictures cannot drift apart. The closures hold pointers to the painters and
 * the result flag, which must outlive the list.
 */
#include "GameSceneSheet.h"

#include <cmath>
#include <functional>

#include "FontSet.h"
#include "IconPainter.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "Surface.h"
#include "TitlePainter.h"
#include "TitleTexts.h"
#include "WidgetPainter.h"
#include "lang/MultiLangManager.h"

namespace assetgen {
namespace {

using Icon = IconPainter::Icon;
using Draw = std::function<void(cairo_t*)>;

// One frame of the sheet: its data is ready at once, its picture is drawn only when `draw` is
// called.
struct Entry {
    std::string name;
    int width;
    int height;
    // Set for frames that are stretched in the game; build() passes the opposite to the packer,
    // because trimming would shift the slice borders.
    bool nineSlice;
    // Draws at the origin of a surface of width × height. Must not be called on a list made with
    // null painters, since some closures use them.
    Draw draw;
};

// The card body of the "cards" sheet: 92 × 130, corner radius 7.
constexpr double kCardW = 92.0;
constexpr double kCardH = 130.0;
constexpr double kCardRadius = 7.0;

const Colour kGainTop = Colour::hex(0xFFF4B0);
const Colour kGainBottom = Colour::hex(0xF5AE1E);
const Colour kGainLine = Colour::hex(0x6E3F05);
const Colour kLossTop = Colour::hex(0xF2F4F7);
const Colour kLossBottom = Colour::hex(0x9AA5B1);
const Colour kLossLine = Colour::hex(0x323A44);
// Partly transparent (62 %), so the table shows through the menu bars.
const Colour kBar = Colour::hex(0x0B1F18, 0.62);

void emptyPlace(cairo_t* cr) {
    paint::roundedRect(cr, 1, 1, kCardW - 2, kCardH - 2, kCardRadius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_fill(cr);
    // The 2 wide stroke is centred 2 in from the edge, so it covers 1 to 3 and its outer edge
    // meets the edge of the fill. The radius shrinks by 1 to keep the corners concentric.
    paint::roundedRect(cr, 2, 2, kCardW - 4, kCardH - 4, kCardRadius - 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void hintFrame(cairo_t* cr, double w, double h) {
    // The card lies 6 below the top edge, 6 in from the sides and 5 above the bottom edge.
    auto ring = [&](cairo_t* c) {
        // Two nested rectangles in one path: under the even-odd rule the inner one becomes a hole,
        // leaving a band 4 wide. For a width of 104 the hole runs from 7.5 to 96.5.
        paint::roundedRect(c, 3.5, 3.5, w - 7, h - 7, kCardRadius + 3);
        paint::roundedRect(c, 7.5, 7.5, w - 15, h - 15, kCardRadius);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    };
    // Glow: the blurred ring in warm yellow.
    Surface glow(static_cast<int>(w), static_cast<int>(h));
    {
        // The context lives only in this block, so drawing on the surface is over before the blur
        // works on its pixels.
        Context gc(glow);
        ring(gc);
        cairo_set_source_rgba(gc, 1.0, 0.85, 0.25, 1.0);
        cairo_fill(gc);
    }
    WidgetPainter::blur(glow, 4);
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint(cr);
    // The sharp ring goes over its own glow; drawn first, it would be veiled by the blur.
    ring(cr);
    paint::fillVertical(cr, 0, Colour::hex(0xFFF6B8), h, Colour::hex(0xFFD23A));
    cairo_new_path(cr);
    // The fill rule is context state, so it is put back to cairo's default for whatever is drawn
    // next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void dragShadow(cairo_t* cr, double w, double h) {
    // The shape is inset by 12 on each side to leave room for the soft edge: a 116 × 164 frame
    // gets a body of 92 × 140, the width of one card.
    WidgetPainter::shadow(
        cr, [&](cairo_t* c) { paint::roundedRect(c, 12, 12, w - 24, h - 24, kCardRadius + 2); }, 0, 0, 9, 0.6);
}

void rainDrop(cairo_t* cr, double w, double h) {
    // Along the diagonal, top right to bottom left: the direction the drop falls in.
    cairo_pattern_t* p = cairo_pattern_create_linear(w - 1.5, 0, 1.5, h);
    // Fades from clear at the tail to nearly opaque at the tip, with most of the fade in the first
    // 70 % of the length.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.85, 0.93, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.95);
    cairo_move_to(cr, w - 1.5, 1);
    // The round cap reaches 1.2 past the end point. At 8 × 56 the tip is at (1.8, 54.2), so the
    // cap ends at 55.4 and stays inside the frame.
    cairo_line_to(cr, 1.8, h - 1.8);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The context holds its own reference to the pattern; this releases the one from the create
    // call.
    cairo_pattern_destroy(p);
}

void snowflake(cairo_t* cr, double size) {
    const double c = size / 2;
    const double r = size * 0.42;
    // Builds all arms as one path and strokes it once, so the glow and the white flake share the
    // same geometry and differ only in line width.
    auto arms = [&](cairo_t* k, double width) {
        for (int i = 0; i < 6; ++i) {
            // Six arms 60 degrees apart; the quarter turn subtracted makes the first one point
            // straight up.
            const double a = i * M_PI / 3 - M_PI / 2;
            const double ux = std::cos(a);
            const double uy = std::sin(a);
            cairo_move_to(k, c, c);
            cairo_line_to(k, c + ux * r, c + uy * r);
            for (double t : {0.45, 0.72}) {
                const double bx = c + ux * r * t;
                const double by = c + uy * r * t;
                // The outer pair of twigs is shorter, so the arm tapers. At size 96 the arm is
                // 40.3 long and its twigs are about 12.1 and 8.9.
                const double len = r * (t < 0.5 ? 0.30 : 0.22);
                // s takes the values -1 and 1: one twig on each side of the arm, 45 degrees off
                // its direction.
                for (int s = -1; s <= 1; s += 2) {
                    const double b = a + s * M_PI / 4;
                    cairo_move_to(k, bx, by);
                    cairo_line_to(k, bx + std::cos(b) * len, by + std::sin(b) * len);
                }
            }
        }
        cairo_set_line_width(k, width);
        cairo_set_line_cap(k, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(k);
    };
    Surface glow(static_cast<int>(size), static_cast<int>(size));
    {
        Context gc(glow);
        cairo_set_source_rgba(gc, 0.8, 0.9, 1.0, 1.0);
        // The glow uses 9 wide lines against 5 for the flake, so colour is left beside the arms
        // after blurring.
        arms(gc, 9);
    }
    WidgetPainter::blur(glow, 6);
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_set_source_rgb(cr, 1, 1, 1);
    arms(cr, 5);
    cairo_arc(cr, c, c, size * 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& fill) {
    paint::roundedRect(cr, x, y, w, h, radius);
    paint::setColour(cr, fill);
    cairo_fill(cr);
    // Moved in by half a pixel so that the 1 wide line fills whole pixels along the straight edges
    // instead of being smeared over two rows.
    paint::roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius - 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

/// A bar with two rounded corners on one side (top when `roundTop`), square on the other.
void bar(cairo_t* cr, double w, double h, bool roundTop) {
    // Fixed corner size: in the 72 × 72 frames it leaves 32 pixels between the corners for the
    // stretchable middle.
    const double r = 20;
    cairo_new_sub_path(cr);
    if (roundTop) {
        // Cairo's angles grow clockwise with y pointing down, so this quarter runs from the left
        // edge to the top edge. Cairo joins consecutive arcs with straight lines, which gives the
        // top side.
        cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI);
        cairo_arc(cr, w - r, r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
    } else {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_arc(cr, w - r, h - r, r, 0, 0.5 * M_PI);
        cairo_arc(cr, r, h - r, r, 0.5 * M_PI, M_PI);
    }
    cairo_close_path(cr);
    paint::fillVertical(cr, 0, kBar.lighter(0.06), h, kBar);
    cairo_new_path(cr);
    cairo_move_to(cr, roundTop ? r : 0, roundTop ? 0.5 : h - 0.5);
    cairo_line_to(cr, roundTop ? w - r : w, roundTop ? 0.5 : h - 0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void rays(cairo_t* cr, double size) {
    const double c = size / 2;
    cairo_arc(cr, c, c, c, 0, 2 * M_PI);
    paint::fillRadial(cr, c, c, c, Colour::hex(0xFFE27A, 0.75), Colour::hex(0xFFC93C, 0.0));
    cairo_new_path(cr);
    const int count = 12;
    // Twelve wedges, one every 30 degrees and 0.18 radians (about 10 degrees) wide. Each starts at
    // the centre and is closed on its own, and all are filled together as one path.
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    // The rays fade to full transparency at radius c, so the light has no hard rim at the frame's
    // edge.
    paint::fillRadial(cr, c, c, c, Colour::hex(0xFFF2B0, 0.9), Colour::hex(0xFFD24A, 0.0));
    cairo_new_path(cr);
}

void magicButton(cairo_t* cr, double size) {
    const double c = size / 2;
    // Keeps 8 pixels free round the disc for the shadow: at size 112 the radius is 48.
    const double r = c - 8;
    WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, c, c + 3, r, 0, 2 * M_PI); }, 0, 0, 5, 0.45);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    paint::fillVertical(cr, c - r, Colour::hex(0xFFE58A), c + r, Colour::hex(0xC07A10));
    cairo_new_path(cr);
    // The violet disc is 5 smaller than the golden one below it, which leaves the rest visible as
    // a rim.
    cairo_arc(cr, c, c, r - 5, 0, 2 * M_PI);
    paint::fillVertical(cr, c - r, Colour::hex(0x9B6BFF), c + r, Colour::hex(0x4B22B8));
    cairo_new_path(cr);
    paint::ellipse(cr, c, c - r * 0.45, r * 0.62, r * 0.32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
}

void badge(cairo_t* cr, double size, const Colour& fill) {
    const double c = size / 2;
    cairo_arc(cr, c, c, c - 1, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Leaves 2.5 of the white disc showing as a rim at any size: at size 24 the radii are 11 and
    // 8.5.
    cairo_arc(cr, c, c, c - 3.5, 0, 2 * M_PI);
    paint::fillVertical(cr, 3, fill.lighter(0.25), size - 3, fill.darker(0.1));
    cairo_new_path(cr);
}

void adBadge(cairo_t* cr, double w, double h) {
    // A corner radius of half the height turns the button into a pill: 58 × 32 with radius 16.
    WidgetPainter::button(cr, 1, 1, w - 2, h - 2, (h - 2) / 2, Colour::hex(0x2FB85A), 3);
    // A film camera: body and lens wedge.
    const double cy = (h - 3) / 2 + 1;
    // Body and wedge together span w / 2 - 13 to w / 2 + 13, so the camera is centred; the 1 pixel
    // gap between them separates the two shapes.
    paint::roundedRect(cr, w / 2 - 13, cy - 7, 17, 14, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_move_to(cr, w / 2 + 5, cy - 1.5);
    cairo_line_to(cr, w / 2 + 13, cy - 6);
    cairo_line_to(cr, w / 2 + 13, cy + 6);
    cairo_line_to(cr, w / 2 + 5, cy + 1.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void clock(cairo_t* cr, double size) {
    const double c = size / 2;
    cairo_arc(cr, c, c, c - 4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // Both hands are one path through the centre, so the round join covers the corner there. They
    // read about four o'clock.
    cairo_move_to(cr, c, c - 10);
    cairo_line_to(cr, c, c);
    cairo_line_to(cr, c + 7, c + 4);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void moves(cairo_t* cr, double size) {
    // Two cards with an arrow: one move.
    paint::roundedRect(cr, 4, 8, 15, 22, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Filled where the left card is only outlined. The white source set above stays in force for
    // this card and the arrow.
    paint::roundedRect(cr, size - 19, 8, 15, 22, 3);
    cairo_fill(cr);
    cairo_move_to(cr, 12, size - 6);
    // The left end is fixed and the right end depends on the size; at size 40 the arrow runs from
    // (12, 34) to (28, 32) and dips below the cards.
    cairo_curve_to(cr, 14, size - 1, size - 14, size - 1, size - 12, size - 8);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, size - 18, size - 10);
    cairo_line_to(cr, size - 11, size - 12);
    cairo_line_to(cr, size - 9, size - 5);
    cairo_stroke(cr);
}

/// The frames in drawing order; the painters may be null when only the names are wanted. A
/// title whose text cannot be shaped clears `*drawn`.
std::vector<Entry> entries(const WidgetPainter* painter, const TitlePainter* titles = nullptr,
                           bool* drawn = nullptr) {
    // The order of the add calls is the order in which names are reported and pictures are packed.
    std::vector<Entry> list;
    auto add = [&](const std::string& name, int width, int height, bool nine, Draw draw) {
        list.push_back(Entry{name, width, height, nine, std::move(draw)});
    };

    // Table: empty places, hint frame, drag shadow.
    add("game_img_place_queue.png", 92, 130, false, [](cairo_t* cr) { emptyPlace(cr); });
    // The painter is captured as a pointer and used only when the closure runs, so a null one does
    // no harm while the list is built.
    add("game_img_place_collect.png", 92, 130, false, [painter](cairo_t* cr) {
        emptyPlace(cr);
        painter->text(cr, "modern", "A", kCardW / 2, kCardH / 2, 40, Colour{1, 1, 1, 0.42}, Colour{1, 1, 1, 0.30},
               Colour{}, 0);
    });
    add("game_img_place_hand.png", 92, 130, false, [](cairo_t* cr) {
        emptyPlace(cr);
        paint::recycleMark(cr, kCardW / 2, kCardH / 2, 20, 6, 0.5);
    });
    // 12 wider than the 92 × 130 card and 14 taller, which gives the ring and its glow room
    // outside the card.
    add("card_img_light_hint.png", 104, 144, true, [](cairo_t* cr) { hintFrame(cr, 104, 144); });
    add("classic_game_card_shadow.png", 116, 164, true, [](cairo_t* cr) { dragShadow(cr, 116, 164); });

    // Stock counter digits: the glyph sits in the left 17 pixels; the next digit is placed 13
    // pixels before the right edge.
    for (int d = 0; d <= 9; ++d) {
        add("card_img_num_" + std::to_string(d) + ".png", 30, 28, false, [painter, d](cairo_t* cr) {
            painter->text(cr, "modern", std::to_string(d), 9.5, 15, 16, Colour::hex(0xFFFFFF), Colour::hex(0xE4ECF4),
                   Colour::hex(0x15202B, 0.9), 2.2);
        });
    }

    // Gold gain (y) and loss (g): sign and digits, as wide as their advance.
    const double cap = 24;
    // Widths come from the font, so the real sizes exist only with a painter; 1 is a placeholder
    // for the name queries. An advance of 15.3 would give 16 + 4 = 20. The ten digits share the
    // width of "0", so a number keeps its width when its digits change.
    const int digitW = painter ? static_cast<int>(std::ceil(painter->advance("modern", "0", cap))) + 4 : 1;
    // The minus takes the width of the plus as well, so gain and loss line up alike.
    const int signW = painter ? static_cast<int>(std::ceil(painter->advance("modern", "+", cap))) + 4 : 1;
    for (int loss = 0; loss < 2; ++loss) {
        const std::string kind = loss ? "g" : "y";
        const Colour top = loss ? kLossTop : kGainTop;
        const Colour bottom = loss ? kLossBottom : kGainBottom;
        const Colour line = loss ? kLossLine : kGainLine;
        const std::string sign = loss ? "\xE2\x88\x92" : "+";  // U+2212 minus
        // Captures by value: the strings and colours of this pass of the loop are gone by the time
        // the closure runs.
        add("game_img_num_" + kind + "_symble.png", signW, 36, false, [=](cairo_t* cr) {
            painter->text(cr, "modern", sign, signW / 2.0, 18, cap, top, bottom, line, 2.2);
        });
        for (int d = 0; d <= 9; ++d) {
            add("game_img_num_" + kind + "_" + std::to_string(d) + ".png", digitW, 36, false, [=](cairo_t* cr) {
                painter->text(cr, "modern", std::to_string(d), digitW / 2.0, 18, cap, top, bottom, line, 2.2);
            });
        }
    }
    add("game_icon_coin.png", 36, 36, false, [](cairo_t* cr) { IconPainter::paint(cr, Icon::Coin, 2, 1, 32); });

    // Menu bar.
    add("game_img_bar_bottom.png", 72, 72, true, [](cairo_t* cr) { bar(cr, 72, 72, true); });
    add("game_img_bar_top.png", 72, 72, true, [](cairo_t* cr) { bar(cr, 72, 72, false); });
    add("game_img_bar_mask.png", 24, 24, true, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.03, 0.09, 0.07, 0.92);
        cairo_paint(cr);
    });
    add("game_img_counter_bg.png", 72, 48, true,
        [](cairo_t* cr) { pill(cr, 1, 1, 70, 46, 22, Colour::hex(0x06140F, 0.45)); });
    add("game_img_mode_bg.png", 48, 36, true,
        [](cairo_t* cr) { pill(cr, 1, 1, 46, 34, 12, Colour::hex(0x06140F, 0.45)); });
    add("game_icon_move.png", 40, 40, false, [](cairo_t* cr) { moves(cr, 40); });
    add("game_icon_time.png", 40, 40, false, [](cairo_t* cr) { clock(cr, 40); });
    add("game_btn_magic.png", 112, 112, false, [](cairo_t* cr) { magicButton(cr, 112); });
    add("game_icon_magic.png", 72, 72, false, [](cairo_t* cr) { IconPainter::paint(cr, Icon::Wand, 4, 4, 64); });
    add("game_img_magic_light.png", 180, 180, false, [](cairo_t* cr) { rays(cr, 180); });
    add("game_img_magic_numbg.png", 40, 40, false,
        [](cairo_t* cr) { badge(cr, 40, Colour::hex(0xE8384F)); });
    add("game_img_magic_adbg.png", 60, 34, false, [](cairo_t* cr) { adBadge(cr, 60, 34); });
    add("game_img_red.png", 24, 24, false, [](cairo_t* cr) { badge(cr, 24, Colour::hex(0xF03A4A)); });

    // Table effects.
    add("game_img_eff_rain.png", 8, 56, false, [](cairo_t* cr) { rainDrop(cr, 8, 56); });
    add("game_img_eff_snow.png", 96, 96, false, [](cairo_t* cr) { snowflake(cr, 96); });

    // End of game.
    add("win_img_star_1.png", 120, 120, false, [](cairo_t* cr) { IconPainter::paint(cr, Icon::Star, 4, 4, 112); });
    add("win_img_star_2.png", 120, 120, false,
        [](cairo_t* cr) { IconPainter::paint(cr, Icon::StarUnlit, 4, 4, 112); });
    // Takes the full name because the prefix differs between the frames. The text is the
    // multiplication sign U+00D7, written as UTF-8 bytes, and the number.
    auto count = [&](const std::string& name, int n) {
        add(name, 84, 60, false, [painter, n](cairo_t* cr) {
            painter->text(cr, "modern", "\xC3\x97" + std::to_string(n), 42, 30, 36, kGainTop, kGainBottom, kGainLine, 3);
        });
    };
    count("win_img_num_1.png", 1);
    count("win_img_num_2.png", 2);
    count("cwin_img_num_3.png", 3);
    add("cwin_img_crown_1.png", 84, 84, false, [](cairo_t* cr) { IconPainter::paint(cr, Icon::Crown, 4, 4, 76); });
    add("cwin_img_crown_2.png", 84, 84, false,
        [](cairo_t* cr) { IconPainter::paint(cr, Icon::CrownUnlit, 4, 4, 76); });

    // Localised titles of the win dialog (English is the layout's default; languages without a
    // translation keep it) and of the daily result (every language).
    using Kind = TitlePainter::Kind;
    auto title = [&](const std::string& name, Kind kind, const char* text) {
        // The closure keeps `text` as a bare pointer, so the string must still exist when the
        // frame is drawn.
        add(name, TitlePainter::width(kind), TitlePainter::height(kind), false,
            [titles, drawn, kind, text](cairo_t* cr) {
                // The flag is only ever cleared here, so one failure sticks however many titles
                // succeed after it.
                if (!titles->paint(cr, kind, text) && drawn != nullptr) {
                    *drawn = false;
                }
            });
    };
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        const char* text = TitleTexts::of(language).win;
        // A null text means no frame at all, so the list holds no name for that language.
        if (text != nullptr) {
            title("win_img_title_" + MultiLangManager::toString(language, true) + ".png", Kind::Win, text);
        }
    }
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        title("cwin_img_title_" + MultiLangManager::toString(language, true) + ".png", Kind::ChallengeComplete,
              TitleTexts::of(language).challengeComplete);
    }
    return list;
}

}  // namespace

// Draws the list into one surface per entry and moves each into the packer. The painters and the
// flag are declared before the loop because the closures point to them. A title that fails does
// not stop the loop: the packer still gets all frames, and only the result tells the caller about
// the failure.
bool GameSceneSheet::build(SheetPacker& packer, const std::string& resourceFolder) const {
    const WidgetPainter painter(m_fonts);
    const TitlePainter titles(resourceFolder + "/fonts/arial.ttf");
    bool drawn = true;
    for (const Entry& e : entries(&painter, &titles, &drawn)) {
        Surface picture(e.width, e.height);
        {
            // The context must be gone before the surface is moved into the packer, hence the
            // inner block.
            Context cr(picture);
            e.draw(cr);
        }
        packer.add(e.name, std::move(picture), !e.nineSlice);
    }
    return drawn;
}

// Writing is skipped when build() returns false, so a failed title leaves the files of an earlier
// run untouched.
bool GameSceneSheet::write(const std::string& folder) const {
    SheetPacker packer;
    return build(packer, folder) && SheetWriter::write(packer, folder, "GameScene");
}

// Needs no fonts: the list is made with null painters and its closures are never run.
std::vector<std::string> GameSceneSheet::frameNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries(nullptr)) {
        names.push_back(e.name);
    }
    return names;
}

// Filters the same list by the flag that build() uses, so the answer always matches how the frames
// are packed.
std::vector<std::string> GameSceneSheet::nineSliceNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries(nullptr)) {
        if (e.nineSlice) {
            names.push_back(e.name);
        }
    }
    return names;
}

}  // namespace assetgen
