#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// File access for the engine and the game.
///
/// Resource files are looked up by relative name: each search path (in order) is tried under the
/// resource root, and the first existing file wins. An absolute name is used as it is.
/// The writable folder holds everything the game writes (settings store, logs, exports); on the
/// desktop it is $BRAMBLETON_DATA_DIR when set, else $XDG_DATA_HOME/brambleton, else
/// ~/.local/share/brambleton. It is created on first use and always ends with "/".
///
/// Every data file read with `getDataFromFile`/`getStringFromFile` passes through the decode
/// hook when one is registered; `getRawDataFromFile` skips it. Main thread, except the read
/// functions, which the texture loader's worker thread also calls (the hook must be set before).
class FileUtils {
public:
    /// Decode hook: may shorten `length` and rewrite the first `length` bytes in place.
    using DecodeHook = void (*)(const std::string& fileName, unsigned char* data, std::size_t& length,
                                unsigned char key);

    /// Created on first use, never destroyed.
    static FileUtils* getInstance();

    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    /// Replaces the search paths (relative to the root, or absolute). An empty list means the root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    /// The folder under the resource root that mirrors the resource tree with every picture drawn
    /// at twice the design size ("res-2x/"): "res-2x/cards.png" is the double of "cards.png".
    static constexpr const char* kDoubleSizeFolder = "res-2x/";
    /// 2 looks every relative name up in the double-size mirror first (for a relative search
    /// path root + "res-2x/" + path + name, for an absolute one path + "res-2x/" + name), then
    /// as usual, so files drawn only once
    /// (data, sounds, layouts) are still found; 1 (the default) never looks there. Other values
    /// are read as the nearer of the two. Set it before loading pictures: cached textures keep
    /// the folder they came from.
    void setContentScale(int scale);
    int getContentScale() const { return m_contentScale; }
    /// 2 for a path inside a double-size mirror (a "res-2x" folder on the way), else 1.
    static int contentScaleOfPath(const std::string& fullPath);

    /// The full path of an existing file or folder, or "" when none is found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    /// Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    /// The whole file, decoded; empty when missing or unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    /// The whole file as stored, without the decode hook.
    std::vector<unsigned char> getRawDataFromFile(const std::string& name) const;

    /// Writes the bytes to `path` (a full path), replacing the file. False on failure.
    bool writeDataToFile(const void* data, std::size_t size, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;

    void setDecodeHook(DecodeHook hook, unsigned char key);
    DecodeHook getDecodeHook() const { return m_decodeHook; }
    unsigned char getDecodeKey() const { return m_decodeKey; }

    /// The writable folder with a trailing "/", created when missing.
    std::string getWritablePath() const;
    /// Overrides the writable folder (tests, tools); an empty path restores the default.
    void setWritablePath(const std::string& path);

private:
    FileUtils();

    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    int m_contentScale = 1;
    DecodeHook m_decodeHook = nullptr;
    unsigned char m_decodeKey = 0;
};

}  // namespace engine
