/*
 * Paints the pictures of the themes dialog with cairo and hands them to a packer. One list, made
 * by entries(), ties a frame name to its size, its nine-slice flag and a drawing closure. build()
 * loads the table pictures first, then walks that list, painting each entry on a surface of its
 * own and moving it into the packer. The name queries walk the same list with no tables and run no
 * closure, so names and pictures cannot drift apart. The cell drawings share the size and corner
 * radius constants below and work in pixels from the cell's top-left corner.
 */
#include "ThemeSheet.h"

#include <cmath>
#include <functional>

#include "BuiltTables.h"
#include "IconPainter.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "SuitShape.h"
#include "Surface.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

using Draw = std::function<void(cairo_t*)>;

// One frame to draw. entries() fills it by position, so the order of the fields matters. The
// closure gets a context on a surface of exactly width by height pixels.
struct Entry {
    std::string name;
    int width;
    int height;
    // Read by nineSliceNames() alone; build() adds frames the same way whatever its value.
    bool nineSlice;
    Draw draw;
};

// The cell size as doubles, so that halves stay exact: kW / 2 is 91.5, where integer division
// would give 91.
constexpr double kW = ThemeSheet::kCellWidth;
constexpr double kH = ThemeSheet::kCellHeight;
constexpr double kRadius = 14.0;
// Also an index into the table vector of build(), so it has to stay within 1..23; slot 0 holds no
// picture.
constexpr int kEffectTable = 1;  // the effects are shown on the default green table

const Colour kBlue = Colour::hex(0x2F86E8);
const Colour kIdleIcon = Colour::hex(0x8391A2);

// [SECTION] cells

