#pragma once

#include <cstddef>
#include <string>

// Base64 with the RFC 4648 alphabet (A-Z, a-z, 0-9, "+", "/") and "=" padding, used by the deal
// files and the saved data.

/// Encodes length bytes; the text is padded with "=" to a multiple of 4 characters.
std::string wirkSaveData(const unsigned char* data, std::size_t length);
std::string wirkSaveData(const std::string& bytes);

/// Decodes text into bytes. Decoding stops at the first "=" or at the first character outside
/// the alphabet (a line break, a space); what came before is kept. A final group of 2 or 3
/// characters gives 1 or 2 bytes, a lone final character nothing.
std::string wirkParseData(const std::string& text);
