/*
 * Turns a locale name into a GameLanguage in two steps: the name is cut into lower-case subtags,
 * then the first subtag is looked up in a code table, with Chinese settled by the later subtags.
 * The desktop lookup sends an environment variable through the same path. Nothing is kept between
 * calls.
 */
#include "lang/GameLanguage.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

struct LanguageCode {
    const char* code;  // ISO 639 code, lower case
    GameLanguage language;
};

// Chinese is decided by its region or script, see languageFromLocale.
const LanguageCode kLanguageCodes[] = {
    {"en", LANG_ENGLISH},    {"fr", LANG_FRENCH},      {"it", LANG_ITALIAN},    {"de", LANG_GERMAN},
    {"es", LANG_SPANISH},    {"nl", LANG_DUTCH},       {"ru", LANG_RUSSIAN},    {"ko", LANG_KOREAN},
    {"ja", LANG_JAPANESE},   {"hu", LANG_HUNGARIAN},   {"pt", LANG_PORTUGUESE}, {"ar", LANG_ARABIC},
    {"nb", LANG_NORWEGIAN},  {"nn", LANG_NORWEGIAN},   {"no", LANG_NORWEGIAN},  {"pl", LANG_POLISH},
    {"tr", LANG_TURKISH},    {"uk", LANG_UKRAINIAN},   {"ro", LANG_ROMANIAN},   {"bg", LANG_BULGARIAN},
    {"be", LANG_BELARUSIAN}, {"vi", LANG_VIETNAMESE},  {"th", LANG_THAI},       {"id", LANG_INDONESIAN},
    {"in", LANG_INDONESIAN},  // the withdrawn code some systems still report
    {"fa", LANG_PERSIAN},    {"tl", LANG_FILIPINO},    {"fil", LANG_FILIPINO},  {"hi", LANG_HINDI},
    {"ms", LANG_MALAY},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: codeset and modifier dropped, subtags lower case.
std::vector<std::string> localeSubtags(const std::string& locale) {
    // Without a '.' or '@' the search gives npos, and substr then takes the whole name.
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> tags;
    std::string current;
    for (char c : name) {
        if (c == '_' || c == '-') {
            tags.push_back(lowered(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last subtag has no separator after it, so it is added here. This also means the result
    // has at least one element, {""} for an empty name, which the tags.front() call in
    // languageFromLocale relies on.
    tags.push_back(lowered(current));
    return tags;
}

}  // namespace

GameLanguage languageFromLocale(const std::string& locale) {
    const std::vector<std::string> tags = localeSubtags(locale);
    const std::string& language = tags.front();
    if (language == "zh") {
        // The region may follow a script, so every later subtag is tested: "zh_TW" matches at
        // index 1, while "zh-Hans-CN" matches nowhere and ends as LANG_CHINESE.
        for (std::size_t i = 1; i < tags.size(); ++i) {
            if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo" || tags[i] == "hant") {
                return LANG_CHINESE_TRADITION;
            }
        }
        return LANG_CHINESE;
    }
    for (const LanguageCode& entry : kLanguageCodes) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return LANG_ENGLISH;  // also "c" and "posix"
}

GameLanguage getDeviceLanguage() {
    // The first non-empty variable decides even when its language is unknown: LC_ALL=C gives
    // English although LANG may be fr_FR.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return languageFromLocale(value);
        }
    }
    return LANG_ENGLISH;
}
