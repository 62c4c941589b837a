#include "engine/core/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string defaultWritablePath() {
    if (const char* overridePath = std::getenv("BRAMBLETON_DATA_DIR"); overridePath && *overridePath) {
        return withSlash(overridePath);
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return withSlash(xdg) + "brambleton/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withSlash(home) + ".local/share/brambleton/";
    }
    return "./brambleton-data/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    if (const char* root = std::getenv("BRAMBLETON_RESOURCE_DIR"); root && *root) {
        m_resourceRoot = withSlash(root);
    }
}

void FileUtils::setResourceRoot(const std::string& root) { m_resourceRoot = withSlash(root); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { m_searchPaths = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else {
        m_searchPaths.push_back(path);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return std::string();
    }
    std::error_code ec;
    if (isAbsolute(name)) {
        return fs::exists(name, ec) ? name : std::string();
    }
    const std::string doubleRoot = m_resourceRoot + kDoubleSizeFolder;
    if (m_searchPaths.empty()) {
        if (m_contentScale == 2 && fs::exists(doubleRoot + name, ec)) {
            return doubleRoot + name;
        }
        const std::string candidate = m_resourceRoot + name;
        return fs::exists(candidate, ec) ? candidate : std::string();
    }
    for (const std::string& searchPath : m_searchPaths) {
        if (m_contentScale == 2) {
            const std::string doubled = isAbsolute(searchPath) ? withSlash(searchPath) + kDoubleSizeFolder + name
                                                               : doubleRoot + withSlash(searchPath) + name;
            if (fs::exists(doubled, ec)) {
                return doubled;
            }
        }
        const std::string base = isAbsolute(searchPath) ? withSlash(searchPath) : m_resourceRoot + withSlash(searchPath);
        const std::string candidate = base + name;
        if (fs::exists(candidate, ec)) {
            return candidate;
        }
    }
    return std::string();
}

void FileUtils::setContentScale(int scale) { m_contentScale = scale >= 2 ? 2 : 1; }

int FileUtils::contentScaleOfPath(const std::string& fullPath) {
    const std::string folder = std::string("/") + kDoubleSizeFolder;
    return fullPath.find(folder) != std::string::npos || fullPath.compare(0, folder.size() - 1, folder, 1) == 0 ? 2 : 1;
}

bool FileUtils::isFileExist(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    if (isAbsolute(path)) {
        return fs::is_directory(path, ec);
    }
    const std::string full = fullPathForFilename(path);
    return !full.empty() && fs::is_directory(full, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    const std::string full = isAbsolute(path) ? path : fullPathForFilename(path);
    if (full.empty()) {
        return false;
    }
    std::error_code ec;
    return fs::remove(full, ec);
}

std::vector<unsigned char> FileUtils::getRawDataFromFile(const std::string& name) const {
    std::vector<unsigned char> data;
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return data;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("FileUtils: cannot open %s", path.c_str());
        return data;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        log("FileUtils: cannot read %s", path.c_str());
        return data;
    }
    in.seekg(0, std::ios::beg);
    data.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        log("FileUtils: cannot read %s", path.c_str());
        data.clear();
    }
    return data;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<unsigned char> data = getRawDataFromFile(name);
    if (m_decodeHook != nullptr && !data.empty()) {
        std::size_t length = data.size();
        m_decodeHook(name, data.data(), length, m_decodeKey);
        if (length < data.size()) {
            data.resize(length);
        }
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::vector<unsigned char> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const void* data, std::size_t size, const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        log("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        log("FileUtils: write to %s failed", path.c_str());
    }
    return ok && closed;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(text.data(), text.size(), path);
}

void FileUtils::setDecodeHook(DecodeHook hook, unsigned char key) {
    m_decodeHook = hook;
    m_decodeKey = key;
}

std::string FileUtils::getWritablePath() const {
    const std::string path = m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        fs::create_directories(path, ec);
        if (ec) {
            log("FileUtils: cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
        }
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) { m_writablePath = withSlash(path); }

}  // namespace engine
