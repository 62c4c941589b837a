/*
 * Draws contact sheets of the built UI art and writes them as PNG pictures, so that the sheets can
 * be judged by eye. render() loads each sheet into the shared sprite frame cache, and the page
 * methods then look frames up there by name, so a sheet must be loaded before its page is drawn.
 * One kind of page lists the frames of a sheet with their names; the others compose a game table,
 * a dialog and a calendar from them. The pages draw in design units scaled by m_zoom, and the
 * texture pixels pass through cairo surfaces kept in m_surfaces. Most missing frames are simply
 * left out of a composed page, while a listing marks them in words.
 */
#include "UiSheetPages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AssetFile.h"
#include "CommonSheet.h"
#include "DialogSheets.h"
#include "FontSet.h"
#include "GameSceneSheet.h"
#include "Paint.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PlistParser.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace assetgen {
namespace {

// Free space at the left and right of a listing page, and below its last row.
constexpr double kMargin = 24.0;

// The localised sheets "language/<file>.plist", in the order of the game's languages.
const char* const kLanguageFiles[] = {
    "english",  "chinese",   "chinese_tradition", "french",     "italian",    "german",     "spanish",
    "dutch",    "russian",   "korean",            "japanese",   "hungarian",  "portuguese", "arabic",
    "norwegian", "polish",   "turkish",           "ukrainian",  "romanian",   "bulgarian",  "belarusian",
    "vietnamese", "thai",    "indonesian",        "persian",    "filipino",   "hindi",      "malay"};

/// The frame names a sheet's frame list holds, sorted.
std::vector<std::string> framesOf(const std::string& plist) {
    // Stays empty when the file has no "frames" entry; the page made from it then shows only its
    // title.
    std::vector<std::string> names;
    const engine::ValueMap root = engine::PlistParser::getValueMapFromFile(plist);
    const auto frames = root.find("frames");
    if (frames != root.end()) {
        for (const auto& entry : frames->second.asValueMap()) {
            names.push_back(entry.first);
        }
    }
    // Sorting makes the order on the page independent of the order in which the map is walked, so
    // two runs over the same sheet can be compared.
    std::sort(names.begin(), names.end());
    return names;
}
// The y at which the first row of cells starts, below the page title, whose baseline is at 30. It
// is not a font size.
constexpr double kTitle = 44.0;

// The gradient is centred a third of the way down and reaches 0.8 of the longer side: on a 720 ×
// 1280 page the centre is (360, 426.7) and the radius 1024. The path is cleared at the end so that
// a later stroke or clip cannot pick up the page's rectangle.
void tableFelt(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    paint::fillRadial(cr, w / 2, h / 3, std::max(w, h) * 0.8, Colour::hex(0x2E8B57), Colour::hex(0x0F4D2C));
    cairo_new_path(cr);
}

}  // namespace

// Asks the cache whether the name exists before fetching it, so an unknown name gives null here
// and the draw methods can test for that. The cache is shared, so the answer depends on the sheets
// loaded so far.
engine::SpriteFrame* UiSheetPages::frame(const std::string& name) const {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    return cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
}

// Converts a texture's image on first use and keeps the result under the texture's address, so a
// page with a hundred frames of one sheet converts it once. The surface stays owned by m_surfaces;
// callers must not destroy it. Since the key is an address, a texture must not be replaced by
// another at the same address while its entry exists.
cairo_surface_t* UiSheetPages::surfaceOf(engine::Texture2D* texture) const {
    auto it = m_surfaces.find(texture);
    if (it != m_surfaces.end()) {
        return it->second.get();
    }
    const engine::Image& image = texture->getImage();
    Surface surface = Surface::fromImage(image);
    // The handle is read before the move, because afterwards the local Surface no longer owns it
    // and the map entry does.
    cairo_surface_t* raw = surface.get();
    m_surfaces.emplace(texture, std::move(surface));
    return raw;
}

