#include "util/DataDecodeFunc.h"

#include <cstring>
#include <type_traits>

#include "engine/core/FileUtils.h"
#include "util/DataKeys.h"

// Keeps the hook registrable: a signature change of either side fails here.
static_assert(std::is_same_v<decltype(&DataDecodeFunc), engine::FileUtils::DecodeHook>);

bool DataIsScrambled(const unsigned char* data, std::size_t length) {
    return data != nullptr && length >= kDataScrambleTagLength &&
           std::memcmp(data + length - kDataScrambleTagLength, kDataScrambleTag, kDataScrambleTagLength) == 0;
}

void DataDecodeFunc(const std::string& /*fileName*/, unsigned char* data, std::size_t& length, unsigned char key) {
    if (!DataIsScrambled(data, length)) {
        return;
    }
    length -= kDataScrambleTagLength;
    for (std::size_t i = 0; i < length; ++i) {
        data[i] ^= key;
    }
}
