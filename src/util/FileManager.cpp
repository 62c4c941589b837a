#include "util/FileManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "util/Base64.h"
#include "util/DataKeys.h"

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

bool endsWith(const std::vector<unsigned char>& data, const std::string& tag) {
    return data.size() >= tag.size() && std::equal(tag.begin(), tag.end(), data.end() - static_cast<std::ptrdiff_t>(tag.size()));
}

}  // namespace

FileManager* FileManager::getInstance() {
    static FileManager* instance = new FileManager();
    return instance;
}

bool FileManager::checkFileExists(const std::string& path) const { return !path.empty() && files()->isFileExist(path); }

bool FileManager::isFolderExists(const std::string& path) const { return files()->isDirectoryExist(path); }

bool FileManager::createFolder(const std::string& path) const {
    return files()->isDirectoryExist(path) || files()->createDirectory(path);
}

bool FileManager::removeFile(const std::string& path) const { return files()->removeFile(path); }

std::string FileManager::getFileNameFromPath(const std::string& path, bool keepSuffix) const {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (keepSuffix) {
        return name;
    }
    const std::size_t dot = name.find('.');
    return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

std::string FileManager::getFileSuffixFromPath(const std::string& path) const {
    const std::string name = getFileNameFromPath(path, true);
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool FileManager::writeToFile(const void* data, std::size_t size, const std::string& path, const std::string& folder) const {
    const std::string name = getFileNameFromPath(path, true);
    if (name.empty() || name == "." || name == "..") {
        engine::log("Korrath Error: FileManager::writeToFile no file name in %s", path.c_str());
        return false;
    }
    if (data == nullptr && size > 0) {
        engine::log("Korrath Error: FileManager::writeToFile no data for %s", name.c_str());
        return false;
    }
    std::string dir = folder.empty() ? files()->getWritablePath() : folder;
    if (dir.back() != '/') {
        dir += '/';
    }
    if (!createFolder(dir)) {
        engine::log("Korrath Error: FileManager::writeToFile cannot create the folder %s", dir.c_str());
        return false;
    }
    const std::string target = dir + name;
    std::FILE* file = std::fopen(target.c_str(), "wb+");
    if (file == nullptr) {
        engine::log("Korrath Error: FileManager::writeToFile cannot open %s", target.c_str());
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        engine::log("Korrath Error: FileManager::writeToFile write to %s failed", target.c_str());
    }
    return written && closed;
}

bool FileManager::fileEncode(const std::string& path, const std::string& tag, unsigned char key) const {
    const std::string mark = tag.empty() ? std::string(kDataScrambleTag) : tag;
    if (!checkFileExists(path)) {
        engine::log("Can't find file,please check file path");
        return false;
    }
    std::vector<unsigned char> data = files()->getRawDataFromFile(path);
    if (endsWith(data, mark)) {
        engine::log("the file:%s is already encoded", path.c_str());
        return false;
    }
    const unsigned char byte = key == 0 ? kDataScrambleKey : key;
    for (unsigned char& c : data) {
        c ^= byte;
    }
    data.insert(data.end(), mark.begin(), mark.end());
    return writeToFile(data.data(), data.size(), path, std::string());
}

bool FileManager::fileDecode(const std::string& path, const std::string& tag, unsigned char key) const {
    const std::string mark = tag.empty() ? std::string(kDataScrambleTag) : tag;
    if (!checkFileExists(path)) {
        engine::log("Can't find file,please check file path");
        return false;
    }
    std::vector<unsigned char> data = files()->getRawDataFromFile(path);
    if (!endsWith(data, mark)) {
        engine::log("the file:%s is already decoded", path.c_str());
        return false;
    }
    data.resize(data.size() - mark.size());
    const unsigned char byte = key == 0 ? kDataScrambleKey : key;
    for (unsigned char& c : data) {
        c ^= byte;
    }
    return writeToFile(data.data(), data.size(), path, std::string());
}

bool FileManager::fileBase64Encode(const std::string& path, const std::string& folder) const {
    if (!checkFileExists(path)) {
        engine::log("Can't find file,please check file path");
        return false;
    }
    const std::vector<unsigned char> data = files()->getRawDataFromFile(path);
    const std::string text = wirkSaveData(data.data(), data.size());
    return writeToFile(text.data(), text.size(), getFileNameFromPath(path, false), folder);
}

bool FileManager::fileBase64Decode(const std::string& path, const std::string& folder) const {
    if (!checkFileExists(path)) {
        engine::log("Can't find file,please check file path");
        return false;
    }
    const std::vector<unsigned char> data = files()->getRawDataFromFile(path);
    const std::string bytes = wirkParseData(std::string(data.begin(), data.end()));
    return writeToFile(bytes.data(), bytes.size(), getFileNameFromPath(path, false), folder);
}
