#include "BuiltTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "AssetFile.h"
#include "BackgroundImages.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace assetgen {

void BuiltTables::open(const std::string& resourceFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(std::filesystem::absolute(resourceFolder).string(), true);
    files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    if (AssetFile::imageKey() != 0) {
        engine::ImageCrypto::enable({"png", "jpg"}, AssetFile::imageKey());
    }
}

Surface BuiltTables::whole(int id) {
    engine::Image image;
    const std::string name = BackgroundImages::fileName(id);
    if (!image.initWithImageFile(name)) {
        std::fprintf(stderr, "assetgen: cannot read %s (build the backgrounds first)\n", name.c_str());
        return Surface();
    }
    const int w = image.getWidth();
    const int h = image.getHeight();
    const bool mirrored = BackgroundImages::isMirroredHalf(id);
    Surface picture(mirrored ? 2 * w : w, h, 1);  // the decoded pixels, one a point
    cairo_surface_flush(picture.get());
    unsigned char* data = cairo_image_surface_get_data(picture.get());
    const int stride = cairo_image_surface_get_stride(picture.get());
    const std::vector<std::uint8_t>& rgba = image.getData();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Tables are opaque JPEGs: no premultiplication needed.
            const std::uint32_t pixel = 0xFF000000U | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            row[x] = pixel;
            if (mirrored) {
                row[2 * w - 1 - x] = pixel;
            }
        }
    }
    cairo_surface_mark_dirty(picture.get());
    return picture;
}

void BuiltTables::cover(cairo_t* cr, const Surface& picture, double x, double y, double w, double h) {
    if (!picture.valid()) {
        return;
    }
    const double scale = std::max(w / picture.width(), h / picture.height());
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -picture.width() / 2.0, -picture.height() / 2.0);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.get());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

}  // namespace assetgen
