#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The image-file decryption of shipped pictures (format: assets/IMAGE_FORMAT.md).
///
/// An encrypted file is the 8-byte tag "BRMBIMG" + version byte 1, followed by the original
/// PNG/JPEG bytes, each XORed with byte (i mod 4) of the 32-bit key taken little-endian.
/// Image::initWithImageFile calls `decryptIfTagged` for every file it reads. Files without the
/// tag always pass through unchanged, so a plain picture (the player's own photo) loads whether
/// decryption is on or off; `setEnabled(false)` additionally guarantees that nothing is touched.
///
/// It is obfuscation, not protection: the key ships inside the program. Settings may be changed
/// on the main thread while the texture loader's worker thread decrypts; a mutex guards them.
class ImageCrypto {
public:
    static constexpr std::size_t kHeaderSize = 8;

    /// Decrypts files whose extension (compared without case, no dot: "png", "jpg") is listed,
    /// with `key`; also switches decryption on.
    static void enable(const std::vector<std::string>& extensions, std::uint32_t key);
    /// Switches decryption off or back on, keeping the extensions and the key.
    static void setEnabled(bool enabled);
    static bool isEnabled();
    /// Forgets extensions and key and switches off (tests).
    static void reset();

    /// When decryption is on, the extension of `fileName` is listed and `data` carries the tag:
    /// strips the tag, decrypts in place and returns true. Otherwise leaves `data` alone.
    static bool decryptIfTagged(const std::string& fileName, std::vector<unsigned char>& data);

    /// True when the bytes begin with the tag of this format.
    static bool isTagged(const unsigned char* data, std::size_t size);
    /// The asset pipeline's side: the tagged, encrypted form of a file's bytes.
    static std::vector<unsigned char> encrypt(const unsigned char* data, std::size_t size, std::uint32_t key);
    /// XORs `size` bytes in place with the key stream (its own inverse).
    static void applyKey(unsigned char* data, std::size_t size, std::uint32_t key);
};

}  // namespace engine
