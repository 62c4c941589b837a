#pragma once

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/ImageCrypto.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace assettest {

/// Reads files the way the game does while it lives: the search path is the built resource
/// folder, the data decode hook is installed and (when the pictures were built encrypted) the
/// image decryption is on. The destructor switches the decryption off and restores the search
/// paths and hook it found. Release whatever was loaded through it (sheets, textures) before it
/// goes: declare it after the test harness and unload in TearDown or before the end of scope.
class BuiltResources {
public:
    BuiltResources() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_searchPaths = files->getSearchPaths();
        m_hook = files->getDecodeHook();
        m_key = files->getDecodeKey();
        files->setSearchPaths({BRAMBLETON_RESOURCE_DIR});
        files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
#if BRAMBLETON_ASSETGEN_IMAGE_KEY
        engine::ImageCrypto::enable({"png", "jpg"}, kImageCryptoKey);
#endif
    }
    ~BuiltResources() {
        engine::ImageCrypto::reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(m_searchPaths);
        files->setDecodeHook(m_hook, m_key);
    }
    BuiltResources(const BuiltResources&) = delete;
    BuiltResources& operator=(const BuiltResources&) = delete;

private:
    std::vector<std::string> m_searchPaths;
    engine::FileUtils::DecodeHook m_hook = nullptr;
    unsigned char m_key = 0;
};

}  // namespace assettest
