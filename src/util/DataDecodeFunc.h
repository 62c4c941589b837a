#pragma once

#include <cstddef>
#include <string>

/// The engine's data decode hook (engine::FileUtils::DecodeHook). A buffer of at least 12 bytes
/// that ends with the tag "dataencrypto" is scrambled: the tag is cut off (length shrinks by 12)
/// and every remaining byte is XORed with key. Any other buffer is left as it is, so plain and
/// scrambled files can be mixed. The file name is not used. Register it at start-up with
/// `engine::FileUtils::getInstance()->setDecodeHook(DataDecodeFunc, kDataScrambleKey)`.
void DataDecodeFunc(const std::string& fileName, unsigned char* data, std::size_t& length, unsigned char key);

/// True when the length bytes at data end with the scramble tag.
bool DataIsScrambled(const unsigned char* data, std::size_t length);
