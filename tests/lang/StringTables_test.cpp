// Checks the shipped string tables and the language list against each other, straight from the
// source tree: every table parses, carries every key of the English table with the same printf
// placeholders and no empty text, and the language list names only known languages, once each.
//
// The resource folder is BRAMBLETON_RESOURCES when that is set, else assets/resources of the
// checkout this file belongs to. A missing folder or file fails the tests instead of skipping them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <tinyxml2.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LanguageFile {
    const char* supportKey;  // "type" in the language list
    const char* fileName;    // language/<fileName>.xml
};

// Every interface language, in the order of its stored value. Hungarian is "hungrian" in the list
// but "hungarian" on disk; both spellings are part of the data format.
constexpr LanguageFile kLanguages[] = {
    {"english", "english"},       {"chinese", "chinese"},       {"chinese_tradition", "chinese_tradition"},
    {"french", "french"},         {"italian", "italian"},       {"german", "german"},
    {"spanish", "spanish"},       {"dutch", "dutch"},           {"russian", "russian"},
    {"korean", "korean"},         {"japanese", "japanese"},     {"hungrian", "hungarian"},
    {"portuguese", "portuguese"}, {"arabic", "arabic"},         {"norwegian", "norwegian"},
    {"polish", "polish"},         {"turkish", "turkish"},       {"ukrainian", "ukrainian"},
    {"romanian", "romanian"},     {"bulgarian", "bulgarian"},   {"belarusian", "belarusian"},
    {"vietnamese", "vietnamese"}, {"thai", "thai"},             {"indonesian", "indonesian"},
    {"persian", "persian"},       {"filipino", "filipino"},     {"hindi", "hindi"},
    {"malay", "malay"},
};

// The language dialog shows at most this many records of the list.
constexpr std::size_t kMaxListedLanguages = 25;

// Keys the screens look up, and the toast texts, which are their own keys.
const char* const kScreenKeys[] = {
    "main_set", "main_theme", "main_game", "main_hint", "main_undo", "main_auto", "main_winning",
    "main_random", "New Deal", "Daily 2 Deal", "Daily 3 Deal", "game_winning", "game_random",
    "daily_challenge", "game_replay", "game_cancel", "fail_info", "fail_query", "fail_revive",
    "fail_new", "fail_replay", "challenge_next", "win_beat_1", "win_beat_2", "win_new_deal",
    "challenge_complete", "challenge_month_complete", "win_skip", "coin_free", "theme_theme", "theme_face",
    "theme_using",
    "theme_use", "theme_locked", "theme_collect", "grade_grade", "grade_one_card",
    "grade_three_card", "grade_winning", "grade_random", "grade_game", "grade_won",
    "grade_percent", "grade_best_step", "grade_best_time", "grade_best_score", "grade_reset",
    "reset_query", "rate_us", "rate_please", "rate_ok", "rate_finish", "mode_info", "mode_ok",
    "reset_yes", "reset_concel", "chalelnge_mode", "mode_tip", "set_set", "set_sound",
    "set_auto_hint", "set_left_hand", "set_grade", "set_3_card", "set_language", "set_how",
    "set_CMP", "set_private", "set_share", "quit_quit", "quit_yes", "quit_no", "quit_query", "ON",
    "OFF", "new_how",
    "Magic wand usage failed! error code: 101", "Magic wand usage failed! error code: 102",
    "No Ads Now,Please Try Later", "Unlock card face fail!", "Image cannot be loaded!",
    "please select one or more items",
};

// Numbered key families: prefix + 1 ... count.
struct KeyFamily {
    const char* prefix;
    int count;
};
constexpr KeyFamily kKeyFamilies[] = {{"challenge_day_", 7}, {"rate_fb_", 4}, {"new_rule_", 6}};

fs::path resourceRoot() {
    if (const char* env = std::getenv("BRAMBLETON_RESOURCES"); env != nullptr && *env != '\0') {
        return fs::path(env);
    }
    return fs::path(BRAMBLETON_SOURCE_DIR) / "assets" / "resources";
}

fs::path tablePath(const char* fileName) {
    return resourceRoot() / "language" / (std::string(fileName) + ".xml");
}

using StringTable = std::map<std::string, std::string>;

struct TableFile {
    bool loaded = false;
    std::string error;  // why it did not load, with the file name
    StringTable items;
};

