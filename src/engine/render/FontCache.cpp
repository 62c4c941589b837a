/*
 * Opens font faces on demand and keeps them by resolved path, so each path is tried once. Failures
 * are kept as null entries and are not retried. Fallback lists are built once per folder by
 * passing its font files through the same cache, so primary and fallback uses of a path share one
 * face.
 */
#include "engine/render/FontCache.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/FontFace.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

bool isFontFile(const fs::path& path) {
    std::string ext = path.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

}  // namespace

FontCache* FontCache::getInstance() {
    // Never deleted, so the cached faces outlive static destruction at exit.
    static FontCache* instance = new FontCache();
    return instance;
}

FontCache::FontCache() {
    if (FT_Init_FreeType(&m_library) != 0) {
        log("FontCache: FreeType cannot start; labels stay empty");
        // Null marks the failed start; getFont checks it and returns null for every name.
        m_library = nullptr;
    }
}

FontFace* FontCache::getFont(const std::string& name) {
    if (m_library == nullptr || name.empty()) {
        return nullptr;
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        path = name;  // remembered as missing below
    }
    auto it = m_faces.find(path);
    if (it != m_faces.end()) {
        // May be null: an earlier failure is answered here without touching the disk.
        return it->second.get();
    }
    // The error_code overload reports file errors as false instead of throwing.
    std::error_code ec;
    FontFace* face = fs::is_regular_file(path, ec) ? FontFace::open(m_library, path) : nullptr;
    if (face == nullptr && !fs::is_regular_file(path, ec)) {
        log("FontCache: font %s not found", name.c_str());
    }
    // The entry takes ownership, so callers must not delete the returned face.
    m_faces[path].reset(face);
    return face;
}

const std::vector<FontFace*>& FontCache::getFallbackFonts(const std::string& fullPath) {
    const fs::path primary(fullPath);
    const std::string folder = primary.parent_path().string();
    auto found = m_fallbacks.find(folder);
    if (found == m_fallbacks.end()) {
        std::vector<std::string> files;
        std::error_code ec;
        // A bare file name has an empty parent, so the current directory is scanned. An error ends
        // the loop, keeping the files found so far.
        for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && isFontFile(it->path())) {
                files.push_back(it->path().string());
            }
        }
        // Directory order is unspecified; sorting makes the fallback order repeatable.
        std::sort(files.begin(), files.end());
        found = m_fallbacks.emplace(folder, std::vector<FontFace*>()).first;
        for (const std::string& file : files) {
            // Files that fail to open are left out, so the list holds no nulls.
            if (FontFace* face = getFont(file)) {
                found->second.push_back(face);
            }
        }
    }
    // The same list serves every font of the folder; the caller skips the primary itself.
    return found->second;
}

}  // namespace engine
