#include "RateSheet.h"

#include <cmath>
#include <functional>

#include "IconPainter.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "Surface.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

using Draw = std::function<void(cairo_t*)>;

struct Entry {
    std::string name;
    int width;
    int height;
    Draw draw;
};

void heartPath(cairo_t* cr, double cx, double top, double w, double h) {
    const double hw = w / 2;
    cairo_move_to(cr, cx, top + h);
    cairo_curve_to(cr, cx - hw * 0.35, top + h * 0.8, cx - hw * 1.05, top + h * 0.55, cx - hw, top + h * 0.28);
    cairo_curve_to(cr, cx - hw * 0.95, top - h * 0.02, cx - hw * 0.25, top - h * 0.1, cx, top + h * 0.2);
    cairo_curve_to(cr, cx + hw * 0.25, top - h * 0.1, cx + hw * 0.95, top - h * 0.02, cx + hw, top + h * 0.28);
    cairo_curve_to(cr, cx + hw * 1.05, top + h * 0.55, cx + hw * 0.35, top + h * 0.8, cx, top + h);
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size, const Colour& c) {
    paint::star(cr, cx, cy, size, size * 0.22, 4);
    paint::setColour(cr, c);
    cairo_fill(cr);
}

void heart(cairo_t* cr) {
    const double cx = 120;
    const double top = 40;
    const double w = 168;
    const double h = 150;
    // Halo.
    cairo_arc(cr, cx, 110, 104, 0, 2 * M_PI);
    paint::fillRadial(cr, cx, 110, 104, Colour::hex(0xFFD6DE, 0.8), Colour::hex(0xFFD6DE, 0.0));
    cairo_new_path(cr);
    WidgetPainter::shadow(cr, [&](cairo_t* k) { heartPath(k, cx, top, w, h); }, 0, 6, 7, 0.3);
    heartPath(cr, cx, top, w, h);
    paint::setColour(cr, Colour::hex(0xA9102A));
    cairo_fill(cr);
    heartPath(cr, cx, top - 2, w - 6, h - 6);
    paint::fillRadial(cr, cx - 30, top + 30, 150, Colour::hex(0xFF6F86), Colour::hex(0xD61F3F));
    cairo_new_path(cr);
    // Gloss on the left lobe.
    cairo_save(cr);
    cairo_translate(cr, cx - 48, top + 28);
    cairo_rotate(cr, -0.6);
    paint::ellipse(cr, 0, 0, 22, 11);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, cx - 18, top + 14, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    // Happy face: closed eyes, open smile, cheeks.
    const Colour ink = Colour::hex(0x5A0716);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc_negative(cr, cx + side * 30, top + 72, 10, 0, M_PI);
        paint::setColour(cr, ink);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        paint::ellipse(cr, cx + side * 48, top + 90, 12, 7);
        cairo_set_source_rgba(cr, 1, 0.55, 0.65, 0.75);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 22, top + 88);
    cairo_curve_to(cr, cx - 18, top + 116, cx + 18, top + 116, cx + 22, top + 88);
    cairo_close_path(cr);
    paint::setColour(cr, ink);
    cairo_fill(cr);
    paint::ellipse(cr, cx, top + 104, 10, 5);
    paint::setColour(cr, Colour::hex(0xFF8FA3));
    cairo_fill(cr);
    // Sparkles round it.
    sparkle(cr, 28, 46, 16, Colour::hex(0xFFD24A));
    sparkle(cr, 214, 36, 12, Colour::hex(0xFFD24A));
    sparkle(cr, 222, 150, 15, Colour::hex(0xFFB0C0));
    sparkle(cr, 20, 160, 10, Colour::hex(0xFFB0C0));
    sparkle(cr, 190, 196, 8, Colour::hex(0xFFD24A));
}

void checkBox(cairo_t* cr, bool on) {
    cairo_arc(cr, 24, 24, 20, 0, 2 * M_PI);
    if (on) {
        paint::fillVertical(cr, 4, Colour::hex(0x5FD67F), 44, Colour::hex(0x22994A));
        cairo_new_path(cr);
        cairo_arc(cr, 24, 24, 19.25, 0, 2 * M_PI);
        paint::setColour(cr, Colour::hex(0x1A7F3C));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 14, 24.5);
        cairo_line_to(cr, 21, 31.5);
        cairo_line_to(cr, 34, 16.5);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 5.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return;
    }
    paint::fillVertical(cr, 4, Colour::hex(0xFFFFFF), 44, Colour::hex(0xEEF2F6));
    cairo_new_path(cr);
    cairo_arc(cr, 24, 24, 19, 0, 2 * M_PI);
    paint::setColour(cr, Colour::hex(0xB7C1CC));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

std::vector<Entry> entries() {
    return {
        {"LayerRate/rate_star_on.png", 100, 100,
         [](cairo_t* cr) { IconPainter::paint(cr, IconPainter::Icon::Star, 4, 3, 92); }},
        {"LayerRate/rate_star_off.png", 100, 100,
         [](cairo_t* cr) { IconPainter::paint(cr, IconPainter::Icon::StarUnlit, 4, 3, 92); }},
        {"LayerRate/rate_heart.png", 240, 210, heart},
        {"LayerRate/rate_check_off.png", 48, 48, [](cairo_t* cr) { checkBox(cr, false); }},
        {"LayerRate/rate_check_on.png", 48, 48, [](cairo_t* cr) { checkBox(cr, true); }},
    };
}

}  // namespace

void RateSheet::build(SheetPacker& packer) const {
    for (const Entry& e : entries()) {
        Surface picture(e.width, e.height);
        {
            Context cr(picture);
            e.draw(cr);
        }
        // Stored whole: lit and unlit stars and the two check boxes swap in place.
        packer.add(e.name, std::move(picture), false);
    }
}

bool RateSheet::write(const std::string& folder) const {
    SheetPacker packer;
    build(packer);
    return SheetWriter::write(packer, folder, "LayerRate");
}

std::vector<std::string> RateSheet::frameNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries()) {
        names.push_back(e.name);
    }
    return names;
}

}  // namespace assetgen
