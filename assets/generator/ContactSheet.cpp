#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "AssetFile.h"
#include "CardLayout.h"
#include "FrameNames.h"
#include "CardsSheet.h"
#include "FacePainter.h"
#include "FaceStyle.h"
#include "FontSet.h"
#include "Paint.h"
#include "UiSheetPages.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/render/ImageCrypto.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace assetgen {
namespace {

enum ElementKind { kRank = 0, kSmall = 1, kBig = 2, kCourt = 3 };

constexpr double kPageMargin = 24.0;
constexpr double kTitleHeight = 44.0;

}  // namespace

ContactSheet::~ContactSheet() {
    m_surfaces.clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::current().clear();
}

engine::SpriteFrame* ContactSheet::frame(const std::string& name) const {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    return cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
}

cairo_surface_t* ContactSheet::surfaceOf(engine::Texture2D* texture) const {
    auto it = m_surfaces.find(texture);
    if (it != m_surfaces.end()) {
        return it->second.get();
    }
    const engine::Image& image = texture->getImage();
    Surface surface = Surface::fromImage(image);
    cairo_surface_t* raw = surface.get();
    m_surfaces.emplace(texture, std::move(surface));
    return raw;
}

bool ContactSheet::drawFrame(cairo_t* cr, const std::string& name, double x, double y) const {
    engine::SpriteFrame* f = frame(name);
    if (f == nullptr) {
        return false;
    }
    const engine::Rect& rect = f->getRect();
    const engine::Size& original = f->getOriginalSize();
    const double w = rect.size.width;
    const double h = rect.size.height;
    const double left = x + (original.width - w) / 2.0 + f->getOffset().x;
    const double top = y + (original.height - h) / 2.0 - f->getOffset().y;
    cairo_save(cr);
    cairo_rectangle(cr, left, top, w, h);
    cairo_clip(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surfaceOf(f->getTexture()));
    cairo_matrix_t matrix;
    if (f->isRotated()) {
        // The picture is stored turned clockwise: upright (u, v) lies at (x + h - v, y + u).
        cairo_matrix_init(&matrix, 0, 1, -1, 0, rect.origin.x + h + top, rect.origin.y - left);
    } else {
        cairo_matrix_init_translate(&matrix, rect.origin.x - left, rect.origin.y - top);
    }
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
    return true;
}

bool ContactSheet::drawElement(cairo_t* cr, const std::string& name, int face, int kind, double x, double y) const {
    engine::SpriteFrame* f = frame(name);
    if (f == nullptr) {
        return false;
    }
    CardLayout::Placement p;
    switch (kind) {
    case kRank: p = CardLayout::rank(face, m_cardWidth, m_imageHeight); break;
    case kSmall: p = CardLayout::smallSuit(face, m_cardWidth, m_imageHeight); break;
    case kBig: p = CardLayout::bigSuit(face, m_cardWidth, m_imageHeight); break;
    default: p = CardLayout::court(face, m_cardWidth, m_imageHeight); break;
    }
    double fx = 0.0;
    double fy = 0.0;
    CardLayout::topLeftOf(p, f->getOriginalSize().width, f->getOriginalSize().height, m_imageHeight, fx, fy);
    return drawFrame(cr, name, x + fx, y + fy);
}

void ContactSheet::drawCard(cairo_t* cr, int face, int back, const TableCard& card, double x, double y) const {
    if (!card.open) {
        drawFrame(cr, frames::back(back), x, y);
        return;
    }
    drawFrame(cr, frames::faceBackground(face), x, y);
    const bool red = card.suit == 1 || card.suit == 2;
    drawElement(cr, frames::rank(face, card.value, red), face,
                kRank, x, y);
    drawElement(cr, frames::smallSuit(face, card.suit), face, kSmall, x, y);
    if (card.value <= 10 || !CardLayout::hasCourtPictures(face)) {
        drawElement(cr, frames::bigSuit(face, card.suit), face, kBig, x, y);
    } else {
        drawElement(cr, frames::court(face, card.suit, card.value), face, kCourt, x, y);
    }
}

