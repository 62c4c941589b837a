#pragma once

#include <cairo.h>

#include <map>
#include <string>

namespace assetgen {

/// Font files by role ("classic", "label", ...), loaded with FreeType and drawn through cairo.
/// The files come from Debian font packages found at configure time; nothing is looked up by
/// family name, so a missing package fails the build instead of silently changing the art.
/// Owns the FreeType library and faces; fonts stay valid until the set is destroyed. Destroy it
/// after every other cairo object (it flushes cairo's caches).
class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// False (with a message on stderr) when the file cannot be opened as a font.
    bool load(const std::string& role, const std::string& path);
    bool has(const std::string& role) const { return m_faces.count(role) != 0; }

    /// Makes the role's font current on `cr` at `pixelSize` (the em size in pixels), with the
    /// grey anti-aliasing and light hinting used for every text of the art.
    void select(cairo_t* cr, const std::string& role, double pixelSize) const;
    /// The em size whose capital "H" is `capHeight` pixels tall.
    double sizeForCapHeight(const std::string& role, double capHeight) const;

private:
    struct Face {
        void* ftFace = nullptr;  // FT_Face, kept opaque so that users need no FreeType headers
        cairo_font_face_t* cairoFace = nullptr;
        double capRatio = 0.7;   // cap height / em size
    };
    void* m_library = nullptr;   // FT_Library
    std::map<std::string, Face> m_faces;
};

}  // namespace assetgen