/// The table picture in a rounded cell with a light rim.
void tableCell(cairo_t* cr, const Surface& table) {
    // A cairo clip can only shrink, so the save and restore pair is what lifts it again before the
    // rim is stroked.
    cairo_save(cr);
    paint::roundedRect(cr, 0, 0, kW, kH, kRadius);
    cairo_clip(cr);
    BuiltTables::cover(cr, table, 0, 0, kW, kH);
    // A soft top light and a darker foot, as if under the dialog's lamp.
    cairo_rectangle(cr, 0, 0, kW, kH);
    paint::fillVertical(cr, 0, Colour{1, 1, 1, 0.10}, kH, Colour{0, 0, 0, 0.18});
    // The current path is not part of what cairo_restore brings back, so it is cleared here;
    // otherwise the rectangle could be stroked along with the rim.
    cairo_new_path(cr);
    cairo_restore(cr);
    // The inset is half the line width, so the stroke's outer edge lies exactly on the cell
    // border. The radius shrinks by the same 0.75 to stay concentric with the cell's corners.
    paint::roundedRect(cr, 0.75, 0.75, kW - 1.5, kH - 1.5, kRadius - 0.75);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Draws around the centre (cx, cy); s is half the frame's width, and all other measures scale with
// it. With s = 34 the frame is 68 by 51 with a line of 5.44. The colour is set once and serves the
// frame, the sun and the hills.
void pictureGlyph(cairo_t* cr, double cx, double cy, double s, const Colour& c) {
    // A framed landscape: sun and two hills.
    paint::roundedRect(cr, cx - s, cy - s * 0.75, 2 * s, 1.5 * s, s * 0.18);
    paint::setColour(cr, c);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    // The stroke above emptied the path. With a current point left over, cairo_arc would first
    // draw a line from it to the start of the circle.
    cairo_arc(cr, cx + s * 0.42, cy - s * 0.3, s * 0.18, 0, 2 * M_PI);
    cairo_fill(cr);
    // The hills are one closed polygon. Their foot lies at 0.6 s below the centre, inside the
    // frame's inner edge at 0.67 s (0.75 s less half the line).
    cairo_move_to(cr, cx - s * 0.84, cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.3);
    cairo_line_to(cr, cx + s * 0.32, cy + s * 0.05);
    cairo_line_to(cr, cx + s * 0.84, cy + s * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

/// Table 0: the frame the player's photo sits in, with a placeholder picture under it.
void photoFrame(cairo_t* cr) {
    // (183 - 165) / 2 = 9. The same value serves as the top margin, which holds because (267 -
    // 249) / 2 is 9 too; a change to one of the sizes must keep the two margins equal.
    const double inset = (kW - ThemeSheet::kPhotoWidth) / 2;
    paint::roundedRect(cr, 0, 0, kW, kH, kRadius);
    paint::fillVertical(cr, 0, Colour::hex(0xFFFFFF), kH, Colour::hex(0xDCE3EB));
    cairo_new_path(cr);
    paint::roundedRect(cr, 0.75, 0.75, kW - 1.5, kH - 1.5, kRadius - 0.75);
    paint::setColour(cr, Colour::hex(0xB9C4D0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The corner radius of 10 is the one photoMask() uses, so the corners of a masked photo
    // coincide with this window.
    paint::roundedRect(cr, inset, inset, ThemeSheet::kPhotoWidth, ThemeSheet::kPhotoHeight, 10);
    paint::fillVertical(cr, inset, Colour::hex(0x5C6B7C), kH - inset, Colour::hex(0x3A4654));
    cairo_new_path(cr);
    pictureGlyph(cr, kW / 2, kH / 2, 34, Colour{1, 1, 1, 0.35});
}

/// Table -1: the photo picker, a dashed tile with a "+" and a picture.
void photoPicker(cairo_t* cr) {
    paint::roundedRect(cr, 0, 0, kW, kH, kRadius);
    paint::fillVertical(cr, 0, Colour::hex(0x2B3947, 0.82), kH, Colour::hex(0x17212B, 0.88));
    cairo_new_path(cr);
    paint::roundedRect(cr, 7, 7, kW - 14, kH - 14, kRadius - 5);
    const double dash[] = {12.0, 8.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash pattern stays in the context, so it is switched off before the button's rim, the
    // plus and the picture frame are stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The "+" button.
    const double cx = kW / 2;
    // Raising the button by 22 makes room for the picture below: the disc spans y 73.5 to 149.5,
    // and the picture's frame starts at 176.
    const double cy = kH / 2 - 22;
    // The shadow takes its shape as a closure that only adds a path. It repeats the centre and
    // radius of the disc drawn next, so the two must change together.
    WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, cx, cy, 38, 0, 2 * M_PI); }, 0, 3, 5, 0.4);
    cairo_arc(cr, cx, cy, 38, 0, 2 * M_PI);
    paint::fillVertical(cr, cy - 38, kBlue.lighter(0.3), cy + 38, kBlue.darker(0.1));
    cairo_new_path(cr);
    // Radius 36.5 plus half the line of 2 ends at 37.5, which keeps the light rim just inside the
    // disc of 38.
    cairo_arc(cr, cx, cy, 36.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Two separate strokes of the pen in one path. The round caps add half the line width, so each
    // arm reaches 17 + 4 = 21 from the centre.
    cairo_move_to(cr, cx - 17, cy);
    cairo_line_to(cr, cx + 17, cy);
    cairo_move_to(cr, cx, cy - 17);
    cairo_line_to(cr, cx, cy + 17);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    pictureGlyph(cr, cx, kH / 2 + 62, 26, Colour{1, 1, 1, 0.8});
}

// White and opaque inside, untouched outside the rounded corners. It draws from (0, 0) at photo
// size, not cell size, to fit its own 165 by 249 entry.
void photoMask(cairo_t* cr) {
    paint::roundedRect(cr, 0, 0, ThemeSheet::kPhotoWidth, ThemeSheet::kPhotoHeight, 10);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// [SECTION] effects

void snowflake(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // Six arms 60 degrees apart, the first pointing up because y runs down. All arms and twigs are
    // gathered in one path and stroked once, so a translucent flake does not grow brighter where
    // they cross in the middle.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 - M_PI / 2;
        const double ux = std::cos(a);
        const double uy = std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + ux * r, cy + uy * r);
        // Two twigs leave each arm at 55% of its length, turned 45 degrees to either side.
        for (int s = -1; s <= 1; s += 2) {
            const double b = a + s * M_PI / 4;
            cairo_move_to(cr, cx + ux * r * 0.55, cy + uy * r * 0.55);
            cairo_line_to(cr, cx + ux * r * 0.55 + std::cos(b) * r * 0.32, cy + uy * r * 0.55 + std::sin(b) * r * 0.32);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // The floor keeps small flakes visible: r = 4 would give 0.64 and is drawn at 1.2, while r =
    // 16 gives 2.56.
    cairo_set_line_width(cr, std::max(1.2, r * 0.16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void snowEffect(cairo_t* cr) {
    // Flakes of three sizes, near ones larger and brighter.
    const double flakes[][3] = {{38, 40, 13},  {132, 28, 9},  {92, 86, 16}, {158, 110, 11}, {24, 128, 8},
                                {70, 166, 12}, {140, 190, 15}, {36, 222, 10}, {112, 240, 7}, {164, 244, 9},
                                {58, 100, 5},  {120, 140, 5},  {20, 186, 5},  {96, 206, 4},  {150, 66, 4},
                                {80, 24, 4},   {172, 160, 4},  {50, 256, 4}};
    // The table rows are centre x, centre y and arm length. They are drawn twice from the same
    // numbers, first here as a halo to be blurred and then sharp on top, so each halo stays under
    // its flake.
    Surface glow(static_cast<int>(kW), static_cast<int>(kH));
    {
        // The inner scope ends the context before the surface is blurred and used as a source.
        Context gc(glow);
        for (const auto& f : flakes) {
            snowflake(gc, f[0], f[1], f[2], 1.0);
        }
    }
    WidgetPainter::blur(glow, 4);
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint_with_alpha(cr, 0.7);
    for (const auto& f : flakes) {
        // The limit splits the sizes: arms of 7 and more get 0.95, those of 4 and 5 get 0.75.
        snowflake(cr, f[0], f[1], f[2], f[2] > 6 ? 0.95 : 0.75);
    }
    // A little snow settled along the bottom edge.
    cairo_move_to(cr, 0, kH - 16);
    // A Bezier curve stays within its control points, and the highest of these is at kH - 28. The
    // gradient below starts there, so it spans the whole bank.
    cairo_curve_to(cr, 40, kH - 26, 70, kH - 12, 100, kH - 20);
    cairo_curve_to(cr, 130, kH - 28, 160, kH - 14, kW, kH - 22);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    paint::fillVertical(cr, kH - 28, Colour{1, 1, 1, 0.95}, kH, Colour::hex(0xD8E6F4, 0.95));
    cairo_new_path(cr);
}

void rainEffect(cairo_t* cr) {
    // Streaks falling to the lower left, as the table's drops do, and rings where they land.
    for (int i = 0; i < 34; ++i) {
        // Positions come from fixed arithmetic, not random numbers, so each run draws the same
        // rain. For i = 5, x is (265 + 34) mod 223 - 10 = 66 and y is 185 mod 227 - 10 = 175.
        // Starts range a little past the left, right and top edges; effectCell() clips them.
        const double x = std::fmod(i * 53.0 + (i % 3) * 17.0, kW + 40) - 10;
        const double y = std::fmod(i * 37.0 + (i % 5) * 23.0, kH - 40) - 10;
        // Lengths run from 26 to 50. As y stays below 217, even the longest streak ends above the
        // cell's foot at 267.
        const double len = 26 + (i % 4) * 8;
        const double dx = -len * 0.14;
        // The gradient is laid along this one streak, clear at the top and bright at the falling
        // end. Its points are absolute positions, so each streak needs a pattern of its own.
        cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + dx, y + len);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.96, 1, i % 4 == 0 ? 0.95 : 0.7);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx, y + len);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, i % 4 == 0 ? 2.4 : 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The context holds its own reference to the source pattern, so only the one from the
        // create call is given up here.
        cairo_pattern_destroy(p);
    }
    const double rings[][2] = {{40, 236}, {104, 250}, {150, 228}, {76, 212}};
    for (const auto& r : rings) {
        for (int k = 0; k < 2; ++k) {
            // Two rings share a centre, 9 by 2.6 and then 16 by 4.6, the outer one fainter, like a
            // ripple spreading.
            paint::ellipse(cr, r[0], r[1], 9 + k * 7, 2.6 + k * 2);
            cairo_set_source_rgba(cr, 0.9, 0.96, 1, k == 0 ? 0.8 : 0.45);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    }
}

void noEffect(cairo_t* cr) {
    const double cx = kW / 2;
    const double cy = kH / 2;
    WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, cx, cy, 44, 0, 2 * M_PI); }, 0, 3, 5, 0.35);
    // The move after the arc starts a new subpath, so ring and slash are stroked together without
    // a joining line. The slash ends 28 across and 28 down from the centre, about 39.6 away, which
    // meets the ring's radius of 40.
    cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
    cairo_move_to(cr, cx - 28, cy + 28);
    cairo_line_to(cr, cx + 28, cy - 28);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The clip is set again because tableCell() has lifted its own. Rain starts outside the cell and
// the snow bank fills its square corners, so both would otherwise spill past the rounding. The
// effect lies over the rim as well.
void effectCell(cairo_t* cr, const Surface& table, int effect) {
    tableCell(cr, table);
    cairo_save(cr);
    paint::roundedRect(cr, 0, 0, kW, kH, kRadius);
    cairo_clip(cr);
    switch (effect) {
    case 1: snowEffect(cr); break;
    case 2: rainEffect(cr); break;
    // Effect 0 lands here, and so would any number other than 1 and 2.
    default: noEffect(cr); break;
    }
    cairo_restore(cr);
}

// [SECTION] tabs

void tabIcon(cairo_t* cr, int tab, const Colour& c) {
    // Drawn in a 64-unit square.
    paint::setColour(cr, c);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (tab) {
    case 1:
        pictureGlyph(cr, 32, 32, 25, c);
        break;
    case 2: {
        paint::roundedRect(cr, 14, 6, 36, 52, 6);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_save(cr);
        paint::roundedRect(cr, 20, 12, 24, 40, 3);
        cairo_clip(cr);
        // The lines run at 45 degrees, 8 apart, in two families mirrored about the card's middle
        // at x = 32. The range of i overshoots on both sides so that the hatching reaches every
        // corner of the clip.
        for (int i = -6; i < 10; ++i) {
            cairo_move_to(cr, 10 + i * 8, 12);
            cairo_line_to(cr, 50 + i * 8, 52);
            cairo_move_to(cr, 54 - i * 8, 12);
            cairo_line_to(cr, 14 - i * 8, 52);
        }
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case 3:
        paint::roundedRect(cr, 14, 6, 36, 52, 6);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        SuitShape::addPath(cr, SuitShape::kSpade, 32, 33, 24);
        cairo_fill(cr);
        break;
    // Tab 4, and any other number. The flake is centred at (28, 36), left of and below the middle,
    // which leaves the upper right for the two sparkles.
    default:
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3 - M_PI / 2;
            cairo_move_to(cr, 28, 36);
            cairo_line_to(cr, 28 + std::cos(a) * 20, 36 + std::sin(a) * 20);
            for (int s = -1; s <= 1; s += 2) {
                const double b = a + s * M_PI / 4;
                const double bx = 28 + std::cos(a) * 11;
                const double by = 36 + std::sin(a) * 11;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + std::cos(b) * 6.5, by + std::sin(b) * 6.5);
            }
        }
        paint::setColour(cr, c);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        paint::star(cr, 51, 14, 10, 3.2, 4);
        cairo_fill(cr);
        paint::star(cr, 54, 40, 6, 2, 4);
        cairo_fill(cr);
        break;
    }
}

void tab(cairo_t* cr, int tabId, bool active) {
    // These repeat the 164 by 84 given for the tabs in entries(); the two places must agree or the
    // tab is cut off or leaves a gap.
    const double w = 164;
    const double h = 84;
    if (active) {
        WidgetPainter::shadow(
            cr, [&](cairo_t* k) { paint::roundedRect(k, 4, 4, w - 8, h - 8, 20); }, 0, 2, 3, 0.3);
        WidgetPainter::button(cr, 3, 2, w - 6, h - 5, 20, kBlue, 5);
    } else {
        WidgetPainter::card(cr, 3, 2, w - 6, h - 8, 20, Colour::hex(0xF6F8FB), Colour::hex(0xE6EBF1),
                            Colour::hex(0xC9D2DC));
    }
    // The icon on its own canvas, so that a soft shadow can sit under the active one.
    Surface icon(64, 64);
    {
        // The scope closes this context before the icon serves as a mask and as a source.
        Context ic(icon);
        tabIcon(ic, tabId, active ? Colour::hex(0xFFFFFF) : kIdleIcon);
    }
    const double x = (w - 52) / 2;
    // The idle card is 76 high and starts at y = 2, so the icon goes to 14 and shares its centre
    // at 40. The active icon goes to 13.5.
    const double y = active ? (h - 5 - 52) / 2 : (h - 8 - 52) / 2 + 2;
    cairo_save(cr);
    // Moving comes before scaling so that x and y stay in tab pixels. The other way round, an x of
    // 56 would shrink to 45.5.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 52 / 64.0, 52 / 64.0);
    if (active) {
        cairo_set_source_rgba(cr, 0.05, 0.2, 0.45, 0.45);
        // The mask uses only the icon's alpha, which gives a flat blue silhouette. Its offset of
        // 2.5 is in icon units, about 2 pixels after scaling, and it has to be painted before the
        // icon itself.
        cairo_mask_surface(cr, icon.get(), 0, 2.5);
    }
    cairo_set_source_surface(cr, icon.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// [SECTION] item pieces

void selectFrame(cairo_t* cr) {
    // Two nested outlines with the even-odd rule: the area inside both counts as outside, which
    // leaves a band 5 wide around a clear centre. The rule must still be set when the fill below
    // runs.
    auto ring = [](cairo_t* c) {
        paint::roundedRect(c, 2, 2, 92, 92, 16);
        paint::roundedRect(c, 7, 7, 82, 82, 12);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    };
    ring(cr);
    paint::fillVertical(cr, 2, Colour::hex(0xFFF0A0), 94, Colour::hex(0xF2A81C));
    cairo_new_path(cr);
    // The fill rule stays in the context, so it goes back to cairo's default once the ring is
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paint::roundedRect(cr, 2.5, 2.5, 91, 91, 15.5);
    paint::setColour(cr, Colour::hex(0xA8650A, 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A green disc of radius 18 over a white one of 21 leaves a white rim 3 wide. The white disc spans
// 3 to 45 of the 48 pixels, which keeps a margin for the shadow.
void checkBadge(cairo_t* cr) {
    WidgetPainter::shadow(cr, [](cairo_t* k) { cairo_arc(k, 24, 24, 20, 0, 2 * M_PI); }, 0, 2, 3, 0.35);
    cairo_arc(cr, 24, 24, 21, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_arc(cr, 24, 24, 18, 0, 2 * M_PI);
    paint::fillVertical(cr, 6, Colour::hex(0x5FD67F), 42, Colour::hex(0x22994A));
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 24.5);
    cairo_line_to(cr, 21.5, 31);
    cairo_line_to(cr, 33, 17.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void lockBadge(cairo_t* cr) {
    WidgetPainter::shadow(cr, [](cairo_t* k) { cairo_arc(k, 28, 28, 25, 0, 2 * M_PI); }, 0, 2, 3, 0.4);
    cairo_arc(cr, 28, 28, 25, 0, 2 * M_PI);
    // The gradient runs from 3 to 53, the exact top and bottom of a disc of radius 25 centred at
    // 28.
    paint::fillVertical(cr, 3, Colour::hex(0x46525F, 0.92), 53, Colour::hex(0x1F262E, 0.92));
    cairo_new_path(cr);
    cairo_arc(cr, 28, 28, 24, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    IconPainter::paint(cr, IconPainter::Icon::Lock, 12, 11, 32);
}

void priceTag(cairo_t* cr) {
    // A radius of half the height makes a pill. Its round ends take up x 1 to 20 and 76 to 95, so
    // only the part between them can stretch without bending the ends.
    paint::roundedRect(cr, 1, 1, 94, 38, 19);
    paint::fillVertical(cr, 1, Colour::hex(0x1B232C, 0.78), 39, Colour::hex(0x0B1016, 0.82));
    cairo_new_path(cr);
    paint::roundedRect(cr, 1.5, 1.5, 93, 37, 18.5);
    paint::setColour(cr, Colour::hex(0xFFD65A, 0.7));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void bar(cairo_t* cr, double w, double h, bool fill) {
    if (!fill) {
        paint::roundedRect(cr, 0, 0, w, h, h / 2);
        paint::fillVertical(cr, 0, Colour::hex(0xC7D0DA), h, Colour::hex(0xDDE3EA));
        cairo_new_path(cr);
        // An inner shadow: a larger outline is stroked, but its sides and foot fall outside the
        // clip. What shows is mainly its top edge, covering y 0 to 3.
        cairo_save(cr);
        paint::roundedRect(cr, 0, 0, w, h, h / 2);
        cairo_clip(cr);
        paint::roundedRect(cr, -2, 1.5, w + 4, h + 4, h / 2 + 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // The fill keeps 2 pixels clear on every side, so at the same size and position the track
    // shows around it: 20 high inside 24.
    paint::roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    paint::fillVertical(cr, 2, Colour::hex(0xFFD86A), h - 2, Colour::hex(0xF0930F));
    cairo_new_path(cr);
    paint::roundedRect(cr, 6, 4, w - 12, (h - 8) * 0.42, (h - 8) * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
}

void itemPanel(cairo_t* cr) {
    WidgetPainter::shadow(
        cr, [](cairo_t* k) { paint::roundedRect(k, 8, 8, 80, 80, 18); }, 0, 3, 5, 0.28);
    // The panel leaves 8 pixels free at the sides and 10 below, where the shadow can spread.
    WidgetPainter::card(cr, 8, 6, 80, 80, 18, Colour::hex(0xFFFFFF), Colour::hex(0xEEF2F6), Colour::hex(0xD3DBE4));
}

// The single source of names, sizes and drawings; its order is the order of frameNames(). `tables`
// may be null when only names are wanted, because the closures keep the pointer and follow it only
// when run. To run them, the vector must still exist and hold the tables.
std::vector<Entry> entries(const std::vector<Surface>* tables) {
    std::vector<Entry> list;
    auto add = [&](const std::string& name, int width, int height, bool nine, Draw draw) {
        list.push_back(Entry{name, width, height, nine, std::move(draw)});
    };
    for (int t = 1; t <= 4; ++t) {
        for (int state = 1; state <= 2; ++state) {
            // The loop variables are captured by value, since the closures run after the loops
            // have ended.
            add(ThemeSheet::tabName(t, state), 164, 84, false, [t, state](cairo_t* cr) { tab(cr, t, state == 2); });
        }
    }
    add("LayerTheme/classic_themes_tab_line.png", 120, 10, false, [](cairo_t* cr) {
        paint::roundedRect(cr, 1, 1, 118, 8, 4);
        paint::fillVertical(cr, 1, Colour::hex(0xFFE27A), 9, Colour::hex(0xF2A81C));
    });
    // Ids -1 and 0 share the table naming but use no table picture. The literal 183 and 267 must
    // match kCellWidth and kCellHeight, which the drawing functions work from.
    add(ThemeSheet::tableName(-1), 183, 267, false, photoPicker);
    add(ThemeSheet::tableName(0), 183, 267, false, photoFrame);
    for (int id = 1; id <= 23; ++id) {
        add(ThemeSheet::tableName(id), 183, 267, false,
            [tables, id](cairo_t* cr) { tableCell(cr, (*tables)[static_cast<std::size_t>(id)]); });
    }
    add("LayerTheme/table/classic_themes_mask.png", ThemeSheet::kPhotoWidth, ThemeSheet::kPhotoHeight, false,
        photoMask);
    for (int effect = 0; effect <= 2; ++effect) {
        add(ThemeSheet::effectName(effect), 183, 267, false, [tables, effect](cairo_t* cr) {
            effectCell(cr, (*tables)[kEffectTable], effect);
        });
    }
    add("LayerTheme/cardface/classic_themes_progressbar.png", 360, 24, false,
        [](cairo_t* cr) { bar(cr, 360, 24, true); });
    add("LayerTheme/cardface/classic_themes_progressbg.png", 360, 24, false,
        [](cairo_t* cr) { bar(cr, 360, 24, false); });
    add("LayerTheme/cardface/classic_themes_item_bg.png", 96, 96, true, itemPanel);
    add("LayerTheme/classic_themes_select.png", 96, 96, true, selectFrame);
    add("LayerTheme/classic_themes_selected.png", 48, 48, false, checkBadge);
    add("LayerTheme/classic_themes_lock.png", 56, 56, false, lockBadge);
    add("LayerTheme/classic_themes_price_bg.png", 96, 40, true, priceTag);
    return list;
}

}  // namespace

// The number is appended as it is, minus sign included, so id -1 gives a name ending in
// "btn_bg-1.png".
std::string ThemeSheet::tableName(int id) {
    return "LayerTheme/table/classic_themes_btn_bg" + std::to_string(id) + ".png";
}

std::string ThemeSheet::effectName(int id) {
    return "LayerTheme/eff/classic_themes_btn_ef" + std::to_string(id) + ".png";
}

// For example, tab 2 in state 1 gives "LayerTheme/classic_themes_tab2_1.png".
std::string ThemeSheet::tabName(int tab, int state) {
    return "LayerTheme/classic_themes_tab" + std::to_string(tab) + "_" + std::to_string(state) + ".png";
}

// All tables are loaded before the first frame is added, so a false result leaves the packer as it
// was.
bool ThemeSheet::build(SheetPacker& packer, const std::string& resourceFolder) const {
    BuiltTables::open(resourceFolder);
    // One slot more than there are tables, so that an id is its own index; slot 0 stays empty and
    // no closure reads it.
    std::vector<Surface> tables(24);
    for (int id = 1; id <= 23; ++id) {
        tables[static_cast<std::size_t>(id)] = BuiltTables::whole(id);
        if (!tables[static_cast<std::size_t>(id)].valid()) {
            return false;
        }
    }
    // The closures point into `tables`, which outlives this loop.
    for (const Entry& e : entries(&tables)) {
        Surface picture(e.width, e.height);
        {
            // The context is gone by the end of this scope, before the surface is moved into the
            // packer. Surface cannot be copied, so the move is required.
            Context cr(picture);
            e.draw(cr);
        }
        // Cells are stored whole: the grid places them by their full size.
        packer.add(e.name, std::move(picture), false);
    }
    return true;
}

bool ThemeSheet::write(const std::string& folder) const {
    SheetPacker packer;
    // The writer runs only when build() succeeds, so a failed read writes nothing. The same folder
    // supplies the tables and receives the sheet.
    return build(packer, folder) && SheetWriter::write(packer, folder, "LayerTheme");
}

std::vector<std::string> ThemeSheet::frameNames() {
    std::vector<std::string> names;
    // No tables are needed, as the closures are made but not run.
    for (const Entry& e : entries(nullptr)) {
        names.push_back(e.name);
    }
    return names;
}

std::vector<std::string> ThemeSheet::nineSliceNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries(nullptr)) {
        if (e.nineSlice) {
            names.push_back(e.name);
        }
    }
    return names;
}

}  // namespace assetgen
