// The stored-list helpers on any text and separator: splitting never fails, and a one-character
// separator's join gives the text back.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "util/StringHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    FuzzedDataProvider input(data, size);
    const std::string sep = input.ConsumeRandomLengthString(4);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::vector<std::string> fields = Split2String(text, sep);
    FUZZ_CHECK(!fields.empty());
    if (sep.size() == 1) {
        FUZZ_CHECK(StringVectorAppend(fields, sep) == text);
    }
    std::vector<int> numbers;
    Split2Int(text, numbers, sep);
    FUZZ_CHECK(numbers.size() <= fields.size());
    for (const int number : numbers) {
        FUZZ_CHECK(!Int2String(number).empty());
    }
    return 0;
}