// Here (x, y) is the top-left corner of the untrimmed picture, so a trimmed frame lands where the
// full one would. Returns false, with nothing drawn, for an unknown frame or one stored rotated in
// its sheet.
bool UiSheetPages::drawFrame(cairo_t* cr, const std::string& name, double x, double y, double alpha) const {
    engine::SpriteFrame* f = frame(name);
    if (f == nullptr || f->isRotated()) {
        return false;
    }
    const engine::Rect& rect = f->getRect();
    const engine::Size& original = f->getOriginalSize();
    // The offset runs from the centre of the full picture to the centre of the trimmed part. With
    // an original width of 100, a trimmed width of 80 and an offset of 4, left is x + 10 + 4.
    const double left = x + (original.width - rect.size.width) / 2.0 + f->getOffset().x;
    // The offset's y points up while cairo's y points down, hence the minus. With heights of 60
    // and 40 and an offset of 5, top is y + 10 - 5.
    const double top = y + (original.height - rect.size.height) / 2.0 - f->getOffset().y;
    cairo_save(cr);
    // The source is the whole sheet, so without this clip the neighbouring frames would be painted
    // too.
    cairo_rectangle(cr, left, top, rect.size.width, rect.size.height);
    cairo_clip(cr);
    // Shifts the sheet so that the frame's own corner falls on (left, top).
    cairo_set_source_surface(cr, surfaceOf(f->getTexture()), left - rect.origin.x, top - rect.origin.y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

bool UiSheetPages::drawCentred(cairo_t* cr, const std::string& name, double cx, double cy, double scale) const {
    engine::SpriteFrame* f = frame(name);
    if (f == nullptr) {
        return false;
    }
    // Moving the origin to the centre before scaling keeps the picture's middle on (cx, cy) at
    // every scale. The untrimmed size is halved, so a trimmed frame is centred by its full
    // picture.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    const bool ok =
        drawFrame(cr, name, -f->getOriginalSize().width / 2.0, -f->getOriginalSize().height / 2.0);
    cairo_restore(cr);
    return ok;
}

// Cuts the frame into thirds and stretches only the middle ones, so corners keep their size. A
// frame 90 wide drawn 420 wide is cut at 0, 30, 60, 90 and placed at 0, 30, 390, 420: its ends
// stay 30 wide and its middle grows from 30 to 360. It works on the trimmed rectangle, so a
// transparent margin that was cut away is not put back.
bool UiSheetPages::drawSliced(cairo_t* cr, const std::string& name, double x, double y, double w, double h,
                              double alpha) const {
    engine::SpriteFrame* f = frame(name);
    if (f == nullptr || f->isRotated()) {
        return false;
    }
    const engine::Rect& rect = f->getRect();
    const double fw = rect.size.width;
    const double fh = rect.size.height;
    const double sx[4] = {0, fw / 3, fw * 2 / 3, fw};
    const double sy[4] = {0, fh / 3, fh * 2 / 3, fh};
    const double dx[4] = {x, x + fw / 3, x + w - fw / 3, x + w};
    const double dy[4] = {y, y + fh / 3, y + h - fh / 3, y + h};
    cairo_surface_t* texture = surfaceOf(f->getTexture());
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double srcW = sx[i + 1] - sx[i];
            const double srcH = sy[j + 1] - sy[j];
            const double dstW = dx[i + 1] - dx[i];
            const double dstH = dy[j + 1] - dy[j];
            // A target smaller than two thirds of the frame leaves no room for the middle part: at
            // height 2, a frame of 3 or more has no middle row left. Such a part is skipped, since
            // a scale of zero would put the cairo context into an error state that stops all later
            // drawing.
            if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) {
                continue;
            }
            cairo_save(cr);
            cairo_rectangle(cr, dx[i], dy[j], dstW, dstH);
            cairo_clip(cr);
            cairo_translate(cr, dx[i], dy[j]);
            cairo_scale(cr, dstW / srcW, dstH / srcH);
            cairo_pattern_t* p = cairo_pattern_create_for_surface(texture);
            cairo_matrix_t m;
            // A pattern matrix leads from drawing space to sheet space, so the part's place in the
            // sheet is added here, where drawFrame() subtracts it for a source surface.
            cairo_matrix_init_translate(&m, rect.origin.x + sx[i], rect.origin.y + sy[j]);
            cairo_pattern_set_matrix(p, &m);
            // Samples beyond the edge of the sheet repeat its border pixels; otherwise a stretched
            // part at the sheet's edge would fade into transparency.
            cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, 0, 0, srcW, srcH);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, alpha);
            // The context holds its own reference to the pattern, so this gives up only the one
            // from its creation.
            cairo_pattern_destroy(p);
            cairo_restore(cr);
        }
    }
    return true;
}

