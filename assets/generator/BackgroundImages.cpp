// The table pictures. Index:
// [SECTION] shared surfaces: felt, wood, stone
// [SECTION] the mirrored halves (1, 6, 7, 8)
// [SECTION] the full tables (2 .. 5, 9 .. 23)
// [SECTION] dispatch and writing
#include "BackgroundImages.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "AssetFile.h"
#include "JpegWriter.h"
#include "Paint.h"
#include "PictureFx.h"

namespace assetgen {
namespace {

// Held as double so that expressions such as kW / 2 and x / kW below divide in floating point even
// when the other operand is an int.
constexpr double kW = BackgroundImages::kWidth;
constexpr double kH = BackgroundImages::kHeight;
constexpr double kPi = 3.14159265358979323846;

using fx::fbm;
using fx::noise;

Colour hex(std::uint32_t rgb, double a = 1.0) {
    return Colour::hex(rgb, a);
}

void fillAll(cairo_t* cr, const Colour& c) {
    paint::setColour(cr, c);
    cairo_paint(cr);
}

// Offsets run from 0 at the top edge to 1 at the bottom edge. Two stops almost at the same offset
// give a hard line instead of a blend, which table10 uses for its horizon.
void verticalGradient(cairo_t* cr, std::initializer_list<std::pair<double, Colour>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
    for (const auto& [at, c] : stops) {
        cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
    }
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so this drops just
    // the reference made here. Without it each call would leak a pattern.
    cairo_pattern_destroy(p);
}

// Expects an empty current path: cairo_arc joins itself to an existing current point with a line,
// and cairo_fill would then fill the leftover path as well.
void glow(cairo_t* cr, double x, double y, double radius, const Colour& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // The outer stop repeats the inner rgb with alpha 0, so the glow loses opacity towards its rim
    // without shifting to another hue.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

/// The common finish: a vignette centred on the whole picture and fine grain.
void finish(const Surface& s, double vignette, double grain, std::uint32_t seed) {
    // Darkening comes first and grain second, so the grain is laid over the vignette and is not
    // dimmed by it.
    fx::vignette(s, vignette, kW / 2, kW);
    fx::grain(s, grain, seed);
}

// [SECTION] shared surfaces: felt, wood, stone

/// Billiard-cloth felt: an even colour with soft mottling, fine fibres and a lit centre.
void felt(const Surface& s, const Colour& base, std::uint32_t seed) {
    {
        // The inner block ends the cairo context before fx::shade rewrites the same surface pixel
        // by pixel. The painters below that mix the two ways of drawing keep the same separation.
        Context cr(s);
        fillAll(cr, base);
        glow(cr, kW / 2, kH * 0.46, kH * 0.55, base.lighter(0.16).withAlpha(0.75));
    }
    fx::shade(s, [&](int x, int y, Colour& c) {
        const double mottle = fbm(x / 160.0, y / 160.0, 3, seed) - 0.5;
        const double fibre = noise(x / 1.7, y / 1.7, seed + 99U) - 0.5;
        // Both noises are centred on 0.5 and add to one brightness factor: values of 0 give 1 -
        // 0.05 - 0.035 = 0.915 and values of 1 give 1.085. Scaling the three channels alike keeps
        // the hue of the cloth. The glow is already in the pixel, so it is mottled too.
        const double k = 1.0 + mottle * 0.10 + fibre * 0.07;
        c.r *= k;
        c.g *= k;
        c.b *= k;
    });
    finish(s, 0.45, 0.025, seed + 3U);
}

/// How a wooden floor is laid and coloured.
struct WoodStyle {
    Colour light;     // earlywood, the broad pale part of a growth ring
    Colour dark;      // latewood, the thin dark line closing a ring
    Colour knot;      // heart of a knot
    double minWidth;  // plank widths, points across the screen
    double maxWidth;
    double minLength;  // board lengths between end joints, points down the screen
    double maxLength;
    double ring;  // growth-ring spacing, points
    int knots;    // knots per board, at most
    std::uint32_t seed;
};

/// One board of a plank: where it starts and the numbers that make its grain its own.
struct Board {
    double top = 0;
    double tone = 0;   // -1..1 colour shift of the whole board
    double pith = 0;   // across-board position of the log's centre the board was sawn from
    double depth = 0;  // how far below the face the centre lies: small gives tight arches
    double swing = 0;  // how much that depth rises and falls along the board, in rings
    double period = 0; // length of one rise and fall: one stack of arches
    double shift = 0;  // grain offset along the board
    struct Knot {
        double u, v, r;
    };
    std::vector<Knot> knots;
};

struct Plank {
    double x = 0;
    double width = 0;
    std::vector<Board> boards;
};

/// Planks of varied widths running down the screen, each made of boards of varied lengths with
/// staggered end joints. The grain follows growth rings of a sawn log (arches along the board,
/// bending round the knots); joints are soft grooves with the shadow on their lower right.
std::vector<Plank> layPlanks(const WoodStyle& w) {
    std::mt19937 rng(w.seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> widths;
    double total = 0;
    while (total < kW - 1) {
        const double width = w.minWidth + (w.maxWidth - w.minWidth) * u(rng);
        widths.push_back(width);
        total += width;
    }
    // Squeeze the row to the screen's width exactly.
    std::vector<Plank> planks;
    double x = 0;
    for (double width : widths) {
        Plank p;
        p.x = x;
        p.width = width * kW / total;
        x += p.width;
        double top = -u(rng) * w.maxLength;
        while (top < kH) {
            Board b;
            b.top = top;
            b.tone = u(rng) * 2 - 1;
            // Mostly flat-sawn (arches in the middle), now and then a straight-grained board.
            const bool straight = u(rng) < 0.25;
            b.pith = straight ? (u(rng) < 0.5 ? -1.5 : 2.5) * p.width : (0.25 + 0.5 * u(rng)) * p.width;
            b.depth = w.ring * (1.5 + u(rng) * 3);
            b.swing = w.ring * (2 + u(rng) * 2.5);
            b.period = 1400 + u(rng) * 1400;
            b.shift = u(rng) * 5000;
            const double length = w.minLength + (w.maxLength - w.minLength) * u(rng);
            const int knots = static_cast<int>(u(rng) * (w.knots + 0.7));
            for (int k = 0; k < knots; ++k) {
                b.knots.push_back({(0.2 + 0.6 * u(rng)) * p.width, top + (0.1 + 0.8 * u(rng)) * length,
                                   6 + u(rng) * 8});
            }
            p.boards.push_back(b);
            top += length;
        }
        planks.push_back(std::move(p));
    }
    return planks;
}

void wood(const Surface& s, const WoodStyle& w) {
    const std::vector<Plank> planks = layPlanks(w);
    fx::shade(s, [&](int px, int py, Colour& c) {
        const double x = px + 0.5, y = py + 0.5;
        std::size_t pi = 0;
        while (pi + 1 < planks.size() && x >= planks[pi + 1].x) {
            ++pi;
        }
        const Plank& plank = planks[pi];
        std::size_t bi = 0;
        while (bi + 1 < plank.boards.size() && y >= plank.boards[bi + 1].top) {
            ++bi;
        }
        const Board& b = plank.boards[bi];
        const double end = bi + 1 < plank.boards.size() ? plank.boards[bi + 1].top : kH + 400;
        const std::uint32_t bs = w.seed + static_cast<std::uint32_t>(pi * 97 + bi * 13);
        const double lu = x - plank.x, lv = y - b.top + b.shift;

        // Growth rings of the sawn log, wandering a little, bent round the knots.
        const double depth = b.depth + b.swing * (0.5 + 0.5 * std::sin(lv / b.period * 2 * kPi)) +
                             w.ring * 3.0 * (noise(lv / 260.0, lu / 400.0, bs + 1U) - 0.5);
        double r = std::sqrt((lu - b.pith) * (lu - b.pith) + depth * depth);
        r += w.ring * 1.2 * (fbm(lu / 50.0, lv / 300.0, 2, bs) - 0.5) +
             w.ring * 0.25 * (noise(lu / 9.0, lv / 70.0, bs + 3U) - 0.5);
        double knotCore = 0;
        for (const Board::Knot& k : b.knots) {
            const double dx = lu - k.u, dy = (y - k.v) * 0.55;
            const double d2 = dx * dx + dy * dy;
            r += 7.0 * k.r * k.r * 2.2 / (d2 + k.r * k.r * 2.2);
            const double d = std::sqrt(d2);
            if (d < k.r * 1.3) {
                const double inside = 1.0 - std::clamp((d - k.r * 0.7) / (k.r * 0.6), 0.0, 1.0);
                const double rings = 0.5 + 0.5 * std::cos(d / (k.r * 0.22) * kPi);
                knotCore = std::max(knotCore, inside * (0.65 + 0.35 * rings));
            }
        }
        const double f = r / w.ring - std::floor(r / w.ring);
        // Earlywood brightens slowly through the ring; latewood closes it in a thin dark line.
        const double late = std::pow(f, 7.0) * 0.75 + std::exp(-f * 25.0) * 0.3 + std::pow(f, 2.0) * 0.18;
        const double pores = (noise(lu / 0.9, lv / 34.0, bs + 7U) - 0.5) * 0.32 +
                             (noise(lu / 3.0, lv / 140.0, bs + 9U) - 0.5) * 0.22;
        const double fineRings = 0.06 * (0.5 + 0.5 * std::sin(r / w.ring * 2 * kPi * 3.0));
        Colour wc = w.light.mix(w.dark, std::clamp(late + pores + fineRings, 0.0, 1.0));
        const double along = noise(lu / 200.0, lv / 420.0, bs + 11U) - 0.5;
        wc = b.tone > 0 ? wc.lighter(b.tone * 0.06) : wc.darker(-b.tone * 0.12);
        wc = wc.darker(std::max(0.0, along) * 0.12).lighter(std::max(0.0, -along) * 0.05);
        wc = wc.mix(w.knot, knotCore);

        // Soft joints: a narrow groove, lit on its upper-left lip and shaded on the lower right.
        double k = 1.0;
        const double left = lu, right = plank.width - lu;
        const double topEdge = y - b.top, bottomEdge = end - y;
        if (pi > 0) {
            k *= 1.0 - 0.55 * std::exp(-left * left / 3.0) - 0.16 * std::exp(-left / 6.0);
        }
        if (pi + 1 < planks.size()) {
            k *= 1.0 - 0.50 * std::exp(-right * right / 2.0) + 0.06 * std::exp(-right / 3.0);
        }
        k *= 1.0 - 0.50 * std::exp(-topEdge * topEdge / 2.5) - 0.12 * std::exp(-std::max(0.0, topEdge) / 5.0);
        k *= 1.0 - 0.45 * std::exp(-bottomEdge * bottomEdge / 2.0) + 0.05 * std::exp(-std::max(0.0, bottomEdge) / 3.0);
        c = Colour{wc.r * k, wc.g * k, wc.b * k, 1.0};
    });
    {
        // A soft sheen of the varnish across the middle of the table.
        Context cr(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
        glow(cr, kW * 0.42, kH * 0.42, kH * 0.5, hex(0xfff2dc, 0.28));
    }
    finish(s, 0.55, 0.018, w.seed + 1U);
}

/// Polished stone: a cloudy ground crossed by veins. Each vein is a ridge of domain-warped
/// noise, so it meanders, thickens, thins and fades as real veins do; finer veins branch off at
/// another angle, and a faint halo of the vein's colour bleeds into the stone around it.
void marble(const Surface& s, const Colour& base, const Colour& cloud, const Colour& vein, double veinScale,
            std::uint32_t seed) {
    auto ridge = [](double field, double width) {
        const double d = std::abs(field - std::round(field));
        return std::exp(-(d / width) * (d / width));
    };
    fx::shade(s, [&](int x, int y, Colour& c) {
        const double cloudy = fbm(x / 300.0, y / 300.0, 3, seed);
        // Domain warp: the coordinates are pushed around by noise before the vein field is read.
        const double wx = x + 420.0 * (fbm(x / 600.0, y / 600.0, 2, seed + 21U) - 0.5);
        const double wy = y + 420.0 * (fbm(x / 600.0 + 7.3, y / 600.0 + 1.9, 2, seed + 22U) - 0.5);
        const double turb = fbm(wx / 320.0, wy / 320.0, 3, seed + 11U) + 0.05 * fbm(wx / 60.0, wy / 60.0, 2, seed + 12U);
        const double main = (wx * 0.62 + wy * 0.78) / (veinScale * 3.6) + turb * 0.9;
        const double width1 = 0.014 + 0.04 * std::pow(noise(x / 220.0, y / 220.0, seed + 31U), 2.0);
        const double fade1 = std::clamp((fbm(wx / 380.0, wy / 380.0, 2, seed + 32U) - 0.32) * 2.6, 0.0, 1.0);
        const double v1 = ridge(main, width1) * fade1;
        const double halo1 = ridge(main, width1 * 5.0) * fade1;
        const double fine = (wx * -0.80 + wy * 0.60) / (veinScale * 1.8) + fbm(wx / 150.0, wy / 150.0, 4, seed + 41U) * 1.3;
        const double fade2 = std::clamp((fbm(wx / 160.0, wy / 160.0, 2, seed + 42U) - 0.45) * 3.0, 0.0, 1.0);
        const double v2 = ridge(fine, 0.012) * fade2;
        Colour m = base.mix(cloud, std::clamp((cloudy - 0.3) * 2.2, 0.0, 1.0));
        // Ghost veins: broad, faint bands deeper in the stone.
        const double ghost = ridge(main * 0.5 + fbm(wx / 200.0, wy / 200.0, 2, seed + 51U) * 0.8, 0.12);
        m = m.mix(vein, ghost * 0.07 + halo1 * 0.12);
        m = m.darker(std::clamp((0.45 - fbm(x / 120.0, y / 120.0, 2, seed + 52U)) * 0.6, 0.0, 0.15));
        m = m.mix(vein, std::clamp(v1 * 0.5 + v2 * 0.26, 0.0, 0.6));
        c = m;
    });
    {
        Context cr(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
        glow(cr, kW * 0.4, kH * 0.4, kH * 0.5, hex(0xffffff, 0.18));
    }
    finish(s, 0.45, 0.012, seed + 2U);
}

// [SECTION] the mirrored halves (1, 6, 7, 8): drawn whole and symmetric about x = 360

/// 1: the classic green table.
void table1(const Surface& s) {
    // felt already ends with finish, so the ring below is drawn over the vignette and grain and is
    // not affected by them.
    felt(s, hex(0x1d6b3a), 101U);
    Context cr(s);
    // A faint pressed ring around the middle of the table.
    cairo_set_line_width(cr, 2.0);
    paint::setColour(cr, hex(0x000000, 0.10));
    // The width is cut by twice the left margin and the height by twice the top margin, which
    // centres the ring. The light line that follows sits 2 px further in on each side, and the
    // dark and light pair makes the edge look pressed in.
    paint::roundedRect(cr, 28, 230, kW - 56, kH - 460, 36);
    cairo_stroke(cr);
    paint::setColour(cr, hex(0xffffff, 0.05));
    paint::roundedRect(cr, 30, 232, kW - 60, kH - 464, 34);
    cairo_stroke(cr);
}

/// The felt's cloth: soft mottling and fine fibres over whatever is painted, so a pattern
/// woven into it takes the same texture.
void feltCloth(const Surface& s, std::uint32_t seed) {
    fx::shade(s, [&](int x, int y, Colour& c) {
        const double mottle = fbm(x / 160.0, y / 160.0, 3, seed) - 0.5;
        const double fibre = noise(x / 1.7, y / 1.7, seed + 99U) - 0.5;
        const double k = 1.0 + mottle * 0.10 + fibre * 0.07;
        c.r *= k;
        c.g *= k;
        c.b *= k;
    });
}

/// One damask medallion centred on the origin, about 170 × 230, symmetric left to right: a
/// palmette with an open heart, a budding finial, scrolls curling up from its waist, acanthus
/// leaves sweeping down and a footed stem. Drawn opaque in the current source; the openings are
/// cleared, so draw it into a group.
void damaskMotif(cairo_t* cr) {
    const cairo_operator_t over = cairo_get_operator(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        // Palmette body.
        cairo_move_to(cr, 0, -64);
        cairo_curve_to(cr, 14, -46, 36, -26, 32, 0);
        cairo_curve_to(cr, 29, 22, 13, 40, 0, 52);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Finial: a pointed bud flanked by two curled petals.
        cairo_move_to(cr, 0, -116);
        cairo_curve_to(cr, 5, -104, 10, -92, 0, -80);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, 0, -76);
        cairo_curve_to(cr, 6, -92, 20, -104, 30, -98);
        cairo_curve_to(cr, 22, -96, 16, -86, 18, -78);
        cairo_curve_to(cr, 12, -80, 6, -78, 0, -70);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 0, -82);
        cairo_line_to(cr, 0, -62);
        cairo_stroke(cr);
        // Scroll: from the waist out and up, curling back into a volute.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, 28, 8);
        cairo_curve_to(cr, 54, 6, 74, -18, 68, -46);
        cairo_curve_to(cr, 63, -66, 40, -68, 38, -50);
        cairo_curve_to(cr, 37, -40, 46, -36, 52, -42);
        cairo_stroke(cr);
        cairo_arc(cr, 52, -44, 5, 0, 2 * kPi);
        cairo_fill(cr);
        // A small leaf on the scroll's back.
        cairo_move_to(cr, 70, -30);
        cairo_curve_to(cr, 84, -36, 92, -50, 90, -66);
        cairo_curve_to(cr, 80, -56, 72, -50, 68, -40);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Acanthus leaf sweeping down and out, with a cleared midrib.
        cairo_move_to(cr, 8, 44);
        cairo_curve_to(cr, 40, 38, 70, 56, 82, 98);
        cairo_curve_to(cr, 68, 90, 58, 92, 50, 84);
        cairo_curve_to(cr, 44, 78, 30, 66, 8, 62);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, 2.2);
        cairo_move_to(cr, 18, 52);
        cairo_curve_to(cr, 44, 54, 64, 68, 76, 92);
        cairo_stroke(cr);
        // The palmette's open heart.
        cairo_move_to(cr, 0, -42);
        cairo_curve_to(cr, 10, -30, 20, -16, 18, 0);
        cairo_curve_to(cr, 16, 14, 8, 24, 0, 32);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, over);
        // A lozenge in the heart.
        cairo_move_to(cr, 0, -24);
        cairo_line_to(cr, 8, -4);
        cairo_line_to(cr, 0, 16);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Stem and foot.
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, 0, 50);
        cairo_line_to(cr, 0, 100);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 90);
        cairo_curve_to(cr, 14, 84, 30, 92, 34, 110);
        cairo_curve_to(cr, 22, 102, 10, 102, 0, 108);
        cairo_close_path(cr);
        cairo_fill(cr);
        // Beads between the leaves.
        cairo_arc(cr, 58, -84, 4, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, 90, 20, 3.5, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

/// The small four-way rosette between the medallions.
void damaskRosette(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 2);
        cairo_move_to(cr, 0, -4);
        cairo_curve_to(cr, 8, -10, 8, -22, 0, -30);
        cairo_curve_to(cr, -8, -22, -8, -10, 0, -4);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 4, 0, 2 * kPi);
    cairo_fill(cr);
}

/// 6: royal purple velvet with a woven damask: medallions in a half-drop repeat, a satin sheen
/// a little lighter than the ground, so the cards stay the brightest thing on the table.
void table6(const Surface& s) {
    const Colour base = hex(0x3e1d58);
    {
        Context cr(s);
        fillAll(cr, base);
        glow(cr, kW / 2, kH * 0.46, kH * 0.55, base.lighter(0.14).withAlpha(0.75));
        const double cellW = 180, cellH = 250;
        cairo_push_group(cr);
        paint::setColour(cr, hex(0xb88ad8));
        for (int row = -1; row * cellH < kH + cellH; ++row) {
            for (int col = -3; col <= 3; ++col) {
                // Columns on x = 360 ± k × 180 and the dropped ones between keep the picture symmetric.
                const bool dropped = (col % 2) != 0;
                const double cx = kW / 2 + col * cellW / 2;
                const double cy = row * cellH + (dropped ? cellH / 2 : 0) + 60;
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, 0.88, 0.88);
                damaskMotif(cr);
                cairo_restore(cr);
                cairo_save(cr);
                cairo_translate(cr, cx, cy + cellH / 2);
                cairo_scale(cr, 0.8, 0.8);
                damaskRosette(cr);
                cairo_restore(cr);
            }
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.13);
    }
    feltCloth(s, 106U);
    finish(s, 0.5, 0.022, 109U);
}