// Reads a table in the game's form: root "string", children "item" with "key" and "value". Unlike
// the game, an item without both attributes or a key given twice is an error here.
TableFile readTable(const fs::path& path) {
    TableFile file;
    const std::string name = path.string();
    if (!fs::is_regular_file(path)) {
        file.error = name + ": no such file";
        return file;
    }
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(name.c_str()) != tinyxml2::XML_SUCCESS) {
        file.error = name + ": " + doc.ErrorStr();
        return file;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root == nullptr || std::string(root->Name()) != "string") {
        file.error = name + ": the root element is not <string>";
        return file;
    }
    for (const tinyxml2::XMLElement* item = root->FirstChildElement("item"); item != nullptr;
         item = item->NextSiblingElement("item")) {
        const char* key = item->Attribute("key");
        const char* value = item->Attribute("value");
        if (key == nullptr || value == nullptr) {
            file.error = name + ": line " + std::to_string(item->GetLineNum()) +
                         ": <item> without key or value";
            return file;
        }
        if (!file.items.emplace(key, value).second) {
            file.error = name + ": key \"" + key + "\" is given twice";
            return file;
        }
    }
    file.loaded = true;
    return file;
}

bool isOneOf(char c, const char* set) {
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// The printf conversions of a text, "%%" included, each as written ("%d", "%1$s", "%.1f").
std::multiset<std::string> placeholders(const std::string& text) {
    const std::size_t size = text.size();
    std::multiset<std::string> found;
    std::size_t start = text.find('%');
    while (start != std::string::npos) {
        std::size_t i = start + 1;
        const auto skipDigits = [&] {
            while (i < size && text[i] >= '0' && text[i] <= '9') {
                ++i;
            }
        };
        const std::size_t position = i;  // an optional argument position "n$"
        skipDigits();
        if (i < size && i > position && text[i] == '$') {
            ++i;
        } else {
            i = position;
        }
        while (i < size && isOneOf(text[i], "-+ #0'")) {
            ++i;
        }
        if (i < size && text[i] == '*') {
            ++i;
        } else {
            skipDigits();
        }
        if (i < size && text[i] == '.') {
            ++i;
            if (i < size && text[i] == '*') {
                ++i;
            } else {
                skipDigits();
            }
        }
        if (text.compare(i, 2, "hh") == 0 || text.compare(i, 2, "ll") == 0) {
            i += 2;
        } else if (i < size && isOneOf(text[i], "hlLjzt")) {
            ++i;
        }
        if (i < size && isOneOf(text[i], "diouxXeEfFgGaAcsp%")) {
            found.insert(text.substr(start, i + 1 - start));
            start = text.find('%', i + 1);
        } else {
            start = text.find('%', start + 1);
        }
    }
    return found;
}

std::string describe(const std::multiset<std::string>& set) {
    std::string out = "{";
    for (const std::string& s : set) {
        out += (out.size() > 1 ? " " : "") + s;
    }
    return out + "}";
}

TEST(StringTables, ResourceFolderIsFoundFromTheSourceTree) {
    const fs::path root = resourceRoot();
    ASSERT_TRUE(fs::is_directory(root / "language"))
        << "no string tables under " << root << " (set BRAMBLETON_RESOURCES to the resource folder)";
    ASSERT_TRUE(fs::is_regular_file(root / "data" / "language_support.json"))
        << "no language list under " << root;
}

TEST(StringTables, PlaceholderScanFindsConversionsAndIgnoresPlainText) {
    struct Case {
        const char* text;
        std::multiset<std::string> expected;
    };
    const Case cases[] = {
        {"Win Rate", {}},
        {"%d/%d", {"%d", "%d"}},
        {"%d-%02d-%02d", {"%d", "%02d", "%02d"}},
        {"%2$s won %1$d games", {"%2$s", "%1$d"}},
        {"%.1f%%", {"%.1f", "%%"}},
        {"%%d", {"%%"}},
        {"%-3d|%5.2f|%lld|%*s", {"%-3d", "%5.2f", "%lld", "%*s"}},
        {"50%", {}},
        {"100% sure", {"% s"}},  // a stray percent sign is a conversion to printf
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeholders(c.text), c.expected) << c.text;
    }
}

TEST(StringTables, EnglishDefinesEveryKeyTheScreensLookUp) {
    const TableFile english = readTable(tablePath("english"));
    ASSERT_TRUE(english.loaded) << english.error;
    std::vector<std::string> keys(std::begin(kScreenKeys), std::end(kScreenKeys));
    for (const KeyFamily& family : kKeyFamilies) {
        for (int n = 1; n <= family.count; ++n) {
            keys.push_back(family.prefix + std::to_string(n));
        }
    }
    for (const std::string& key : keys) {
        EXPECT_EQ(english.items.count(key), 1u) << "english.xml lacks \"" << key << "\"";
    }
}

