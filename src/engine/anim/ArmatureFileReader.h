#pragma once

#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

/// What one ".ExportJson" file holds.
struct ArmatureFile {
    /// Sprite-sheet plists as the file names them (relative to the file's folder). Empty when
    /// the file has no "sheets" key (`sheetsGiven` false): the manager then looks for the
    /// numbered sheets beside the file.
    std::vector<std::string> sheets;
    bool sheetsGiven = false;
    std::vector<ArmatureData> armatures;
};

/// Reads the JSON text of an armature file (assets/ARMATURE_FORMAT.md) with RapidJSON. The file
/// is checked whole: any malformed part (bad JSON, a missing name, an unknown parent or bone,
/// a display index out of range, keyframes out of order, a value of the wrong type) refuses the
/// file, so a half-read armature never reaches the game. No file access and no logging here; the
/// caller logs `error`.
class ArmatureFileReader {
public:
    /// True and `out` filled, or false with `error` saying what and where (out unspecified).
    static bool parse(const std::string& text, ArmatureFile& out, std::string& error);
};

}  // namespace engine
