#include "util/PlistReader.h"

#include "engine/render/PlistParser.h"
#include "util/FileManager.h"

PlistReader* PlistReader::getInstance() {
    static PlistReader* instance = new PlistReader();
    return instance;
}

engine::ValueMap PlistReader::readPlistFile2Map(const std::string& file) const {
    if (!FileManager::getInstance()->checkFileExists(file)) {
        return engine::ValueMap();
    }
    return engine::PlistParser::getValueMapFromFile(file);
}

engine::ValueVector PlistReader::readPlistFile2Vector(const std::string& file) const {
    if (!FileManager::getInstance()->checkFileExists(file)) {
        return engine::ValueVector();
    }
    return engine::PlistParser::getValueVectorFromFile(file);
}

engine::ValueMap PlistReader::getValueMapFromFile(const std::string& file, const std::string& key) const {
    engine::ValueMap root = readPlistFile2Map(file);
    auto it = root.find(key);
    if (it == root.end() || it->second.getType() != engine::Value::Type::Map) {
        return engine::ValueMap();
    }
    return std::move(it->second.asValueMap());
}

engine::ValueVector PlistReader::getValueVectorFromFile(const std::string& file, const std::string& key) const {
    engine::ValueMap root = readPlistFile2Map(file);
    auto it = root.find(key);
    if (it == root.end() || it->second.getType() != engine::Value::Type::Vector) {
        return engine::ValueVector();
    }
    return std::move(it->second.asValueVector());
}

std::string PlistReader::getStringFromFile(const std::string& file, const std::string& key) const {
    const engine::ValueMap root = readPlistFile2Map(file);
    const auto it = root.find(key);
    return it == root.end() ? std::string() : it->second.asString();
}

std::string PlistReader::getStringFromValueVector(const std::string& file, const std::string& key, int index) const {
    const engine::ValueVector values = getValueVectorFromFile(file, key);
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
        return std::string();
    }
    return values[static_cast<std::size_t>(index)].asString();
}
