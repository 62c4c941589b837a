#include "ChallengeSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "IconPainter.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "Surface.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

// [SECTION] cup catalogue

struct Metal {
    Colour dark;
    Colour mid;
    Colour light;
    Colour shine;
};

const Metal kGold{Colour::hex(0x9A5E08), Colour::hex(0xE3A520), Colour::hex(0xFFD65A), Colour::hex(0xFFF6C8)};
const Metal kSilver{Colour::hex(0x5E6874), Colour::hex(0xA9B3BF), Colour::hex(0xDCE3EA), Colour::hex(0xFFFFFF)};
const Metal kRose{Colour::hex(0x8C4A3A), Colour::hex(0xD48C74), Colour::hex(0xF4C0AA), Colour::hex(0xFFEDE4)};
const Metal kBronze{Colour::hex(0x6B3A14), Colour::hex(0xB8793A), Colour::hex(0xE3AE6E), Colour::hex(0xFFE6C2)};
const Metal kPlatinum{Colour::hex(0x5A6672), Colour::hex(0xB9C6CF), Colour::hex(0xE8F1F5), Colour::hex(0xFFFFFF)};
const Metal kCopper{Colour::hex(0x7A2F18), Colour::hex(0xC8643A), Colour::hex(0xF09A6A), Colour::hex(0xFFDCC4)};

enum class Emblem { Snowflake, Heart, Clover, Blossom, Tulip, Sun, Star, Wave, Leaf, Crescent, Acorn, Tree };

struct Cup {
    int profile;   // bowl shape 0..3
    int handles;   // 0 loops, 1 scrolls, 2 none
    const Metal* metal;
    Colour gem;     // the stone on the knot
    Colour enamel;  // the medallion behind the emblem
    Emblem emblem;
};

// One cup per month: its birthstone and an emblem of the season.
const Cup kCups[12] = {
    {0, 0, &kSilver, Colour::hex(0xA3172F), Colour::hex(0x2D5C9E), Emblem::Snowflake},
    {1, 1, &kRose, Colour::hex(0x8E4BC9), Colour::hex(0xC3324E), Emblem::Heart},
    {2, 2, &kGold, Colour::hex(0x49C6D8), Colour::hex(0x1E8A4C), Emblem::Clover},
    {3, 0, &kSilver, Colour::hex(0xDDEFFF), Colour::hex(0xD0668F), Emblem::Blossom},
    {0, 1, &kGold, Colour::hex(0x19A35B), Colour::hex(0x2F7FC1), Emblem::Tulip},
    {1, 2, &kPlatinum, Colour::hex(0xF5EFE0), Colour::hex(0x2A8FD0), Emblem::Sun},
    {2, 0, &kGold, Colour::hex(0xD21F3C), Colour::hex(0x1B3F8F), Emblem::Star},
    {3, 1, &kBronze, Colour::hex(0x9CCB2F), Colour::hex(0x167C8C), Emblem::Wave},
    {0, 2, &kSilver, Colour::hex(0x2A56C6), Colour::hex(0xC9641E), Emblem::Leaf},
    {1, 0, &kCopper, Colour::hex(0xF3A37E), Colour::hex(0x3B2A6E), Emblem::Crescent},
    {2, 1, &kGold, Colour::hex(0xF2A623), Colour::hex(0x7A3B1C), Emblem::Acorn},
    {3, 2, &kGold, Colour::hex(0x2BB8B0), Colour::hex(0x1C6B3A), Emblem::Tree},
};

// Bowl outlines: half-widths at heights (y down, frame pixels), from the rim to the stem.
struct Key {
    double y;
    double half;
};
const std::vector<Key> kProfiles[4] = {
    {{36, 58}, {52, 62}, {80, 60}, {108, 47}, {128, 27}, {142, 12}},  // round bowl
    {{30, 66}, {44, 55}, {70, 44}, {100, 40}, {124, 26}, {142, 12}},  // tulip
    {{40, 44}, {48, 42}, {72, 57}, {98, 60}, {122, 44}, {142, 14}},   // urn
    {{32, 63}, {60, 53}, {90, 37}, {118, 21}, {142, 10}},             // cone goblet
};