// The y is the text's baseline, not its top. The font choice and colour are set between save and
// restore, so they do not leak into the caller's drawing.
void UiSheetPages::label(cairo_t* cr, const std::string& text, double x, double y, double size, bool centred,
                         const char* role, double grey) const {
    cairo_save(cr);
    m_fonts.select(cr, role, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    // Centres by the advance width rather than by the inked width, so the space around the first
    // and last letters counts too.
    cairo_move_to(cr, centred ? x - ink.x_advance / 2 : x, y);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// Works in two passes, because the surface needs its height before anything can be drawn: the
// first places the cells and adds up the rows, the second draws them. The nineSlice frames follow
// below in two columns, stretched, to show how their thirds behave.
Surface UiSheetPages::framesPage(const std::string& title, const std::vector<std::string>& names,
                                 const std::vector<std::string>& nineSlice) const {
    const double pageWidth = 1280;
    // Flow layout: cells as wide as their frame (at least 120), rows as tall as their tallest.
    struct Cell {
        std::string name;
        double x, y, w, h;
    };
    std::vector<Cell> cells;
    double x = kMargin;
    double y = kTitle;
    double rowH = 0;
    for (const std::string& name : names) {
        engine::SpriteFrame* f = frame(name);
        // A name without a frame still gets a cell of 60 × 20, which leaves room for the message
        // that it is missing.
        const double w = f ? f->getOriginalSize().width : 60;
        const double h = f ? f->getOriginalSize().height : 20;
        // The label below a small frame needs the 124 minimum, and 12 separates the cells. A small
        // frame thus takes 136, and nine fit between 24 and 1256: the ninth ends at 1248.
        const double cellW = std::max(w, 124.0) + 12;
        if (x + cellW > pageWidth - kMargin) {
            x = kMargin;
            y += rowH;
            rowH = 0;
        }
        cells.push_back(Cell{name, x, y, w, h});
        x += cellW;
        // The 30 below the frame holds its name, with the baseline 12 under the picture, and the
        // gap to the next row.
        rowH = std::max(rowH, h + 30);
    }
    y += rowH + 20;
    const double slicedTop = y;
    // The integer division rounds up to whole rows of two: five frames need three rows, or 450,
    // and none need 0.
    const double pageHeight = slicedTop + 40 + (nineSlice.size() + 1) / 2 * 150 + kMargin;

    Surface page(static_cast<int>(pageWidth * m_zoom), static_cast<int>(pageHeight * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    tableFelt(cr, pageWidth, pageHeight);
    label(cr, title, kMargin, 30, 20, false);
    for (const Cell& c : cells) {
        const double cellW = std::max(c.w, 124.0);
        // Centres the frame in its cell, using the same minimum width as the layout pass; the two
        // values must change together.
        const double fx = c.x + (cellW - c.w) / 2;
        if (frame(c.name) == nullptr) {
            label(cr, "MISSING " + c.name, c.x, c.y + 12, 10, false, "label", 1.0);
            continue;
        }
        // Half a unit inwards, so that at zoom 1 the one-unit line covers whole pixels just inside
        // the untrimmed picture's edge instead of blurring over two.
        cairo_rectangle(cr, fx + 0.5, c.y + 0.5, c.w - 1, c.h - 1);
        cairo_set_source_rgba(cr, 0.55, 0.75, 1.0, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        drawFrame(cr, c.name, fx, c.y);
        // Without the sheet's folder ("common/", "LayerTheme/", "language/"), to keep labels short.
        std::string text = c.name;
        // Only the part up to the first slash goes: "LayerChalleng/cup/a.png" becomes "cup/a.png".
        const std::size_t slash = text.find('/');
        if (slash != std::string::npos) {
            text = text.substr(slash + 1);
        }
        label(cr, text, c.x + cellW / 2, c.y + c.h + 12, 9, true);
    }
    if (!nineSlice.empty()) {
        label(cr, "Nine-slice frames stretched (default thirds)", kMargin, slicedTop + 20, 16, false);
    }
    for (std::size_t i = 0; i < nineSlice.size(); ++i) {
        // Even indexes go left and odd ones right: index 3 lands at x 644, in the second row.
        const double sx = kMargin + (i % 2) * 620;
        const double sy = slicedTop + 40 + (i / 2) * 150;
        const std::string& name = nineSlice[i];
        const bool line = name.find("line") != std::string::npos;
        // The height is chosen by words in the name: lines get 2, shadows and hints 120, the rest
        // 100. All fit the row pitch of 150, and the name at sx + 440 clears the widest sample of
        // 428.
        const double h = line ? 2 : (name.find("shadow") != std::string::npos || name.find("hint") != std::string::npos
                                         ? 120
                                         : 100);
        drawSliced(cr, name, sx, sy, line ? 428 : 420, h);
        label(cr, name, sx + 440, sy + 20, 10, false);
    }
    return page;
}

// A mock game table on a 720 × 1280 page. Later calls cover earlier ones, so the order of the
// calls is the stacking order. The results of the draw calls are not looked at; a missing frame
// leaves a gap in the picture.
Surface UiSheetPages::tablePage() const {
    const double W = 720;
    const double H = 1280;
    Surface page(static_cast<int>(W * m_zoom), static_cast<int>(H * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    tableFelt(cr, W, H);

    // Top strip: gold, steps, time.
    drawSliced(cr, "game_img_bar_top.png", 0, 0, W, 96);
    drawSliced(cr, "game_img_counter_bg.png", 60, 28, 180, 48);
    drawCentred(cr, "common/icon_coin.png", 90, 52, 0.6);
    label(cr, "12,480", 118, 62, 26, false, "modern");
    drawSliced(cr, "game_img_counter_bg.png", 270, 28, 180, 48);
    drawCentred(cr, "game_icon_time.png", 300, 52);
    label(cr, "04:37", 326, 62, 26, false, "modern");
    drawSliced(cr, "game_img_counter_bg.png", 480, 28, 180, 48);
    drawCentred(cr, "game_icon_move.png", 510, 52);
    label(cr, "86", 536, 62, 26, false, "modern");

    // Top row: foundations, waste, stock; the tableau below.
    const double cw = 92;
    const double ch = 130;
    // Seven cards of 92 leave 76 of the 720, shared by eight gaps of 9.5. Column 3 starts at 314,
    // and column 6 ends at 710.5.
    const double gap = (W - 7 * cw) / 8;
    auto col = [&](int i) { return gap + i * (cw + gap); };
    const double rowY = 130;
    drawFrame(cr, "game_img_place_collect.png", col(0), rowY);
    drawFrame(cr, "game_img_place_collect.png", col(1), rowY);
    drawFrame(cr, "game_img_place_collect.png", col(2), rowY);
    // Card pictures are drawn 8 above the card's nominal top, here and in the piles, while the
    // hint and the shadow are measured from the nominal top.
    drawFrame(cr, "card_3_1.png", col(3), rowY - 8);
    drawFrame(cr, "card_3_colorBig_3.png", col(3), rowY - 8);
    drawFrame(cr, "game_img_place_hand.png", col(5), rowY);
    drawFrame(cr, "card_1_0.png", col(6), rowY - 8);
    // Stock counter "24" in the stock card's lower-left corner (anchor bottom-left).
    if (engine::SpriteFrame* d = frame("card_img_num_2.png")) {
        const double dw = d->getOriginalSize().width;
        const double dh = d->getOriginalSize().height;
        const double bx = col(6) + 5;
        const double by = rowY + ch - 3;
        drawFrame(cr, "card_img_num_2.png", bx, by - dh);
        // The second digit starts 13 before the first one's right edge, so the two pictures
        // overlap and the number reads as one.
        drawFrame(cr, "card_img_num_4.png", bx + dw - 13, by - dh);
    }
    const double pileY = rowY + ch + 40;
    for (int i = 0; i < 7; ++i) {
        if (i == 2) {
            drawFrame(cr, "game_img_place_queue.png", col(i), pileY);
            continue;
        }
        double y = pileY;
        // Column i has i cards under its top card, each 20 lower than the one before. The top card
        // of column 6 therefore starts at 300 + 120 = 420.
        for (int d = 0; d < i; ++d) {
            drawFrame(cr, "card_1_0.png", col(i), y - 8);
            y += 20;
        }
        drawFrame(cr, "card_1_0.png", col(i), y - 8);
        if (i == 4) {
            // Hint frame over this top card: 6 above its top, 5 below its bottom.
            drawSliced(cr, "card_img_light_hint.png", col(i) - 6, y - 6, 104, ch + 11);
        }
    }
    // A lifted stack with its shadow: 7 below the top edge to 24 below the last card, 10 left.
    const double sx = col(3);
    const double sy = 620;
    const double stackH = ch + 2 * 40;
    // Drawn before the cards so that it lies under them. With sy 620 it runs from 627 to 854,
    // while the last card ends at 830.
    drawSliced(cr, "classic_game_card_shadow.png", sx + cw / 2 - 58 - 10, sy + 7, 116, stackH + 17, 0.8);
    for (int k = 0; k < 3; ++k) {
        drawFrame(cr, "card_1_0.png", sx, sy + k * 40 - 8);
    }
    // Gold gain label.
    double gx = col(1);
    const double gy = 640;
    for (const char* name : {"game_img_num_y_symble.png", "game_img_num_y_1.png", "game_img_num_y_2.png"}) {
        if (engine::SpriteFrame* f = frame(name)) {
            drawFrame(cr, name, gx, gy - f->getOriginalSize().height / 2);
            gx += f->getOriginalSize().width;
        }
    }
    drawCentred(cr, "game_icon_coin.png", gx + 18, gy, 1.2);
    gx = col(1);
    for (const char* name : {"game_img_num_g_symble.png", "game_img_num_g_1.png"}) {
        if (engine::SpriteFrame* f = frame(name)) {
            drawFrame(cr, name, gx, gy + 50 - f->getOriginalSize().height / 2);
            gx += f->getOriginalSize().width;
        }
    }
    drawCentred(cr, "game_icon_coin.png", gx + 18, gy + 50, 1.2);
    // Effects.
    for (int k = 0; k < 5; ++k) {
        drawFrame(cr, "game_img_eff_rain.png", 560 + k * 30, 620 + (k % 2) * 50);
    }
    drawCentred(cr, "game_img_eff_snow.png", 640, 800, 0.5);
    drawCentred(cr, "game_img_eff_snow.png", 600, 860, 0.3);

    // Auto button, wand button, bottom bar.
    drawSliced(cr, "common/btn_green.png", 40, 960, 190, 84);
    drawCentred(cr, "common/icon_auto.png", 82, 995, 0.7);
    label(cr, "Auto", 112, 1008, 30, false, "modern");
    // Light, button, wand and number badge share one spot and are drawn from back to front.
    drawCentred(cr, "game_img_magic_light.png", 640, 1030);
    drawCentred(cr, "game_btn_magic.png", 640, 1030);
    drawCentred(cr, "game_icon_magic.png", 640, 1030);
    drawCentred(cr, "game_img_magic_numbg.png", 672, 998);
    label(cr, "3", 672, 1006, 22, true, "modern");
    const double barY = H - 130;
    drawSliced(cr, "game_img_bar_bottom.png", 0, barY, W, 130);
    const char* icons[5] = {"common/icon_settings.png", "common/icon_themes.png", "common/icon_game.png",
                            "common/icon_hint.png", "common/icon_undo.png"};
    const char* texts[5] = {"Settings", "Themes", "Game", "Hint", "Undo"};
    for (int i = 0; i < 5; ++i) {
        // The middle of each fifth of the width: 72, 216, 360, 504 and 648.
        const double cx = W * (1 + 2 * i) / 10.0;
        drawCentred(cr, icons[i], cx, barY + 50, 0.85);
        label(cr, texts[i], cx, barY + 104, 20, true, "modern");
    }
    // Comes after the icons so that the badge covers the upper right of the middle one, which is
    // centred at 360.
    drawCentred(cr, "game_img_red.png", W / 2 + 28, barY + 24);
    drawSliced(cr, "game_img_mode_bg.png", 5, barY - 44, 150, 36);
    label(cr, "Winning Deal", 80, barY - 19, 18, true, "modern");
    return page;
}

// A mock dialog that puts the common sheet's panels, switches, tabs, bars and buttons together at
// typical sizes. The shade goes over the felt first, at an opacity of about 0.7, so that it
// darkens the table but not the panel.
Surface UiSheetPages::dialogPage() const {
    const double W = 720;
    const double H = 1280;
    Surface page(static_cast<int>(W * m_zoom), static_cast<int>(H * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    tableFelt(cr, W, H);
    drawSliced(cr, "common/classic_com_shadow.png", 0, 0, W, H, 178 / 255.0);

    // A settings-like dialog: panel, title, close, switch rows, language rows, buttons.
    drawSliced(cr, "common/panel_bg.png", 50, 150, 620, 900);
    drawSliced(cr, "common/panel_title.png", 160, 125, 400, 80);
    label(cr, "Settings", W / 2, 178, 34, true, "modern");
    drawCentred(cr, "common/btn_close.png", 632, 190);
    const char* rows[3] = {"Sound", "Auto hint", "Left hand"};
    for (int i = 0; i < 3; ++i) {
        const double y = 250 + i * 90;
        drawCentred(cr, "common/icon_settings.png", 110, y + 36, 0.6);
        cairo_save(cr);
        label(cr, rows[i], 150, y + 46, 30, false, "modern", 0.2);
        cairo_restore(cr);
        const bool on = i != 1;
        drawFrame(cr, on ? "common/classic_set_onbg.png" : "common/classic_set_offbg.png", 490, y + 6);
        if (engine::SpriteFrame* k = frame("common/classic_set_btn_switch.png")) {
            const double kw = k->getOriginalSize().width;
            // The knob sticks out 5 beyond either end of the 140-wide track. With a knob 60 wide,
            // its centre is at 25 when off and at 115 when on.
            const double kx = on ? 140 - (kw / 2 - 5) : kw / 2 - 5;
            // Knob y is the track's half height less 14, in the engine's y-up space.
            drawCentred(cr, "common/classic_set_btn_switch.png", 490 + kx, y + 6 + 30 + 14);
        }
        // The word stands on the side that the knob leaves free: left when on, right when off.
        label(cr, on ? "ON" : "OFF", on ? 505 : 564, y + 48, 26, false, "modern", on ? 0.5 : 1.0);
        drawSliced(cr, "common/classic_com_line_gray.png", 96, y + 82, 528, 2);
    }
    drawSliced(cr, "common/panel_inner.png", 100, 530, 520, 230);
    const char* langs[3] = {"English", "Deutsch", "Espanol"};
    for (int i = 0; i < 3; ++i) {
        const double y = 540 + i * 73;
        label(cr, langs[i], 150, y + 46, 30, false, "modern", 0.2);
        drawCentred(cr, "common/classic_com_selectbg.png", 548, y + 36);
        if (i == 0) {
            drawCentred(cr, "common/classic_com_select.png", 548, y + 36);
        }
        // Separators go between the rows only, so the last row has none.
        if (i < 2) {
            drawSliced(cr, "common/classic_com_line_gray.png", 146, y + 72, 428, 2);
        }
    }
    drawSliced(cr, "common/tab_bg.png", 100, 790, 520, 64);
    // The two tabs of 256 fill the 520-wide strip, less a border of 4 at each end: 104 to 360 and
    // 360 to 616.
    drawSliced(cr, "common/tab_on.png", 104, 794, 256, 56);
    label(cr, "Draw 1", 232, 832, 26, true, "modern");
    drawSliced(cr, "common/tab_off.png", 360, 794, 256, 56);
    label(cr, "Draw 3", 488, 832, 26, true, "modern", 0.35);
    drawSliced(cr, "common/progress_bg.png", 100, 880, 520, 28);
    // The bar shares the track's left edge, and its 330 of 520 shows about 63 percent.
    drawSliced(cr, "common/progress_bar.png", 100, 880, 330, 28);
    const char* kinds[3] = {"common/btn_green.png", "common/btn_blue.png", "common/btn_orange.png"};
    const char* words[3] = {"Play", "OK", "Buy"};
    for (int i = 0; i < 3; ++i) {
        drawSliced(cr, kinds[i], 90 + i * 185, 935, 170, 88);
        label(cr, words[i], 175 + i * 185, 988, 32, true, "modern");
    }
    drawCentred(cr, "common/circle_progress.png", W / 2, 1140);
    for (int i = 0; i < 6; ++i) {
        drawCentred(cr, i == 2 ? "common/dot_on.png" : "common/dot_off.png", W / 2 - 75 + i * 30, 1210);
    }
    return page;
}

Surface UiSheetPages::calendarPage() const {
    // June 2025 (the 1st is a Sunday) on the 18th: a calendar as the challenge dialog fills it.
    const double W = 720;
    const double H = 1280;
    Surface page(static_cast<int>(W * m_zoom), static_cast<int>(H * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    tableFelt(cr, W, H);
    drawSliced(cr, "common/classic_com_shadow.png", 0, 0, W, H, 178 / 255.0);
    drawSliced(cr, "common/panel_bg.png", 10, 130, 700, 1040);
    drawSliced(cr, "common/panel_title.png", 200, 105, 320, 80);
    label(cr, "2025/06", W / 2, 158, 34, true, "modern");
    const double left = 20;
    const double pitch = 680 / 7.0;
    const char* headers[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int c = 0; c < 7; ++c) {
        label(cr, headers[c], left + pitch * (c + 0.5), 250, 24, true, "modern", 0.35);
    }
    const int today = 18;
    // Indexed by the day itself, so entry 0 stands for no day. The list stops at day 18, and the
    // remaining entries are false by the language's rules. Twelve days are true.
    const bool completed[31] = {false, true, true, true, false, true, true, false, true, true, true,
                                false, true,  false, true, true, true, false, false};
    int done = 0;
    for (int day = 1; day <= 30; ++day) {
        // Day 18 gives column 3 and row 2, so it is centred at x 360 and y 512, under "Wed".
        const int column = (day - 1) % 7;  // the 1st is a Sunday, the leftmost column
        const int row = (day - 1) / 7;
        const double cx = left + pitch * (column + 0.5);
        const double cy = 320 + row * 96;
        const bool isDone = completed[day];
        done += isDone ? 1 : 0;
        if (day <= today) {
            drawCentred(cr, "LayerChalleng/classic_challenge_datebg2.png", cx, cy);
        }
        if (isDone) {
            drawCentred(cr, "LayerChalleng/classic_challenge_crown.png", cx, cy);
        } else {
            cairo_save(cr);
            // Drawn here rather than through label(), which can only set greys: days still to come
            // need a dark green.
            m_fonts.select(cr, "label", 42 * 0.78);
            cairo_text_extents_t ink;
            const std::string text = std::to_string(day);
            cairo_text_extents(cr, text.c_str(), &ink);
            cairo_move_to(cr, cx - ink.x_advance / 2, cy + 13);
            if (day <= today) {
                cairo_set_source_rgb(cr, 1, 1, 1);
            } else {
                cairo_set_source_rgb(cr, 9 / 255.0, 47 / 255.0, 10 / 255.0);
            }
            cairo_show_text(cr, text.c_str());
            cairo_restore(cr);
        }
        // Comes last so that the mark for today lies over the crown or the number.
        if (day == today) {
            drawCentred(cr, "LayerChalleng/classic_challenge_select.png", cx, cy);
        }
    }
    // The cup bar: the grey cup, and the month's cup up to the share of completed days.
    const std::string cup = "LayerChalleng/cup/classic_challenge_cup_2021_6.png";
    const std::string empty = "LayerChalleng/cup/classic_challenge_cup_2021_6_empty.png";
    const double cupX = W / 2 - 90;
    const double cupY = 800;
    drawCentred(cr, "LayerChalleng/classic_challenge_cup_light.png", W / 2, cupY + 110, 0.9);
    drawFrame(cr, empty, cupX, cupY);
    // Twelve of 30 days give 0.4. The coloured cup is then clipped to the lowest 88 of its 220,
    // from y 932 down, over the empty cup at the same place, so both pictures must have the same
    // size and outline.
    const double fill = done / 30.0;
    cairo_save(cr);
    cairo_rectangle(cr, cupX, cupY + 220 * (1 - fill), 180, 220 * fill);
    cairo_clip(cr);
    drawFrame(cr, cup, cupX, cupY);
    cairo_restore(cr);
    label(cr, std::to_string(done) + "/30", W / 2, 1058, 28, true, "modern", 0.3);
    drawSliced(cr, "common/btn_green.png", W / 2 - 110, 1075, 220, 80);
    label(cr, "Play", W / 2, 1123, 32, true, "modern");
    // A row of the cup room: complete months in colour with their lights, an open one in grey.
    for (int m = 1; m <= 3; ++m) {
        const double cx = 120 + (m - 1) * 240;
        const std::string name = "LayerChalleng/cup/classic_challenge_cup_2021_" + std::to_string(m) + ".png";
        if (m == 2) {
            drawCentred(cr, "LayerChalleng/cup/classic_challenge_cup_2021_2_empty.png", cx, 60, 0.45);
        } else {
            // The light goes behind the cup and the sparkle in front of it, so the order of these
            // three calls matters.
            drawCentred(cr, "LayerChalleng/classic_challenge_cup_light.png", cx, 60, 0.45);
            drawCentred(cr, name, cx, 60, 0.45);
            drawCentred(cr, "LayerChalleng/classic_challenge_cup_sparkle.png", cx, 60, 0.45);
        }
    }
    return page;
}

bool UiSheetPages::writePage(const Surface& page, const std::string& path) const {
    // The plain setting is static state shared by all of AssetFile's users, so it is switched on
    // for this one write and then put back, whether or not the write succeeded.
    const bool plain = AssetFile::isPlain();
    AssetFile::setPlain(true);
    const bool ok = AssetFile::writeImage(path, page.encodePng());
    AssetFile::setPlain(plain);
    if (ok) {
        std::printf("contact: %s\n", path.c_str());
    }
    return ok;
}

// Returns true only if no required load and no page write failed. Without the first two sheets it
// stops at once, since the table and dialog pages are built from them; later failures are
// remembered while the remaining pages are still written.
bool UiSheetPages::render(const std::string& outFolder) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"GameScene.plist", "common.plist"}) {
        if (!cache->addSpriteFramesWithFile(sheet)) {
            std::fprintf(stderr, "assetgen: cannot load %s\n", sheet);
            return false;
        }
    }
    bool ok = writePage(framesPage("Every frame of the GameScene sheet", GameSceneSheet::frameNames(),
                                   GameSceneSheet::nineSliceNames()),
                        outFolder + "/sheet_GameScene.png");
    // The write stands before "&& ok" here and below; the other way round, one failed page would
    // keep all later ones from being written.
    ok = writePage(framesPage("Every frame of the common sheet", CommonSheet::frameNames(),
                              CommonSheet::nineSliceNames()),
                   outFolder + "/sheet_common.png") &&
         ok;
    ok = writePage(tablePage(), outFolder + "/ui_table.png") && ok;
    ok = writePage(dialogPage(), outFolder + "/ui_dialog.png") && ok;

    // The dialog sheets are built with the rest and must be there.
    for (const std::string& sheet : DialogSheets::names()) {
        if (!cache->addSpriteFramesWithFile(sheet + ".plist")) {
            std::fprintf(stderr, "assetgen: cannot load %s.plist\n", sheet.c_str());
            ok = false;
            continue;
        }
        ok = writePage(framesPage("Every frame of the " + sheet + " sheet", DialogSheets::frameNames(sheet),
                                  DialogSheets::nineSliceNames(sheet)),
                       outFolder + "/sheet_" + sheet + ".png") &&
             ok;
    }
    // The calendar is made of challenge frames, so it is left out when their sheet did not load;
    // that failure is already counted above.
    if (cache->hasSpriteFrame("LayerChalleng/classic_challenge_datebg2.png")) {
        ok = writePage(calendarPage(), outFolder + "/ui_calendar.png") && ok;
    }

    // The localised sheets: every frame their lists hold; a sheet not built yet is skipped.
    for (const char* file : kLanguageFiles) {
        const std::string plist = std::string("language/") + file + ".plist";
        // A list that is absent does not change the result, but one that exists and cannot be
        // loaded makes it false.
        if (!engine::FileUtils::getInstance()->isFileExist(plist)) {
            std::fprintf(stderr, "assetgen: no %s yet, its page is skipped\n", plist.c_str());
            continue;
        }
        if (!cache->addSpriteFramesWithFile(plist)) {
            std::fprintf(stderr, "assetgen: cannot load %s\n", plist.c_str());
            ok = false;
            continue;
        }
        // The names come from the sheet's own list, so this page shows what the sheet holds and
        // cannot reveal a frame that the list lacks. No stretched samples are asked for.
        ok = writePage(framesPage("Every frame of the " + plist + " sheet", framesOf(plist), {}),
                       outFolder + "/sheet_language_" + file + ".png") &&
             ok;
    }
    return ok;
}

}  // namespace assetgen
