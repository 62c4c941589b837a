/*
 * Draws effect and decoration pictures with cairo, each function returning a new Surface sized
 * from its arguments. Many of them add a transparent margin for strokes, shadows or blur, so the
 * surface is larger than the size asked for and the shape starts at that offset. Where a whole
 * picture is blurred, its Context lives in an inner scope that ends first, so the blur works on
 * finished pixels. Glowing shapes are drawn on a separate layer and laid down by paintWithGlow.
 */
#include "EffectPainter.h"

#include <algorithm>
#include <cmath>

#include "FontSet.h"
#include "IconPainter.h"
#include "SuitShape.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Colour kGoldLight = Colour::hex(0xFFE58A);
const Colour kGold = Colour::hex(0xF6B928);
const Colour kGoldDark = Colour::hex(0xB8730C);
const Colour kRibbon = Colour::hex(0xD8303A);
const Colour kRibbonDark = Colour::hex(0x9A1520);

int pixels(double value) {
    // Rounds up so a fractional size is not cut off, and keeps at least one pixel: 10.2 gives 11,
    // while 0 or a negative value gives 1.
    return std::max(1, static_cast<int>(std::ceil(value)));
}

// Falloff of the glows: 1 at the centre, 0 at the rim, no visible edge.
double falloff(double t) {
    // The exponential alone would still be about 0.018 at t = 1 and leave a faint rim; the second
    // factor brings it to exactly 0. Halfway out the result is about 0.28.
    return std::exp(-4.0 * t * t) * (1.0 - t * t);
}

void addStop(cairo_pattern_t* p, double offset, const Colour& c, double alpha) {
    // `alpha` multiplies the colour's own alpha, so a translucent colour stays translucent at full
    // strength.
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a * alpha);
}

// Paints `layer` onto `cr` blurred by `radius` with `alpha`, then (when `crisp`) unblurred.
void paintWithGlow(cairo_t* cr, Surface& layer, int radius, double alpha, bool crisp) {
    // The blur runs on a copy because `layer` is still needed sharp, either for the crisp pass
    // below or for another call with a different radius, as in cardGlow.
    Surface blurred(layer.width(), layer.height());
    {
        Context bc(blurred);
        cairo_set_source_surface(bc, layer.get(), 0, 0);
        cairo_paint(bc);
    }
    WidgetPainter::blur(blurred, radius);
    cairo_set_source_surface(cr, blurred.get(), 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    if (crisp) {
        cairo_set_source_surface(cr, layer.get(), 0, 0);
        cairo_paint(cr);
    }
}

// One coin of a stack seen from the front and a little above: its rim band from `y` up by
// `thickness`, then its face.
void stackedCoin(cairo_t* cr, double cx, double y, double rx, double ry, double thickness) {
    // Rim: the lower half ellipse, the sides, the upper face's outline.
    cairo_new_path(cr);
    // The ellipse is a unit circle under a scale. Points already in the path keep their place
    // after the restore, so the lines that follow use plain coordinates. With y down, 0 to pi runs
    // along the bottom from right to left, which is why the next line climbs the left side.
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    cairo_line_to(cr, cx - rx, y - thickness);
    cairo_line_to(cr, cx + rx, y - thickness);
    cairo_close_path(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
    addStop(rim, 0.0, kGoldDark.darker(0.15), 1.0);
    addStop(rim, 0.35, kGold, 1.0);
    addStop(rim, 0.55, kGoldLight, 1.0);
    addStop(rim, 1.0, kGoldDark, 1.0);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // The seam under the coin.
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0.05 * kPi, 0.95 * kPi);
    // The scale must be gone before the stroke, or the pen would be stretched by rx and ry and the
    // seam would vary in width.
    cairo_restore(cr);
    paint::setColour(cr, kGoldDark.darker(0.35).withAlpha(0.7));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Face.
    paint::ellipse(cr, cx, y - thickness, rx, ry);
    paint::fillVertical(cr, y - thickness - ry, kGoldLight.lighter(0.25), y - thickness + ry, kGold);
    // Starts from an empty path, so the stroke below traces just the inner ring whatever the fill
    // helper leaves behind.
    cairo_new_path(cr);
    paint::ellipse(cr, cx, y - thickness, rx * 0.72, ry * 0.72);
    paint::setColour(cr, kGoldDark.withAlpha(0.55));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    paint::ellipse(cr, cx - rx * 0.3, y - thickness - ry * 0.35, rx * 0.22, ry * 0.25);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

}  // namespace

Surface EffectPainter::glow(int size, const Colour& inner, const Colour& outer) {
    Surface s(size, size);
    Context cr(s);
    const double c = size / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    // Cairo blends linearly between stops, so 13 samples are needed to follow the falloff curve.
    // The colour weight runs 1.8 times faster than the radius and is capped at 1 from i = 7 (7/12
    // * 1.8 = 1.05); beyond that only the alpha changes.
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        addStop(p, t, inner.mix(outer, std::min(1.0, t * 1.8)), falloff(t));
    }
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return s;
}