/// 7: teal art deco fans.
void table7(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x0f4a4c)}, {0.5, hex(0x15605f)}, {1, hex(0x0c3d40)}});
        const double r = 60;
        cairo_set_line_width(cr, 1.6);
        // A fan reaches up by r from its centre line, so rows go on past the bottom edge until the
        // picture is covered. Rows are half a radius apart, and each later row hides the lower
        // part of the one above; drawing them in reverse would turn the overlap round.
        for (int row = 0; row * r * 0.5 < kH + r; ++row) {
            for (int col = -1; col * 2 * r <= kW + 2 * r; ++col) {
                const double cx = kW / 2 + (col - 3) * 2 * r + (row % 2 ? r : 0);
                const double cy = row * r * 0.5;
                cairo_new_path(cr);
                // With y pointing down, the arc from pi to 2 pi passes over the top, giving the
                // upper half of the circle. Closing the path adds the flat base.
                cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
                cairo_close_path(cr);
                // The fill is opaque so that lines of the row behind do not show through the fan.
                paint::setColour(cr, row % 2 ? hex(0x14595a) : hex(0x125354));
                cairo_fill_preserve(cr);
                paint::setColour(cr, hex(0xd8c28c, 0.16));
                cairo_stroke(cr);
                for (int ring = 1; ring <= 3; ++ring) {
                    cairo_new_path(cr);
                    cairo_arc(cr, cx, cy, r * ring / 4.0, kPi, 2 * kPi);
                    paint::setColour(cr, hex(0xd8c28c, 0.08));
                    cairo_stroke(cr);
                }
                // Rays 1 to 5 stand 30 degrees apart and ray 3 points straight up; 0 and 6 are
                // left out because they would lie on the base line. They start on the innermost
                // ring at r / 4, and all five are collected into one path for a single stroke.
                for (int ray = 1; ray < 6; ++ray) {
                    const double a = kPi + ray * kPi / 6;
                    cairo_move_to(cr, cx + std::cos(a) * r * 0.25, cy + std::sin(a) * r * 0.25);
                    cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
                }
                paint::setColour(cr, hex(0xd8c28c, 0.07));
                cairo_stroke(cr);
            }
        }
    }
    finish(s, 0.55, 0.02, 107U);
}

