#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lang/GameLanguage.h"

TEST(GameLanguage, LocaleNamesMapToTheirLanguage) {
    struct Case {
        const char* locale;
        GameLanguage language;
    };
    const Case cases[] = {
        {"en_US.UTF-8", LANG_ENGLISH},
        {"fr_FR.UTF-8", LANG_FRENCH},
        {"fr_CA", LANG_FRENCH},
        {"it_IT@euro", LANG_ITALIAN},
        {"de_DE.ISO-8859-1@euro", LANG_GERMAN},
        {"es", LANG_SPANISH},
        {"nl_BE", LANG_DUTCH},
        {"ru_RU.KOI8-R", LANG_RUSSIAN},
        {"ko_KR.eucKR", LANG_KOREAN},
        {"ja_JP.UTF-8", LANG_JAPANESE},
        {"hu_HU", LANG_HUNGARIAN},
        {"pt_BR.UTF-8", LANG_PORTUGUESE},
        {"pt-PT", LANG_PORTUGUESE},
        {"ar_EG", LANG_ARABIC},
        {"nb_NO.UTF-8", LANG_NORWEGIAN},
        {"nn_NO", LANG_NORWEGIAN},
        {"no_NO", LANG_NORWEGIAN},
        {"pl_PL", LANG_POLISH},
        {"tr_TR", LANG_TURKISH},
        {"uk_UA.UTF-8", LANG_UKRAINIAN},
        {"ro_RO", LANG_ROMANIAN},
        {"bg_BG", LANG_BULGARIAN},
        {"be_BY", LANG_BELARUSIAN},
        {"vi_VN", LANG_VIETNAMESE},
        {"th_TH", LANG_THAI},
        {"id_ID", LANG_INDONESIAN},
        {"fa_IR", LANG_PERSIAN},
        {"tl_PH", LANG_FILIPINO},
        {"fil_PH", LANG_FILIPINO},
        {"hi_IN", LANG_HINDI},
        {"ms_MY", LANG_MALAY},
        {"FR_fr", LANG_FRENCH},
        // Chinese: traditional by region or script, else simplified.
        {"zh_CN.UTF-8", LANG_CHINESE},
        {"zh_SG", LANG_CHINESE},
        {"zh", LANG_CHINESE},
        {"zh_Hans_CN", LANG_CHINESE},
        {"zh_TW.UTF-8", LANG_CHINESE_TRADITION},
        {"zh_HK", LANG_CHINESE_TRADITION},
        {"zh_MO", LANG_CHINESE_TRADITION},
        {"zh_Hant", LANG_CHINESE_TRADITION},
        {"zh-Hant-CN", LANG_CHINESE_TRADITION},
        // Near misses and unknown names are English.
        {"C", LANG_ENGLISH},
        {"C.UTF-8", LANG_ENGLISH},
        {"POSIX", LANG_ENGLISH},
        {"", LANG_ENGLISH},
        {"sv_SE", LANG_ENGLISH},
        {"fra_FR", LANG_ENGLISH},
        {"u", LANG_ENGLISH},
        {"_TW", LANG_ENGLISH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
    }
}

namespace {

// Restores LC_ALL, LC_MESSAGES and LANG after each test.
class DeviceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            m_had[i] = value != nullptr;
            m_saved[i] = value ? value : "";
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            set(kNames[i], m_had[i] ? m_saved[i].c_str() : nullptr);
        }
    }
    static void set(const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    bool m_had[3] = {};
    std::string m_saved[3];
};

}  // namespace

TEST_F(DeviceLanguageTest, LcAllWinsThenLcMessagesThenLang) {
    struct Case {
        const char* lcAll;  // null: unset
        const char* lcMessages;
        const char* lang;
        GameLanguage language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR", "ja_JP", LANG_GERMAN},
        {nullptr, "fr_FR", "ja_JP", LANG_FRENCH},
        {"", "fr_FR", "ja_JP", LANG_FRENCH},  // empty counts as unset
        {nullptr, nullptr, "ja_JP", LANG_JAPANESE},
        {nullptr, "", "zh_TW", LANG_CHINESE_TRADITION},
        {nullptr, nullptr, nullptr, LANG_ENGLISH},
        {"C", "fr_FR", "ja_JP", LANG_ENGLISH},  // a set LC_ALL decides, even as "C"
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(getDeviceLanguage(), c.language)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}
