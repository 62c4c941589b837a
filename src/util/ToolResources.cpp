#include "util/ToolResources.h"

#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "util/ResourceDecoding.h"

namespace fs = std::filesystem;

std::string defaultResourceFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = fs::absolute(argv0 != nullptr ? argv0 : "");
    }
    return (self.parent_path().parent_path() / "resources").string();
}

bool useResourceFolder(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(folder)) {
        return false;
    }
    files->setResourceRoot(fs::absolute(folder).string() + "/");
    files->setSearchPaths({});
    enableResourceDecoding();
    return true;
}
