#include "util/PlistReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TestEnv.h"

namespace {

constexpr const char* kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>SearchPaths</key><array><string>res/hd</string><integer>7</integer></array>
  <key>name</key><string>brambleton</string>
  <key>count</key><integer>3</integer>
  <key>sizes</key><dict><key>card</key><string>{120,168}</string></dict>
  <key>empty</key><array/>
</dict></plist>
)";

constexpr const char* kList = R"(<plist version="1.0"><array><string>a</string><string>b</string></array></plist>)";

class PlistReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        const std::string root = testenv::freshDir("plist");
        files->createDirectory(root + "Configs");
        files->writeStringToFile(kConfig, root + "Configs/Configs.plist");
        files->writeStringToFile(kList, root + "list.plist");
        files->setResourceRoot(root);
        files->setSearchPaths({});
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
    }
    PlistReader* reader() const { return PlistReader::getInstance(); }

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace

TEST_F(PlistReaderTest, EntriesOfTheWrongKindOrAbsentGiveEmptyValuesWithoutLogging) {
    struct Case {
        const char* file;
        const char* key;
        std::size_t vectorSize;
        std::size_t mapSize;
        const char* text;
    };
    const Case cases[] = {
        {"Configs/Configs.plist", "SearchPaths", 2, 0, ""},
        {"Configs/Configs.plist", "sizes", 0, 1, ""},
        {"Configs/Configs.plist", "name", 0, 0, "brambleton"},
        {"Configs/Configs.plist", "count", 0, 0, "3"},
        {"Configs/Configs.plist", "empty", 0, 0, ""},
        {"Configs/Configs.plist", "absent", 0, 0, ""},
        {"missing.plist", "SearchPaths", 0, 0, ""},
        {"list.plist", "SearchPaths", 0, 0, ""},  // the root is an array, not a dictionary
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(reader()->getValueVectorFromFile(c.file, c.key).size(), c.vectorSize) << c.file << " " << c.key;
        EXPECT_EQ(reader()->getValueMapFromFile(c.file, c.key).size(), c.mapSize) << c.file << " " << c.key;
        EXPECT_EQ(reader()->getStringFromFile(c.file, c.key), c.text) << c.file << " " << c.key;
        EXPECT_TRUE(log.lines().empty()) << c.file << " " << c.key;
    }
}

TEST_F(PlistReaderTest, ArrayEntriesAreReadByIndexWithinTheArrayOnly) {
    struct Case {
        const char* key;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {"SearchPaths", 0, "res/hd"}, {"SearchPaths", 1, "7"}, {"SearchPaths", 2, ""},
        {"SearchPaths", -1, ""},      {"empty", 0, ""},        {"name", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reader()->getStringFromValueVector("Configs/Configs.plist", c.key, c.index), c.text)
            << c.key << "[" << c.index << "]";
    }
}

TEST_F(PlistReaderTest, RootsAreReadOnlyWhenTheyAreOfTheAskedKind) {
    EXPECT_EQ(reader()->readPlistFile2Map("Configs/Configs.plist").size(), 5u);
    EXPECT_TRUE(reader()->readPlistFile2Vector("Configs/Configs.plist").empty());
    ASSERT_EQ(reader()->readPlistFile2Vector("list.plist").size(), 2u);
    EXPECT_EQ(reader()->readPlistFile2Vector("list.plist")[1].asString(), "b");
    EXPECT_TRUE(reader()->readPlistFile2Map("list.plist").empty());
    EXPECT_TRUE(reader()->readPlistFile2Map("missing.plist").empty());
}