/// Where table 8's gold frame lies. The game keeps the bars and card rows at the screen's top
/// and bottom whatever its height, while the picture is cropped evenly above and below, so:
/// - the side rails fill the 9.5-point gaps outside the outer card columns on every screen;
/// - the top and bottom rails sit between the bars and the cards on a 9:21 screen (which shows
///   the whole picture) and fall under the bars or off the screen on shorter ones.
struct GoldFrame {
    static constexpr double kSide = 9;     // rail width at the left and right edges
    static constexpr double kRail = 16;    // rail width above and below
    static constexpr double kTop = 98;     // outer edge of the top rail
    static constexpr double kBottom = 1546;  // outer edge of the bottom rail
};

/// The frame moulding across its width, t = 0 on the outside to 1 on the inside: a dark outer
/// edge, a bright rounded crown, a sunken bead and a lit inner lip falling to a dark edge.
Colour goldProfile(double t) {
    struct Stop {
        double at;
        std::uint32_t rgb;
    };
    static const Stop stops[] = {{0.00, 0x5c3608}, {0.10, 0xb07a1c}, {0.30, 0xffe596}, {0.48, 0xe6b23c},
                                 {0.62, 0x9a6410}, {0.72, 0x6e440a}, {0.82, 0xf4cc62}, {0.92, 0xc08a26},
                                 {1.00, 0x3e2404}};
    for (std::size_t i = 1; i < sizeof(stops) / sizeof(stops[0]); ++i) {
        if (t <= stops[i].at) {
            const double k = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            return hex(stops[i - 1].rgb).mix(hex(stops[i].rgb), k);
        }
    }
    return hex(stops[0].rgb);
}