constexpr double kCx = ChallengeSheet::kCupWidth / 2.0;
constexpr double kBowlBottom = 142.0;

double halfWidth(const std::vector<Key>& keys, double y) {
    if (y <= keys.front().y) {
        return keys.front().half;
    }
    if (y >= keys.back().y) {
        return keys.back().half;
    }
    std::size_t i = 0;
    while (keys[i + 1].y < y) {
        ++i;
    }
    const std::size_t n = keys.size();
    auto slope = [&](std::size_t k) {
        const std::size_t a = k == 0 ? 0 : k - 1;
        const std::size_t b = std::min(k + 1, n - 1);
        return (keys[b].half - keys[a].half) / (keys[b].y - keys[a].y);
    };
    const double y0 = keys[i].y;
    const double y1 = keys[i + 1].y;
    const double span = y1 - y0;
    const double t = (y - y0) / span;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * keys[i].half + (t3 - 2 * t2 + t) * span * slope(i) +
           (-2 * t3 + 3 * t2) * keys[i + 1].half + (t3 - t2) * span * slope(i + 1);
}

/// A horizontal metal gradient over [x0, x1]: the cylinder's dark edges, a broad lit side and a
/// narrow shine left of the centre.
cairo_pattern_t* metalPattern(const Metal& m, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    auto stop = [p](double at, const Colour& c) { cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a); };
    stop(0.00, m.dark);
    stop(0.12, m.mid);
    stop(0.30, m.light);
    stop(0.38, m.shine);
    stop(0.46, m.light);
    stop(0.70, m.mid);
    stop(0.90, m.dark.mix(m.mid, 0.4));
    stop(1.00, m.dark);
    return p;
}

