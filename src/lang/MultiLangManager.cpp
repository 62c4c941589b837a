/*
 * Holds the current interface language and switches the resources that depend on it. On first use
 * it reads the support list, takes the stored language or else the device's, and loads that
 * language's sprite sheet and string table. The list has to come first, because loadLanguage
 * checks its argument against it and falls back to English. changeLanguage repeats the load and
 * then posts the message that makes the visible texts refresh. A constant table, indexed by
 * language, supplies the names from which file paths and codes are made.
 */
#include "lang/MultiLangManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdio>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "lang/CStrinCfg.h"
#include "lang/LangMessages.h"
#include "player/GameData.h"
#include "util/ResourceHandler.h"

namespace {

// supportKey is matched against "type" in the support file, fileName builds the paths under
// "language/", and shortCode is the short form given by toString.
struct LanguageRow {
    const char* supportKey;
    const char* fileName;
    const char* shortCode;
};

// Indexed by GameLanguage. Hungarian's support-file key is "hungrian" while its files are
// "hungarian": both spellings are part of the data format.
constexpr LanguageRow kLanguageRows[MultiLangManager::kLanguageCount] = {
    {"english", "english", "en"},
    {"chinese", "chinese", "zhs"},
    {"chinese_tradition", "chinese_tradition", "zht"},
    {"french", "french", "fr"},
    {"italian", "italian", "it"},
    {"german", "german", "de"},
    {"spanish", "spanish", "es"},
    {"dutch", "dutch", "nl"},
    {"russian", "russian", "ru"},
    {"korean", "korean", "ko"},
    {"japanese", "japanese", "ja"},
    {"hungrian", "hungarian", "hu"},
    {"portuguese", "portuguese", "pt"},
    {"arabic", "arabic", "ar"},
    {"norwegian", "norwegian", "no"},
    {"polish", "polish", "pl"},
    {"turkish", "turkish", "tr"},
    {"ukrainian", "ukrainian", "ua"},
    {"romanian", "romanian", "ro"},
    {"bulgarian", "bulgarian", "bu"},
    {"belarusian", "belarusian", "be"},
    {"vietnamese", "vietnamese", "vi"},
    {"thai", "thai", "th"},
    {"indonesian", "indonesian", "id"},
    {"persian", "persian", "fa"},
    {"filipino", "filipino", "fil"},
    {"hindi", "hindi", "hi"},
    {"malay", "malay", "my"},
};

constexpr const char* kSupportFile = "data/language_support.json";
constexpr const char* kLanguageKey = "key_app_language";
constexpr const char* kFontFile = "fonts/arial.ttf";

// Starting the range at 1 loses nothing, since 0 is English and English is also the fallback.
// Negative values and kLanguageCount or above therefore give the English row instead of reading
// past the table.
const LanguageRow& rowOf(int language) {
    return (language >= 1 && language < MultiLangManager::kLanguageCount) ? kLanguageRows[language]
                                                                          : kLanguageRows[LANG_ENGLISH];
}

// LANG_HUNGARIAN with ".plist" gives "language/hungarian.plist".
std::string sheetPath(int language, const char* extension) {
    return std::string("language/") + rowOf(language).fileName + extension;
}

}  // namespace

MultiLangManager* MultiLangManager::getInstance() {
    // The lambda lets init run exactly once, as part of the static's initialisation. Nothing
    // reached from init may call getInstance, since entering that initialisation again while it
    // runs is undefined behaviour.
    static MultiLangManager* instance = [] {
        auto* created = new MultiLangManager();
        created->init();
        return created;
    }();
    return instance;
}

MultiLangManager::MultiLangManager() {
    m_fonts.fill(kFontFile);
    m_titleFonts.fill(kFontFile);
}

MultiLangManager::~MultiLangManager() = default;

bool MultiLangManager::init() {
    readSupportFile();
    // The device language is only the default for a missing setting. The value is a plain int that
    // may be out of range or no longer supported; loadLanguage sorts that out.
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(kLanguageKey, getDeviceLanguage());
    // Saving here records the language actually chosen, so a first start stores the device's
    // language, or English when that is not supported.
    loadLanguage(stored, true);
    return true;
}

// Builds the display list in file order. When the file is missing or is no array the list stays
// empty, isLanguageSupport is then false for every value, and loadLanguage ends up with English.
void MultiLangManager::readSupportFile() {
    m_displayList.clear();
    m_supportLanguageCount = 0;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kSupportFile)) {
        engine::log("Korrath Error: %s not found by MultiLangManager::init", kSupportFile);
        return;
    }
    const std::string text = files->getStringFromFile(kSupportFile);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsArray()) {
        engine::log("Korrath Error: %s is not a JSON array (%s at %zu) by MultiLangManager::init", kSupportFile,
                    document.HasParseError() ? rapidjson::GetParseError_En(document.GetParseError()) : "no array",
                    document.HasParseError() ? document.GetErrorOffset() : 0);
        return;
    }
    for (const rapidjson::Value& element : document.GetArray()) {
        // Tested before each element is added, so the list never exceeds the limit. Skipped
        // elements that are not objects do not count towards it.
        if (static_cast<int>(m_displayList.size()) == kMaxDisplayLanguages) {
            engine::log("Korrath %s lists more than %d languages; the rest is ignored", kSupportFile,
                        kMaxDisplayLanguages);
            break;
        }
        if (!element.IsObject()) {
            engine::log("Korrath Error: an element of %s is not an object by MultiLangManager::init", kSupportFile);
            continue;
        }
        LanguageDisplayInfo info;
        const auto type = element.FindMember("type");
        if (type != element.MemberEnd() && type->value.IsString()) {
            info.language = languageFromSupportKey(type->value.GetString());
        }
        const auto name = element.FindMember("name");
        if (name != element.MemberEnd() && name->value.IsString()) {
            info.displayName = name->value.GetString();
        }
        const auto support = element.FindMember("support");
        // A missing "support" member means supported, but one that is present must be the JSON
        // value true: false, 1 and "true" all mean unsupported.
        info.supported = support == element.MemberEnd() || (support->value.IsBool() && support->value.GetBool());
        m_displayList.push_back(std::move(info));
        // Counts listed languages, including those marked unsupported.
        ++m_supportLanguageCount;
    }
}

