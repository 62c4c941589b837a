#include "IconPainter.h"

#include <cmath>

#include "Paint.h"
#include "Surface.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

using Icon = IconPainter::Icon;

void punch(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

void strokeRound(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void rotatedCard(cairo_t* cr, double cx, double cy, double w, double h, double angle, double grow) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    paint::roundedRect(cr, -w / 2 - grow, -h / 2 - grow, w + 2 * grow, h + 2 * grow, 5 + grow);
    cairo_restore(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.5, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.2, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// White glyphs in a 64-unit square; holes are punched out of what is already drawn.
void glyph(cairo_t* cr, Icon icon) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    switch (icon) {
    case Icon::Settings: {
        const int teeth = 8;
        cairo_new_sub_path(cr);
        for (int k = 0; k < teeth; ++k) {
            const double a = k * 2 * M_PI / teeth;
            const double pts[4][2] = {{a - 0.36, 21.5}, {a - 0.20, 29.0}, {a + 0.20, 29.0}, {a + 0.36, 21.5}};
            for (const auto& p : pts) {
                cairo_line_to(cr, 32 + p[1] * std::cos(p[0]), 32 + p[1] * std::sin(p[0]));
            }
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_arc(cr, 32, 32, 9.5, 0, 2 * M_PI);
        punch(cr);
        break;
    }
    case Icon::Themes: {
        paint::ellipse(cr, 32, 32, 28, 25);
        cairo_fill(cr);
        cairo_arc(cr, 46, 44, 8.5, 0, 2 * M_PI);
        punch(cr);
        const double dots[4][2] = {{19, 28}, {28, 17}, {41, 17}, {20, 42}};
        for (const auto& d : dots) {
            cairo_arc(cr, d[0], d[1], 5.2, 0, 2 * M_PI);
            punch(cr);
        }
        break;
    }
    case Icon::Game: {
        rotatedCard(cr, 24, 34, 28, 40, -0.28, 0);
        cairo_fill(cr);
        rotatedCard(cr, 40, 31, 28, 40, 0.18, 3.5);
        punch(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        rotatedCard(cr, 40, 31, 28, 40, 0.18, 0);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 40, 31);
        cairo_rotate(cr, 0.18);
        heart(cr, 0, 0, 8);
        cairo_restore(cr);
        punch(cr);
        break;
    }
    case Icon::Play:
        cairo_move_to(cr, 22, 12);
        cairo_line_to(cr, 52, 32);
        cairo_line_to(cr, 22, 52);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 7);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    case Icon::Hint:
        cairo_arc(cr, 32, 25, 18, M_PI * 0.78, M_PI * 2.22);
        cairo_line_to(cr, 40, 44);
        cairo_line_to(cr, 24, 44);
        cairo_close_path(cr);
        cairo_fill(cr);
        paint::roundedRect(cr, 23, 47, 18, 5, 2.5);
        paint::roundedRect(cr, 25.5, 54, 13, 5, 2.5);
        cairo_fill(cr);
        // A glint on the glass.
        cairo_arc(cr, 32, 25, 11, M_PI * 1.05, M_PI * 1.45);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    case Icon::Undo:
        cairo_move_to(cr, 20, 22);
        cairo_line_to(cr, 38, 22);
        cairo_arc(cr, 38, 35.5, 13.5, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, 20, 49);
        strokeRound(cr, 7.5);
        cairo_move_to(cr, 7, 22);
        cairo_line_to(cr, 23, 10);
        cairo_line_to(cr, 23, 34);
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        break;
    case Icon::Auto:
        for (double y : {28.0, 46.0}) {
            cairo_move_to(cr, 15, y);
            cairo_line_to(cr, 32, y - 15);
            cairo_line_to(cr, 49, y);
        }
        strokeRound(cr, 8);
        break;
    case Icon::Arrow:
        cairo_move_to(cr, 24, 13);
        cairo_line_to(cr, 43, 32);
        cairo_line_to(cr, 24, 51);
        strokeRound(cr, 8);
        break;
    case Icon::Back:
        cairo_move_to(cr, 40, 13);
        cairo_line_to(cr, 21, 32);
        cairo_line_to(cr, 40, 51);
        strokeRound(cr, 8);
        break;
    default:
        break;
    }
}

const Colour kGoldLight = Colour::hex(0xFFE58A);
const Colour kGold = Colour::hex(0xF6B928);
const Colour kGoldDark = Colour::hex(0xB8730C);
const Colour kSlateLight = Colour::hex(0xB9C2CC);
const Colour kSlate = Colour::hex(0x8792A0);
const Colour kSlateDark = Colour::hex(0x5B6573);

void starShape(cairo_t* cr, double cx, double cy, double outer) {
    paint::star(cr, cx, cy, outer, outer * 0.5, 5);
}

void star(cairo_t* cr, bool lit) {
    const Colour light = lit ? kGoldLight : kSlateLight;
    const Colour mid = lit ? kGold : kSlate;
    const Colour dark = lit ? kGoldDark : kSlateDark;
    starShape(cr, 32, 35, 29);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColour(cr, dark);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    paint::fillVertical(cr, 8, light, 60, mid);
    cairo_set_line_width(cr, 2.5);
    paint::setColour(cr, mid.mix(light, 0.5));
    cairo_stroke(cr);
    // Facets: the right half of each point a little darker.
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const double b = a + M_PI / 5;
        cairo_move_to(cr, 32, 35);
        cairo_line_to(cr, 32 + 26 * std::cos(a), 35 + 26 * std::sin(a));
        cairo_line_to(cr, 32 + 13 * std::cos(b), 35 + 13 * std::sin(b));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, lit ? 0.10 : 0.12);
    cairo_fill(cr);
    paint::ellipse(cr, 25, 22, 5, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.65 : 0.35);
    cairo_fill(cr);
}

void crown(cairo_t* cr, bool lit) {
    const Colour light = lit ? kGoldLight : kSlateLight;
    const Colour mid = lit ? kGold : kSlate;
    const Colour dark = lit ? kGoldDark : kSlateDark;
    cairo_move_to(cr, 9, 47);
    cairo_line_to(cr, 5, 20);
    cairo_line_to(cr, 20, 32);
    cairo_line_to(cr, 32, 12);
    cairo_line_to(cr, 44, 32);
    cairo_line_to(cr, 59, 20);
    cairo_line_to(cr, 55, 47);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColour(cr, dark);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    paint::fillVertical(cr, 12, light, 47, mid);
    cairo_new_path(cr);
    paint::roundedRect(cr, 8, 46, 48, 10, 3);
    paint::setColour(cr, dark);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    paint::fillVertical(cr, 46, mid.lighter(0.2), 56, mid.darker(0.1));
    cairo_new_path(cr);
    const double balls[3][2] = {{5, 19}, {32, 11}, {59, 19}};
    for (const auto& b : balls) {
        cairo_arc(cr, b[0], b[1], 4.5, 0, 2 * M_PI);
        paint::setColour(cr, dark);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        paint::fillRadial(cr, b[0] - 1.5, b[1] - 1.5, 5, light, mid);
        cairo_new_path(cr);
    }
    const Colour gems[3] = {lit ? Colour::hex(0xE8384F) : kSlateDark, lit ? Colour::hex(0x3A7BE8) : kSlateDark,
                            lit ? Colour::hex(0xE8384F) : kSlateDark};
    const double gx[3] = {20, 32, 44};
    for (int i = 0; i < 3; ++i) {
        paint::ellipse(cr, gx[i], 51, i == 1 ? 4.5 : 3.2, 3.2);
        paint::setColour(cr, gems[i]);
        cairo_fill(cr);
    }
    paint::ellipse(cr, 32, 38, 4, 5);
    paint::setColour(cr, gems[1]);
    cairo_fill(cr);
}

void coin(cairo_t* cr) {
    cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
    paint::setColour(cr, kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, 32, 30.5, 27, 0, 2 * M_PI);
    paint::fillVertical(cr, 4, kGoldLight, 58, kGold);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 30.5, 20.5, 0, 2 * M_PI);
    paint::fillVertical(cr, 10, kGold.darker(0.08), 51, kGoldLight);
    cairo_set_line_width(cr, 2.5);
    paint::setColour(cr, kGoldDark.withAlpha(0.55));
    cairo_stroke(cr);
    starShape(cr, 32, 32, 12.5);
    paint::setColour(cr, kGoldDark.withAlpha(0.6));
    cairo_fill(cr);
    starShape(cr, 32, 30.8, 12.5);
    paint::setColour(cr, kGoldLight.lighter(0.3));
    cairo_fill(cr);
    paint::ellipse(cr, 21, 17, 6, 3.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
}

void wand(cairo_t* cr) {
    cairo_move_to(cr, 12, 54);
    cairo_line_to(cr, 40, 26);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.32);
    strokeRound(cr, 9);
    cairo_move_to(cr, 34, 32);
    cairo_line_to(cr, 42, 24);
    cairo_set_source_rgb(cr, 1, 1, 1);
    strokeRound(cr, 7);
    cairo_move_to(cr, 13, 53);
    cairo_line_to(cr, 30, 36);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    strokeRound(cr, 2);
    auto sparkle = [&](double cx, double cy, double r, const Colour& c) {
        paint::star(cr, cx, cy, r, r * 0.28, 4);
        paint::setColour(cr, c);
        cairo_fill(cr);
    };
    sparkle(48, 17, 13, kGold);
    sparkle(48, 17, 7, kGoldLight.lighter(0.5));
    sparkle(26, 12, 6, kGoldLight);
    sparkle(55, 38, 5, kGoldLight);
}

