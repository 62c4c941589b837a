#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/FileUtils.h"
#include "support/TestEnv.h"

using engine::FileUtils;

namespace {

// A resource root with two search folders; restores the global file state afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedRoot = files()->getResourceRoot();
        m_savedPaths = files()->getSearchPaths();
        m_root = testenv::freshDir("res");
        files()->createDirectory(m_root + "hd/data");
        files()->createDirectory(m_root + "sd/data");
        files()->writeStringToFile("hd", m_root + "hd/data/both.txt");
        files()->writeStringToFile("sd", m_root + "sd/data/both.txt");
        files()->writeStringToFile("only sd", m_root + "sd/data/sd.txt");
        files()->setResourceRoot(m_root);
        files()->setSearchPaths({"hd", "sd"});
    }
    void TearDown() override {
        files()->setResourceRoot(m_savedRoot);
        files()->setSearchPaths(m_savedPaths);
        files()->setDecodeHook(nullptr, 0);
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    std::string m_root;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

// Drops the last byte and adds the key to every other byte.
void testDecode(const std::string&, unsigned char* data, std::size_t& length, unsigned char key) {
    if (length == 0) return;
    --length;
    for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<unsigned char>(data[i] + key);
}

}  // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    EXPECT_EQ(files()->getStringFromFile("data/both.txt"), "hd");
    EXPECT_EQ(files()->getStringFromFile("data/sd.txt"), "only sd");
    files()->addSearchPath("sd", true);
    EXPECT_EQ(files()->getStringFromFile("data/both.txt"), "sd");
    EXPECT_EQ(files()->fullPathForFilename("data/sd.txt"), m_root + "sd/data/sd.txt");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResults) {
    EXPECT_FALSE(files()->isFileExist("data/none.txt"));
    EXPECT_FALSE(files()->isFileExist(""));
    EXPECT_FALSE(files()->isFileExist("data"));  // a folder is not a file
    EXPECT_TRUE(files()->isDirectoryExist("data"));
    EXPECT_EQ(files()->fullPathForFilename("data/none.txt"), "");
    EXPECT_TRUE(files()->getDataFromFile("data/none.txt").empty());
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsGiven) {
    const std::string path = m_root + "sd/data/sd.txt";
    EXPECT_TRUE(files()->isFileExist(path));
    EXPECT_EQ(files()->getStringFromFile(path), "only sd");
    EXPECT_TRUE(files()->removeFile(path));
    EXPECT_FALSE(files()->isFileExist(path));
}

TEST_F(FileUtilsTest, TheDecodeHookSeesEveryDataReadButNotRawReads) {
    files()->writeStringToFile(std::string("\x01\x02\x03!", 4), m_root + "hd/data/coded.bin");
    files()->setDecodeHook(testDecode, 0x10);
    const auto decoded = files()->getDataFromFile("data/coded.bin");
    EXPECT_EQ(decoded, (std::vector<unsigned char>{0x11, 0x12, 0x13}));
    EXPECT_EQ(files()->getRawDataFromFile("data/coded.bin").size(), 4u);
}

TEST_F(FileUtilsTest, TheWritableFolderIsCreatedAndEndsWithASlash) {
    const std::string saved = files()->getWritablePath();
    const std::string dir = testenv::freshDir("w") + "nested/deeper";
    files()->setWritablePath(dir);
    const std::string writable = files()->getWritablePath();
    EXPECT_EQ(writable, dir + "/");
    EXPECT_TRUE(files()->isDirectoryExist(writable));
    files()->setWritablePath(saved);
}

TEST_F(FileUtilsTest, AtContentScaleTwoTheDoubleSizeMirrorIsTriedFirstUnderEachSearchPath) {
    files()->createDirectory(m_root + "res-2x/hd/data");
    files()->writeStringToFile("hd 2x", m_root + "res-2x/hd/data/both.txt");
    const std::string absolute = testenv::freshDir("abs");
    files()->createDirectory(absolute + "res-2x");
    files()->writeStringToFile("abs", absolute + "pic.txt");
    files()->writeStringToFile("abs 2x", absolute + "res-2x/pic.txt");
    files()->setSearchPaths({"hd", "sd", absolute});
    const struct {
        int scale;
        const char* name;
        const char* text;
    } cases[] = {
        {2, "data/both.txt", "hd 2x"},
        {2, "data/sd.txt", "only sd"},  // drawn once: the design-size file
        {2, "pic.txt", "abs 2x"},
        {1, "data/both.txt", "hd"},
        {1, "pic.txt", "abs"},
    };
    for (const auto& c : cases) {
        files()->setContentScale(c.scale);
        EXPECT_EQ(files()->getStringFromFile(c.name), c.text) << c.name << " at " << c.scale;
    }
    files()->setContentScale(2);
    EXPECT_EQ(FileUtils::contentScaleOfPath(files()->fullPathForFilename("data/both.txt")), 2);
    EXPECT_EQ(FileUtils::contentScaleOfPath(files()->fullPathForFilename("data/sd.txt")), 1);
    files()->setContentScale(1);
}
