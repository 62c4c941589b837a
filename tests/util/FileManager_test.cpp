#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TestEnv.h"
#include "util/Base64.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"
#include "util/FileManager.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A source folder for input files and a fresh writable folder, restored afterwards.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedWritable = files()->getWritablePath();
        m_writable = testenv::freshDir("writable");
        files()->setWritablePath(m_writable);
        m_source = testenv::freshDir("source");
    }
    void TearDown() override {
        files()->setWritablePath(m_savedWritable);
        files()->setDecodeHook(nullptr, 0);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static FileManager* manager() { return FileManager::getInstance(); }

    std::string writeSource(const std::string& name, const std::string& content) const {
        const std::string path = m_source + name;
        EXPECT_TRUE(files()->writeStringToFile(content, path));
        return path;
    }
    static std::string read(const std::string& path) {
        const Bytes data = files()->getRawDataFromFile(path);
        return std::string(data.begin(), data.end());
    }
    std::vector<std::string> writableEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_writable)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::string m_savedWritable;
    std::string m_writable;
    std::string m_source;
};

std::string xorWith(const std::string& text, unsigned char key) {
    std::string out = text;
    for (char& c : out) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    }
    return out;
}

}  // namespace

TEST(FileManager, IsOneInstance) {
    EXPECT_EQ(FileManager::getInstance(), FileManager::getInstance());
    EXPECT_NE(FileManager::getInstance(), nullptr);
}

TEST(FileManager, FileNameAndSuffixFromPath) {
    struct Case {
        const char* path;
        const char* withSuffix;
        const char* withoutSuffix;
        const char* suffix;
    };
    const Case cases[] = {
        {"data/deal_1.json", "deal_1.json", "deal_1", ".json"},
        {"a/b/archive.tar.gz", "archive.tar.gz", "archive", ".tar.gz"},
        {"plain", "plain", "plain", ""},
        {"dir.d/file", "file", "file", ""},
        {"conf/.hidden", ".hidden", ".hidden", ".hidden"},
        {"dir/", "", "", ""},
        {"", "", "", ""},
        {"/abs/x.y", "x.y", "x", ".y"},
    };
    FileManager* fm = FileManager::getInstance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(fm->getFileNameFromPath(test.path, true), test.withSuffix);
        EXPECT_EQ(fm->getFileNameFromPath(test.path, false), test.withoutSuffix);
        EXPECT_EQ(fm->getFileSuffixFromPath(test.path), test.suffix);
    }
}

TEST_F(FileManagerTest, ExistenceFoldersAndRemoval) {
    const std::string path = writeSource("a.txt", "a");
    EXPECT_TRUE(manager()->checkFileExists(path));
    EXPECT_FALSE(manager()->checkFileExists(""));
    EXPECT_FALSE(manager()->checkFileExists(m_source + "none.txt"));
    EXPECT_FALSE(manager()->checkFileExists(m_source));  // a folder is not a file

    const std::string folder = m_source + "x/y";
    EXPECT_FALSE(manager()->isFolderExists(folder));
    EXPECT_TRUE(manager()->createFolder(folder));
    EXPECT_TRUE(manager()->isFolderExists(folder));
    EXPECT_TRUE(manager()->createFolder(folder));  // already there

    EXPECT_TRUE(manager()->removeFile(path));
    EXPECT_FALSE(manager()->checkFileExists(path));
    EXPECT_FALSE(manager()->removeFile(path));
}

TEST_F(FileManagerTest, WriteToFileUsesOnlyTheFileNameOfThePath) {
    const std::string target = m_source + "out";  // no trailing "/", created on demand
    ASSERT_TRUE(manager()->writeToFile("abc", 3, "../../escape.bin", target));
    EXPECT_EQ(read(target + "/escape.bin"), "abc");
    EXPECT_FALSE(fs::exists(fs::path(target) / "../../escape.bin"));
    EXPECT_FALSE(fs::exists(m_source + "escape.bin"));

    ASSERT_TRUE(manager()->writeToFile("xy", 2, "/elsewhere/deep/name.dat", ""));
    EXPECT_EQ(read(m_writable + "name.dat"), "xy");
    EXPECT_EQ(writableEntries(), std::vector<std::string>{"name.dat"});

    // Replaces, not appends; a size of 0 leaves an empty file.
    ASSERT_TRUE(manager()->writeToFile("z", 1, "name.dat", ""));
    EXPECT_EQ(read(m_writable + "name.dat"), "z");
    ASSERT_TRUE(manager()->writeToFile(nullptr, 0, "empty.dat", ""));
    EXPECT_EQ(read(m_writable + "empty.dat"), "");
}