/// 8: navy felt in a carved gold frame, the felt outside the frame a shade darker.
void table8(const Surface& s) {
    using F = GoldFrame;
    const Colour base = hex(0x1b2d5c);
    {
        Context cr(s);
        fillAll(cr, base);
        glow(cr, kW / 2, kH * 0.46, kH * 0.55, base.lighter(0.16).withAlpha(0.75));
    }
    feltCloth(s, 108U);
    fx::shade(s, [](int px, int py, Colour& c) {
        const double x = px + 0.5, y = py + 0.5;
        if (y < F::kTop || y > F::kBottom) {
            c = c.darker(0.45);
            return;
        }
        const double side = std::min(x, kW - x) / F::kSide;
        const double top = (y - F::kTop) / F::kRail;
        const double bottom = (F::kBottom - y) / F::kRail;
        const double t = std::min(side, std::min(top, bottom));
        if (t >= 1.0) {
            // The felt inside, in the frame's shadow along its inner edge (light from above).
            const double d = std::min(side * F::kSide - F::kSide, std::min((top - 1) * F::kRail * 0.7,
                                                                           (bottom - 1) * F::kRail * 1.6));
            const double k = 1.0 - 0.45 * std::exp(-d / 5.0);
            c = Colour{c.r * k, c.g * k, c.b * k, 1.0};
            return;
        }
        // Each rail lit by its side: the top one brightest, the bottom one in shade.
        Colour g = goldProfile(t);
        if (t == top) {
            g = g.lighter(0.06);
        } else if (t == bottom) {
            g = g.darker(0.22);
        } else {
            g = g.darker(0.06);
        }
        // Burnish and wear along the rail.
        const double along = t == side ? y : x;
        const double n = fbm(along / 40.0, t * 3.0, 3, 808U) - 0.5;
        c = g.lighter(std::max(0.0, n) * 0.12).darker(std::max(0.0, -n) * 0.18);
    });
    {
        // Rosette blocks where the rails meet.
        Context cr(s);
        for (int corner = 0; corner < 4; ++corner) {
            const double cx = corner % 2 ? kW - F::kRail / 2 : F::kRail / 2;
            const double cy = corner / 2 ? F::kBottom - F::kRail / 2 : F::kTop + F::kRail / 2;
            cairo_rectangle(cr, cx - F::kRail / 2, cy - F::kRail / 2, F::kRail, F::kRail);
            paint::fillRadial(cr, cx - 3, cy - 3, F::kRail, hex(0xf6dc8c), hex(0x7a5618));
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, 4.5, 0, 2 * kPi);
            paint::fillRadial(cr, cx - 1.5, cy - 1.5, 5, hex(0xfff4c8), hex(0x9a7224));
            cairo_new_path(cr);
        }
    }
    finish(s, 0.35, 0.015, 118U);
}

// [SECTION] the full tables (2 .. 5, 9 .. 23)

void table2(const Surface& s) { felt(s, hex(0x1f4f8a), 102U); }  // blue felt, also the fallback
void table3(const Surface& s) { felt(s, hex(0x7a1f2b), 103U); }  // burgundy felt
/// 4: light oak strip flooring: narrow planks of varied widths, short boards, tight grain.
void table4(const Surface& s) {
    wood(s, WoodStyle{hex(0x8e7457), hex(0x5e4834), hex(0x3e2c1e), 78, 132, 380, 900, 10.0, 1, 104U});
}
void table5(const Surface& s) { marble(s, hex(0x23282b), hex(0x3a4144), hex(0xc9c2b0), 55.0, 105U); }  // slate marble

/// Star field with a moon and a line of hills.
void table9(const Surface& s) {
    Context cr(s);
    verticalGradient(cr, {{0, hex(0x070b1f)}, {0.55, hex(0x15224a)}, {0.85, hex(0x243764)}, {1, hex(0x1a2648)}});
    // A fixed seed makes the layout repeat from run to run with the same standard library. The
    // numbers are consumed in order, so adding or removing one draw changes everything placed
    // after it.
    std::mt19937 rng(109U);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 420; ++i) {
        const double x = u(rng) * kW, y = u(rng) * kH * 0.85;
        // The fourth power keeps nearly all stars tiny: u = 0.5 gives a radius of about 0.51, and
        // the maximum is 2.2. The halo below needs r above 1.6, so u above about 0.90, which is
        // roughly one star in ten.
        const double r = 0.4 + std::pow(u(rng), 4.0) * 1.8;
        paint::setColour(cr, hex(0xffffff, 0.25 + 0.55 * u(rng)));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.6) {
            glow(cr, x, y, r * 6, hex(0xaac4ff, 0.18));
        }
    }
    glow(cr, 540, 330, 220, hex(0xc8d6ff, 0.18));
    paint::setColour(cr, hex(0xf3efd8));
    cairo_arc(cr, 540, 330, 46, 0, 2 * kPi);
    cairo_fill(cr);
    // A dark disc, slightly smaller and moved up and to the right, covers most of the moon and
    // leaves a crescent at the lower left.
    paint::setColour(cr, hex(0x0e1530, 0.9));
    cairo_arc(cr, 562, 318, 42, 0, 2 * kPi);
    cairo_fill(cr);
    for (int layer = 0; layer < 2; ++layer) {
        // The second ridge stands 120 px lower and is darker. It is drawn last so that it overlaps
        // the first as the nearer one.
        const double base = kH - 300 + layer * 120;
        cairo_move_to(cr, 0, kH);
        for (int x = 0; x <= kW; x += 8) {
            cairo_line_to(cr, x, base - 80 * fbm(x / 260.0, layer * 3.0, 3, 190U + static_cast<unsigned>(layer)));
        }
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
        paint::setColour(cr, layer ? hex(0x070a16) : hex(0x101a36));
        cairo_fill(cr);
    }
}

