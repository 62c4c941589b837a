#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

/// Sprite frames by name, filled from sprite-sheet plists (format: assets/SPRITESHEET_FORMAT.md).
/// The cache retains each frame, and each frame its texture, so a sheet's texture stays alive
/// while its frames are cached. A name loaded again from another sheet replaces the earlier
/// frame; removing a sheet removes only the frames that still come from it.
/// Main thread only. Created on first use, never destroyed.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Loads the sheet's texture through the TextureCache: metadata "textureFileName" next to the
    /// plist, else the plist's name with ".png". False (logged) when the plist or the texture
    /// cannot be read; frames that are malformed are skipped with a log line.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same with the texture file given.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// The same with a texture already loaded (the asynchronous path).
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Adds frames from a parsed plist dictionary; `sourceKey` names the sheet for removal.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture, const std::string& sourceKey);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    /// Null when there is no frame of that name (logged).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Existence query; logs nothing.
    bool hasSpriteFrame(const std::string& name) const;
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }
    /// Every frame name held, sorted.
    std::vector<std::string> getSpriteFrameNames() const;

private:
    SpriteFrameCache() = default;

    std::string plistKey(const std::string& plist) const;
    void eraseFrame(const std::string& name);

    struct Entry {
        SpriteFrame* frame = nullptr;  // retained
        std::string source;            // plist key, "" for frames added one by one
    };
    std::unordered_map<std::string, Entry> m_frames;
    std::map<std::string, std::set<std::string>> m_namesBySource;
};

}  // namespace engine
