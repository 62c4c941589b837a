#include "lang/MultiLangManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"
#include "lang/CStrinCfg.h"
#include "lang/LangMessages.h"
#include "lang/support/LangFolder.h"
#include "player/GameData.h"

namespace fs = std::filesystem;

namespace {

// Sets LC_ALL for the test's lifetime (the device language on the desktop).
class DeviceLocale {
public:
    explicit DeviceLocale(const char* locale) {
        const char* old = std::getenv("LC_ALL");
        m_had = old != nullptr;
        m_old = old ? old : "";
        ::setenv("LC_ALL", locale, 1);
    }
    ~DeviceLocale() {
        if (m_had) {
            ::setenv("LC_ALL", m_old.c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;

private:
    bool m_had = false;
    std::string m_old;
};

class MultiLangManagerTest : public langtest::LangFolder {};

int storedLanguage() {
    return engine::UserDefault::getInstance()->getIntegerForKey("key_app_language", -1);
}

}  // namespace

TEST_F(MultiLangManagerTest, TheStartLanguageIsTheStoredOrDeviceLanguageWhenListedAsSupported) {
    struct Case {
        const char* what;
        const char* support;  // null: no support file
        int stored;           // -1: nothing stored
        const char* locale;
        GameLanguage expected;
    };
    const Case cases[] = {
        {"stored 11, listed under its file name", R"([{"type":"english"},{"type":"hungarian"}])", 11, "C",
         LANG_ENGLISH},
        {"stored 11, listed under its key", R"([{"type":"english"},{"type":"hungrian"}])", 11, "C", LANG_HUNGARIAN},
        {"listed as unsupported", R"([{"type":"arabic","support":false}])", 13, "C", LANG_ENGLISH},
        {"support not a boolean", R"([{"type":"arabic","support":"true"}])", 13, "C", LANG_ENGLISH},
        {"explicitly supported", R"([{"type":"arabic","support":true}])", 13, "C", LANG_ARABIC},
        {"stored language not listed", R"([{"type":"french"}])", 24, "C", LANG_ENGLISH},
        {"stored value of no language", R"([{"type":"french"}])", 99, "C", LANG_ENGLISH},
        {"nothing stored: the device language", R"([{"type":"french"}])", -1, "fr_FR.UTF-8", LANG_FRENCH},
        {"nothing stored, device language not listed", R"([{"type":"french"}])", -1, "de_DE", LANG_ENGLISH},
        {"stored beats the device", R"([{"type":"french"},{"type":"german"}])", 5, "fr_FR", LANG_GERMAN},
        {"no support file", nullptr, 3, "C", LANG_ENGLISH},
        {"malformed support file", R"([{"type":"french"})", 3, "C", LANG_ENGLISH},
        {"support file not an array", R"({"type":"french"})", 3, "C", LANG_ENGLISH},
    };
    for (const Case& c : cases) {
        engine::FileUtils::getInstance()->removeFile(m_root + "data/language_support.json");
        if (c.support != nullptr) {
            writeSupport(c.support);
        }
        DeviceLocale locale(c.locale);
        MultiLangManager* manager = startWith(c.stored);
        EXPECT_EQ(manager->getCurLanguageType(), c.expected) << c.what;
        EXPECT_EQ(storedLanguage(), c.expected) << c.what << ": the choice is saved";
        EXPECT_EQ(GameData::getInstance()->getLanguage(), c.expected) << c.what;
    }
}

TEST_F(MultiLangManagerTest, TheDisplayListFollowsTheSupportFileUpToTwentyFiveRecords) {
    std::string json = R"([{"type":"german","name":"Deutsch"},{"type":"klingon","name":"tlhIngan"},)"
                       R"({"type":"hungrian","name":"Magyar","support":false},7,{"name":"nameless"})";
    for (int i = 0; i < 25; ++i) {
        json += R"(,{"type":"thai","name":"more"})";
    }
    writeSupport(json + "]");
    MultiLangManager* manager = startWith(-1);
    const std::vector<LanguageDisplayInfo>& list = manager->getDisplayNameList();
    ASSERT_EQ(list.size(), 25u);
    EXPECT_EQ(manager->getSupportLanguageCount(), 25);
    struct Expected {
        GameLanguage language;
        const char* name;
        bool supported;
    };
    const Expected head[] = {
        {LANG_GERMAN, "Deutsch", true},    {LANG_ENGLISH, "tlhIngan", true},  // an unknown key counts as English
        {LANG_HUNGARIAN, "Magyar", false}, {LANG_ENGLISH, "nameless", true},  // the element 7 is skipped
        {LANG_THAI, "more", true},
    };
    for (std::size_t i = 0; i < std::size(head); ++i) {
        EXPECT_EQ(list[i].language, head[i].language) << i;
        EXPECT_EQ(list[i].displayName, head[i].name) << i;
        EXPECT_EQ(list[i].supported, head[i].supported) << i;
    }
    EXPECT_FALSE(manager->isLanguageSupport(LANG_HUNGARIAN));
    EXPECT_TRUE(manager->isLanguageSupport(LANG_THAI));
}

TEST(MultiLangManagerTable, EveryLanguageHasItsFileNameAndShortCode) {
    struct Case {
        int language;
        const char* file;
        const char* code;
    };
    const Case cases[] = {
        {0, "english", "en"},     {1, "chinese", "zhs"},   {2, "chinese_tradition", "zht"},
        {3, "french", "fr"},      {4, "italian", "it"},    {5, "german", "de"},
        {6, "spanish", "es"},     {7, "dutch", "nl"},      {8, "russian", "ru"},
        {9, "korean", "ko"},      {10, "japanese", "ja"},  {11, "hungarian", "hu"},
        {12, "portuguese", "pt"}, {13, "arabic", "ar"},    {14, "norwegian", "no"},
        {15, "polish", "pl"},     {16, "turkish", "tr"},   {17, "ukrainian", "ua"},
        {18, "romanian", "ro"},   {19, "bulgarian", "bu"}, {20, "belarusian", "be"},
        {21, "vietnamese", "vi"}, {22, "thai", "th"},      {23, "indonesian", "id"},
        {24, "persian", "fa"},    {25, "filipino", "fil"}, {26, "hindi", "hi"},
        {27, "malay", "my"},      {28, "english", "en"},   {-1, "english", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiLangManager::toString(c.language, false), c.file) << c.language;
        EXPECT_EQ(MultiLangManager::toString(c.language, true), c.code) << c.language;
    }
    // The support-file key of Hungarian is spelt differently from its file name.
    EXPECT_EQ(MultiLangManager::languageFromSupportKey("hungrian"), LANG_HUNGARIAN);
    EXPECT_EQ(MultiLangManager::languageFromSupportKey("hungarian"), LANG_ENGLISH);
    EXPECT_EQ(MultiLangManager::languageFromSupportKey("chinese_tradition"), LANG_CHINESE_TRADITION);
}

TEST_F(MultiLangManagerTest, LatinScriptFlagAndFontsOfEveryValue) {
    MultiLangManager* manager = startWith(-1);
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        manager->setCurLanguageType(static_cast<GameLanguage>(language));
        const bool latin = !(language == 1 || language == 2 || language == 8 || language == 9 || language == 10);
        EXPECT_EQ(manager->isLatinLanguage(), latin) << language;
        // Values 25..27 have no entry of their own and read entry 0.
        EXPECT_EQ(manager->getLanguageFont(language), "fonts/arial.ttf") << language;
        EXPECT_EQ(manager->getLanguageTitleFont(language), "fonts/arial.ttf") << language;
        EXPECT_EQ(manager->getLanguageFont(), "fonts/arial.ttf") << language;
    }
    EXPECT_EQ(manager->getLanguageFont(-3), "fonts/arial.ttf");
    manager->setCurLanguageType(LANG_ENGLISH);
}

TEST_F(MultiLangManagerTest, ChangingLanguageSavesItAndAnnouncesItWithTheNewTableLoaded) {
    writeSupport(R"([{"type":"english"},{"type":"french"}])");
    writeTable("english", {{"mlm_change_title", "Settings"}});
    writeTable("french", {{"mlm_change_title", "Paramètres"}});
    MultiLangManager* manager = startWith(LANG_ENGLISH);
    ASSERT_EQ(getLocalString("mlm_change_title"), "Settings");

    std::vector<std::string> heard;
    int observerTag = 0;
    engine::NotificationCenter::getInstance()->addObserver(&observerTag, kMsgAppChangeLanguage, [&heard](engine::Ref*) {
        heard.push_back(getLocalString("mlm_change_title") + " / " +
                        MultiLangManager::getInstance()->getCurLangString());
    });
    manager->changeLanguage(LANG_FRENCH);
    manager->changeLanguage(LANG_KOREAN);  // not listed: English, announced all the same
    engine::NotificationCenter::getInstance()->removeAllObservers(&observerTag);

    EXPECT_EQ(heard, (std::vector<std::string>{"Paramètres / french", "Settings / english"}));
    EXPECT_EQ(storedLanguage(), LANG_ENGLISH);
    EXPECT_EQ(manager->getCurLangSortString(), "en");
}

TEST_F(MultiLangManagerTest, KeysMissingFromTheNewLanguageKeepThePreviousTextAndUnknownKeysShowThemselves) {
    writeSupport(R"([{"type":"english"},{"type":"german"},{"type":"japanese"}])");
    writeTable("english", {{"mlm_keep_a", "Undo"}, {"mlm_keep_b", "Hint"}, {"mlm_keep_c", "Quit"}});
    writeTable("german", {{"mlm_keep_a", "Rückgängig"}});
    writeTable("japanese", {{"mlm_keep_b", "ヒント"}});
    MultiLangManager* manager = startWith(LANG_ENGLISH);
    manager->changeLanguage(LANG_GERMAN);
    EXPECT_EQ(getLocalString("mlm_keep_a"), "Rückgängig");
    EXPECT_EQ(getLocalString("mlm_keep_b"), "Hint");
    manager->changeLanguage(LANG_JAPANESE);
    EXPECT_EQ(getLocalString("mlm_keep_a"), "Rückgängig");  // the language loaded before, not English
    EXPECT_EQ(getLocalString("mlm_keep_b"), "ヒント");
    EXPECT_EQ(getLocalString("mlm_keep_c"), "Quit");
    EXPECT_EQ(getLocalString("mlm_keep_never_defined"), "mlm_keep_never_defined");
}

TEST_F(MultiLangManagerTest, ReleasePlistDropsTheSheetsOfTheOtherSupportedLanguages) {
    writeSupport(R"([{"type":"english"},{"type":"french"},{"type":"german"},{"type":"italian","support":false}])");
    writeSheet("language/french", {"language/french/title.png"});
    writeSheet("language/german", {"language/german/title.png"});
    writeSheet("language/italian", {"language/italian/title.png"});
    MultiLangManager* manager = startWith(LANG_FRENCH);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->hasSpriteFrame("language/french/title.png"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("language/italian.plist"));  // loaded by someone else
    manager->changeLanguage(LANG_GERMAN);
    ASSERT_TRUE(frames->hasSpriteFrame("language/german/title.png"));
    ASSERT_TRUE(frames->hasSpriteFrame("language/french/title.png"));

    engine::AutoreleasePool::mainPool().clear();  // the sheets were loaded in earlier frames
    manager->releasePlist();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    EXPECT_FALSE(frames->hasSpriteFrame("language/french/title.png"));
    EXPECT_EQ(textures->getTextureForKey(m_root + "language/french.png"), nullptr);
    EXPECT_TRUE(frames->hasSpriteFrame("language/german/title.png"));
    EXPECT_NE(textures->getTextureForKey(m_root + "language/german.png"), nullptr);
    EXPECT_TRUE(frames->hasSpriteFrame("language/italian/title.png"));  // not marked supported: left alone
}

// The shipped string tables drawn with the shipped fonts (the built resource folder beside the
// test program, or $BRAMBLETON_BUILT_RESOURCES): no character may lack a glyph.
TEST(MultiLangManagerFonts, EveryTextOfEveryTableHasGlyphsInTheGameFonts) {
    std::error_code ec;
    fs::path resources = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "resources";
    if (const char* env = std::getenv("BRAMBLETON_BUILT_RESOURCES"); env != nullptr && *env != '\0') {
        resources = env;
    }
    ASSERT_TRUE(fs::exists(resources / "fonts" / "arial.ttf"))
        << resources << ": fonts not built (install the font packages listed in assets/fonts/README.md)";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    const std::vector<std::string> savedPaths = files->getSearchPaths();
    files->setResourceRoot(resources.string() + "/");
    files->setSearchPaths({});
    const std::string font = MultiLangManager::getInstance()->getLanguageFont(LANG_ENGLISH);
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        const std::string file = "language/" + MultiLangManager::toString(language, false) + ".xml";
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile((resources / file).c_str()), tinyxml2::XML_SUCCESS) << file;
        int texts = 0;
        for (const tinyxml2::XMLElement* item = document.RootElement()->FirstChildElement("item"); item != nullptr;
             item = item->NextSiblingElement("item")) {
            engine::TextLayout layout;
            ASSERT_TRUE(layout.layout(item->Attribute("value"), font, 24.0f, 0.0f)) << font;
            EXPECT_FALSE(layout.hasMissingGlyphs()) << file << " " << item->Attribute("key");
            ++texts;
        }
        EXPECT_GT(texts, 0) << file;
    }
    MultiLangManager* manager = MultiLangManager::getInstance();
    manager->init();
    EXPECT_FALSE(manager->getDisplayNameList().empty());
    for (const LanguageDisplayInfo& info : manager->getDisplayNameList()) {
        engine::TextLayout layout;
        ASSERT_TRUE(layout.layout(info.displayName, font, 24.0f, 0.0f));
        EXPECT_FALSE(layout.hasMissingGlyphs()) << "display name " << info.displayName;
    }
    files->setResourceRoot(savedRoot);
    files->setSearchPaths(savedPaths);
}