/// Sunset over a calm sea.
void table10(const Surface& s) {
    {
        Context cr(s);
        const double horizon = kH * 0.6;
        // The stops at 0.6 and 0.6001 form the sharp line between sky and water. They must agree
        // with horizon, which is also 0.6 of the height, or the sun and glints would no longer sit
        // on that line.
        verticalGradient(cr, {{0, hex(0x2b1b4d)}, {0.3, hex(0x7a3565)}, {0.52, hex(0xd9664a)}, {0.6, hex(0xf2a05a)},
                              {0.6001, hex(0x6a3856)}, {1, hex(0x1c1436)}});
        glow(cr, kW / 2, horizon - 40, 360, hex(0xffd08a, 0.45));
        // The sun half sunk: clipped to the sky.
        cairo_save(cr);
        // cairo_clip can only narrow the drawing area, so the surrounding save and restore is what
        // reopens it for the water. The sun's centre is 10 px below the horizon with a radius of
        // 70, which leaves 60 px showing.
        cairo_rectangle(cr, 0, 0, kW, horizon);
        cairo_clip(cr);
        paint::setColour(cr, hex(0xffe3a8));
        cairo_arc(cr, kW / 2, horizon + 10, 70, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
        // Glints on the water below the sun, shorter and fainter with distance.
        std::mt19937 rng(110U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 140; ++i) {
            const double d = u(rng);
            // Squaring d crowds the glints near the horizon: d = 0.5 lies only a quarter of the
            // way down. The same d drives the other values, so from horizon to foreground the
            // sideways spread grows from 40 to 300 px and the length from 10 to 70 px.
            const double y = horizon + 6 + d * d * (kH - horizon - 100);
            const double spread = 40 + d * 260;
            const double x = kW / 2 + (u(rng) - 0.5) * 2 * spread;
            const double len = 10 + d * 60;
            // Opacity falls from 0.40 at the horizon to 0.05 at the lowest glints.
            paint::setColour(cr, hex(0xffc98a, 0.35 * (1 - d) + 0.05));
            cairo_rectangle(cr, x - len / 2, y, len, 1.5 + d * 2);
            cairo_fill(cr);
        }
        // Soft clouds.
        for (int i = 0; i < 5; ++i) {
            const double y = 260 + i * 110;
            paint::setColour(cr, hex(0xf6a07a, 0.10));
            // The multiplier with the remainder scatters the clouds without random numbers: x
            // becomes 0, 197, 394, 591 and 68. The literal 720 is the picture width.
            paint::ellipse(cr, (i * 197) % 720, y, 260, 18);
            cairo_fill(cr);
        }
    }
    finish(s, 0.4, 0.02, 210U);
}

/// Misty autumn forest.
void table11(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x3a2a2a)}, {0.45, hex(0x8a5a3a)}, {0.7, hex(0x6a3a22)}, {1, hex(0x2a1810)}});
        std::mt19937 rng(111U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        const Colour layers[] = {hex(0xb8743e, 0.55), hex(0x9a4a26, 0.7), hex(0x6e2f18, 0.85), hex(0x3a1a0e, 0.95)};
        for (int layer = 0; layer < 4; ++layer) {
            // Rows are painted from back to front. Each next row stands 230 px lower and has one
            // tree fewer, from 9 down to 6, but its trees are taller.
            const double ground = 900 + layer * 230;
            const int trees = 9 - layer;
            for (int t = 0; t < trees; ++t) {
                // Dividing by trees - 1 spreads the row from just beyond the left edge to the
                // right edge, with a jitter of up to 0.8 of a slot. The smallest row has 6 trees,
                // so the divisor does not fall to zero.
                const double x = (t + u(rng) * 0.8) * kW / (trees - 1) - 40;
                const double h = 420 + u(rng) * 260 + layer * 60;
                const double w = h * 0.36;
                paint::setColour(cr, layers[layer].darker(0.35));
                // The trunk runs 400 px below the ground line, and the ground band painted after
                // the trees goes over that part, so no trunk ends in mid-air.
                cairo_rectangle(cr, x - 5 - layer, ground - h * 0.35, 10 + 2 * layer, h * 0.35 + 400);
                cairo_fill(cr);
                paint::setColour(cr, layers[layer]);
                for (int blob = 0; blob < 7; ++blob) {
                    paint::ellipse(cr, x + (u(rng) - 0.5) * w, ground - h * (0.45 + u(rng) * 0.5), w * (0.35 + 0.2 * u(rng)),
                                   w * (0.3 + 0.2 * u(rng)));
                    cairo_fill(cr);
                }
            }
            cairo_rectangle(cr, 0, ground, kW, kH - ground);
            paint::setColour(cr, layers[layer].darker(0.2));
            cairo_fill(cr);
            // The mist covers the whole picture once per row, so it builds up with distance: the
            // back row gets four coats, about 0.28 opacity together, and the front row gets one.
            cairo_rectangle(cr, 0, 0, kW, kH);
            paint::setColour(cr, hex(0xe8c8a0, 0.08));
            cairo_fill(cr);  // mist between the rows
        }
        for (int i = 0; i < 160; ++i) {
            cairo_save(cr);
            cairo_translate(cr, u(rng) * kW, u(rng) * kH);
            cairo_rotate(cr, u(rng) * kPi);
            paint::setColour(cr, (i % 3 ? hex(0xd87a2a) : hex(0xb8402a)).withAlpha(0.25 + 0.3 * u(rng)));
            paint::ellipse(cr, 0, 0, 7, 3.5);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    finish(s, 0.5, 0.025, 211U);
}

/// Under the ocean: light rays from the surface, bubbles and a sandy glow below.
void table12(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x1f7fa8)}, {0.35, hex(0x0f5a86)}, {0.8, hex(0x08345e)}, {1, hex(0x06243f)}});
        for (int i = 0; i < 9; ++i) {
            const double x = 40 + i * 85;
            cairo_move_to(cr, x - 20, 0);
            cairo_line_to(cr, x + 20, 0);
            cairo_line_to(cr, x + 180 + i * 10, kH * 0.8);
            cairo_line_to(cr, x + 60 + i * 10, kH * 0.8);
            cairo_close_path(cr);
            // The light fades to nothing at 0.8 of the height, exactly where the beam's outline
            // ends, so no lower edge is visible. Beams widen from 40 px at the top to 120 px, and
            // where they overlap their light adds up.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH * 0.8);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 0.95, 1.0, 0.10);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.95, 1.0, 0.0);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        std::mt19937 rng(112U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        cairo_set_line_width(cr, 1.2);
        for (int i = 0; i < 70; ++i) {
            // Cubing favours small bubbles: radii go from 2 to 14, and u = 0.5 gives 3.5.
            const double r = 2 + std::pow(u(rng), 3.0) * 12;
            const double x = u(rng) * kW, y = u(rng) * kH;
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            paint::setColour(cr, hex(0xcff3ff, 0.10));
            cairo_fill_preserve(cr);
            paint::setColour(cr, hex(0xcff3ff, 0.22));
            cairo_stroke(cr);
        }
    }
    fx::shade(s, [](int x, int y, Colour& c) {
        // The absolute distance from 0.5 turns the noise's mid-level contours into thin bright
        // lines. On such a line at the surface k is 1.12; the effect weakens linearly to zero at
        // 0.6 of the height, and max stops it from turning negative below that.
        const double caustic = std::pow(std::abs(fbm(x / 70.0, y / 50.0, 3, 912U) - 0.5) * 2.0, 0.4);
        const double k = 1.0 + (1.0 - caustic) * 0.12 * std::max(0.0, 1.0 - y / (kH * 0.6));
        c.r *= k;
        c.g *= k;
        c.b *= k;
    });
    finish(s, 0.45, 0.02, 212U);
}

/// A garden at dusk: deep green with leaves and soft blossom bokeh.
void table13(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x173a26)}, {0.5, hex(0x245a34)}, {1, hex(0x10301e)}});
        std::mt19937 rng(113U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 90; ++i) {
            cairo_save(cr);
            cairo_translate(cr, u(rng) * kW, u(rng) * kH);
            cairo_rotate(cr, u(rng) * 2 * kPi);
            const double len = 40 + u(rng) * 70;
            cairo_move_to(cr, 0, 0);
            // Two curves with mirrored control points go out to the tip at len and back to the
            // stem, making a closed leaf along the local x axis.
            cairo_curve_to(cr, len * 0.3, -len * 0.28, len * 0.7, -len * 0.22, len, 0);
            cairo_curve_to(cr, len * 0.7, len * 0.22, len * 0.3, len * 0.28, 0, 0);
            paint::setColour(cr, (i % 2 ? hex(0x3f8a4a) : hex(0x2c6e3a)).withAlpha(0.22 + 0.2 * u(rng)));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        const Colour blossoms[] = {hex(0xf2b8c8), hex(0xfbe3a0), hex(0xe8f0ff), hex(0xd8a8e8)};
        for (int i = 0; i < 45; ++i) {
            const double r = 10 + u(rng) * 34;
            glow(cr, u(rng) * kW, u(rng) * kH, r, blossoms[i % 4].withAlpha(0.16 + 0.12 * u(rng)));
        }
    }
    finish(s, 0.5, 0.025, 213U);
}

