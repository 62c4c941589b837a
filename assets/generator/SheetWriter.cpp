#include "SheetWriter.h"

#include <cstdio>
#include <vector>

#include "AssetFile.h"
#include "SheetPacker.h"

namespace assetgen {

bool SheetWriter::write(SheetPacker& packer, const std::string& folder, const std::string& base) {
    if (!packer.pack()) {
        return false;
    }
    const std::string path = folder + "/" + base;
    const std::vector<unsigned char> png = packer.compose().encodePng();
    if (png.empty() || !AssetFile::writeImage(path + ".png", png) ||
        !AssetFile::writeData(path + ".plist", packer.plist(base + ".png"))) {
        std::fprintf(stderr, "assetgen: cannot write the %s sheet into %s\n", base.c_str(), folder.c_str());
        return false;
    }
    std::printf("%s: %zu frames on a %d x %d sheet%s\n", base.c_str(), packer.frames().size(), packer.width(),
                packer.height(), AssetFile::encryptsImages() ? " (encrypted)" : "");
    return true;
}

}  // namespace assetgen
