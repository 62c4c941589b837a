#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "support/TestEnv.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Runs the hook on a copy and returns what it leaves (buffer cut to the new length).
Bytes decode(Bytes data, unsigned char key) {
    std::size_t length = data.size();
    DataDecodeFunc("any.json", data.data(), length, key);
    EXPECT_LE(length, data.size());
    data.resize(length);
    return data;
}

Bytes scramble(const std::string& plain, unsigned char key) {
    Bytes data;
    for (char c : plain) {
        data.push_back(static_cast<unsigned char>(static_cast<unsigned char>(c) ^ key));
    }
    const Bytes tag = bytesOf("dataencrypto");
    data.insert(data.end(), tag.begin(), tag.end());
    return data;
}

}  // namespace

TEST(DataDecodeFunc, UnscramblesAndCutsTheTag) {
    EXPECT_EQ(decode(scramble("[\"3K\",\"1Q\"]", 0x5A), 0x5A), bytesOf("[\"3K\",\"1Q\"]"));
    EXPECT_EQ(decode(scramble("x", kDataScrambleKey), kDataScrambleKey), bytesOf("x"));
}

TEST(DataDecodeFunc, ATagOnlyFileDecodesToEmpty) {
    const Bytes tagOnly = bytesOf("dataencrypto");
    ASSERT_EQ(tagOnly.size(), 12u);
    EXPECT_TRUE(decode(tagOnly, kDataScrambleKey).empty());
}

TEST(DataDecodeFunc, APlainFileEndingWithTheTagIsTreatedAsScrambled) {
    const Bytes decoded = decode(bytesOf("abcdataencrypto"), 0x01);
    EXPECT_EQ(decoded, bytesOf("`cb"));  // "abc" XOR 1
}

TEST(DataDecodeFunc, PlainBuffersPassUnchanged) {
    const std::string cases[] = {
        "",
        "short",
        "dataencrypt",                              // 11 bytes, one short of the tag
        "[1,2,3]",
        "dataencryptO",                             // 12 bytes, not the tag
        "xdataencrypt",                             // the tag shifted by one
        std::string("dataencrypt\0", 12),           // a zero byte inside the last twelve
        std::string("abc\0dataencrypt", 15),
        "dataencrypto ",                            // the tag followed by a space
    };
    for (const std::string& plain : cases) {
        EXPECT_EQ(decode(bytesOf(plain), kDataScrambleKey), bytesOf(plain)) << '"' << plain << '"';
    }
}

TEST(DataDecodeFunc, NullBufferIsLeftAlone) {
    std::size_t length = 20;
    DataDecodeFunc("x", nullptr, length, kDataScrambleKey);
    EXPECT_EQ(length, 20u);
}

TEST(DataDecodeFunc, RegisteredHookMakesScrambledFilesReadPlain) {
    auto* files = engine::FileUtils::getInstance();
    const std::string dir = testenv::freshDir("decode");
    const std::string plain = "{\"deal\":[\"01\",\"2K\"]}";
    const Bytes stored = scramble(plain, kDataScrambleKey);
    ASSERT_TRUE(files->writeDataToFile(stored.data(), stored.size(), dir + "scrambled.json"));
    ASSERT_TRUE(files->writeStringToFile(plain, dir + "plain.json"));

    files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    EXPECT_EQ(files->getStringFromFile(dir + "scrambled.json"), plain);
    EXPECT_EQ(files->getStringFromFile(dir + "plain.json"), plain);
    EXPECT_EQ(files->getRawDataFromFile(dir + "scrambled.json"), stored);
    files->setDecodeHook(nullptr, 0);
}