/// Low-poly facets in blue and violet.
void table14(const Surface& s) {
    {
        Context cr(s);
        const int cols = 7, rows = 15;
        const double cw = kW / (cols - 1), ch = kH / (rows - 1);
        std::mt19937 rng(114U);
        std::uniform_real_distribution<double> u(-0.35, 0.35);
        // Grid points are stored row by row, so point (r, c) is at r * cols + c. The facet indices
        // below rely on this layout.
        std::vector<double> px(cols * rows), py(cols * rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const bool edgeX = c == 0 || c == cols - 1, edgeY = r == 0 || r == rows - 1;
                // Inner points move by up to 0.35 of a cell, so neighbours stay at least 0.3 of a
                // cell apart and keep their order. Border points may slide along their edge but
                // not leave it; otherwise gaps would open at the rim.
                px[r * cols + c] = c * cw + (edgeX ? 0 : u(rng) * cw);
                py[r * cols + c] = r * ch + (edgeY ? 0 : u(rng) * ch);
            }
        }
        auto facet = [&](int a, int b, int c) {
            const double mx = (px[a] + px[b] + px[c]) / 3, my = (py[a] + py[b] + py[c]) / 3;
            // The blend follows the height of the triangle's centre, with up to 0.09 added or
            // taken away by a hash of its corner indices. The indices enter in order, so listing
            // the same corners differently changes the shade.
            const double t = my / kH + (fx::hash01(a, b * 7 + c, 14U) - 0.5) * 0.18;
            Colour col = hex(0x233a7a).mix(hex(0x4a2a6e), std::clamp(t + mx / kW * 0.3 - 0.15, 0.0, 1.0));
            col = col.lighter((fx::hash01(c, a, 41U) - 0.3) * 0.08);
            cairo_move_to(cr, px[a], py[a]);
            cairo_line_to(cr, px[b], py[b]);
            cairo_line_to(cr, px[c], py[c]);
            cairo_close_path(cr);
            paint::setColour(cr, col);
            // The outline in the facet's own colour covers the faint seams that antialiasing
            // leaves between triangles sharing an edge.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        };
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < cols; ++c) {
                const int i = r * cols + c;
                // Each cell is cut along the diagonal from its upper right to its lower left
                // point, and the two triangles share that edge. The loops stop one short of the
                // last row and column because they reach for i + 1 and i + cols.
                facet(i, i + 1, i + cols);
                facet(i + 1, i + cols + 1, i + cols);
            }
        }
    }
    finish(s, 0.45, 0.02, 214U);
}

/// 15: dark walnut: a few wide planks of long boards with broad, wavy grain and more knots.
void table15(const Surface& s) {
    wood(s, WoodStyle{hex(0x5e4030), hex(0x2e1e16), hex(0x1e120c), 150, 230, 900, 1700, 15.0, 2, 115U});
}

/// One slate tile of table 16's floor: its rectangle and the numbers that make it its own.
struct SlateTile {
    double x0, x1;
    double tone;   // -1..1 lightness
    int hue;       // index into the slate colours
    double angle;  // direction of the cleft layers
    std::uint32_t seed;
    double split;  // 0, or where across the row's height the tile is split into two smaller ones
};

struct SlateRow {
    double y0, y1;
    std::vector<SlateTile> tiles;
};

/// 16: a floor of cleft slate in random ashlar: rows of varied heights, tiles of varied widths,
/// each in its own grey (blue, green, plum or rust tinged), its face split into thin layers with
/// lighter worn patches and chipped corners, set in recessed grout.
void table16(const Surface& s) {
    static const Colour kSlates[] = {hex(0x3c4146), hex(0x3c434c), hex(0x3e433e), hex(0x433f45), hex(0x45403b)};
    std::mt19937 rng(116U);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<SlateRow> rows;
    for (double y = -60; y < kH;) {
        SlateRow row;
        row.y0 = y;
        row.y1 = y + 150 + u(rng) * 110;
        for (double x = -u(rng) * 200; x < kW;) {
            const double w = 140 + u(rng) * 200;
            SlateTile t{x, x + w, u(rng) * 2 - 1, static_cast<int>(u(rng) * 5), u(rng) * kPi,
                        static_cast<std::uint32_t>(rng()), 0.0};
            if (w < 230 && u(rng) < 0.35) {
                t.split = 0.4 + 0.2 * u(rng);
            }
            row.tiles.push_back(t);
            x += w;
        }
        y = row.y1;
        rows.push_back(std::move(row));
    }
    constexpr double kGrout = 3.0;  // half the grout joint
    fx::shade(s, [&](int px, int py, Colour& c) {
        const double x = px + 0.5, y = py + 0.5;
        std::size_t ri = 0;
        while (ri + 1 < rows.size() && y >= rows[ri + 1].y0) {
            ++ri;
        }
        const SlateRow& row = rows[ri];
        std::size_t ti = 0;
        while (ti + 1 < row.tiles.size() && x >= row.tiles[ti + 1].x0) {
            ++ti;
        }
        SlateTile t = row.tiles[ti];
        double lx = x - t.x0, ly = y - row.y0;
        const double w = t.x1 - t.x0;
        double h = row.y1 - row.y0;
        if (t.split > 0) {
            // The lower of the two stacked tiles: its own grey, layers and wear.
            const double cut = h * t.split;
            if (ly >= cut) {
                ly -= cut;
                h -= cut;
                t.seed = t.seed * 2654435761U + 1U;
                t.hue = (t.hue + 2) % 5;
                t.tone = -t.tone * 0.7;
                t.angle += 1.1;
            } else {
                h = cut;
            }
        }
        // Chipped edges: the joint wanders a little into the tile.
        const double chip = 2.2 * std::pow(noise(x / 7.0, y / 7.0, t.seed), 3.0);
        const double edge = std::min(std::min(lx, w - lx), std::min(ly, h - ly)) - kGrout - chip;
        const double grout = fbm(x / 6.0, y / 6.0, 2, 161U);
        const Colour groutColour = hex(0x24272a).mix(hex(0x34373a), grout);
        if (edge < 0) {
            c = groutColour;
            return;
        }
        // Cleft layers: noise stretched along the tile's grain, stepped into terraces.
        const double ca = std::cos(t.angle), sa = std::sin(t.angle);
        const double gu = lx * ca + ly * sa, gv = -lx * sa + ly * ca;
        const double layer = fbm(gu / 160.0, gv / 26.0, 3, t.seed + 1U);
        const double terrace = std::floor(layer * 7.0) / 7.0;
        const double step = layer * 7.0 - std::floor(layer * 7.0);
        const double cloud = fbm(x / 90.0, y / 90.0, 3, t.seed + 2U);
        Colour base = kSlates[t.hue];
        base = t.tone > 0 ? base.lighter(t.tone * 0.07) : base.darker(-t.tone * 0.18);
        Colour m = base.darker(0.10).mix(base.lighter(0.10), terrace);
        m = m.lighter(std::exp(-step * 14.0) * 0.06);  // the lit lip of each layer
        m = m.mix(base.darker(0.25), std::clamp((cloud - 0.55) * 2.0, 0.0, 0.5));
        // Wear: paler scuffs where feet and chairs pass, and fine pits.
        const double scuff = std::clamp((fbm(x / 55.0, y / 55.0, 3, t.seed + 3U) - 0.62) * 4.0, 0.0, 1.0);
        m = m.lighter(scuff * 0.10);
        if (fx::hash01(px, py, t.seed) < 0.004) {
            m = m.darker(0.3);
        }
        // The tile's edge: a rounded bevel, lit on the top-left and shaded below and right.
        double k = 1.0;
        if (edge < 5.0) {
            const double lit = (ly - kGrout < lx - kGrout && ly < h / 2) || (lx < w / 2 && lx - kGrout < h - ly - kGrout) ? 1 : -1;
            k = 1.0 + lit * 0.08 * (1.0 - edge / 5.0) - 0.25 * std::exp(-edge * 1.2);
        }
        c = Colour{m.r * k, m.g * k, m.b * k, 1.0};
    });
    finish(s, 0.5, 0.02, 216U);
}

