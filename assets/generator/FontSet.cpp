#include "FontSet.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace assetgen {

FontSet::FontSet() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        m_library = library;
    } else {
        std::fprintf(stderr, "assetgen: FreeType could not be initialised\n");
    }
}

FontSet::~FontSet() {
    for (auto& entry : m_faces) {
        cairo_font_face_destroy(entry.second.cairoFace);
    }
    // cairo keeps scaled fonts in caches; flushing them releases the faces, whose user data then
    // closes the FreeType faces. Only valid once no cairo object is left (hence "destroy last").
    cairo_debug_reset_static_data();
    if (m_library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
    }
}

bool FontSet::load(const std::string& role, const std::string& path) {
    if (m_library == nullptr) {
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot open the font %s for \"%s\"\n", path.c_str(), role.c_str());
        return false;
    }
    Face entry;
    entry.ftFace = face;
    entry.cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t kFaceKey{};
    cairo_font_face_set_user_data(entry.cairoFace, &kFaceKey, face,
                                  [](void* ft) { FT_Done_Face(static_cast<FT_Face>(ft)); });
    m_faces[role] = entry;

    // Measure the cap height once on a scratch surface.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    cairo_t* cr = cairo_create(scratch);
    select(cr, role, 100.0);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "H", &extents);
    if (extents.height > 0) {
        m_faces[role].capRatio = extents.height / 100.0;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return true;
}

void FontSet::select(cairo_t* cr, const std::string& role, double pixelSize) const {
    const auto it = m_faces.find(role);
    if (it == m_faces.end()) {
        std::fprintf(stderr, "assetgen: no font for \"%s\"\n", role.c_str());
        return;
    }
    cairo_set_font_face(cr, it->second.cairoFace);
    cairo_set_font_size(cr, pixelSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double FontSet::sizeForCapHeight(const std::string& role, double capHeight) const {
    const auto it = m_faces.find(role);
    const double ratio = it == m_faces.end() ? 0.7 : it->second.capRatio;
    return capHeight / ratio;
}

}  // namespace assetgen
