#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Value.h"

/// Reads property-list files (engine::PlistParser) and picks single entries out of them. Every
/// query answers with an empty value ("" / empty map / empty vector) when the file is missing,
/// its root is not of the expected kind, the key is absent or the entry has another type; a
/// missing file logs nothing. File names go through the engine's search paths.
///
/// A reference-counted singleton: created on first use, never destroyed; it keeps no state.
/// Each call reads and parses the file again. Main thread only.
class PlistReader : public engine::Ref {
public:
    static PlistReader* getInstance();

    /// The root dictionary.
    engine::ValueMap readPlistFile2Map(const std::string& file) const;
    /// The root array.
    engine::ValueVector readPlistFile2Vector(const std::string& file) const;
    /// The dictionary under `key` in the root dictionary.
    engine::ValueMap getValueMapFromFile(const std::string& file, const std::string& key) const;
    /// The array under `key` in the root dictionary.
    engine::ValueVector getValueVectorFromFile(const std::string& file, const std::string& key) const;
    /// The entry under `key`, converted to a string (numbers and booleans as text).
    std::string getStringFromFile(const std::string& file, const std::string& key) const;
    /// Element `index` of the array under `key`, as a string; "" when `index` is out of range.
    std::string getStringFromValueVector(const std::string& file, const std::string& key, int index) const;

private:
    PlistReader() = default;
    ~PlistReader() override = default;  // never called: the singleton lives until the process ends
};
