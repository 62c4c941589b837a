// Base64 and the data scramble: decoding any text, the encode/decode round trip, and the decode
// hook on any buffer (it may only shorten it by the tag, and undoes the scramble).
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "util/Base64.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = wirkParseData(bytes);
    FUZZ_CHECK(decoded.size() <= size / 4 * 3 + 2);
    FUZZ_CHECK(wirkParseData(wirkSaveData(bytes)) == bytes);
    FUZZ_CHECK(wirkSaveData(data, size) == wirkSaveData(bytes));

    // The hook on the bytes as a file would hold them.
    std::vector<unsigned char> buffer(data, data + size);
    std::size_t length = buffer.size();
    const bool scrambled = DataIsScrambled(buffer.data(), length);
    DataDecodeFunc("fuzz.json", buffer.data(), length, kDataScrambleKey);
    FUZZ_CHECK(length == (scrambled ? size - kDataScrambleTagLength : size));
    if (!scrambled) {
        FUZZ_CHECK(size == 0 || std::memcmp(buffer.data(), data, size) == 0);
    }

    // Scrambling the bytes as the asset pipeline does and decoding gives them back.
    std::vector<unsigned char> shipped(data, data + size);
    for (unsigned char& byte : shipped) byte ^= kDataScrambleKey;
    shipped.insert(shipped.end(), kDataScrambleTag, kDataScrambleTag + kDataScrambleTagLength);
    length = shipped.size();
    DataDecodeFunc("fuzz.json", shipped.data(), length, kDataScrambleKey);
    FUZZ_CHECK(length == size);
    FUZZ_CHECK(size == 0 || std::memcmp(shipped.data(), data, size) == 0);
    return 0;
}
