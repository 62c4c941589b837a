#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

/// Writes the built resources in their shipping form.
///
/// Data files (frame lists, JSON) are scrambled with the game's data key and trailer
/// (src/util/DataKeys.h); pictures are encrypted with the game's image key once the game
/// defines one (kImageCryptoKey in the same header; until then they ship plain, which the
/// engine loads as well). Both keys therefore have a single definition shared with the code.
/// `setPlain(true)` writes everything plain, for looking at the files by hand.
class AssetFile {
public:
    static void setPlain(bool plain);
    /// Files written under `from` (a folder) go to the same place under `to` instead: the
    /// double-size run draws into "<out>/res-2x/" while reading fonts and tables from "<out>/".
    /// An empty `from` writes every path as it is.
    static void setRedirect(const std::string& from, const std::string& to);
    static bool isPlain();
    static bool encryptsImages();

    /// Writes `bytes` to `path` (creating folders), scrambled unless plain. The file is written
    /// under a temporary name and renamed, so an interrupted run leaves no half file behind.
    static bool writeData(const std::string& path, const std::string& bytes);
    /// Writes PNG or JPEG bytes, encrypted when the game has an image key and not plain.
    static bool writeImage(const std::string& path, const std::vector<unsigned char>& bytes);
    /// The image key the pictures are encrypted with (0 when they ship plain).
    static std::uint32_t imageKey();

private:
    static bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
};

}  // namespace assetgen