void fillMetal(cairo_t* cr, const Metal& m, double x0, double x1) {
    cairo_pattern_t* p = metalPattern(m, x0, x1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void strokeMetal(cairo_t* cr, const Metal& m, double x0, double x1, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColour(cr, m.dark);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = metalPattern(m, x0, x1);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
}

// [SECTION] emblems, drawn in a circle of radius r round (0, 0)

void emblemPath(cairo_t* cr, Emblem e, double r) {
    switch (e) {
    case Emblem::Snowflake:
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const double ux = std::cos(a);
            const double uy = std::sin(a);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, ux * r * 0.8, uy * r * 0.8);
            for (int s = -1; s <= 1; s += 2) {
                const double b = a + s * 0.7;
                cairo_move_to(cr, ux * r * 0.45, uy * r * 0.45);
                cairo_line_to(cr, ux * r * 0.45 + std::cos(b) * r * 0.28, uy * r * 0.45 + std::sin(b) * r * 0.28);
            }
        }
        break;
    case Emblem::Heart:
        cairo_move_to(cr, 0, r * 0.7);
        cairo_curve_to(cr, -r * 1.1, -r * 0.05, -r * 0.55, -r * 0.85, 0, -r * 0.35);
        cairo_curve_to(cr, r * 0.55, -r * 0.85, r * 1.1, -r * 0.05, 0, r * 0.7);
        cairo_close_path(cr);
        break;
    case Emblem::Clover:
        for (int i = 0; i < 3; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 3;
            cairo_new_sub_path(cr);
            cairo_arc(cr, std::cos(a) * r * 0.36, std::sin(a) * r * 0.36 - r * 0.08, r * 0.32, 0, 2 * M_PI);
        }
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -r * 0.06, r * 0.1);
        cairo_line_to(cr, r * 0.06, r * 0.1);
        cairo_line_to(cr, r * 0.28, r * 0.8);
        cairo_line_to(cr, r * 0.16, r * 0.82);
        cairo_close_path(cr);
        break;
    case Emblem::Blossom:
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            cairo_save(cr);
            cairo_rotate(cr, a);
            cairo_new_sub_path(cr);
            paint::ellipse(cr, r * 0.42, 0, r * 0.36, r * 0.24);
            cairo_restore(cr);
        }
        break;
    case Emblem::Tulip:
        cairo_move_to(cr, -r * 0.5, -r * 0.55);
        cairo_line_to(cr, -r * 0.25, -r * 0.3);
        cairo_line_to(cr, 0, -r * 0.62);
        cairo_line_to(cr, r * 0.25, -r * 0.3);
        cairo_line_to(cr, r * 0.5, -r * 0.55);
        cairo_curve_to(cr, r * 0.55, r * 0.05, r * 0.3, r * 0.2, 0, r * 0.2);
        cairo_curve_to(cr, -r * 0.3, r * 0.2, -r * 0.55, r * 0.05, -r * 0.5, -r * 0.55);
        cairo_close_path(cr);
        cairo_rectangle(cr, -r * 0.06, r * 0.15, r * 0.12, r * 0.65);
        cairo_move_to(cr, 0, r * 0.7);
        cairo_curve_to(cr, -r * 0.2, r * 0.4, -r * 0.5, r * 0.35, -r * 0.6, r * 0.3);
        cairo_curve_to(cr, -r * 0.45, r * 0.6, -r * 0.2, r * 0.75, 0, r * 0.75);
        cairo_close_path(cr);
        break;
    case Emblem::Sun:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 0.4, 0, 2 * M_PI);
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            cairo_move_to(cr, std::cos(a - 0.16) * r * 0.5, std::sin(a - 0.16) * r * 0.5);
            cairo_line_to(cr, std::cos(a) * r * 0.85, std::sin(a) * r * 0.85);
            cairo_line_to(cr, std::cos(a + 0.16) * r * 0.5, std::sin(a + 0.16) * r * 0.5);
            cairo_close_path(cr);
        }
        break;
    case Emblem::Star:
        paint::star(cr, 0, r * 0.05, r * 0.8, r * 0.36, 5);
        break;
    case Emblem::Wave:
        for (int k = 0; k < 2; ++k) {
            const double y = -r * 0.2 + k * r * 0.45;
            cairo_move_to(cr, -r * 0.75, y);
            cairo_curve_to(cr, -r * 0.45, y - r * 0.35, -r * 0.2, y - r * 0.35, 0, y);
            cairo_curve_to(cr, r * 0.2, y + r * 0.35, r * 0.45, y + r * 0.35, r * 0.75, y);
        }
        break;
    case Emblem::Leaf:
        cairo_move_to(cr, -r * 0.55, r * 0.55);
        cairo_curve_to(cr, -r * 0.7, -r * 0.3, -r * 0.1, -r * 0.75, r * 0.65, -r * 0.65);
        cairo_curve_to(cr, r * 0.7, r * 0.1, r * 0.2, r * 0.65, -r * 0.55, r * 0.55);
        cairo_close_path(cr);
        break;
    case Emblem::Crescent:
        cairo_new_sub_path(cr);
        cairo_arc(cr, -r * 0.08, 0, r * 0.62, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, r * 0.18, -r * 0.14, r * 0.5, 2 * M_PI, 0);
        paint::star(cr, r * 0.45, r * 0.35, r * 0.2, r * 0.08, 4);
        break;
    case Emblem::Acorn:
        paint::ellipse(cr, 0, r * 0.22, r * 0.36, r * 0.46);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -r * 0.52, -r * 0.1);
        cairo_curve_to(cr, -r * 0.52, -r * 0.55, r * 0.52, -r * 0.55, r * 0.52, -r * 0.1);
        cairo_close_path(cr);
        cairo_rectangle(cr, -r * 0.05, -r * 0.72, r * 0.1, r * 0.3);
        break;
    case Emblem::Tree:
        for (int k = 0; k < 3; ++k) {
            const double top = -r * 0.78 + k * r * 0.36;
            const double half = r * (0.3 + k * 0.17);
            cairo_move_to(cr, 0, top);
            cairo_line_to(cr, half, top + r * 0.5);
            cairo_line_to(cr, -half, top + r * 0.5);
            cairo_close_path(cr);
        }
        cairo_rectangle(cr, -r * 0.1, r * 0.4, r * 0.2, r * 0.3);
        break;
    }
}

