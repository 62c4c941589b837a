#include "engine/render/ImageCrypto.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

constexpr unsigned char kTag[ImageCrypto::kHeaderSize] = {'B', 'R', 'M', 'B', 'I', 'M', 'G', 1};

struct Settings {
    std::mutex mutex;
    std::vector<std::string> extensions;
    std::uint32_t key = 0;
    bool enabled = false;
};

Settings& settings() {
    static Settings* instance = new Settings();  // never destroyed: the worker thread may outlive statics
    return *instance;
}

std::string lowerExtension(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::string();
    }
    std::string ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

void ImageCrypto::enable(const std::vector<std::string>& extensions, std::uint32_t key) {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.extensions.clear();
    for (const std::string& ext : extensions) {
        s.extensions.push_back(lowerExtension("x." + ext));
    }
    s.key = key;
    s.enabled = true;
}

void ImageCrypto::setEnabled(bool enabled) {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.enabled = enabled;
}

bool ImageCrypto::isEnabled() {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.enabled;
}

void ImageCrypto::reset() {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.extensions.clear();
    s.key = 0;
    s.enabled = false;
}

bool ImageCrypto::isTagged(const unsigned char* data, std::size_t size) {
    return data != nullptr && size >= kHeaderSize && std::memcmp(data, kTag, kHeaderSize) == 0;
}

bool ImageCrypto::decryptIfTagged(const std::string& fileName, std::vector<unsigned char>& data) {
    std::uint32_t key = 0;
    {
        Settings& s = settings();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.enabled) {
            return false;
        }
        const std::string ext = lowerExtension(fileName);
        if (std::find(s.extensions.begin(), s.extensions.end(), ext) == s.extensions.end()) {
            return false;
        }
        key = s.key;
    }
    if (!isTagged(data.data(), data.size())) {
        return false;
    }
    data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(kHeaderSize));
    applyKey(data.data(), data.size(), key);
    return true;
}

std::vector<unsigned char> ImageCrypto::encrypt(const unsigned char* data, std::size_t size, std::uint32_t key) {
    if (data == nullptr) {
        size = 0;
    }
    std::vector<unsigned char> out;
    out.reserve(kHeaderSize + size);
    for (unsigned char c : kTag) {
        out.push_back(c);
    }
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(data[i]);
    }
    applyKey(out.data() + kHeaderSize, size, key);
    return out;
}

void ImageCrypto::applyKey(unsigned char* data, std::size_t size, std::uint32_t key) {
    const unsigned char k[4] = {static_cast<unsigned char>(key & 0xFFu), static_cast<unsigned char>((key >> 8) & 0xFFu),
                                static_cast<unsigned char>((key >> 16) & 0xFFu),
                                static_cast<unsigned char>((key >> 24) & 0xFFu)};
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<unsigned char>(data[i] ^ k[i & 3u]);
    }
}

}  // namespace engine
