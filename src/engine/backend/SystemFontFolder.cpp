#include "engine/backend/SystemFontFolder.h"

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

const std::vector<std::string>& SystemFontFolder::sourceFiles() {
    static const std::vector<std::string>* files = new std::vector<std::string>{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf",
        "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
        "/usr/share/fonts/truetype/lexi/LexiGulim.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    return *files;
}

bool SystemFontFolder::populate(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    bool complete = true;
    const std::vector<std::string>& files = sourceFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path source(files[i]);
        const std::string name =
            i == 0 ? std::string("arial.ttf") : "fallback-" + std::to_string(i) + "-" + source.filename().string();
        const fs::path target = fs::path(folder) / name;
        if (fs::exists(target, ec)) {
            continue;
        }
        if (!fs::is_regular_file(source, ec)) {
            log("SystemFontFolder: %s is missing (install the Debian font packages)", source.c_str());
            complete = false;
            continue;
        }
        if (!fs::copy_file(source, target, ec)) {
            log("SystemFontFolder: cannot copy %s to %s: %s", source.c_str(), target.c_str(), ec.message().c_str());
            complete = false;
        }
    }
    return complete;
}

}  // namespace engine
