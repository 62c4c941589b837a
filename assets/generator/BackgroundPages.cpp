/*
 * Renders proof pages of the generated table backgrounds and the splash picture, so they can be
 * judged at the two screen shapes with cards laid over them. The engine's file search path, decode
 * hook and image key are set up first, because every later picture load goes through them. All
 * pictures are loaded once into a list ordered by table number with the splash last, and both
 * screen heights draw from that list. Each cell covers its screen with the picture, adds card
 * outlines or the splash anchor dot, and gets a caption. A separate page then shows the shop panel
 * over a dimmed table.
 */
#include "BackgroundPages.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "AssetFile.h"
#include "BackgroundImages.h"
#include "FontSet.h"
#include "Paint.h"
#include "PictureFx.h"
#include "ShopBackground.h"
#include "SplashImage.h"
#include "Surface.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace assetgen {
namespace {

constexpr double kThumb = 0.25;  // screen points to page pixels
constexpr double kScreenW = 720;

/// A picture file of the resource folder as a cairo surface; invalid when it cannot be read.
Surface load(const std::string& name) {
    engine::Image image;
    if (!image.initWithImageFile(name)) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", name.c_str());
        return Surface();
    }
    Surface s(image.getWidth(), image.getHeight());
    {
        Context cr(s);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
    }
    // Direct pixel writes have to sit between this flush and the mark_dirty below, otherwise cairo
    // may work from stale contents. Rows are stepped by stride, in bytes, since cairo may pad a
    // row.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < s.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < s.width(); ++x) {
            const engine::Color4B p = image.getPixel(x, y);
            // Cairo's 32-bit format holds colour premultiplied by alpha, so each channel is scaled
            // and rounded down: 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            const auto pre = [&](std::uint8_t v) { return static_cast<std::uint32_t>(v * p.a / 255); };
            row[x] = (std::uint32_t{p.a} << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

/// Paints `picture` on a screen of W × H points as the table scene does, at the page's scale.
void fit(cairo_t* cr, const Surface& picture, bool mirroredHalf, double W, double H) {
    const double pw = picture.width(), ph = picture.height();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    if (!mirroredHalf) {
        // The larger ratio makes the picture cover both directions, with the excess clipped evenly
        // around the centre. A 720 × 1680 picture on 720 × 1280 gives max(1, 0.76) = 1 and loses
        // 200 points at top and bottom.
        const double s = std::max(W / pw, H / ph);
        cairo_translate(cr, W / 2, H / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, picture.get(), -pw / 2, -ph / 2);
        cairo_paint(cr);
    } else {
        // The half only has to span W / 2, so a 360-wide picture on a 720 screen stays at scale 1.
        // The second pass has a negative x scale, which flips the picture about the centre line
        // onto the right side.
        const double s = std::max(W / 2 / pw, H / ph);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, W / 2, H / 2);
            cairo_scale(cr, -side * s, s);  // left: picture as is, its right edge on the centre line
            cairo_set_source_surface(cr, picture.get(), -pw, -ph / 2);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

/// Card outlines where the table puts them: stock, waste and foundations on top, a tableau fan.
void cards(cairo_t* cr, double H) {
    // Seven cards and eight gaps fill the width exactly: 7 * 92 + 8 * 9.5 = 720.
    const double w = 92, h = 130, gap = 9.5;
    // The layout hangs from the middle 1280 points, so the top row starts at 150 on a 1280 screen
    // and at 350 on a 1680 one.
    const double top = H / 2 - 640 + 150;
    for (int col = 0; col < 7; ++col) {
        const double x = gap + col * (w + gap);
        if (col != 2) {
            paint::roundedRect(cr, x, top, w, h, 7);
            paint::setColour(cr, col < 2 ? Colour::hex(0xffffff, 0.95) : Colour::hex(0xffffff, 0.15));
            cairo_fill(cr);
        }
        // Column `col` holds col + 1 cards, each 36 points below the one before; only the last is
        // pale, as the face-up card.
        for (int row = 0; row <= col; ++row) {
            paint::roundedRect(cr, x, top + h + 40 + row * 36, w, h, 7);
            paint::setColour(cr, row == col ? Colour::hex(0xfbfbf6) : Colour::hex(0x3a5aa8));
            cairo_fill_preserve(cr);
            paint::setColour(cr, Colour::hex(0x000000, 0.35));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

// An empty encoding and a file that will not open take the same error path.
bool writePage(const Surface& page, const std::string& path) {
    const std::vector<unsigned char> png = page.encodePng();
    std::FILE* f = png.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may only fail to reach the disk here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool BackgroundPages::render(const std::string& resourceFolder, const std::string& outFolder) const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({resourceFolder});
    files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    if (AssetFile::encryptsImages()) {
        engine::ImageCrypto::enable({"png", "jpg"}, AssetFile::imageKey());
    }
    // The error_code overload does not throw. The code is not examined, so an unusable folder
    // shows up when writePage fails to open its file.
    std::error_code error;
    std::filesystem::create_directories(outFolder, error);

    // Index i holds table i + 1; the splash takes the last index, which the loops below recognise
    // by an id above kCount.
    std::vector<Surface> pictures;
    for (int id = 1; id <= BackgroundImages::kCount; ++id) {
        pictures.push_back(load(BackgroundImages::fileName(id)));
    }
    pictures.push_back(load("loading.jpg"));
    // Checked after all loads, so one run reports every unreadable picture before giving up
    // without a page.
    if (std::any_of(pictures.begin(), pictures.end(), [](const Surface& s) { return !s.valid(); })) {
        return false;
    }

    bool ok = true;
    const int columns = 6;
    for (const double screenH : {1280.0, 1680.0}) {
        // A cell is the thumbnail plus a 12-pixel gutter and 34 pixels for caption and spacing:
        // 192 × 354 at height 1280. The row count rounds up, so 24 pictures in 6 columns take 4
        // rows.
        const double cellW = kScreenW * kThumb + 12, cellH = screenH * kThumb + 34;
        const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
        Surface page(static_cast<int>(columns * cellW + 12), static_cast<int>(rows * cellH + 12));
        Context cr(page);
        paint::setColour(cr, Colour::hex(0x202020));
        cairo_paint(cr);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const int id = static_cast<int>(i) + 1;
            const bool splash = id > BackgroundImages::kCount;
            cairo_save(cr);
            cairo_translate(cr, 12 + (i % columns) * cellW, 12 + (i / columns) * cellH);
            // The inner save confines the thumbnail scale to the picture and its overlay; the
            // caption is then set in page pixels, at its real font size.
            cairo_save(cr);
            cairo_scale(cr, kThumb, kThumb);
            fit(cr, pictures[i], !splash && BackgroundImages::isMirroredHalf(id), kScreenW, screenH);
            if (!splash) {
                cards(cr, screenH);
            } else {
                // The splash skeleton's anchor, in window terms.
                const double s = std::max(kScreenW / pictures[i].width(), screenH / pictures[i].height());
                // kSkeletonY is a fraction of the picture height counted from the bottom, while
                // cairo's y grows downwards, hence 0.5 minus it. The scale matches the one in fit,
                // which keeps the dot on the same picture point at both heights.
                const double ax = kScreenW / 2, ay = screenH / 2 + (0.5 - SplashImage::kSkeletonY) * pictures[i].height() * s;
                cairo_arc(cr, ax, ay, 12, 0, 6.2832);
                paint::setColour(cr, Colour::hex(0xff3060, 0.8));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            const std::string caption =
                splash ? "loading.jpg" : std::to_string(id) + " " + BackgroundImages::title(id);
            m_fonts.select(cr, "label", 11);
            paint::setColour(cr, Colour::hex(0xe8e8e8));
            cairo_move_to(cr, 0, screenH * kThumb + 16);
            cairo_show_text(cr, caption.c_str());
            cairo_restore(cr);
        }
        const std::string name = screenH < 1300 ? "/backgrounds_9x16.png" : "/backgrounds_9x21.png";
        // writePage stands before `&& ok` so that a failed first page does not stop the second
        // from being written.
        ok = writePage(page, outFolder + name) && ok;
    }

    // A missing shop picture only makes the result false; the table pages are already written by
    // now.
    const Surface shop = load("background/classic_shop_bg.png");
    if (shop.valid()) {
        Surface page(static_cast<int>(kScreenW / 2), 640);
        Context cr(page);
        cairo_scale(cr, 0.5, 0.5);
        // Index 1 is table 2, a full picture, so it is drawn unmirrored. The 0.5 scale fits the
        // 720 × 1280 screen onto the 360 × 640 page.
        fit(cr, pictures[1], false, kScreenW, 1280);
        paint::setColour(cr, Colour::hex(0x000000, 0.55));
        cairo_paint(cr);
        // The panel is centred at its own size. Dividing by 2.0 keeps the half point when the
        // height is odd, as both operands of the subtraction are integers.
        cairo_set_source_surface(cr, shop.get(), (kScreenW - shop.width()) / 2, (1280 - shop.height()) / 2.0);
        cairo_paint(cr);
        ok = writePage(page, outFolder + "/backgrounds_shop.png") && ok;
    } else {
        ok = false;
    }
    engine::ImageCrypto::reset();
    return ok;
}

}  // namespace assetgen