Surface EffectPainter::sparkle(int size, const Colour& tint) {
    Surface s(size, size);
    const double c = size / 2.0;
    {
        Context cr(s);
        cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, size * 0.28);
        addStop(halo, 0.0, tint, 0.55);
        addStop(halo, 0.5, tint, 0.18);
        addStop(halo, 1.0, tint, 0.0);
        cairo_arc(cr, c, c, size * 0.28, 0, 2 * kPi);
        cairo_set_source(cr, halo);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);

        // The arms get their own surface so that their blurred copy does not soften the halo
        // already painted on `s`.
        Surface arms(size, size);
        {
            Context ac(arms);
            cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, size * 0.48);
            cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1);
            addStop(p, 0.3, Colour{1, 1, 1, 1}.mix(tint, 0.5), 0.95);
            addStop(p, 1.0, tint, 0.0);
            // The gradient's radius equals the reach of the long arms, so those fade to nothing at
            // their tips. The second star is turned by 45 degrees and reaches 0.25 of the size,
            // about half as far.
            paint::star(ac, c, c, size * 0.48, size * 0.045, 4);
            paint::star(ac, c, c, size * 0.25, size * 0.035, 4, kPi / 4);
            cairo_set_source(ac, p);
            cairo_fill(ac);
            cairo_pattern_destroy(p);
            cairo_arc(ac, c, c, size * 0.06, 0, 2 * kPi);
            cairo_set_source_rgb(ac, 1, 1, 1);
            cairo_fill(ac);
        }
        // Integer division ties the blur to the size: 96 gives radius 4, and anything under 48
        // gives 1.
        paintWithGlow(cr, arms, std::max(1, size / 24), 0.9, true);
    }
    return s;
}