void MultiLangManager::loadLanguage(int language, bool save) {
    // English is the fallback even when the list does not contain it, so some language is always
    // chosen.
    const GameLanguage chosen = isLanguageSupport(language) ? static_cast<GameLanguage>(language) : LANG_ENGLISH;
    if (chosen != language) {
        engine::log("Korrath MultiLangManager::loadLanguage %d is not supported, using English", language);
    }
    // Must be set before loadingPlist, which takes its file name from m_curLanguage.
    m_curLanguage = chosen;
    if (save) {
        GameData::getInstance()->setLanguage(chosen);
    }
    loadingPlist();
    // Fetched before the file name changes. If this is the table's first use, its constructor
    // loads the file named so far, normally the default one, and the language file is then laid
    // over it. With the two lines swapped the constructor would read the language file and the
    // default texts would never be loaded.
    CStrinCfg* table = CStrinCfg::getInstance();
    CStrinCfg::setStringFile(std::string("language/") + rowOf(chosen).fileName + ".xml");
    table->loadString();
}

// The message goes out after the load because listeners read the font and texts back from the
// managers. It is posted even when the language is unchanged or fell back to English.
void MultiLangManager::changeLanguage(int language) {
    loadLanguage(language, true);
    engine::NotificationCenter::getInstance()->postNotification(kMsgAppChangeLanguage);
}

void MultiLangManager::loadingPlist() {
    const std::string plist = sheetPath(m_curLanguage, ".plist");
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(plist);
    // A missing sheet is not fatal: the frames loaded before stay, and loadLanguage goes on to the
    // string table.
    if (path.empty()) {
        engine::log("Korrath MultiLangManager::loadingPlist %s not found", plist.c_str());
        return;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
}

// Counterpart to loadingPlist, which adds the new sheet without removing the previous one. It
// spares the sheet of m_curLanguage, so it belongs after a language change, not before it.
// Unloading is requested for each other supported language, whether or not its sheet was loaded.
void MultiLangManager::releasePlist() {
    for (const LanguageDisplayInfo& info : m_displayList) {
        if (info.language != m_curLanguage && info.supported) {
            ResourceHandler::getInstance()->unloadPlist(sheetPath(info.language, ".plist"),
                                                        sheetPath(info.language, ".png"));
        }
    }
}

std::string MultiLangManager::getCurLangString() const {
    return toString(m_curLanguage, false);
}

std::string MultiLangManager::getCurLangSortString() const {
    return toString(m_curLanguage, true);
}

// The short codes are the table's own and are not meant for languageFromLocale: Ukrainian is "ua"
// here but "uk" there.
std::string MultiLangManager::toString(int language, bool shortForm) {
    const LanguageRow& row = rowOf(language);
    return shortForm ? row.shortCode : row.fileName;
}

// Compares with supportKey, not fileName: "hungrian" gives LANG_HUNGARIAN, whereas "hungarian"
// matches no row and gives English.
GameLanguage MultiLangManager::languageFromSupportKey(const std::string& key) {
    for (int value = 0; value < kLanguageCount; ++value) {
        if (key == kLanguageRows[value].supportKey) {
            return static_cast<GameLanguage>(value);
        }
    }
    return LANG_ENGLISH;
}

// An unlisted or out-of-range value is simply not found. If a language is listed twice, one
// supported entry is enough.
bool MultiLangManager::isLanguageSupport(int language) const {
    for (const LanguageDisplayInfo& info : m_displayList) {
        if (info.language == language && info.supported) {
            return true;
        }
    }
    return false;
}

// Sends an index outside the font tables to slot 0, so the font getters accept any int.
int MultiLangManager::fontIndex(int language) {
    return (language >= 0 && language < kFontTableSize) ? language : 0;
}

const std::string& MultiLangManager::getLanguageFont() const {
    return getLanguageFont(m_curLanguage);
}

const std::string& MultiLangManager::getLanguageFont(int language) const {
    return m_fonts[fontIndex(language)];
}

const std::string& MultiLangManager::getLanguageTitleFont() const {
    return getLanguageTitleFont(m_curLanguage);
}

const std::string& MultiLangManager::getLanguageTitleFont(int language) const {
    return m_titleFonts[fontIndex(language)];
}

// Everything except the five cases counts as Latin here, so a language added to the enum returns
// true until it gets a case of its own.
bool MultiLangManager::isLatinLanguage() const {
    switch (m_curLanguage) {
        case LANG_CHINESE:
        case LANG_CHINESE_TRADITION:
        case LANG_RUSSIAN:
        case LANG_KOREAN:
        case LANG_JAPANESE:
            return false;
        default:
            return true;
    }
}
