#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"

/// File helpers over engine::FileUtils: existence and folder checks, path splitting, writing a
/// buffer into a folder, and the tools that scramble, unscramble, Base64-encode and decode a
/// whole file. Relative paths are looked up through the engine's search paths. The tools read
/// files as stored (no decode hook) and write their output into the writable folder (or the
/// given folder) under the input's file name; missing input logs
/// "Can't find file,please check file path" and writes nothing. Each tool returns true when it
/// wrote its output file.
/// Created on first use, never destroyed. Main thread.
class FileManager : public engine::Ref {
public:
    static FileManager* getInstance();

    /// False for an empty path.
    bool checkFileExists(const std::string& path) const;
    bool isFolderExists(const std::string& path) const;
    /// True when the folder exists already or was created.
    bool createFolder(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    /// The text after the last "/". Without the suffix the name is cut before its first "."
    /// ("a/b.tar.gz" gives "b"); a name that starts with "." or has no "." stays whole.
    std::string getFileNameFromPath(const std::string& path, bool keepSuffix = true) const;
    /// The last path component from its first "." on ("a/b.tar.gz" gives ".tar.gz"); "" without one.
    std::string getFileSuffixFromPath(const std::string& path) const;

    /// Writes size bytes to folder + the file name of path (with its suffix); folder "" means
    /// the writable folder, and is created when missing. Only the file name of path is used, so
    /// a path cannot steer the write out of the folder. False (with a log line) on failure.
    bool writeToFile(const void* data, std::size_t size, const std::string& path, const std::string& folder) const;

    /// Scrambles the file: XOR with key (kDataScrambleKey when 0), then the tag appended (tag ""
    /// means "dataencrypto"). A file that already ends with the tag is left alone.
    bool fileEncode(const std::string& path, const std::string& tag = std::string(), unsigned char key = 0) const;
    /// Unscrambles the file: the tag is cut off and the rest XORed with key. A file that does not
    /// end with the tag is left alone.
    bool fileDecode(const std::string& path, const std::string& tag = std::string(), unsigned char key = 0) const;
    /// Writes the file's bytes as Base64 text under its name without suffix.
    bool fileBase64Encode(const std::string& path, const std::string& folder = std::string()) const;
    /// Writes the bytes of the file's Base64 text under its name without suffix.
    bool fileBase64Decode(const std::string& path, const std::string& folder = std::string()) const;

private:
    FileManager() = default;
};
