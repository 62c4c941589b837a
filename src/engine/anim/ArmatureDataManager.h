#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

/// The skeletal animations the game has registered, by armature name, with the sprite sheets
/// their displays come from. Registration reads a ".ExportJson" file (assets/ARMATURE_FORMAT.md)
/// at once, on the calling thread, and adds its sheets' frames to the SpriteFrameCache (their
/// textures load through the TextureCache); removal drops the file's armatures and those frames,
/// so that a texture nothing else shows is held by the texture cache alone and can be unloaded.
///
/// Armature nodes share their data with the manager: removing a file while an armature of it
/// is on screen is safe (the node keeps its data, its sprites keep their frames).
/// An armature name registered again by another file replaces the earlier data; removing a file
/// removes only the armatures that still come from it. Main thread only. Created on first use,
/// never destroyed.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    /// Reads the file (through the search paths and the data-decode hook) and registers its
    /// armatures. False, with a log line naming the file and the reason, when the file is
    /// missing or malformed; nothing is registered then. A sheet that cannot be loaded is logged
    /// and skipped (displays of its frames draw nothing). A file registered already is not read
    /// again (true).
    bool addArmatureFileInfo(const std::string& file);
    /// Removes the file's armatures and its sheets' frames; unknown files are ignored.
    void removeArmatureFileInfo(const std::string& file);
    bool isArmatureFileLoaded(const std::string& file) const;

    /// Null when no registered file holds an armature of that name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    /// The armature names a registered file brought (empty for unknown files).
    std::vector<std::string> getArmatureNames(const std::string& file) const;
    std::size_t getArmatureCount() const { return m_armatures.size(); }

    /// Removes every file (tests).
    void removeAll();

private:
    ArmatureDataManager() = default;

    std::string fileKey(const std::string& file) const;
    std::vector<std::string> defaultSheets(const std::string& fullPath) const;

    struct Entry {
        std::shared_ptr<const ArmatureData> data;
        std::string file;  // key of the file it came from
    };
    struct FileInfo {
        std::vector<std::string> armatures;
        std::vector<std::string> sheets;  // plists whose frames were added (full paths)
    };
    std::map<std::string, Entry> m_armatures;
    std::map<std::string, FileInfo> m_files;          // by full path
    std::map<std::string, std::string> m_aliases;     // name as registered → full path
};

}  // namespace engine
