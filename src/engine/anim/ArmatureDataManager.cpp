#include "engine/anim/ArmatureDataManager.h"

#include <iterator>

#include "engine/anim/ArmatureFileReader.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

namespace {

constexpr const char* kExtension = ".ExportJson";
// Numbered sheets looked for beside a file that lists none: base + "0.plist", "1.plist", ...
constexpr int kMaxDefaultSheets = 16;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
    const std::string ext(kExtension);
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0) {
        return path.substr(0, path.size() - ext.size());
    }
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        return path.substr(0, dot);
    }
    return path;
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager* instance = new ArmatureDataManager();
    return instance;
}

std::string ArmatureDataManager::fileKey(const std::string& file) const {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(file);
    if (!full.empty()) {
        return full;
    }
    // The file may have gone from the disk since it was registered.
    const auto alias = m_aliases.find(file);
    return alias == m_aliases.end() ? file : alias->second;
}

std::vector<std::string> ArmatureDataManager::defaultSheets(const std::string& fullPath) const {
    std::vector<std::string> sheets;
    const std::string base = baseOf(fullPath);
    for (int i = 0; i < kMaxDefaultSheets; ++i) {
        const std::string plist = base + std::to_string(i) + ".plist";
        if (!FileUtils::getInstance()->isFileExist(plist)) {
            break;
        }
        sheets.push_back(plist);
    }
    return sheets;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(file);
    if (full.empty()) {
        log("ArmatureDataManager: armature file %s not found", file.c_str());
        return false;
    }
    if (m_files.count(full) != 0) {
        return true;
    }
    const std::string text = files->getStringFromFile(full);
    ArmatureFile parsed;
    std::string error;
    if (text.empty()) {
        log("ArmatureDataManager: armature file %s is empty or unreadable", full.c_str());
        return false;
    }
    if (!ArmatureFileReader::parse(text, parsed, error)) {
        log("ArmatureDataManager: armature file %s is malformed: %s", full.c_str(), error.c_str());
        return false;
    }

    FileInfo info;
    std::vector<std::string> sheets;
    if (parsed.sheetsGiven) {
        const std::string folder = folderOf(full);
        for (const std::string& sheet : parsed.sheets) {
            std::string path = files->fullPathForFilename(folder + sheet);
            if (path.empty()) {
                path = files->fullPathForFilename(sheet);
            }
            if (path.empty()) {
                log("ArmatureDataManager: sheet %s of %s not found", sheet.c_str(), full.c_str());
                continue;
            }
            sheets.push_back(path);
        }
    } else {
        sheets = defaultSheets(full);
    }
    for (const std::string& sheet : sheets) {
        if (SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
            info.sheets.push_back(sheet);
        } else {
            log("ArmatureDataManager: sheet %s of %s could not be loaded", sheet.c_str(), full.c_str());
        }
    }
    for (ArmatureData& data : parsed.armatures) {
        const std::string name = data.name;
        info.armatures.push_back(name);
        m_armatures[name] = Entry{std::make_shared<const ArmatureData>(std::move(data)), full};
    }
    m_files[full] = std::move(info);
    m_aliases[file] = full;
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    const auto it = m_files.find(fileKey(file));
    if (it == m_files.end()) {
        return;
    }
    for (const std::string& name : it->second.armatures) {
        const auto entry = m_armatures.find(name);
        if (entry != m_armatures.end() && entry->second.file == it->first) {
            m_armatures.erase(entry);
        }
    }
    for (const std::string& sheet : it->second.sheets) {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    }
    for (auto alias = m_aliases.begin(); alias != m_aliases.end();) {
        alias = alias->second == it->first ? m_aliases.erase(alias) : std::next(alias);
    }
    m_files.erase(it);
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& file) const {
    return m_files.count(fileKey(file)) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    const auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : it->second.data;
}

std::vector<std::string> ArmatureDataManager::getArmatureNames(const std::string& file) const {
    const auto it = m_files.find(fileKey(file));
    return it == m_files.end() ? std::vector<std::string>() : it->second.armatures;
}

void ArmatureDataManager::removeAll() {
    while (!m_files.empty()) {
        removeArmatureFileInfo(m_files.begin()->first);
    }
}

}  // namespace engine
