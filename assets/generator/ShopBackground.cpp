#include "ShopBackground.h"

#include <cairo.h>

#include <cmath>

#include "AssetFile.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

Surface ShopBackground::draw() {
    Surface s(kWidth, kHeight);
    Context cr(s);
    const double w = kWidth, h = kHeight;
    const double m = 14;  // room for the shadow
    const double r = 34;

    // Shadow, panel body and gold rim.
    for (int i = 6; i >= 1; --i) {
        paint::roundedRect(cr, m - i + 2, m - i + 6, w - 2 * m + 2 * i - 4, h - 2 * m + 2 * i - 4, r + i);
        paint::setColour(cr, Colour::hex(0x000000, 0.05));
        cairo_fill(cr);
    }
    paint::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
    paint::fillVertical(cr, m, Colour::hex(0x6b2fa0), h - m, Colour::hex(0x2e1257));
    cairo_save(cr);
    cairo_clip(cr);
    // Light rays behind the coin.
    const double cx = w / 2, cy = 290;
    for (int i = 0; i < 20; ++i) {
        const double a = i * 2 * kPi / 20;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - 0.08) * 520, cy + std::sin(a - 0.08) * 520);
        cairo_line_to(cr, cx + std::cos(a + 0.08) * 520, cy + std::sin(a + 0.08) * 520);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 420);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1.0, 0.88, 0.5, 0.28);
    cairo_pattern_add_color_stop_rgba(rays, 1, 1.0, 0.88, 0.5, 0.0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 190);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.92, 0.6, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.92, 0.6, 0.0);
    cairo_arc(cr, cx, cy, 190, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Sparkles.
    const double sparkles[][3] = {{120, 150, 9}, {470, 190, 7}, {150, 400, 6}, {460, 380, 10}, {300, 90, 6}};
    for (const auto& sp : sparkles) {
        paint::star(cr, sp[0], sp[1], sp[2], sp[2] * 0.25, 4);
        paint::setColour(cr, Colour::hex(0xfff3c4, 0.8));
        cairo_fill(cr);
    }
    // The plate for the amount.
    paint::roundedRect(cr, 150, 470, 300, 70, 35);
    paint::setColour(cr, Colour::hex(0x1a0836, 0.55));
    cairo_fill(cr);
    // A top sheen.
    paint::roundedRect(cr, m, m, w - 2 * m, 120, r);
    paint::fillVertical(cr, m, Colour::hex(0xffffff, 0.14), m + 120, Colour::hex(0xffffff, 0.0));
    cairo_new_path(cr);
    cairo_restore(cr);

    paint::roundedRect(cr, m + 2, m + 2, w - 2 * m - 4, h - 2 * m - 4, r - 2);
    cairo_set_line_width(cr, 5);
    paint::setColour(cr, Colour::hex(0xe8c060));
    cairo_stroke(cr);
    paint::roundedRect(cr, m + 9, m + 9, w - 2 * m - 18, h - 2 * m - 18, r - 8);
    cairo_set_line_width(cr, 1.5);
    paint::setColour(cr, Colour::hex(0xfff0b0, 0.45));
    cairo_stroke(cr);
    return s;
}

bool ShopBackground::write(const std::string& outFolder) {
    const std::vector<unsigned char> png = draw().encodePng();
    return !png.empty() && AssetFile::writeImage(outFolder + "/background/classic_shop_bg.png", png);
}

}  // namespace assetgen