void ContactSheet::label(cairo_t* cr, const std::string& text, double x, double y, double size, bool centred,
                         double grey) const {
    cairo_save(cr);
    m_fonts.select(cr, "label", size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    cairo_move_to(cr, centred ? x - ink.x_advance / 2 : x, y);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void ContactSheet::tableBackground(cairo_t* cr, double width, double height) const {
    cairo_rectangle(cr, 0, 0, width, height);
    paint::fillRadial(cr, width / 2, height / 3, std::max(width, height) * 0.8, Colour::hex(0x2E8B57),
                      Colour::hex(0x0F4D2C));
    cairo_new_path(cr);
}

Surface ContactSheet::facePage(int face) const {
    const double W = m_cardWidth;
    const double H = m_imageHeight;
    const double cardHeight = H - CardLayout::kImageMargin;
    const double gridWidth = 13 * (W + 8) - 8;
    const double tableWidth = 720.0;
    const double tableTop = kTitleHeight + 4 * (H + 2) + 36;
    const double tableHeight = 760.0;
    const double pageWidth = kPageMargin * 2 + std::max(gridWidth, tableWidth * 1.0);
    const double pageHeight = tableTop + tableHeight + kPageMargin;

    Surface page(static_cast<int>(pageWidth * m_zoom), static_cast<int>(pageHeight * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    tableBackground(cr, pageWidth, pageHeight);
    const FaceStyle& style = FaceStyle::get(face);
    label(cr, "Face " + std::to_string(face) + " - " + style.name + "   (card_" + std::to_string(face) + "_*.png)",
          kPageMargin, 30, 20, false);

    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            drawCard(cr, face, 1, TableCard{suit, value, true}, kPageMargin + (value - 1) * (W + 8),
                     kTitleHeight + suit * (H + 2));
        }
    }

    // A table as the game lays it out at the 720-point design: foundations, waste and stock in
    // the top row, seven tableau piles below with the face's overlap.
    const double left = kPageMargin + (pageWidth - 2 * kPageMargin - tableWidth) / 2;
    const double gap = (tableWidth - 7 * W) / 8;
    label(cr, "Table at 720 points (tableau overlap " + std::string(face == 6 ? "0.4" : "0.307") + " of the card height)",
          left, tableTop - 10, 14, false);
    cairo_rectangle(cr, left, tableTop, tableWidth, tableHeight);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    auto column = [&](int i) { return left + gap + i * (W + gap); };
    const TableCard top[] = {{0, 13, true}, {1, 12, true}, {2, 10, true}, {3, 1, true}};
    for (int i = 0; i < 4; ++i) {
        drawCard(cr, face, 1, top[i], column(i), tableTop + 12);
    }
    drawCard(cr, face, 1, TableCard{1, 7, true}, column(5), tableTop + 12);
    drawCard(cr, face, 1, TableCard{0, 0, false}, column(6), tableTop + 12);

    const double step = (face == 6 ? 0.4 : 0.307) * cardHeight;
    const double downStep = 0.15 * cardHeight;
    // Runs of alternating colours so that every rank and suit shows up on the table.
    const std::vector<std::vector<TableCard>> runs = {
        {{0, 13, true}, {1, 12, true}, {3, 11, true}, {2, 10, true}, {0, 9, true}},
        {{2, 13, true}, {3, 12, true}, {1, 11, true}, {0, 10, true}, {1, 9, true}, {3, 8, true}},
        {{1, 13, true}, {0, 12, true}, {2, 11, true}, {3, 10, true}, {2, 9, true}},
        {{3, 13, true}, {2, 12, true}, {0, 11, true}, {1, 10, true}, {3, 9, true}, {1, 8, true}},
        {{0, 8, true}, {2, 7, true}, {3, 6, true}, {1, 5, true}, {0, 4, true}},
        {{2, 8, true}, {0, 7, true}, {1, 6, true}, {3, 5, true}, {2, 4, true}, {0, 3, true}, {1, 2, true}},
        {{1, 7, true}, {3, 7, true}, {2, 6, true}, {0, 6, true}, {1, 4, true}, {3, 3, true}, {2, 2, true},
         {0, 1, true}},
    };
    const double pileTop = tableTop + 12 + cardHeight + 42;
    for (int i = 0; i < 7; ++i) {
        double y = pileTop;
        for (int d = 0; d < i; ++d) {
            drawCard(cr, face, 1, TableCard{0, 0, false}, column(i), y);
            y += downStep;
        }
        for (const TableCard& card : runs[static_cast<std::size_t>(i)]) {
            drawCard(cr, face, 1, card, column(i), y);
            y += step;
        }
    }
    return page;
}

Surface ContactSheet::backsPage() const {
    const double W = m_cardWidth;
    const double H = m_imageHeight;
    const int columns = 8;
    const double cellW = W + 16;
    const double cellH = H + 24;
    const double pageWidth = kPageMargin * 2 + columns * cellW;
    const double pageHeight = kTitleHeight + 3 * cellH + kPageMargin;
    Surface page(static_cast<int>(pageWidth * m_zoom), static_cast<int>(pageHeight * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    tableBackground(cr, pageWidth, pageHeight);
    label(cr, "Card backs 1-24   (card_N_0.png)", kPageMargin, 30, 20, false);
    for (int back = 1; back <= CardLayout::kBackCount; ++back) {
        const int i = back - 1;
        const double x = kPageMargin + (i % columns) * cellW + 8;
        const double y = kTitleHeight + (i / columns) * cellH;
        drawFrame(cr, frames::back(back), x, y);
        label(cr, std::to_string(back), x + W / 2, y + H + 14, 12, true);
    }
    return page;
}

Surface ContactSheet::framesPage() const {
    const std::vector<std::string> names = CardsSheet::frameNames();
    const int columns = 14;
    const double cellW = 104;
    std::vector<double> rowHeights;
    for (std::size_t i = 0; i < names.size(); i += columns) {
        double h = 0;
        for (std::size_t j = i; j < std::min(names.size(), i + columns); ++j) {
            if (engine::SpriteFrame* f = frame(names[j])) {
                h = std::max(h, static_cast<double>(f->getOriginalSize().height));
            }
        }
        rowHeights.push_back(h + 22);
    }
    double pageHeight = kTitleHeight + kPageMargin;
    for (double h : rowHeights) {
        pageHeight += h;
    }
    const double pageWidth = kPageMargin * 2 + columns * cellW;
    Surface page(static_cast<int>(pageWidth * m_zoom), static_cast<int>(pageHeight * m_zoom));
    Context cr(page);
    cairo_scale(cr, m_zoom, m_zoom);
    cairo_rectangle(cr, 0, 0, pageWidth, pageHeight);
    cairo_set_source_rgb(cr, 0.36, 0.40, 0.44);
    cairo_fill(cr);
    label(cr, "Every frame of the cards sheet, in its frame box (blue)", kPageMargin, 30, 20, false);
    double y = kTitleHeight;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t row = i / columns;
        if (i % columns == 0 && i != 0) {
            y += rowHeights[row - 1];
        }
        const double x = kPageMargin + (i % columns) * cellW;
        engine::SpriteFrame* f = frame(names[i]);
        std::string text = names[i].substr(5, names[i].size() - 9);  // without "card_" and ".png"
        if (f == nullptr) {
            label(cr, "MISSING " + text, x, y + 12, 9, false, 1.0);
            continue;
        }
        const double w = f->getOriginalSize().width;
        const double h = f->getOriginalSize().height;
        const double fx = x + (cellW - 4 - w) / 2;
        cairo_rectangle(cr, fx + 0.5, y + 0.5, w - 1, h - 1);
        cairo_set_source_rgba(cr, 0.55, 0.75, 1.0, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        drawFrame(cr, names[i], fx, y);
        label(cr, text, x + (cellW - 4) / 2, y + h + 12, 9, true);
    }
    return page;
}

bool ContactSheet::writePage(const Surface& page, const std::string& path) const {
    // Review pages are never encrypted: they are for people, not for the game.
    const bool plain = AssetFile::isPlain();
    AssetFile::setPlain(true);
    const bool ok = AssetFile::writeImage(path, page.encodePng());
    AssetFile::setPlain(plain);
    if (ok) {
        std::printf("contact: %s\n", path.c_str());
    }
    return ok;
}

bool ContactSheet::render(const std::string& resourceFolder, const std::string& outFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(std::filesystem::absolute(resourceFolder).string(), true);
    files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    if (AssetFile::imageKey() != 0) {
        engine::ImageCrypto::enable({"png", "jpg"}, AssetFile::imageKey());
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->addSpriteFramesWithFile("cards.plist")) {
        std::fprintf(stderr, "assetgen: cannot load cards.plist from %s\n", resourceFolder.c_str());
        return false;
    }
    if (engine::SpriteFrame* back = frame("card_1_0.png")) {
        m_cardWidth = back->getOriginalSize().width;
        m_imageHeight = back->getOriginalSize().height;
    }
    bool ok = true;
    for (int face = 1; face <= CardLayout::kFaceCount; ++face) {
        ok = writePage(facePage(face), outFolder + "/cards_face_" + std::to_string(face) + ".png") && ok;
    }
    ok = writePage(backsPage(), outFolder + "/cards_backs.png") && ok;
    ok = writePage(framesPage(), outFolder + "/cards_frames.png") && ok;
    if (engine::SpriteFrame* any = frame("card_1_0.png")) {
        engine::Texture2D* texture = any->getTexture();
        cairo_surface_t* sheet = surfaceOf(texture);
        const int w = cairo_image_surface_get_width(sheet);
        const int h = cairo_image_surface_get_height(sheet);
        Surface page(w, h);
        Context cr(page);
        for (int y = 0; y < h; y += 16) {
            for (int x = 0; x < w; x += 16) {
                const double grey = ((x / 16 + y / 16) % 2 == 0) ? 0.55 : 0.45;
                cairo_rectangle(cr, x, y, 16, 16);
                cairo_set_source_rgb(cr, grey, grey, grey);
                cairo_fill(cr);
            }
        }
        cairo_set_source_surface(cr, sheet, 0, 0);
        cairo_paint(cr);
        ok = writePage(page, outFolder + "/sheet_cards.png") && ok;
    }
    ok = UiSheetPages(m_fonts, m_zoom).render(outFolder) && ok;
    return ok;
}

}  // namespace assetgen
