#include "CommonSheet.h"

#include <cmath>
#include <functional>

#include "FontSet.h"
#include "IconPainter.h"
#include "Paint.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "Surface.h"
#include "WidgetPainter.h"

namespace assetgen {
namespace {

using Icon = IconPainter::Icon;
using Draw = std::function<void(cairo_t*)>;

struct Entry {
    std::string name;
    int width;
    int height;
    bool nineSlice;
    Draw draw;
};

const Colour kGreen = Colour::hex(0x34B957);
const Colour kBlue = Colour::hex(0x2F86E8);
const Colour kOrange = Colour::hex(0xF59A23);
const Colour kGrey = Colour::hex(0x9AA4B0);
const Colour kRed = Colour::hex(0xE9485A);
const Colour kPanelTop = Colour::hex(0xFBFCFE);
const Colour kPanelBottom = Colour::hex(0xE8EDF3);

void spinner(cairo_t* cr, double size) {
    // Twelve spokes, one per 30-degree step of the spinner's turn, fading round the circle.
    const double c = size / 2;
    for (int i = 0; i < 12; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 6;
        cairo_move_to(cr, c + std::cos(a) * size * 0.22, c + std::sin(a) * size * 0.22);
        cairo_line_to(cr, c + std::cos(a) * size * 0.42, c + std::sin(a) * size * 0.42);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18 + 0.82 * (i / 11.0));
        cairo_set_line_width(cr, size * 0.085);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void track(cairo_t* cr, double w, double h, const Colour& top, const Colour& bottom) {
    paint::roundedRect(cr, 0, 0, w, h, h / 2);
    paint::fillVertical(cr, 0, top, h, bottom);
    cairo_new_path(cr);
    // Inner shadow along the top: the track is sunk into the panel.
    cairo_save(cr);
    paint::roundedRect(cr, 0, 0, w, h, h / 2);
    cairo_clip(cr);
    paint::roundedRect(cr, -2, 2.5, w + 4, h + 6, h / 2 + 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void knob(cairo_t* cr, double w) {
    // The knob is centred 14 pixels above the picture's centre; the shadow falls into the rest.
    const double c = w / 2;
    const double r = c - 3;
    WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, c, c, r, 0, 2 * M_PI); }, 0, 3, 5, 0.35);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    paint::fillVertical(cr, c - r, Colour::hex(0xFFFFFF), c + r, Colour::hex(0xE2E7EE));
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r - 0.75, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void panel(cairo_t* cr, double w, double h) {
    WidgetPainter::shadow(
        cr, [&](cairo_t* k) { paint::roundedRect(k, 10, 10, w - 20, h - 20, 28); }, 0, 4, 8, 0.35);
    WidgetPainter::card(cr, 10, 10, w - 20, h - 20, 28, kPanelTop, kPanelBottom, Colour{1, 1, 1, 0.0});
    paint::roundedRect(cr, 11, 11, w - 22, h - 22, 27);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void inner(cairo_t* cr, double w, double h) {
    paint::roundedRect(cr, 0, 0, w, h, 16);
    paint::setColour(cr, Colour::hex(0xDDE4EC));
    cairo_fill(cr);
    cairo_save(cr);
    paint::roundedRect(cr, 0, 0, w, h, 16);
    cairo_clip(cr);
    paint::roundedRect(cr, -2, 2, w + 4, h + 4, 18);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    paint::roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 15.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void raised(cairo_t* cr, double w, double h, double radius, const Colour& base, double depth) {
    WidgetPainter::shadow(
        cr, [&](cairo_t* k) { paint::roundedRect(k, 3, 3, w - 6, h - 6, radius); }, 0, 2, 3, 0.30);
    WidgetPainter::button(cr, 3, 2, w - 6, h - 5, radius, base, depth);
}

void closeButton(cairo_t* cr, double size) {
    const double c = size / 2;
    WidgetPainter::shadow(cr, [&](cairo_t* k) { cairo_arc(k, c, c + 2, c - 5, 0, 2 * M_PI); }, 0, 0, 3, 0.35);
    cairo_arc(cr, c, c + 2, c - 5, 0, 2 * M_PI);
    paint::setColour(cr, kRed.darker(0.4));
    cairo_fill(cr);
    cairo_arc(cr, c, c - 1, c - 5, 0, 2 * M_PI);
    paint::fillVertical(cr, 4, kRed.lighter(0.3), size - 6, kRed.darker(0.05));
    cairo_new_path(cr);
    cairo_arc(cr, c, c - 1, c - 6.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double d = size * 0.16;
    cairo_move_to(cr, c - d, c - 1 - d);
    cairo_line_to(cr, c + d, c - 1 + d);
    cairo_move_to(cr, c + d, c - 1 - d);
    cairo_line_to(cr, c - d, c - 1 + d);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, size * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void checkBox(cairo_t* cr, double size) {
    paint::roundedRect(cr, 2, 2, size - 4, size - 4, 10);
    paint::fillVertical(cr, 2, Colour::hex(0xFFFFFF), size - 2, Colour::hex(0xEEF2F6));
    paint::setColour(cr, Colour::hex(0xB7C1CC));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void tick(cairo_t* cr, double size) {
    const double s = size / 40.0;
    cairo_move_to(cr, 9 * s, 21 * s);
    cairo_line_to(cr, 17 * s, 29 * s);
    cairo_line_to(cr, 32 * s, 11 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::setColour(cr, Colour::hex(0x1E8F41));
    cairo_set_line_width(cr, 8 * s);
    cairo_stroke_preserve(cr);
    paint::setColour(cr, kGreen.lighter(0.1));
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke(cr);
}

void progress(cairo_t* cr, double w, double h, bool bar) {
    if (!bar) {
        paint::roundedRect(cr, 0, 0, w, h, h / 2);
        paint::setColour(cr, Colour::hex(0x1D2B38, 0.35));
        cairo_fill(cr);
        return;
    }
    paint::roundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    paint::fillVertical(cr, 2, kGreen.lighter(0.35), h - 2, kGreen.darker(0.1));
    cairo_new_path(cr);
    paint::roundedRect(cr, 6, 4, w - 12, (h - 8) * 0.45, (h - 8) * 0.22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

void dot(cairo_t* cr, double size, bool on) {
    cairo_arc(cr, size / 2, size / 2, size / 2 - 2, 0, 2 * M_PI);
    paint::setColour(cr, on ? kBlue : Colour::hex(0xC5CDD6));
    cairo_fill(cr);
}

std::vector<Entry> entries() {
    std::vector<Entry> list;
    auto add = [&](const std::string& name, int width, int height, bool nine, Draw draw) {
        list.push_back(Entry{name, width, height, nine, std::move(draw)});
    };
    // Looked up by the code.
    add("common/circle_progress.png", 72, 72, false, [](cairo_t* cr) { spinner(cr, 72); });
    add("common/classic_com_shadow.png", 48, 48, true, [](cairo_t* cr) {
        paint::roundedRect(cr, 0, 0, 48, 48, 14);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
    });
    add("common/classic_set_offbg.png", 140, 60, false,
        [](cairo_t* cr) { track(cr, 140, 60, Colour::hex(0xA7B0BB), Colour::hex(0x8A94A1)); });
    add("common/classic_set_onbg.png", 140, 60, false,
        [](cairo_t* cr) { track(cr, 140, 60, Colour::hex(0xFFDD6E), Colour::hex(0xF6B630)); });
    add("common/classic_set_btn_switch.png", 70, 98, false, [](cairo_t* cr) { knob(cr, 70); });
    add("common/classic_com_selectbg.png", 44, 44, false, [](cairo_t* cr) { checkBox(cr, 44); });
    add("common/classic_com_select.png", 40, 40, false, [](cairo_t* cr) { tick(cr, 40); });
    add("common/classic_com_line_gray.png", 30, 2, true, [](cairo_t* cr) {
        paint::setColour(cr, Colour::hex(0xD9DEE4));
        cairo_paint(cr);
    });
    add("common_img_alpha.png", 9, 9, true, [](cairo_t*) {});

    // The layouts' kit.
    add("common/panel_bg.png", 132, 132, true, [](cairo_t* cr) { panel(cr, 132, 132); });
    add("common/panel_inner.png", 60, 60, true, [](cairo_t* cr) { inner(cr, 60, 60); });
    add("common/panel_title.png", 96, 72, true, [](cairo_t* cr) { raised(cr, 96, 72, 22, kBlue, 5); });
    const struct {
        const char* name;
        Colour colour;
    } buttons[] = {{"green", kGreen}, {"blue", kBlue}, {"orange", kOrange}, {"grey", kGrey}};
    for (const auto& b : buttons) {
        const Colour colour = b.colour;
        add(std::string("common/btn_") + b.name + ".png", 120, 96, true,
            [colour](cairo_t* cr) { raised(cr, 120, 96, 26, colour, 7); });
    }
    add("common/tab_bg.png", 72, 64, true, [](cairo_t* cr) { inner(cr, 72, 64); });
    add("common/tab_on.png", 72, 56, true, [](cairo_t* cr) { raised(cr, 72, 56, 18, kBlue, 4); });
    add("common/tab_off.png", 72, 56, true, [](cairo_t* cr) {
        WidgetPainter::card(cr, 3, 2, 66, 49, 18, Colour::hex(0xF6F8FB), Colour::hex(0xE9EEF3),
                            Colour::hex(0xC9D2DC));
    });
    add("common/btn_close.png", 76, 76, false, [](cairo_t* cr) { closeButton(cr, 76); });
    add("common/progress_bg.png", 60, 28, true, [](cairo_t* cr) { progress(cr, 60, 28, false); });
    add("common/progress_bar.png", 60, 28, true, [](cairo_t* cr) { progress(cr, 60, 28, true); });
    add("common/dot_on.png", 20, 20, false, [](cairo_t* cr) { dot(cr, 20, true); });
    add("common/dot_off.png", 20, 20, false, [](cairo_t* cr) { dot(cr, 20, false); });

    const struct {
        const char* name;
        Icon icon;
    } icons[] = {
        {"settings", Icon::Settings}, {"themes", Icon::Themes}, {"game", Icon::Game},   {"play", Icon::Play},
        {"hint", Icon::Hint},         {"undo", Icon::Undo},     {"auto", Icon::Auto},   {"arrow", Icon::Arrow},
        {"back", Icon::Back},         {"wand", Icon::Wand},     {"coin", Icon::Coin},   {"crown", Icon::Crown},
        {"star", Icon::Star},         {"lock", Icon::Lock},     {"check", Icon::Check},
    };
    for (const auto& i : icons) {
        const Icon icon = i.icon;
        add(std::string("common/icon_") + i.name + ".png", 72, 72, false,
            [icon](cairo_t* cr) { IconPainter::paint(cr, icon, 4, 4, 64); });
    }
    return list;
}

}  // namespace

void CommonSheet::build(SheetPacker& packer) const {
    for (const Entry& e : entries()) {
        Surface picture(e.width, e.height);
        {
            Context cr(picture);
            e.draw(cr);
        }
        packer.add(e.name, std::move(picture), !e.nineSlice);
    }
}

bool CommonSheet::write(const std::string& folder) const {
    SheetPacker packer;
    build(packer);
    return SheetWriter::write(packer, folder, "common");
}

std::vector<std::string> CommonSheet::frameNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries()) {
        names.push_back(e.name);
    }
    return names;
}

std::vector<std::string> CommonSheet::nineSliceNames() {
    std::vector<std::string> names;
    for (const Entry& e : entries()) {
        if (e.nineSlice) {
            names.push_back(e.name);
        }
    }
    return names;
}

}  // namespace assetgen
