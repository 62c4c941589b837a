#include "lang/CStrinCfg.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "lang/support/LangFolder.h"

namespace {

class CStrinCfgTest : public langtest::LangFolder {
protected:
    void TearDown() override {
        CStrinCfg::setStringFile("config/strMap.xml");
        LangFolder::TearDown();
    }
    static bool load(const std::string& file) {
        CStrinCfg::setStringFile(file);
        return CStrinCfg::getInstance()->loadString();
    }
};

}  // namespace

TEST_F(CStrinCfgTest, ItemsAreReadInOrderWithEscapesAndLaterItemsWin) {
    writeText("language/t1.xml",
              "<string>\n"
              "  <item key=\"cfg_order\" value=\"first\"/>\n"
              "  <item key=\"cfg_escapes\" value=\"Tom &amp; Jerry &lt;3 &quot;quoted&quot;&#10;second line\"/>\n"
              "  <item key=\"cfg_placeholder\" value=\"  %d cards, %s  \"/>\n"
              "  <item key=\"cfg_order\" value=\"second\"/>\n"
              "  <other key=\"cfg_other\" value=\"not an item\"/>\n"
              "</string>\n");
    ASSERT_TRUE(load("language/t1.xml"));
    EXPECT_EQ(getLocalString("cfg_order"), "second");
    EXPECT_EQ(getLocalString("cfg_escapes"), "Tom & Jerry <3 \"quoted\"\nsecond line");
    EXPECT_EQ(getLocalString("cfg_placeholder"), "  %d cards, %s  ");
    EXPECT_EQ(getLocalString("cfg_other"), "cfg_other");
    EXPECT_EQ((*CStrinCfg::getInstance())["cfg_order"], "second");
}

TEST_F(CStrinCfgTest, BadFilesAndItemsLeaveTheTableAsItWas) {
    writeTable("good", {{"cfg_kept", "kept"}, {"cfg_replaced", "old"}});
    ASSERT_TRUE(load("language/good.xml"));
    struct Case {
        const char* what;
        const char* text;  // null: no file
        bool loads;
    };
    const Case cases[] = {
        {"missing file", nullptr, false},
        {"malformed XML", "<string><item key=\"cfg_kept\" value=\"broken\"", false},
        {"another root element", "<strings><item key=\"cfg_kept\" value=\"other root\"/></strings>", false},
        {"items without key or value",
         "<string><item value=\"no key\"/><item key=\"cfg_kept\"/><item key=\"cfg_replaced\" value=\"new\"/></string>",
         true},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("language/case-") + std::to_string(&c - cases) + ".xml";
        if (c.text != nullptr) {
            writeText(file, c.text);
        }
        engine::LogCapture log;
        EXPECT_EQ(load(file), c.loads) << c.what;
        EXPECT_FALSE(log.lines().empty()) << c.what << " is logged";
        EXPECT_EQ(getLocalString("cfg_kept"), "kept") << c.what;
    }
    EXPECT_EQ(getLocalString("cfg_replaced"), "new");
}

TEST(CStrinCfgLookup, UnknownKeysShowThemselvesAndANullKeyIsEmpty) {
    EXPECT_EQ(getLocalString("cfg key nobody defines"), "cfg key nobody defines");
    EXPECT_EQ(getLocalString(nullptr), "");
}