TEST_F(FileManagerTest, WriteToFileRefusesPathsWithoutAFileName) {
    for (const char* path : {"", "dir/", "..", "a/..", "."}) {
        engine::LogCapture log;
        EXPECT_FALSE(manager()->writeToFile("abc", 3, path, "")) << path;
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
    EXPECT_TRUE(writableEntries().empty());
    EXPECT_FALSE(manager()->writeToFile(nullptr, 3, "x.bin", ""));
    EXPECT_FALSE(fs::exists(m_writable + "x.bin"));
}

TEST_F(FileManagerTest, EncodeScramblesWithTheDefaultKeyAndTheHookReadsItBack) {
    const std::string plain = "[\"3K\",\"1Q\",\"0J\"]";
    const std::string path = writeSource("deal_7.json", plain);
    ASSERT_TRUE(manager()->fileEncode(path));
    const std::string encoded = m_writable + "deal_7.json";
    EXPECT_EQ(read(encoded), xorWith(plain, kDataScrambleKey) + "dataencrypto");
    EXPECT_EQ(read(path), plain);  // the source is not touched

    files()->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    EXPECT_EQ(files()->getStringFromFile(encoded), plain);
}

TEST_F(FileManagerTest, EncodeThenDecodeGivesTheOriginalBytesBack) {
    std::string binary;
    for (int i = 0; i < 256; ++i) {
        binary += static_cast<char>(i);
    }
    for (unsigned char key : {0, 0x01, 0xFF}) {
        SCOPED_TRACE(int(key));
        const std::string path = writeSource("blob.bin", binary);
        ASSERT_TRUE(manager()->fileEncode(path, "", key));
        const std::string stored = m_writable + "blob.bin";
        EXPECT_EQ(read(stored).size(), binary.size() + 12);
        EXPECT_EQ(read(stored).substr(0, 1), std::string(1, static_cast<char>(key == 0 ? kDataScrambleKey : key)));
        ASSERT_TRUE(manager()->fileDecode(stored, "", key));
        EXPECT_EQ(read(stored), binary);
    }
}

TEST_F(FileManagerTest, EncodeAndDecodeOfAnEmptyFile) {
    const std::string path = writeSource("empty.json", "");
    ASSERT_TRUE(manager()->fileEncode(path));
    EXPECT_EQ(read(m_writable + "empty.json"), "dataencrypto");
    ASSERT_TRUE(manager()->fileDecode(m_writable + "empty.json"));
    EXPECT_EQ(read(m_writable + "empty.json"), "");
}

TEST_F(FileManagerTest, EncodeRefusesAnEncodedFileAndDecodeAPlainOne) {
    const std::string encodedPath = writeSource("done.json", "xyzdataencrypto");
    const std::string plainPath = writeSource("plain.json", "{}");
    {
        engine::LogCapture log;
        EXPECT_FALSE(manager()->fileEncode(encodedPath));
        EXPECT_TRUE(log.contains("the file:" + encodedPath + " is already encoded"));
    }
    {
        engine::LogCapture log;
        EXPECT_FALSE(manager()->fileDecode(plainPath));
        EXPECT_TRUE(log.contains("the file:" + plainPath + " is already decoded"));
    }
    // Shorter than the tag counts as not encoded.
    {
        engine::LogCapture log;
        EXPECT_FALSE(manager()->fileDecode(writeSource("tiny", "to")));
        EXPECT_TRUE(log.contains("is already decoded"));
    }
    EXPECT_TRUE(writableEntries().empty());
}

TEST_F(FileManagerTest, CustomTagIsAppendedAndRecognised) {
    const std::string path = writeSource("c.txt", "AB");
    ASSERT_TRUE(manager()->fileEncode(path, "#tag", 0x20));
    EXPECT_EQ(read(m_writable + "c.txt"), "ab#tag");
    engine::LogCapture log;
    EXPECT_FALSE(manager()->fileEncode(m_writable + "c.txt", "#tag", 0x20));
    EXPECT_TRUE(log.contains("is already encoded"));
    ASSERT_TRUE(manager()->fileDecode(m_writable + "c.txt", "#tag", 0x20));
    EXPECT_EQ(read(m_writable + "c.txt"), "AB");
}

TEST_F(FileManagerTest, ToolsLogAndWriteNothingForAMissingFile) {
    using Tool = bool (*)(const std::string&);
    const Tool tools[] = {
        [](const std::string& p) { return FileManager::getInstance()->fileEncode(p); },
        [](const std::string& p) { return FileManager::getInstance()->fileDecode(p); },
        [](const std::string& p) { return FileManager::getInstance()->fileBase64Encode(p); },
        [](const std::string& p) { return FileManager::getInstance()->fileBase64Decode(p); },
    };
    for (Tool tool : tools) {
        for (const std::string& path : {std::string(), m_source + "missing.json"}) {
            engine::LogCapture log;
            EXPECT_FALSE(tool(path)) << path;
            EXPECT_TRUE(log.contains("Can't find file,please check file path")) << path;
        }
    }
    EXPECT_TRUE(writableEntries().empty());
}

TEST_F(FileManagerTest, Base64ToolsWriteUnderTheNameWithoutSuffix) {
    const std::string plain = std::string("deal\0\xff\n", 7);
    const std::string path = writeSource("deal_3.json", plain);
    const std::string out = m_source + "b64/";
    ASSERT_TRUE(manager()->fileBase64Encode(path, out));
    EXPECT_EQ(read(out + "deal_3"), wirkSaveData(plain));

    const std::string textPath = writeSource("back.txt", read(out + "deal_3"));
    ASSERT_TRUE(manager()->fileBase64Decode(textPath, ""));
    EXPECT_EQ(read(m_writable + "back"), plain);
}

TEST_F(FileManagerTest, ToolsReadTheFileAsStoredNotThroughTheHook) {
    // With the hook registered, an encoded file must still be seen as encoded.
    files()->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
    const std::string path = writeSource("s.json", xorWith("{}", kDataScrambleKey) + "dataencrypto");
    engine::LogCapture log;
    EXPECT_FALSE(manager()->fileEncode(path));
    EXPECT_TRUE(log.contains("is already encoded"));
    ASSERT_TRUE(manager()->fileBase64Encode(path, ""));
    EXPECT_EQ(wirkParseData(read(m_writable + "s")), xorWith("{}", kDataScrambleKey) + "dataencrypto");
}
