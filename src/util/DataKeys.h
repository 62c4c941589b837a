#pragma once

#include <cstddef>

/// The key byte of the data-file scramble (see assets/README.md, "Data file formats"). The
/// start-up registers it with the decode hook and the file tools use it when given key 0; the
/// asset pipeline must scramble with the same byte.
inline constexpr unsigned char kDataScrambleKey = 0xA7;

/// The 12-byte tag that ends a scrambled file (no terminator is stored).
inline constexpr char kDataScrambleTag[] = "dataencrypto";
inline constexpr std::size_t kDataScrambleTagLength = sizeof(kDataScrambleTag) - 1;

/// The 32-bit key of the picture encryption (assets/IMAGE_FORMAT.md). The start-up enables the
/// decryption of "png" and "jpg" with it; the asset pipeline encrypts with the same key.
inline constexpr unsigned int kImageCryptoKey = 0x5B3C91E7u;