void lock(cairo_t* cr) {
    cairo_arc(cr, 32, 26, 12.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 44.5, 32);
    cairo_move_to(cr, 19.5, 32);
    cairo_line_to(cr, 19.5, 26);
    paint::setColour(cr, kSlateDark);
    strokeRound(cr, 8);
    cairo_arc(cr, 32, 26, 12.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 44.5, 32);
    cairo_move_to(cr, 19.5, 32);
    cairo_line_to(cr, 19.5, 26);
    paint::setColour(cr, kSlateLight);
    strokeRound(cr, 4);
    paint::roundedRect(cr, 11, 30, 42, 29, 6);
    paint::setColour(cr, kGoldDark);
    cairo_fill(cr);
    paint::roundedRect(cr, 12.5, 31, 39, 25.5, 5);
    paint::fillVertical(cr, 31, kGoldLight, 56, kGold);
    cairo_new_path(cr);
    cairo_arc(cr, 32, 41, 4.2, 0, 2 * M_PI);
    cairo_move_to(cr, 30, 43);
    cairo_line_to(cr, 34, 43);
    cairo_line_to(cr, 35, 51);
    cairo_line_to(cr, 29, 51);
    cairo_close_path(cr);
    paint::setColour(cr, kGoldDark.darker(0.3));
    cairo_fill(cr);
}

