#include "SplashImage.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "AssetFile.h"
#include "FontSet.h"
#include "JpegWriter.h"
#include "Paint.h"
#include "PictureFx.h"
#include "SuitShape.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

void centredText(cairo_t* cr, const FontSet& fonts, const std::string& role, double size, const std::string& text,
                 double cx, double baseline) {
    fonts.select(cr, role, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.x_advance / 2, baseline);
    cairo_text_path(cr, text.c_str());
}

/// The corner index of an ace: a letter "A" over a small suit, its top-left at (x, y).
void aceIndex(cairo_t* cr, const FontSet& fonts, int suit, double x, double y) {
    fonts.select(cr, "royal", 30);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "A", &e);
    cairo_move_to(cr, x + 11 - e.x_bearing - e.width / 2, y - e.y_bearing);
    cairo_text_path(cr, "A");
    cairo_fill(cr);
    SuitShape::addPath(cr, suit, x + 11, y + e.height + 14, 19);
    cairo_fill(cr);
}

/// One ace of the fan, turned by `angle` about the fan's pivot (the origin), which sits
/// `kPivotDrop` below the card's bottom edge.
void card(cairo_t* cr, const FontSet& fonts, int suit, double angle) {
    constexpr double w = 124, h = 176, kPivotDrop = 70;
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -w / 2, -h - kPivotDrop);
    // A soft shadow cast to the right onto the card below, so every edge of the fan reads.
    for (int i = 3; i >= 1; --i) {
        paint::roundedRect(cr, 2 + i * 1.5, 4 + i * 2, w, h, 10);
        paint::setColour(cr, Colour::hex(0x000000, 0.12));
        cairo_fill(cr);
    }
    paint::roundedRect(cr, 0, 0, w, h, 10);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(paper, 0, 1.0, 0.99, 0.96);
    cairo_pattern_add_color_stop_rgb(paper, 1, 0.93, 0.91, 0.86);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    cairo_set_line_width(cr, 1.5);
    paint::setColour(cr, Colour::hex(0xb8ad90));
    cairo_stroke(cr);
    const Colour ink = SuitShape::isRed(suit) ? Colour::hex(0xc8202c) : Colour::hex(0x1c1c24);
    paint::setColour(cr, ink);
    SuitShape::addPath(cr, suit, w / 2 + 8, h / 2 + 6, 58);
    cairo_fill(cr);
    aceIndex(cr, fonts, suit, 7, 9);
    // The same index upside down in the opposite corner.
    cairo_save(cr);
    cairo_translate(cr, w, h);
    cairo_rotate(cr, kPi);
    aceIndex(cr, fonts, suit, 7, 9);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace

Surface SplashImage::draw(const FontSet& fonts) {
    Surface s(kWidth, kHeight);
    const double cx = kWidth / 2.0;
    const double skeletonY = kHeight * (1.0 - kSkeletonY);
    {
        Context cr(s);
        paint::setColour(cr, Colour::hex(0x0f4a2a));
        cairo_paint(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, 760, 40, cx, 760, 1000);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.15, 0.50, 0.29);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.18, 0.10);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    fx::shade(s, [](int x, int y, Colour& c) {
        const double k = 1.0 + (fx::fbm(x / 150.0, y / 150.0, 3, 501U) - 0.5) * 0.1 +
                         (fx::noise(x / 1.7, y / 1.7, 502U) - 0.5) * 0.06;
        c.r *= k;
        c.g *= k;
        c.b *= k;
    });
    fx::vignette(s, 0.5, cx, kWidth);
    {
        Context cr(s);
        // Light rays behind the title and the fan.
        for (int i = 0; i < 16; ++i) {
            const double a = i * 2 * kPi / 16;
            cairo_move_to(cr, cx, 640);
            cairo_line_to(cr, cx + std::cos(a - 0.07) * 900, 640 + std::sin(a - 0.07) * 900);
            cairo_line_to(cr, cx + std::cos(a + 0.07) * 900, 640 + std::sin(a + 0.07) * 900);
            cairo_close_path(cr);
        }
        cairo_pattern_t* rays = cairo_pattern_create_radial(cx, 640, 0, cx, 640, 700);
        cairo_pattern_add_color_stop_rgba(rays, 0, 1.0, 0.95, 0.75, 0.10);
        cairo_pattern_add_color_stop_rgba(rays, 1, 1.0, 0.95, 0.75, 0.0);
        cairo_set_source(cr, rays);
        cairo_fill(cr);
        cairo_pattern_destroy(rays);

        // The fan of the four aces.
        cairo_save(cr);
        // Wide enough apart that each ace's corner index shows beside the next card.
        cairo_translate(cr, cx, 868);
        const int order[] = {SuitShape::kClub, SuitShape::kDiamond, SuitShape::kHeart, SuitShape::kSpade};
        for (int i = 0; i < 4; ++i) {
            card(cr, fonts, order[i], (i - 1.5) * 0.30);
        }
        cairo_restore(cr);

        // The title in gold with a dark drop shadow.
        const Colour gold = Colour::hex(0xf2d27a);
        for (int pass = 0; pass < 2; ++pass) {
            cairo_save(cr);
            if (pass == 0) {
                cairo_translate(cr, 0, 5);
            }
            centredText(cr, fonts, "royal", 104, "Brambleton", cx, 440);
            if (pass == 0) {
                paint::setColour(cr, Colour::hex(0x021408, 0.6));
                cairo_fill(cr);
            } else {
                cairo_pattern_t* g = cairo_pattern_create_linear(0, 360, 0, 450);
                cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.66);
                cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.58, 0.22);
                cairo_set_source(cr, g);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(g);
                cairo_set_line_width(cr, 1.5);
                paint::setColour(cr, Colour::hex(0x5a3a10, 0.8));
                cairo_stroke(cr);
            }
            cairo_restore(cr);
        }
        centredText(cr, fonts, "label", 34, "S O L I T A I R E", cx, 500);
        paint::setColour(cr, gold.withAlpha(0.9));
        cairo_fill(cr);

        // The skeleton's stage: a soft, empty halo.
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, skeletonY, 0, cx, skeletonY, 190);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1.0, 1.0, 0.85, 0.10);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1.0, 1.0, 0.85, 0.0);
        cairo_arc(cr, cx, skeletonY, 190, 0, 2 * kPi);
        cairo_set_source(cr, halo);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }
    fx::grain(s, 0.02, 503U);
    return s;
}

bool SplashImage::write(const FontSet& fonts, const std::string& outFolder) {
    if (!fonts.has("royal") || !fonts.has("label")) {
        std::fprintf(stderr, "assetgen: the splash needs the fonts \"royal\" and \"label\"\n");
        return false;
    }
    const std::vector<unsigned char> jpeg = JpegWriter::encode(draw(fonts), 90);
    return !jpeg.empty() && AssetFile::writeImage(outFolder + "/loading.jpg", jpeg);
}

}  // namespace assetgen