bool emblemIsStroked(Emblem e) {
    return e == Emblem::Snowflake || e == Emblem::Wave;
}

void glint(cairo_t* cr, double cx, double cy, double size, double alpha) {
    paint::star(cr, cx, cy, size, size * 0.18, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, size * 0.25, 0, 2 * M_PI);
    cairo_fill(cr);
}

// [SECTION] the cup

void drawHandles(cairo_t* cr, const Cup& cup, const std::vector<Key>& keys) {
    if (cup.handles == 2) {
        return;
    }
    const double yTop = keys.front().y;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, kCx, 0);
        cairo_scale(cr, side, 1);
        const double y1 = yTop + 14;
        const double y2 = yTop + (kBowlBottom - yTop) * 0.62;
        const double x1 = halfWidth(keys, y1) - 4;
        const double x2 = halfWidth(keys, y2) - 4;
        const double reach = std::max(x1, x2) + 22;
        if (cup.handles == 0) {
            cairo_move_to(cr, x1, y1);
            cairo_curve_to(cr, reach + 10, y1 - 14, reach + 6, y2 + 6, x2, y2);
        } else {
            cairo_move_to(cr, x2, y2);
            cairo_curve_to(cr, reach + 6, y2 + 2, reach + 8, y1 + 6, reach - 2, y1 - 6);
            cairo_curve_to(cr, reach - 8, y1 - 14, reach - 18, y1 - 4, reach - 10, y1 + 2);
        }
        strokeMetal(cr, *cup.metal, x1 - 4, reach + 10, 7);
        if (cup.handles == 1) {
            cairo_arc(cr, reach - 10, y1 + 2, 4, 0, 2 * M_PI);
            paint::setColour(cr, cup.metal->dark);
            cairo_fill_preserve(cr);
            paint::setColour(cr, cup.metal->light);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

void drawBase(cairo_t* cr, const Cup& cup) {
    const Metal& m = *cup.metal;
    // Ground shadow.
    paint::ellipse(cr, kCx, 214, 66, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    // Ebony plinth with a metal plate.
    paint::roundedRect(cr, kCx - 62, 196, 124, 18, 3);
    paint::fillVertical(cr, 196, Colour::hex(0x4A3426), 214, Colour::hex(0x1E140D));
    cairo_new_path(cr);
    paint::roundedRect(cr, kCx - 52, 189, 104, 9, 2);
    paint::fillVertical(cr, 189, Colour::hex(0x5C4232), 198, Colour::hex(0x2E2016));
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 61, 196.5);
    cairo_line_to(cr, kCx + 61, 196.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    paint::roundedRect(cr, kCx - 26, 200, 52, 10, 2);
    fillMetal(cr, m, kCx - 26, kCx + 26);
    cairo_new_path(cr);
    // Foot.
    cairo_move_to(cr, kCx - 10, 172);
    cairo_curve_to(cr, kCx - 12, 182, kCx - 34, 183, kCx - 40, 187);
    cairo_curve_to(cr, kCx - 40, 191, kCx + 40, 191, kCx + 40, 187);
    cairo_curve_to(cr, kCx + 34, 183, kCx + 12, 182, kCx + 10, 172);
    cairo_close_path(cr);
    fillMetal(cr, m, kCx - 40, kCx + 40);
    paint::setColour(cr, m.dark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Stem and knot with the month's stone.
    cairo_rectangle(cr, kCx - 7, kBowlBottom - 2, 14, 34);
    fillMetal(cr, m, kCx - 7, kCx + 7);
    cairo_new_path(cr);
    cairo_arc(cr, kCx, 158, 13, 0, 2 * M_PI);
    fillMetal(cr, m, kCx - 13, kCx + 13);
    paint::setColour(cr, m.dark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The stone: a faceted oval.
    paint::ellipse(cr, kCx, 158, 6.5, 7.5);
    paint::fillRadial(cr, kCx - 2, 155, 9, cup.gem.lighter(0.45), cup.gem.darker(0.35));
    paint::setColour(cr, m.dark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, kCx - 3.5, 154);
    cairo_line_to(cr, kCx, 151.5);
    cairo_line_to(cr, kCx + 2.5, 154);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void drawBowl(cairo_t* cr, const Cup& cup, const std::vector<Key>& keys) {
    const Metal& m = *cup.metal;
    const double yTop = keys.front().y;
    const double rimX = keys.front().half;
    const double rimY = rimX * 0.17;
    double widest = 0;
    for (const Key& k : keys) {
        widest = std::max(widest, k.half);
    }
    auto outline = [&](cairo_t* c) {
        cairo_move_to(c, kCx - rimX, yTop);
        cairo_save(c);
        cairo_translate(c, kCx, yTop);
        cairo_scale(c, rimX, rimY);
        cairo_arc(c, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(c);
        for (double y = yTop; y <= kBowlBottom; y += 1.0) {
            cairo_line_to(c, kCx + halfWidth(keys, y), y);
        }
        for (double y = kBowlBottom; y >= yTop; y -= 1.0) {
            cairo_line_to(c, kCx - halfWidth(keys, y), y);
        }
        cairo_close_path(c);
    };
    outline(cr);
    fillMetal(cr, m, kCx - widest, kCx + widest);
    // Shade towards the stem.
    paint::fillVertical(cr, yTop, Colour{0, 0, 0, 0.0}, kBowlBottom, Colour{0, 0, 0, 0.28});
    paint::setColour(cr, m.dark);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Bands under the rim and above the stem.
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    for (const double y : {yTop + 9.0, kBowlBottom - 12.0}) {
        cairo_rectangle(cr, 0, y, ChallengeSheet::kCupWidth, 4);
        paint::setColour(cr, m.dark.withAlpha(0.55));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, y + 4, ChallengeSheet::kCupWidth, 1.2);
        paint::setColour(cr, m.shine.withAlpha(0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The opening.
    paint::ellipse(cr, kCx, yTop, rimX - 2, rimY - 1);
    paint::fillVertical(cr, yTop - rimY, m.dark.darker(0.45), yTop + rimY, m.mid.darker(0.2));
    cairo_new_path(cr);
    paint::ellipse(cr, kCx, yTop, rimX - 1, rimY - 0.5);
    paint::setColour(cr, m.shine);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Medallion with the month's emblem.
    const double my = cup.profile == 3 ? yTop + 40 : (cup.profile == 2 ? 96.0 : yTop + 46);
    const double mr = std::min(23.0, halfWidth(keys, my) - 14);
    cairo_arc(cr, kCx, my, mr + 3, 0, 2 * M_PI);
    fillMetal(cr, m, kCx - mr - 3, kCx + mr + 3);
    paint::setColour(cr, m.dark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, kCx, my, mr, 0, 2 * M_PI);
    paint::fillRadial(cr, kCx - mr * 0.3, my - mr * 0.35, mr * 1.4, cup.enamel.lighter(0.3), cup.enamel.darker(0.3));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kCx, my);
    emblemPath(cr, cup.emblem, mr * 0.92);
    if (emblemIsStroked(cup.emblem)) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, mr * 0.16);
        paint::setColour(cr, Colour::hex(0xFFFFFF, 0.95));
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        paint::fillVertical(cr, -mr, m.shine, mr, m.light);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    // Gloss on the medallion.
    paint::ellipse(cr, kCx - mr * 0.25, my - mr * 0.55, mr * 0.55, mr * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    // Shine streak and glints.
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, kCx - widest * 0.55, yTop, 5, kBowlBottom - yTop);
    paint::fillVertical(cr, yTop, Colour{1, 1, 1, 0.45}, kBowlBottom, Colour{1, 1, 1, 0.0});
    cairo_new_path(cr);
    cairo_restore(cr);
    glint(cr, kCx - rimX * 0.62, yTop + 4, 9, 0.95);
    glint(cr, kCx + widest * 0.55, yTop + 30, 5, 0.7);
}

Surface drawCup(const Cup& cup) {
    Surface picture(ChallengeSheet::kCupWidth, ChallengeSheet::kCupHeight);
    Context cr(picture);
    const std::vector<Key>& keys = kProfiles[cup.profile];
    drawHandles(cr, cup, keys);
    drawBase(cr, cup);
    drawBowl(cr, cup, keys);
    return picture;
}

/// The cup unlit, same outline: the empty part of the cup bar. A dark, warm pewter well below
/// every metal's mid tone, so even a silver or platinum fill stands out from it at any level.
Surface greyCopy(const Surface& cup) {
    Surface grey(cup.width(), cup.height());
    cairo_surface_flush(cup.get());
    cairo_surface_flush(grey.get());
    const int stride = cairo_image_surface_get_stride(cup.get());
    const unsigned char* src = cairo_image_surface_get_data(cup.get());
    unsigned char* dst = cairo_image_surface_get_data(grey.get());
    const Colour shadow = Colour::hex(0x231e26);
    const Colour light = Colour::hex(0x7d726c);
    for (int y = 0; y < cup.pixelHeight(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
        auto* out = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < cup.pixelWidth(); ++x) {
            const std::uint32_t p = in[x];
            const double a = ((p >> 24) & 0xFF) / 255.0;
            if (a <= 0.0) {
                out[x] = 0;
                continue;
            }
            // Premultiplied channels: luminance of the straight colour keeps the cup's shading,
            // squeezed into the dark pewter range.
            const double r = ((p >> 16) & 0xFF) / 255.0 / a;
            const double g = ((p >> 8) & 0xFF) / 255.0 / a;
            const double b = (p & 0xFF) / 255.0 / a;
            const double lum = std::clamp(0.3 * r + 0.59 * g + 0.11 * b, 0.0, 1.0);
            const Colour c = shadow.mix(light, std::pow(lum, 1.3));
            const auto channel = [a](double v) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255.0));
            };
            out[x] = (p & 0xFF000000U) | (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
        }
    }
    cairo_surface_mark_dirty(grey.get());
    return grey;
}

// [SECTION] calendar pieces

void dayCell(cairo_t* cr) {
    WidgetPainter::shadow(
        cr, [](cairo_t* k) { paint::roundedRect(k, 3, 3, 84, 84, 18); }, 0, 2, 3, 0.30);
    WidgetPainter::button(cr, 2, 1, 86, 87, 18, Colour::hex(0x35B45E), 5);
}

void selectRing(cairo_t* cr) {
    auto ring = [](cairo_t* c) {
        paint::roundedRect(c, 5, 5, 94, 94, 22);
        paint::roundedRect(c, 10, 10, 84, 84, 18);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
    };
    Surface glow(104, 104);
    {
        Context gc(glow);
        ring(gc);
        cairo_set_source_rgba(gc, 1.0, 0.82, 0.2, 1.0);
        cairo_fill(gc);
    }
    WidgetPainter::blur(glow, 5);
    cairo_set_source_surface(cr, glow.get(), 0, 0);
    cairo_paint(cr);
    ring(cr);
    paint::fillVertical(cr, 5, Colour::hex(0xFFF3B0), 99, Colour::hex(0xF2A81C));
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void cupLight(cairo_t* cr, double size) {
    const double c = size / 2;
    cairo_arc(cr, c, c, c, 0, 2 * M_PI);
    paint::fillRadial(cr, c, c, c, Colour::hex(0xFFF0A0, 0.7), Colour::hex(0xFFC93C, 0.0));
    cairo_new_path(cr);
    const int count = 16;
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count;
        const double spread = i % 2 == 0 ? 0.11 : 0.06;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c * (i % 2 == 0 ? 1.0 : 0.8), a - spread, a + spread);
        cairo_close_path(cr);
    }
    paint::fillRadial(cr, c, c, c, Colour::hex(0xFFF8D0, 0.85), Colour::hex(0xFFD24A, 0.0));
    cairo_new_path(cr);
}

void sparkles(cairo_t* cr) {
    const double spots[][3] = {{40, 52, 13}, {160, 40, 10}, {172, 120, 15}, {28, 140, 9},
                               {100, 18, 7}, {136, 176, 8}, {62, 182, 11}};
    for (const auto& s : spots) {
        Surface glow(200, 200);
        {
            Context gc(glow);
            cairo_arc(gc, s[0], s[1], s[2] * 0.9, 0, 2 * M_PI);
            cairo_set_source_rgba(gc, 1.0, 0.9, 0.4, 1.0);
            cairo_fill(gc);
        }
        WidgetPainter::blur(glow, 6);
        cairo_set_source_surface(cr, glow.get(), 0, 0);
        cairo_paint_with_alpha(cr, 0.5);
        glint(cr, s[0], s[1], s[2], 1.0);
    }
}

struct Entry {
    std::string name;
    std::function<Surface()> draw;
    bool trim;
};

Surface canvas(int w, int h, const std::function<void(cairo_t*)>& draw) {
    Surface picture(w, h);
    Context cr(picture);
    draw(cr);
    return picture;
}

std::vector<Entry> entries() {
    std::vector<Entry> list;
    list.push_back({"LayerChalleng/classic_challenge_datebg2.png", [] { return canvas(90, 90, dayCell); }, false});
    list.push_back({"LayerChalleng/classic_challenge_crown.png",
                    [] { return canvas(72, 72, [](cairo_t* cr) { IconPainter::paint(cr, IconPainter::Icon::Crown, 4, 4, 64); }); },
                    true});
    list.push_back({"LayerChalleng/classic_challenge_select.png", [] { return canvas(104, 104, selectRing); }, false});
    list.push_back({"LayerChalleng/classic_challenge_cup_light.png",
                    [] { return canvas(260, 260, [](cairo_t* cr) { cupLight(cr, 260); }); }, true});
    list.push_back({"LayerChalleng/classic_challenge_cup_sparkle.png", [] { return canvas(200, 200, sparkles); }, true});
    for (int month = 1; month <= 12; ++month) {
        // Both cups are stored whole so that the bar's two pictures line up pixel for pixel.
        list.push_back({ChallengeSheet::cupName(month), [month] { return drawCup(kCups[month - 1]); }, false});
        list.push_back(
            {ChallengeSheet::emptyCupName(month), [month] { return greyCopy(drawCup(kCups[month - 1])); }, false});
    }
    return list;
}

}  // namespace

std::string ChallengeSheet::cupName(int month) {
    return "LayerChalleng/cup/classic_challenge_cup_2021_" + std::to_string(month) + ".png";
}

std::string ChallengeSheet::emptyCupName(int month) {
    return "LayerChalleng/cup/classic_challenge_cup_2021_" + std::to_string(month) + "_empty.png";
}

void ChallengeSheet::build(SheetPacker& packer) const {
    for (const Entry& e : entries()) {
        packer.add(e.name, e.draw(), e.trim);
    }
}

bool ChallengeSheet::write(const std::string& folder) const {
    SheetPacker packer;
    build(packer);
    return SheetWriter::write(packer, folder, "LayerChalleng");
}

std::vector<std::string> ChallengeSheet::frameNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries()) {
        names.push_back(e.name);
    }
    return names;
}

}  // namespace assetgen