class LanguageTable : public ::testing::TestWithParam<LanguageFile> {
protected:
    void SetUp() override {
        m_english = readTable(tablePath("english"));
        ASSERT_TRUE(m_english.loaded) << m_english.error;
        ASSERT_FALSE(m_english.items.empty()) << "english.xml holds no items";
        m_table = readTable(tablePath(GetParam().fileName));
        ASSERT_TRUE(m_table.loaded) << m_table.error;
    }

    TableFile m_english;
    TableFile m_table;
};

TEST_P(LanguageTable, HasNoEmptyText) {
    for (const auto& [key, value] : m_table.items) {
        EXPECT_FALSE(value.empty()) << GetParam().fileName << ": \"" << key << "\" is empty";
    }
}

TEST_P(LanguageTable, HasEveryEnglishKeyAndNoOther) {
    for (const auto& entry : m_english.items) {
        EXPECT_EQ(m_table.items.count(entry.first), 1u)
            << GetParam().fileName << " lacks \"" << entry.first << "\"";
    }
    for (const auto& entry : m_table.items) {
        EXPECT_EQ(m_english.items.count(entry.first), 1u)
            << GetParam().fileName << " has \"" << entry.first << "\", which English lacks (misspelt key?)";
    }
}

TEST_P(LanguageTable, KeepsThePlaceholdersOfTheEnglishText) {
    for (const auto& [key, englishText] : m_english.items) {
        const auto found = m_table.items.find(key);
        if (found == m_table.items.end()) {
            continue;  // reported by HasEveryEnglishKeyAndNoOther
        }
        const std::multiset<std::string> expected = placeholders(englishText);
        const std::multiset<std::string> actual = placeholders(found->second);
        EXPECT_EQ(actual, expected) << GetParam().fileName << ": \"" << key << "\" has "
                                    << describe(actual) << ", English has " << describe(expected);
    }
}

TEST_P(LanguageTable, IsTranslatedRatherThanCopiedFromEnglish) {
    if (std::string(GetParam().fileName) == "english") {
        GTEST_SKIP() << "the reference table";
    }
    // A few short labels ("OK", "Auto", "Info") may be spelt as in English; most texts may not.
    std::vector<std::string> copied;
    for (const auto& [key, englishText] : m_english.items) {
        const auto found = m_table.items.find(key);
        if (found != m_table.items.end() && found->second == englishText) {
            copied.push_back(key);
        }
    }
    std::ostringstream keys;
    for (const std::string& key : copied) {
        keys << " \"" << key << "\"";
    }
    EXPECT_LT(copied.size() * 10, m_english.items.size())
        << GetParam().fileName << " repeats the English text of" << keys.str();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageTable, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageFile>& param) {
                             return std::string(param.param.fileName);
                         });

class LanguageSupportList : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path path = resourceRoot() / "data" / "language_support.json";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << path;
        std::ostringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        m_doc.Parse(text.c_str(), text.size());
        ASSERT_FALSE(m_doc.HasParseError())
            << path << ": " << rapidjson::GetParseError_En(m_doc.GetParseError()) << " at byte "
            << m_doc.GetErrorOffset();
        ASSERT_TRUE(m_doc.IsArray()) << path << ": the root is not an array";
    }

    rapidjson::Document m_doc;
};

TEST_F(LanguageSupportList, HoldsNoMoreRecordsThanTheLanguageDialogShows) {
    EXPECT_GT(m_doc.Size(), 0u);
    EXPECT_LE(m_doc.Size(), kMaxListedLanguages);
}

TEST_F(LanguageSupportList, NamesEachKnownLanguageOnceWithADisplayName) {
    std::set<std::string> knownKeys;
    for (const LanguageFile& language : kLanguages) {
        knownKeys.insert(language.supportKey);
    }
    std::set<std::string> seen;
    for (rapidjson::SizeType i = 0; i < m_doc.Size(); ++i) {
        const rapidjson::Value& record = m_doc[i];
        ASSERT_TRUE(record.IsObject()) << "record " << i << " is not an object";
        ASSERT_TRUE(record.HasMember("type") && record["type"].IsString())
            << "record " << i << " has no \"type\" string";
        const std::string type = record["type"].GetString();
        EXPECT_EQ(knownKeys.count(type), 1u) << "record " << i << ": unknown language \"" << type << "\"";
        EXPECT_TRUE(seen.insert(type).second) << "record " << i << ": \"" << type << "\" is listed twice";
        ASSERT_TRUE(record.HasMember("name") && record["name"].IsString())
            << "record " << i << " (" << type << ") has no \"name\" string";
        EXPECT_GT(record["name"].GetStringLength(), 0u) << "record " << i << " (" << type << ") has an empty name";
        if (record.HasMember("support")) {
            EXPECT_TRUE(record["support"].IsBool())
                << "record " << i << " (" << type << "): \"support\" must be true or false";
        }
    }
}

}  // namespace
