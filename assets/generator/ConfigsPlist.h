#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// "Configs/Configs.plist": the search paths the game appends at launch, in order.
///
/// The resource folder keeps sheet, layout and skeleton files and the splash at its root and
/// everything else in named folders (audio/, background/, data/, fonts/, language/, ...) that the
/// code spells out in its file names, so the root ("") is the only folder holding bare names.
/// Add a folder here when bare-named files move into one.
class ConfigsPlist {
public:
    static std::vector<std::string> searchPaths();
    /// The Apple XML property list: a root dictionary with the array "SearchPaths".
    static std::string text();
    /// Writes DIR/Configs/Configs.plist (scrambled unless plain).
    static bool write(const std::string& outFolder);
};

}  // namespace assetgen
