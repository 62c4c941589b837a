#include "ShapedText.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

#include "engine/render/FontFace.h"
#include "engine/render/TextLayout.h"

namespace assetgen {
namespace {

constexpr double kReferenceEm = 100.0;

void selectFace(cairo_t* cr, cairo_font_face_t* face) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, kReferenceEm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

GlyphFaces::~GlyphFaces() {
    for (auto& entry : m_faces) {
        if (entry.second != nullptr) {
            cairo_font_face_destroy(entry.second);
        }
    }
}

cairo_font_face_t* GlyphFaces::face(const std::string& path) {
    // One FreeType library for the whole run, never released: a face is closed by cairo when it
    // lets go of it, which may be as late as the reset of its static data at the end.
    static FT_Library library = nullptr;
    const auto found = m_faces.find(path);
    if (found != m_faces.end()) {
        return found->second;
    }
    if (library == nullptr && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
    }
    FT_Face ftFace = nullptr;
    cairo_font_face_t* face = nullptr;
    if (library != nullptr && FT_New_Face(library, path.c_str(), 0, &ftFace) == 0) {
        face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        static const cairo_user_data_key_t kFaceKey{};
        cairo_font_face_set_user_data(face, &kFaceKey, ftFace,
                                      [](void* ft) { FT_Done_Face(static_cast<FT_Face>(ft)); });
    } else {
        std::fprintf(stderr, "assetgen: cannot open the font %s\n", path.c_str());
    }
    m_faces[path] = face;
    return face;
}

bool ShapedText::layout(const std::string& text, const std::string& fontPath) {
    m_runs.clear();
    m_fontsUsed.clear();
    engine::TextLayout layout;
    if (!layout.layout(text, fontPath, static_cast<float>(kReferenceEm), 0.0f)) {
        std::fprintf(stderr, "assetgen: cannot lay out \"%s\" with %s\n", text.c_str(), fontPath.c_str());
        return false;
    }
    if (layout.hasMissingGlyphs()) {
        std::fprintf(stderr, "assetgen: no font of %s draws every character of \"%s\"\n", fontPath.c_str(),
                     text.c_str());
        return false;
    }
    for (const engine::TextLayout::Line& line : layout.getLines()) {
        for (const engine::TextLayout::Glyph& glyph : line.glyphs) {
            const std::string& path = glyph.font->getPath();
            if (m_runs.empty() || m_runs.back().fontPath != path) {
                m_runs.push_back(Run{path, {}});
            }
            cairo_glyph_t g;
            g.index = glyph.index;
            g.x = static_cast<double>(glyph.x + glyph.dx);
            g.y = -static_cast<double>(glyph.dy);
            m_runs.back().glyphs.push_back(g);
        }
    }
    m_fontsUsed = layout.getFontsUsed();
    for (const Run& run : m_runs) {
        if (m_faces->face(run.fontPath) == nullptr) {
            return false;
        }
    }
    return !m_runs.empty();
}

ShapedText::Ink ShapedText::ink(double emSize) const {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    cairo_t* cr = cairo_create(scratch);
    addPath(cr, 0, 0, emSize);
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return Ink{x0, y0, x1 - x0, y1 - y0};
}

void ShapedText::addPath(cairo_t* cr, double x, double y, double emSize) const {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, emSize / kReferenceEm, emSize / kReferenceEm);
    for (const Run& run : m_runs) {
        cairo_font_face_t* face = m_faces->face(run.fontPath);
        if (face == nullptr) {
            continue;
        }
        selectFace(cr, face);
        cairo_glyph_path(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
    cairo_restore(cr);  // the path stays, in device space
}

}  // namespace assetgen
