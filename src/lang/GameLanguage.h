#pragma once

#include <string>

/// The interface languages. The value is what "key_app_language" stores: never renumber.
enum GameLanguage : int {
    LANG_ENGLISH = 0,
    LANG_CHINESE = 1,
    LANG_CHINESE_TRADITION = 2,
    LANG_FRENCH = 3,
    LANG_ITALIAN = 4,
    LANG_GERMAN = 5,
    LANG_SPANISH = 6,
    LANG_DUTCH = 7,
    LANG_RUSSIAN = 8,
    LANG_KOREAN = 9,
    LANG_JAPANESE = 10,
    LANG_HUNGARIAN = 11,
    LANG_PORTUGUESE = 12,
    LANG_ARABIC = 13,
    LANG_NORWEGIAN = 14,
    LANG_POLISH = 15,
    LANG_TURKISH = 16,
    LANG_UKRAINIAN = 17,
    LANG_ROMANIAN = 18,
    LANG_BULGARIAN = 19,
    LANG_BELARUSIAN = 20,
    LANG_VIETNAMESE = 21,
    LANG_THAI = 22,
    LANG_INDONESIAN = 23,
    LANG_PERSIAN = 24,
    LANG_FILIPINO = 25,
    LANG_HINDI = 26,
    LANG_MALAY = 27,
};

/// The language of a POSIX locale name or a language tag: "fr_FR.UTF-8", "pt-BR", "zh_Hant_TW",
/// "sr@latin". Chinese is traditional for Taiwan, Hong Kong, Macau or the Hant script, else
/// simplified. Unknown languages, "C", "POSIX" and the empty name give LANG_ENGLISH.
GameLanguage languageFromLocale(const std::string& locale);

/// The device language on the desktop: the first non-empty of LC_ALL, LC_MESSAGES and LANG,
/// mapped with languageFromLocale (English when none is set). The default of "key_app_language".
GameLanguage getDeviceLanguage();
