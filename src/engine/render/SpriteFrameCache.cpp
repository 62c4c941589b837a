#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"
#include "engine/render/PlistParser.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The numbers of a plist geometry string such as "{{1,2},{3,4}}" or "{5,6}", in order. NaN,
// infinities ("-nan", "+inf") and numbers beyond float range ("1e39") make the string malformed.
bool parseNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p != '\0' && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            if (end == p || !toFloat(value, out[found])) {
                return false;
            }
            ++found;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

const Value& entry(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::null() : it->second;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

std::string SpriteFrameCache::plistKey(const std::string& plist) const {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    if (path.empty()) {
        log("SpriteFrameCache: %s not found", plist.c_str());
        return false;
    }
    const Value root = PlistParser::parseFile(path);
    if (root.getType() != Value::Type::Map) {
        log("SpriteFrameCache: %s is not a sprite-sheet plist", path.c_str());
        return false;
    }
    const ValueMap& dictionary = root.asValueMap();
    std::string textureName = entry(entry(dictionary, "metadata").asValueMap(), "textureFileName").asString();
    if (textureName.empty()) {
        textureName = entry(entry(dictionary, "metadata").asValueMap(), "realTextureFileName").asString();
    }
    std::string texturePath;
    if (!textureName.empty()) {
        texturePath = folderOf(path) + textureName;
    } else {
        const std::size_t dot = path.find_last_of('.');
        texturePath = (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (texture == nullptr) {
        log("SpriteFrameCache: the texture %s of %s cannot be loaded", texturePath.c_str(), path.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dictionary, texture, path);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) {
        log("SpriteFrameCache: the texture %s of %s cannot be loaded", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (texture == nullptr) {
        log("SpriteFrameCache: no texture for %s", plist.c_str());
        return false;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    if (path.empty()) {
        log("SpriteFrameCache: %s not found", plist.c_str());
        return false;
    }
    const Value root = PlistParser::parseFile(path);
    if (root.getType() != Value::Type::Map) {
        log("SpriteFrameCache: %s is not a sprite-sheet plist", path.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(root.asValueMap(), texture, path);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& sourceKey) {
    const char* source = sourceKey.c_str();
    if (texture == nullptr) {
        log("SpriteFrameCache: no texture for %s", source);
        return false;
    }
    const Value& framesValue = entry(dictionary, "frames");
    if (framesValue.getType() != Value::Type::Map) {
        log("SpriteFrameCache: %s has no \"frames\" dictionary", source);
        return false;
    }
    const ValueMap& metadata = entry(dictionary, "metadata").asValueMap();
    const int format = metadata.count("format") != 0 ? entry(metadata, "format").asInt() : 2;
    if (format != 2 && format != 3) {
        log("SpriteFrameCache: %s has the unsupported format %d", source, format);
        return false;
    }
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // A sheet drawn at a multiple of the design size says so; its numbers are pixels, its
    // frames are made in points.
    float scale = 1.0f;
    if (metadata.count("scale") != 0) {
        scale = entry(metadata, "scale").asFloat();
        if (!(scale >= 1.0f && scale <= 4.0f)) {
            log("SpriteFrameCache: %s has the unusable scale %g, read as 1", source, static_cast<double>(scale));
            scale = 1.0f;
        }
    }
    texture->setContentScale(scale);

    for (const auto& [name, frameValue] : framesValue.asValueMap()) {
        const ValueMap& f = frameValue.asValueMap();
        const bool v3 = format == 3;
        float rect[4];
        float offset[2] = {0.0f, 0.0f};
        float original[2];
        const bool rotated = entry(f, v3 ? "textureRotated" : "rotated").asBool();
        if (!parseNumbers(entry(f, v3 ? "textureRect" : "frame").asString(), rect, 4) ||
            (f.count(v3 ? "spriteOffset" : "offset") != 0 &&
             !parseNumbers(entry(f, v3 ? "spriteOffset" : "offset").asString(), offset, 2))) {
            log("SpriteFrameCache: %s: frame \"%s\" has a malformed rectangle or offset, skipped", source,
                name.c_str());
            continue;
        }
        if (!parseNumbers(entry(f, v3 ? "spriteSourceSize" : "sourceSize").asString(), original, 2)) {
            original[0] = rect[2];
            original[1] = rect[3];
        }
        const float usedW = rotated ? rect[3] : rect[2];
        const float usedH = rotated ? rect[2] : rect[3];
        if (rect[2] <= 0.0f || rect[3] <= 0.0f || rect[0] < 0.0f || rect[1] < 0.0f || rect[0] + usedW > texW ||
            rect[1] + usedH > texH) {
            log("SpriteFrameCache: %s: frame \"%s\" lies outside its %gx%g texture, skipped", source, name.c_str(),
                static_cast<double>(texW), static_cast<double>(texH));
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, Rect(rect[0] / scale, rect[1] / scale, rect[2] / scale, rect[3] / scale), rotated,
            Vec2(offset[0] / scale, offset[1] / scale), Size(original[0] / scale, original[1] / scale));
        if (frame == nullptr) {
            continue;
        }
        eraseFrame(name);
        frame->retain();
        m_frames[name] = Entry{frame, sourceKey};
        m_namesBySource[sourceKey].insert(name);
        if (v3) {
            for (const Value& alias : entry(f, "aliases").asValueVector()) {
                const std::string aliasName = alias.asString();
                if (aliasName.empty()) {
                    continue;
                }
                eraseFrame(aliasName);
                frame->retain();
                m_frames[aliasName] = Entry{frame, sourceKey};
                m_namesBySource[sourceKey].insert(aliasName);
            }
        }
    }
    // Mark the sheet as loaded even when it held no usable frame.
    m_namesBySource[sourceKey];
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) {
        return;
    }
    frame->retain();  // before erasing: the frame may be the one already stored under that name
    eraseFrame(name);
    m_frames[name] = Entry{frame, std::string()};
}

void SpriteFrameCache::eraseFrame(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        return;
    }
    SpriteFrame* frame = it->second.frame;
    auto source = m_namesBySource.find(it->second.source);
    if (source != m_namesBySource.end()) {
        source->second.erase(name);
    }
    m_frames.erase(it);
    frame->release();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_namesBySource.count(plistKey(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto source = m_namesBySource.find(plistKey(plist));
    if (source == m_namesBySource.end()) {
        return;
    }
    const std::vector<std::string> names(source->second.begin(), source->second.end());
    m_namesBySource.erase(source);
    for (const std::string& name : names) {
        auto it = m_frames.find(name);
        if (it != m_frames.end()) {
            SpriteFrame* frame = it->second.frame;
            m_frames.erase(it);
            frame->release();
        }
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { eraseFrame(name); }

void SpriteFrameCache::removeSpriteFrames() {
    std::unordered_map<std::string, Entry> frames;
    frames.swap(m_frames);
    m_namesBySource.clear();
    for (auto& [name, e] : frames) {
        e.frame->release();
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        log("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return it->second.frame;
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(m_frames.size());
    for (const auto& entry : m_frames) {
        names.push_back(entry.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }

}  // namespace engine
