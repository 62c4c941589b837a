#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace engine {

class FontFace;

/// Opened font files by full path, and the fallback fonts of a folder: every other .ttf, .otf
/// and .ttc file in the folder of a requested font, in file-name order. Labels draw each
/// character with the requested font when it has the glyph, else with the first fallback that
/// has it. Faces stay open for the life of the process (labels keep pointers to them). Main
/// thread only. Created on first use, never destroyed.
class FontCache {
public:
    static FontCache* getInstance();

    /// The face of a font file (name resolved through the search paths); null (logged once)
    /// when it is missing or not a font.
    FontFace* getFont(const std::string& name);
    /// The fallback faces for the font at `fullPath`: the other fonts in its folder.
    const std::vector<FontFace*>& getFallbackFonts(const std::string& fullPath);

private:
    FontCache();

    FT_LibraryRec_* m_library = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> m_faces;  // null entries: failed files
    std::map<std::string, std::vector<FontFace*>> m_fallbacks;  // by folder
};

}  // namespace engine