/// Desert dunes at dusk.
void table17(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x3b2a5a)}, {0.4, hex(0xb56a5a)}, {0.55, hex(0xe0a070)}, {1, hex(0x8a4a30)}});
        glow(cr, 200, kH * 0.5, 200, hex(0xffe0a0, 0.35));
        const Colour dunes[] = {hex(0xc07a50), hex(0xa85e3c), hex(0x8c4a2e), hex(0x6e3822), hex(0x52281a)};
        for (int i = 0; i < 5; ++i) {
            // Dunes are painted from far to near, 170 px apart, each filled down to the bottom
            // edge so that the next one covers its lower part.
            const double base = kH * 0.56 + i * 170;
            cairo_move_to(cr, 0, kH);
            for (int x = 0; x <= kW; x += 6) {
                const double t = x / kW;
                // Each dune has its own wave count and phase, and i also selects another line of
                // the noise, so the crests do not run parallel.
                cairo_line_to(cr, x, base - 90 * std::sin(t * kPi * (1.1 + i * 0.3) + i * 1.7) -
                                         40 * fbm(x / 200.0, i, 2, 170U));
            }
            cairo_line_to(cr, kW, kH);
            cairo_close_path(cr);
            // The gradient runs from the upper left, the side of the glow, to the lower right.
            // Beyond its ends cairo extends the end colours, so the deeper part of a dune stays in
            // shadow.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, base - 130, kW, base + 80);
            const Colour lit = dunes[i].lighter(0.12), shadow = dunes[i].darker(0.25);
            cairo_pattern_add_color_stop_rgb(p, 0, lit.r, lit.g, lit.b);
            cairo_pattern_add_color_stop_rgb(p, 1, shadow.r, shadow.g, shadow.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    finish(s, 0.45, 0.03, 217U);
}

/// Snowy peaks under a winter sky.
void table18(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x1a2e4e)}, {0.45, hex(0x4a6e96)}, {0.6, hex(0x7e9ab8)}, {1, hex(0x2a3e5a)}});
        for (int layer = 0; layer < 3; ++layer) {
            const double base = 820 + layer * 260;
            std::vector<std::pair<double, double>> ridge;
            for (int x = 0; x <= kW; x += 4) {
                const double n = fbm(x / (300.0 - layer * 60), layer * 5.0, 5, 180U + static_cast<unsigned>(layer));
                // Noise of 0.3 lies on the base line, and higher values rise above it: n = 0.7
                // lifts the back range by 0.4 * 520 = 208 px. Nearer ranges are lower, with
                // factors 400 and 280.
                ridge.emplace_back(x, base - (n - 0.3) * (520 - layer * 120));
            }
            cairo_move_to(cr, 0, kH);
            for (const auto& [x, y] : ridge) {
                cairo_line_to(cr, x, y);
            }
            cairo_line_to(cr, kW, kH);
            cairo_close_path(cr);
            // Snow on the heights: the fill fades from snow at the peaks to rock below.
            const Colour rock = hex(0x3a4c66).mix(hex(0x1a2232), layer / 2.0);
            const Colour snow = hex(0xdfe8f4).mix(rock, 0.25 + layer * 0.2);
            // The snow line is tied to picture height, not to the ridge itself. For the back range
            // it fades between y = 500 and y = 700, so high peaks turn white while low saddles
            // remain rock.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, base - 320 + layer * 60, 0, base - 120 + layer * 40);
            cairo_pattern_add_color_stop_rgb(p, 0, snow.r, snow.g, snow.b);
            cairo_pattern_add_color_stop_rgb(p, 1, rock.r, rock.g, rock.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        std::mt19937 rng(118U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 260; ++i) {
            paint::setColour(cr, hex(0xffffff, 0.15 + 0.35 * u(rng)));
            cairo_arc(cr, u(rng) * kW, u(rng) * kH, 0.8 + u(rng) * 2.2, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    finish(s, 0.45, 0.02, 218U);
}

/// Northern lights over a dark lake shore.
void table19(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x050d1c)}, {0.6, hex(0x0b2232)}, {1, hex(0x06121c)}});
    }
    // The aurora is mixed into the bare sky first; the stars and the black shore come afterwards
    // in a new context, so the light does not tint them.
    fx::shade(s, [](int x, int y, Colour& c) {
        for (int band = 0; band < 2; ++band) {
            const double centre = 420 + band * 260 + 140 * std::sin(x / 150.0 + band * 2.0) +
                                  60 * (fbm(x / 120.0, band * 4.0, 3, 919U) - 0.5);
            const double d = (y - centre) / (band ? 120.0 : 170.0);
            // A bell curve around the band's centre line gives the soft edges. The noise varies
            // quickly across and slowly down, 18 against 260 px, which produces the upright
            // streaks.
            double a = std::exp(-d * d) * (0.5 + 0.5 * fbm(x / 18.0, y / 260.0, 3, 920U + static_cast<unsigned>(band)));
            a *= band ? 0.45 : 0.6;
            const Colour tint = band ? hex(0x6a4ad8) : hex(0x3ae8a0);
            c = c.mix(tint, std::clamp(a, 0.0, 0.8));
        }
    });
    {
        Context cr(s);
        std::mt19937 rng(119U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 220; ++i) {
            paint::setColour(cr, hex(0xffffff, 0.2 + 0.5 * u(rng)));
            cairo_arc(cr, u(rng) * kW, u(rng) * kH * 0.75, 0.5 + u(rng) * 1.2, 0, 2 * kPi);
            cairo_fill(cr);
        }
        cairo_move_to(cr, 0, kH);
        for (int x = 0; x <= kW; x += 10) {
            // The loop step is 10, so x / 10 numbers the spikes 0, 1, 2 and so on. Each has a tip
            // 60 to 170 px high followed 5 px later by a notch at 0.4 of that height, which gives
            // the jagged skyline.
            const double h = 60 + 110 * fx::hash01(x / 10, 0, 190U);
            cairo_line_to(cr, x, kH - 300 - h);
            cairo_line_to(cr, x + 5, kH - 300 - h * 0.4);
        }
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
        paint::setColour(cr, hex(0x02070d));
        cairo_fill(cr);
    }
    finish(s, 0.4, 0.02, 219U);
}

/// City lights out of focus.
void table20(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x120c24)}, {0.5, hex(0x231a3e)}, {1, hex(0x0e0a1c)}});
        std::mt19937 rng(120U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        const Colour lights[] = {hex(0xffb45a), hex(0xff6a8a), hex(0x6ab4ff), hex(0xffe08a), hex(0xb08aff)};
        for (int i = 0; i < 80; ++i) {
            const double r = 18 + u(rng) * 60;
            const double x = u(rng) * kW, y = kH * (0.15 + 0.75 * u(rng));
            const Colour c = lights[i % 5];
            // One circle serves twice: the fill keeps the path, and the stroke then adds a thin
            // rim, like an out-of-focus lamp. The index i % 5 must match the number of colours in
            // lights.
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            paint::setColour(cr, c.withAlpha(0.05 + 0.08 * u(rng)));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            paint::setColour(cr, c.withAlpha(0.08));
            cairo_stroke(cr);
        }
    }
    finish(s, 0.5, 0.025, 220U);
}

/// Brown leather with a stitched border.
void table21(const Surface& s) {
    // Assigns each pixel anew without reading its old colour, so no base fill is needed first.
    fx::shade(s, [](int x, int y, Colour& c) {
        const double pebble = fx::noise(x / 3.0, y / 3.0, 121U);
        const double cells = fbm(x / 9.0, y / 9.0, 2, 122U);
        const double mottle = fbm(x / 200.0, y / 200.0, 3, 123U);
        Colour base = hex(0x6a3a20).mix(hex(0x4a2614), mottle);
        const double k = 0.9 + 0.12 * cells + 0.05 * pebble;
        c = Colour{base.r * k, base.g * k, base.b * k, 1.0};
    });
    {
        Context cr(s);
        const double inset = 24;
        paint::roundedRect(cr, inset, inset + 120, kW - 2 * inset, kH - 2 * inset - 240, 18);
        cairo_set_line_width(cr, 2.2);
        // Stitches of 9 px with gaps of 6 px. The dash stays set on this context until the block
        // ends.
        const double dash[] = {9.0, 6.0};
        cairo_set_dash(cr, dash, 2, 0);
        paint::setColour(cr, hex(0x1a0c04, 0.45));
        cairo_save(cr);
        cairo_translate(cr, 1, 1.5);
        cairo_stroke_preserve(cr);
        cairo_restore(cr);
        paint::setColour(cr, hex(0xd9b48a, 0.55));
        cairo_stroke(cr);
    }
    finish(s, 0.5, 0.02, 221U);
}

