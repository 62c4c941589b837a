#include "SheetPacker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace assetgen {
namespace {

std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

void SheetPacker::add(const std::string& name, Surface picture, bool trim) {
    if (picture.valid() && picture.scale() != m_scale) {
        Surface redrawn(picture.width(), picture.height(), m_scale);
        Context cr(redrawn);
        cairo_set_source_surface(cr, picture.get(), 0, 0);
        cairo_paint(cr);
        picture = std::move(redrawn);
    }
    Frame frame;
    frame.name = name;
    frame.trim = trim ? picture.alphaBounds() : PixelRect{0, 0, picture.pixelWidth(), picture.pixelHeight()};
    if (frame.trim.empty()) {
        // A blank picture still needs a frame: keep one transparent pixel.
        frame.trim = PixelRect{0, 0, 1, 1};
    }
    frame.picture = std::move(picture);
    const auto same = std::find_if(m_frames.begin(), m_frames.end(), [&](const Frame& f) { return f.name == name; });
    if (same != m_frames.end()) {
        *same = std::move(frame);
    } else {
        m_frames.push_back(std::move(frame));
    }
}

bool SheetPacker::tryPack(int width, int height) {
    // The packing area leaves `padding` pixels free on the right and bottom edges; each rectangle
    // is enlarged by the padding and its picture sits `padding` pixels into it.
    const int areaWidth = width - m_padding;
    const int areaHeight = height - m_padding;
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(std::max(areaWidth, 1)));
    stbrp_context context;
    stbrp_init_target(&context, areaWidth, areaHeight, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(m_frames.size());
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = m_frames[i].trim.width + m_padding;
        rects[i].h = m_frames[i].trim.height + m_padding;
    }
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 0) {
        return false;
    }
    for (const stbrp_rect& r : rects) {
        m_frames[static_cast<std::size_t>(r.id)].x = r.x + m_padding;
        m_frames[static_cast<std::size_t>(r.id)].y = r.y + m_padding;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool SheetPacker::pack() {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 64; w <= m_maxSize; w *= 2) {
        for (int h = w / 2; h <= std::min(w * 2, m_maxSize); h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    // Smallest area first; of two equal areas the squarer, then the wider.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second;
        const long areaB = static_cast<long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        if ((a.first == a.second) != (b.first == b.second)) {
            return a.first == a.second;
        }
        return a.first > b.first;
    });
    for (const auto& size : sizes) {
        if (tryPack(size.first, size.second)) {
            return true;
        }
    }
    std::fprintf(stderr, "assetgen: %zu frames do not fit a %d x %d sheet\n", m_frames.size(), m_maxSize, m_maxSize);
    return false;
}

Surface SheetPacker::compose() const {
    // Pixels copied as they are: the sheet and the pictures may differ in device scale.
    Surface sheet(m_width, m_height, 1);
    cairo_surface_flush(sheet.get());
    unsigned char* to = cairo_image_surface_get_data(sheet.get());
    const int toStride = cairo_image_surface_get_stride(sheet.get());
    for (const Frame& f : m_frames) {
        cairo_surface_flush(f.picture.get());
        const unsigned char* from = cairo_image_surface_get_data(f.picture.get());
        const int fromStride = cairo_image_surface_get_stride(f.picture.get());
        for (int row = 0; row < f.trim.height; ++row) {
            std::memcpy(to + static_cast<std::ptrdiff_t>(f.y + row) * toStride + static_cast<std::ptrdiff_t>(f.x) * 4,
                        from + static_cast<std::ptrdiff_t>(f.trim.y + row) * fromStride +
                            static_cast<std::ptrdiff_t>(f.trim.x) * 4,
                        static_cast<std::size_t>(f.trim.width) * 4);
        }
    }
    cairo_surface_mark_dirty(sheet.get());
    return sheet;
}

std::string SheetPacker::plist(const std::string& textureFileName) const {
    std::map<std::string, const Frame*> sorted;
    for (const Frame& f : m_frames) {
        sorted[f.name] = &f;
    }
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& entry : sorted) {
        const Frame& f = *entry.second;
        const int w = f.picture.pixelWidth();
        const int h = f.picture.pixelHeight();
        // Offset: centre of the trimmed part relative to the centre of the picture, y up.
        const double offsetX = (f.trim.x + f.trim.width / 2.0) - w / 2.0;
        const double offsetY = h / 2.0 - (f.trim.y + f.trim.height / 2.0);
        out += "    <key>" + escapeXml(f.name) + "</key>\n    <dict>\n";
        out += "      <key>frame</key><string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" +
               std::to_string(f.trim.width) + "," + std::to_string(f.trim.height) + "}}</string>\n";
        out += "      <key>offset</key><string>{" + number(offsetX) + "," + number(offsetY) + "}</string>\n";
        out += "      <key>rotated</key><false/>\n";
        out += "      <key>sourceColorRect</key><string>{{" + std::to_string(f.trim.x) + "," +
               std::to_string(f.trim.y) + "},{" + std::to_string(f.trim.width) + "," +
               std::to_string(f.trim.height) + "}}</string>\n";
        out += "      <key>sourceSize</key><string>{" + std::to_string(w) + "," + std::to_string(h) + "}</string>\n";
        out += "    </dict>\n";
    }
    out += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    out += "    <key>format</key><integer>2</integer>\n";
    if (m_scale != 1) {
        out += "    <key>scale</key><integer>" + std::to_string(m_scale) + "</integer>\n";
    }
    out += "    <key>size</key><string>{" + std::to_string(m_width) + "," + std::to_string(m_height) + "}</string>\n";
    out += "    <key>textureFileName</key><string>" + escapeXml(textureFileName) + "</string>\n";
    out += "  </dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace assetgen