Surface EffectPainter::rays(int size, int count, double inner, double spread, const Colour& colour) {
    Surface s(size, size);
    {
        Context cr(s);
        const double c = size / 2.0;
        const double step = 2 * kPi / count;
        for (int i = 0; i < count; ++i) {
            // With y down, subtracting a quarter turn makes the first ray point straight up.
            const double a = i * step - kPi / 2;
            // `spread` is the share of each step that a ray covers at the rim. With 12 rays and
            // 0.5, a step is 30 degrees and each ray is 15 degrees wide with a gap of 15; at 1.0
            // neighbours touch.
            const double half = step * spread / 2;
            const double r0 = c * inner;
            // The near end has 0.35 of the angular width, so the ray widens outwards. When `inner`
            // is 0 both near corners fall on the centre and the ray becomes a triangle.
            cairo_move_to(cr, c + r0 * std::cos(a - half * 0.35), c + r0 * std::sin(a - half * 0.35));
            cairo_line_to(cr, c + c * std::cos(a - half), c + c * std::sin(a - half));
            cairo_line_to(cr, c + c * std::cos(a + half), c + c * std::sin(a + half));
            cairo_line_to(cr, c + r0 * std::cos(a + half * 0.35), c + r0 * std::sin(a + half * 0.35));
            cairo_close_path(cr);
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
        // A hollow centre needs zero alpha up to `inner`, then a short rise. For 0.2 the alpha
        // peaks at 0.85 at radius 0.35 and falls to 0.3 at 0.7. The peak comes before that 0.7
        // stop only while `inner` is below 0.55.
        if (inner > 0.0) {
            addStop(p, 0.0, colour, 0.0);
            addStop(p, inner, colour, 0.0);
            addStop(p, std::min(0.95, inner + 0.15), colour, 0.85);
        } else {
            addStop(p, 0.0, colour, 0.9);
            addStop(p, 0.3, colour, 0.65);
        }
        addStop(p, 0.7, colour, 0.3);
        addStop(p, 1.0, colour, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    WidgetPainter::blur(s, std::max(1, size / 160));
    return s;
}

Surface EffectPainter::ring(int size, double thickness, const Colour& colour) {
    Surface s(size, size);
    {
        Context cr(s);
        const double c = size / 2.0;
        // The inset leaves room for the blur. For size 100 and thickness 10 the radius is 34, the
        // stroke covers 29 to 39, and 11 pixels remain outside it for a blur of radius 5. The
        // radius stays positive only while thickness is below size / 3.2.
        cairo_arc(cr, c, c, c - thickness * 1.6, 0, 2 * kPi);
        paint::setColour(cr, colour);
        cairo_set_line_width(cr, thickness);
        cairo_stroke(cr);
    }
    WidgetPainter::blur(s, std::max(1, static_cast<int>(thickness / 2)));
    return s;
}

Surface EffectPainter::dot(int size) {
    Surface s(size, size);
    Context cr(s);
    const double c = size / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    // The middle stops bend the fade away from a straight ramp: 0.85 instead of 0.75 near the
    // centre, 0.35 instead of 0.45 further out. This gives a full core with a thin skirt.
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return s;
}

Surface EffectPainter::cardGlow(double width, double height, double radius, int margin) {
    // The card outline starts at (margin, margin), so the picture has to be placed that far up and
    // left of the card to line up with it.
    Surface s(pixels(width) + 2 * margin, pixels(height) + 2 * margin);
    {
        Context cr(s);
        Surface line(s.width(), s.height());
        {
            Context lc(line);
            paint::roundedRect(lc, margin, margin, width, height, radius);
            cairo_set_source_rgba(lc, 1.0, 0.86, 0.38, 1.0);
            cairo_set_line_width(lc, 7.0);
            cairo_stroke(lc);
        }
        // A wide blur gives the reach and a tighter one the strength near the edge; margin 24
        // gives radii 8 and 4. Neither pass is crisp, because the sharp line is drawn afterwards,
        // thinner and paler than the 7-pixel source.
        paintWithGlow(cr, line, margin / 3, 1.0, false);
        paintWithGlow(cr, line, margin / 6, 0.8, false);
        paint::roundedRect(cr, margin, margin, width, height, radius);
        cairo_set_source_rgba(cr, 1.0, 0.98, 0.86, 1.0);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
    return s;
}

Surface EffectPainter::cardFlash(double width, double height, double radius) {
    // Leaves room on each side for the blur of radius 2 applied at the end.
    const int margin = 4;
    Surface s(pixels(width) + 2 * margin, pixels(height) + 2 * margin);
    {
        Context cr(s);
        paint::roundedRect(cr, margin, margin, width, height, radius);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, margin, 0, margin + height);
        cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 0.96, 1.0);
        cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 0.97, 0.85, 0.7);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    WidgetPainter::blur(s, 2);
    return s;
}

Surface EffectPainter::wand(double length) {
    // Width is 11.5% of the length, rounded to whole pixels, with a floor of 10: length 200 gives
    // 23, while length 80 gives 9 and is raised to 10.
    const double w = std::max(10.0, std::round(length * 0.115));
    const int pad = 4;
    Surface s(pixels(w) + 2 * pad, pixels(length) + 2 * pad);
    Context cr(s);
    const double x = pad;
    const double top = pad;
    auto rod = [&](double y0, double y1, const Colour& dark, const Colour& light) {
        paint::roundedRect(cr, x, y0, w, y1 - y0, w / 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
        addStop(p, 0.0, dark, 1.0);
        addStop(p, 0.35, light, 1.0);
        addStop(p, 1.0, dark.darker(0.3), 1.0);
        cairo_set_source(cr, p);
        // The path is kept so that the same outline can be stroked after the fill.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    };
    // The dark rod spans the full length and the light ends are painted over it, so this order
    // matters. For length 200 the ends cover the first 40 and the last 20 pixels.
    rod(top, top + length, Colour::hex(0x161935), Colour::hex(0x4A52A0));
    rod(top, top + length * 0.2, Colour::hex(0xB9BFD0), Colour::hex(0xFFFFFF));
    rod(top + length * 0.9, top + length, Colour::hex(0xB9BFD0), Colour::hex(0xFFFFFF));
    // Gold bands where the ferrule and the cap meet the rod.
    for (const double y : {top + length * 0.2, top + length * 0.9}) {
        cairo_rectangle(cr, x - 0.5, y - 2, w + 1, 4);
        paint::fillVertical(cr, y - 2, kGoldLight, y + 2, kGoldDark);
        cairo_new_path(cr);
    }
    // The highlight runs from 0.24 to 0.86 of the length, inside the bands at 0.2 and 0.9, so its
    // round caps stay on the dark part of a long wand.
    cairo_move_to(cr, x + w * 0.3, top + length * 0.24);
    cairo_line_to(cr, x + w * 0.3, top + length * 0.86);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return s;
}

Surface EffectPainter::suitToken(int suit, double diameter) {
    const int pad = 2;
    const int n = pixels(diameter) + 2 * pad;
    Surface s(n, n);
    Context cr(s);
    const double c = n / 2.0;
    const double r = diameter / 2;
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    paint::fillVertical(cr, c - r, kGoldLight, c + r, kGoldDark);
    cairo_new_path(cr);
    // The face is 3 pixels smaller in radius than the gold disc, which leaves the rim showing:
    // diameter 40 gives a disc of radius 20 and a face of 17. The diameter must exceed 6.
    cairo_arc(cr, c, c, r - 3, 0, 2 * kPi);
    paint::fillRadial(cr, c - r * 0.25, c - r * 0.3, r * 1.3, Colour::hex(0xFFFFFF), Colour::hex(0xE6E4D8));
    cairo_new_path(cr);
    SuitShape::addPath(cr, suit, c, c + 0.5, diameter * 0.5);
    paint::setColour(cr, SuitShape::isRed(suit) ? Colour::hex(0xC8202C) : Colour::hex(0x1C1C24));
    cairo_fill(cr);
    // Drawn last so the gloss also lies over the suit where they overlap. It spans from 0.78 to
    // 0.26 of the radius above the centre.
    paint::ellipse(cr, c, c - r * 0.52, r * 0.58, r * 0.26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    return s;
}

Surface EffectPainter::shadow(double width, double height) {
    // The margin equals the shadow's height and the blur radius is half of it. A height of 20
    // gives a 60-pixel-tall surface and a blur of 10.
    const int pad = pixels(height);
    Surface s(pixels(width) + 2 * pad, pixels(height) + 2 * pad);
    {
        Context cr(s);
        paint::ellipse(cr, s.width() / 2.0, s.height() / 2.0, width / 2, height / 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_fill(cr);
    }
    WidgetPainter::blur(s, std::max(1, pad / 2));
    return s;
}

Surface EffectPainter::coinPile(double width) {
    const int w = pixels(width);
    const int h = pixels(width * 0.78);
    Surface s(w, h);
    Context cr(s);
    const double rx = width * 0.15;
    const double ry = rx * 0.36;
    // One value serves as both coin thickness and step between coins, so each rim stands exactly
    // on the face below. Width 200 gives rx 30, ry 10.8 and a step of about 5.9.
    const double t = ry * 0.55;
    struct Stack {
        double x;
        double base;
        int count;
    };
    // Back to front.
    const Stack stacks[] = {{0.38, 0.70, 7}, {0.63, 0.66, 10}, {0.2, 0.9, 3}, {0.8, 0.9, 5}, {0.5, 0.95, 2}};
    for (const Stack& stack : stacks) {
        // Coins go from the bottom up, because each one must cover the face of the coin beneath
        // and leave only its rim visible.
        for (int k = 0; k < stack.count; ++k) {
            stackedCoin(cr, width * stack.x, h * stack.base - k * t, rx, ry, t);
        }
    }
    // Two loose coins leaning on the front stacks.
    const double face = width * 0.26;
    IconPainter::paint(cr, IconPainter::Icon::Coin, width * 0.08, h - face - 2, face);
    IconPainter::paint(cr, IconPainter::Icon::Coin, width * 0.64, h - face * 0.9 - 2, face * 0.9);
    return s;
}

Surface EffectPainter::coin(double size) {
    // The 8 extra pixels are a margin of 4 on each side and belong with the 4, 4 offset passed
    // below; change them together.
    const int n = pixels(size) + 8;
    Surface s(n, n);
    Context cr(s);
    IconPainter::paint(cr, IconPainter::Icon::Coin, 4, 4, size);
    return s;
}

Surface EffectPainter::star(double size) {
    const int n = pixels(size) + 8;
    Surface s(n, n);
    Context cr(s);
    IconPainter::paint(cr, IconPainter::Icon::Star, 4, 4, size);
    return s;
}

Surface EffectPainter::bannerMiddle(double width, double height) {
    const int pad = 6;
    Surface s(pixels(width) + 2 * pad, pixels(height) + 2 * pad);
    Context cr(s);
    const double x = pad;
    const double y = pad;
    // The drop shadow is the same rectangle 3 pixels lower, painted first so that the band covers
    // all but its bottom strip. The padding of 6 keeps it inside the surface.
    cairo_rectangle(cr, x, y + 3, width, height);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, width, height);
    paint::fillVertical(cr, y, kRibbon.lighter(0.12), y + height, kRibbonDark);
    cairo_new_path(cr);
    // Gold trims along both long edges, and a soft gloss on the upper half.
    for (const double edge : {y + 5.0, y + height - 8.0}) {
        cairo_rectangle(cr, x, edge, width, 3);
        paint::fillVertical(cr, edge, kGoldLight, edge + 3, kGold);
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, x, y + 8, width, height * 0.34);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 8, 0, y + 8 + height * 0.34);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    return s;
}

Surface EffectPainter::bannerTail(double width, double height, bool left) {
    const int pad = 6;
    Surface s(pixels(width) + 2 * pad, pixels(height) + 2 * pad);
    Context cr(s);
    if (left) {
        // Drawn as the right tail, mirrored.
        cairo_translate(cr, s.width(), 0);
        // Together with the translate this maps x to surface width - x, so the inner end at x = 6
        // lands 6 pixels from the right edge. The translate must come first, or the drawing would
        // be flipped out of the surface.
        cairo_scale(cr, -1, 1);
    }
    const double x = pad;
    const double y = pad;
    const double notch = width * 0.24;
    // The outline is a lambda so the shadow and the ribbon share one shape, apart from the
    // vertical offset `dy`.
    auto body = [&](cairo_t* c, double dy) {
        cairo_move_to(c, x, y + dy);
        cairo_line_to(c, x + width, y + dy);
        cairo_line_to(c, x + width - notch, y + height / 2 + dy);
        cairo_line_to(c, x + width, y + height + dy);
        cairo_line_to(c, x, y + height + dy);
        cairo_close_path(c);
    };
    body(cr, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    body(cr, 0);
    paint::fillVertical(cr, y, kRibbon.darker(0.08), y + height, kRibbonDark.darker(0.2));
    cairo_new_path(cr);
    for (const double edge : {y + 4.0, y + height - 7.0}) {
        // The trims end early because the notch already cuts into the tail at their height. With
        // width 100 the notch is 24 deep, so the upper trim ends 4.8 pixels short and the lower
        // one 6.
        cairo_rectangle(cr, x, edge, width - notch * (edge < y + height / 2 ? 0.2 : 0.25), 3);
        paint::fillVertical(cr, edge, kGoldLight.darker(0.1), edge + 3, kGoldDark);
        cairo_new_path(cr);
    }
    // The fold where the tail turns behind the middle band: a dark wedge at the inner end.
    cairo_move_to(cr, x, y);
    // The wedge starts as a point at the top and is a fifth of the width at the bottom. It is
    // painted after the trims so that it covers their inner ends.
    cairo_line_to(cr, x + width * 0.2, y + height);
    cairo_line_to(cr, x, y + height);
    cairo_close_path(cr);
    paint::setColour(cr, Colour::hex(0x5E0810));
    cairo_fill(cr);
    return s;
}

Surface EffectPainter::text(const FontSet& fonts, const std::string& role, const std::string& text, double emSize) {
    cairo_text_extents_t e{};
    {
        // The text must be measured before the surface can be sized, so a throwaway 1 by 1 surface
        // supplies the context for it.
        Surface probe(1, 1);
        Context pc(probe);
        fonts.select(pc, role, emSize);
        cairo_text_extents(pc, text.c_str(), &e);
    }
    const int pad = 3;
    // Sized by the inked area, not the advance width, so surrounding spaces add nothing. A single
    // space has no ink and still gives a valid 7 by 7 surface.
    Surface s(pixels(e.width) + 2 * pad, pixels(e.height) + 2 * pad);
    Context cr(s);
    // The font is selected again because the choice made on the probe belongs to that context.
    fonts.select(cr, role, emSize);
    // The bearings give the offset from the text origin to the top left of the ink; subtracting
    // them puts that corner at (pad, pad). A y_bearing of -20 puts the baseline at 23.
    cairo_move_to(cr, pad - e.x_bearing, pad - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return s;
}

}  // namespace assetgen