/// Cherry blossom branches on a plum dusk.
void table22(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x2a1a36)}, {0.5, hex(0x4a2a4a)}, {1, hex(0x24162e)}});
        std::mt19937 rng(122U);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        // The lambda receives itself as self because it cannot name itself inside its own
        // initialiser. Each call draws one segment and then two children from its end, so depth 4
        // gives 31 segments and 16 tips with 6 flowers each.
        auto branch = [&](double x, double y, double angle, double len, double width, int depth, auto& self) -> void {
            const double x2 = x + std::cos(angle) * len, y2 = y + std::sin(angle) * len;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + std::cos(angle + 0.3) * len * 0.4, y + std::sin(angle + 0.3) * len * 0.4,
                           x2 - std::cos(angle - 0.3) * len * 0.3, y2 - std::sin(angle - 0.3) * len * 0.3, x2, y2);
            cairo_set_line_width(cr, width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            paint::setColour(cr, hex(0x1a0e14, 0.85));
            cairo_stroke(cr);
            // Depth 0 ends the recursion: only the thinnest twigs carry flowers.
            if (depth == 0) {
                for (int f = 0; f < 6; ++f) {
                    const double fx2 = x2 + (u(rng) - 0.5) * 50, fy2 = y2 + (u(rng) - 0.5) * 50;
                    for (int p = 0; p < 5; ++p) {
                        // Petals are 72 degrees apart, each turned further by up to one radian, so
                        // no two flowers look stamped from the same shape.
                        const double a = p * 2 * kPi / 5 + u(rng);
                        paint::setColour(cr, hex(0xf4b6c8).mix(hex(0xffffff), u(rng) * 0.4).withAlpha(0.55));
                        paint::ellipse(cr, fx2 + std::cos(a) * 5, fy2 + std::sin(a) * 5, 5.5, 5.5);
                        cairo_fill(cr);
                    }
                    paint::setColour(cr, hex(0xc0406a, 0.6));
                    cairo_arc(cr, fx2, fy2, 2, 0, 2 * kPi);
                    cairo_fill(cr);
                }
                return;
            }
            for (int k = 0; k < 2; ++k) {
                // Children shrink by fixed factors: the first branch goes from length 200 and
                // width 16 to about 54 and 2.9 at its tips. The first child's whole subtree is
                // drawn before the second child's angle is taken from rng, so a change of depth
                // also alters the rest of the picture.
                self(x2, y2, angle + (k ? 0.5 : -0.45) + (u(rng) - 0.5) * 0.3, len * 0.72, width * 0.65, depth - 1, self);
            }
        };
        // Both branches start 20 px outside the picture, which hides their cut ends. The first
        // grows to the right and slightly down, the second to the left and slightly up.
        branch(-20, 230, 0.25, 200, 16, 4, branch);
        branch(kW + 20, kH - 260, kPi + 0.3, 190, 15, 4, branch);
        for (int i = 0; i < 70; ++i) {
            cairo_save(cr);
            cairo_translate(cr, u(rng) * kW, u(rng) * kH);
            cairo_rotate(cr, u(rng) * kPi);
            paint::setColour(cr, hex(0xf4b6c8, 0.2 + 0.3 * u(rng)));
            paint::ellipse(cr, 0, 0, 6, 3.5);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    finish(s, 0.45, 0.025, 222U);
}

/// Flowing silk ribbons of teal and indigo.
void table23(const Surface& s) {
    {
        Context cr(s);
        verticalGradient(cr, {{0, hex(0x0c1f33)}, {1, hex(0x14213f)}});
    }
    fx::shade(s, [](int x, int y, Colour& c) {
        for (int band = 0; band < 4; ++band) {
            const double phase = band * 1.3;
            const double centre = 250 + band * 380 + 120 * std::sin(x / 180.0 + phase) + 40 * std::sin(x / 67.0 + phase * 2);
            const double d = (y - centre) / 90.0;
            // The ribbon is strongest on its centre line, where 0.45 of the tint is mixed in; 90
            // px away about 0.17 is left. Bands are mixed one after another, so a later one lies
            // over an earlier one where they meet.
            const double shine = std::exp(-d * d);
            // The fold changes with the distance from the centre line and with x, so the
            // highlights run diagonally along the ribbon.
            const double fold = 0.5 + 0.5 * std::sin(d * 3.0 + x / 90.0);
            const Colour tint = band % 2 ? hex(0x2a8a9a) : hex(0x4a4aa0);
            c = c.mix(tint.lighter(fold * 0.15), shine * 0.45);
        }
    });
    finish(s, 0.45, 0.02, 223U);
}

using Painter = void (*)(const Surface&);
// Entry id - 1 paints table id. The order must match kTitles and the file numbers. Extra entries
// do not compile, but a missing one leaves a null pointer that drawWhole would call.
const Painter kPainters[BackgroundImages::kCount] = {
    table1,  table2,  table3,  table4,  table5,  table6,  table7,  table8,  table9,  table10, table11, table12,
    table13, table14, table15, table16, table17, table18, table19, table20, table21, table22, table23,
};

// Same order as kPainters. A missing entry would be null, and title would hand it out as it is.
const char* const kTitles[BackgroundImages::kCount] = {
    "green felt (half)", "blue felt",      "burgundy felt", "light oak",      "slate marble",
    "purple damask (half)", "teal deco fans (half)", "navy & gold frame (half)", "night sky", "sunset sea",
    "autumn forest",     "under the ocean", "garden at dusk", "low-poly facets", "dark walnut",
    "slate tiles",       "desert dunes",   "winter peaks",  "aurora",         "city bokeh",
    "stitched leather",  "cherry blossom", "silk ribbons",
};

}  // namespace

// [SECTION] dispatch and writing

std::string BackgroundImages::fileName(int id) {
    // Gives a path relative to the output folder, which write puts in front. The id is not checked
    // here.
    return "background/game_bg_" + std::to_string(id) + ".jpg";
}

const char* BackgroundImages::title(int id) {
    // Unknown ids give an empty string and not null. The text has static storage, so callers must
    // not free it.
    return id >= 1 && id <= kCount ? kTitles[id - 1] : "";
}

Surface BackgroundImages::drawWhole(int id) {
    if (id < 1 || id > kCount) {
        // A default Surface stands for an unknown id; draw recognises it through valid() and
        // passes it on.
        return Surface();
    }
    Surface whole(kWidth, kHeight);
    {
        Context cr(whole);
        // Lays an opaque black ground, so painters start from defined pixels. The block closes
        // this context before the painter opens its own.
        fillAll(cr, hex(0x000000));
    }
    kPainters[id - 1](whole);
    return whole;
}

// Returns the picture in the form it is stored. Mirrored tables are painted at full width first
// and cut afterwards, so vignette, glow and pattern are placed as for the whole table and not
// squeezed into the half.
Surface BackgroundImages::draw(int id) {
    Surface whole = drawWhole(id);
    if (!whole.valid() || !isMirroredHalf(id)) {
        return whole;
    }
    Surface half(kWidth / 2, kHeight);
    {
        Context cr(half);
        // Placed at the origin, the left half of the whole picture lands on the narrower surface
        // and the rest falls outside it.
        cairo_set_source_surface(cr, whole.get(), 0, 0);
        cairo_paint(cr);
    }
    return half;
}

// Works through the ids in order and stops at the first failure. Files written before that remain
// on disk, so a false result can leave a partial set.
bool BackgroundImages::write(const std::string& outFolder) {
    for (int id = 1; id <= kCount; ++id) {
        const std::vector<unsigned char> jpeg = JpegWriter::encode(draw(id), 88);
        // An empty buffer counts as an encoding failure and is tested first, so writeImage is not
        // called without data.
        if (jpeg.empty() || !AssetFile::writeImage(outFolder + "/" + fileName(id), jpeg)) {
            std::fprintf(stderr, "assetgen: table %d failed\n", id);
            return false;
        }
    }
    std::printf("backgrounds: %d tables%s\n", kCount, AssetFile::encryptsImages() ? " (encrypted)" : "");
    return true;
}

}  // namespace assetgen
