#pragma once

#include <string>

namespace assetgen {

class SheetPacker;

/// Packs a filled packer and writes "<folder>/<base>.png" and "<folder>/<base>.plist" in their
/// shipping form (AssetFile), printing one summary line.
class SheetWriter {
public:
    /// False (with a message) when the frames do not fit or a file cannot be written.
    static bool write(SheetPacker& packer, const std::string& folder, const std::string& base);
};

}  // namespace assetgen