void check(cairo_t* cr) {
    cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
    paint::fillVertical(cr, 4, Colour::hex(0x5BD97E), 60, Colour::hex(0x1F9E48));
    cairo_new_path(cr);
    cairo_arc(cr, 32, 32, 27, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 18, 33);
    cairo_line_to(cr, 28, 43);
    cairo_line_to(cr, 46, 22);
    cairo_set_source_rgb(cr, 1, 1, 1);
    strokeRound(cr, 7.5);
}

bool isGlyph(Icon icon) {
    return icon == Icon::Settings || icon == Icon::Themes || icon == Icon::Game || icon == Icon::Play ||
           icon == Icon::Hint || icon == Icon::Undo || icon == Icon::Auto || icon == Icon::Arrow || icon == Icon::Back;
}

}  // namespace

void IconPainter::glyphPath(cairo_t* cr, Icon icon) {
    glyph(cr, icon);
}

void IconPainter::paint(cairo_t* cr, Icon icon, double x, double y, double size) {
    // Drawn on its own canvas first: glyph holes are punched out, and the shadow is its blur.
    const int n = static_cast<int>(std::ceil(size)) + 8;
    Surface art(n, n);
    {
        Context ac(art);
        cairo_translate(ac, 4, 4);
        cairo_scale(ac, size / 64.0, size / 64.0);
        switch (icon) {
        case Icon::Wand: wand(ac); break;
        case Icon::Coin: coin(ac); break;
        case Icon::Crown: crown(ac, true); break;
        case Icon::CrownUnlit: crown(ac, false); break;
        case Icon::Star: star(ac, true); break;
        case Icon::StarUnlit: star(ac, false); break;
        case Icon::Lock: lock(ac); break;
        case Icon::Check: check(ac); break;
        default: glyph(ac, icon); break;
        }
    }
    Surface shade(n, n);
    {
        Context sc(shade);
        cairo_set_source_rgba(sc, 0, 0, 0, 1);
        cairo_mask_surface(sc, art.get(), 0, 0);
    }
    const double scale = size / 64.0;
    WidgetPainter::blur(shade, std::max(1, static_cast<int>(std::lround(2.5 * scale))));
    cairo_save(cr);
    cairo_set_source_surface(cr, shade.get(), x - 4, y - 4 + std::max(1.0, 2.0 * scale));
    cairo_paint_with_alpha(cr, isGlyph(icon) ? 0.35 : 0.28);
    cairo_set_source_surface(cr, art.get(), x - 4, y - 4);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
