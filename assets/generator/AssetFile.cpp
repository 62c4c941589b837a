#include "AssetFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/render/ImageCrypto.h"
#include "util/DataKeys.h"

namespace assetgen {
namespace {

bool g_plain = false;
std::string g_redirectFrom;
std::string g_redirectTo;

#if BRAMBLETON_ASSETGEN_IMAGE_KEY
constexpr bool kHaveImageKey = true;
constexpr std::uint32_t kImageKey = kImageCryptoKey;
#else
constexpr bool kHaveImageKey = false;
constexpr std::uint32_t kImageKey = 0;
#endif

}  // namespace

void AssetFile::setPlain(bool plain) {
    g_plain = plain;
}

void AssetFile::setRedirect(const std::string& from, const std::string& to) {
    g_redirectFrom = from;
    g_redirectTo = to;
}

bool AssetFile::isPlain() {
    return g_plain;
}

bool AssetFile::encryptsImages() {
    return kHaveImageKey && !g_plain;
}

bool AssetFile::writeFile(const std::string& requested, const std::vector<unsigned char>& bytes) {
    std::string path = requested;
    if (!g_redirectFrom.empty() && path.compare(0, g_redirectFrom.size(), g_redirectFrom) == 0) {
        path = g_redirectTo + path.substr(g_redirectFrom.size());
    }
    std::error_code error;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot rename %s: %s\n", temporary.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool AssetFile::writeData(const std::string& path, const std::string& text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    if (!g_plain) {
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(b ^ kDataScrambleKey);
        }
        bytes.insert(bytes.end(), kDataScrambleTag, kDataScrambleTag + kDataScrambleTagLength);
    }
    return writeFile(path, bytes);
}

bool AssetFile::writeImage(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (encryptsImages()) {
        return writeFile(path, engine::ImageCrypto::encrypt(bytes.data(), bytes.size(), kImageKey));
    }
    return writeFile(path, bytes);
}

std::uint32_t AssetFile::imageKey() {
    return encryptsImages() ? kImageKey : 0;
}

}  // namespace assetgen
