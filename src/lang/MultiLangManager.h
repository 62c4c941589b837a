#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "lang/GameLanguage.h"

/// One language as the language dialog lists it.
struct LanguageDisplayInfo {
    GameLanguage language = LANG_ENGLISH;
    /// The language's own name, shown in the dialog.
    std::string displayName;
    bool supported = true;
};

/// The current interface language: chosen from the stored "key_app_language" (default: the
/// device language), restricted to the languages "data/language_support.json" lists as
/// supported (English otherwise), with its string table "language/<file>.xml" (CStrinCfg) and
/// its sprite sheet of localised pictures "language/<file>.plist" / ".png".
///
/// Language table (value: support-file key, file name, short code), see GameLanguage:
///   0 english english en, 1 chinese chinese zhs, 2 chinese_tradition chinese_tradition zht,
///   3 french fr, 4 italian it, 5 german de, 6 spanish es, 7 dutch nl, 8 russian ru, 9 korean ko,
///   10 japanese ja, 11 "hungrian" (sic, the support-file key) "hungarian" (the file name) hu,
///   12 portuguese pt, 13 arabic ar, 14 norwegian no, 15 polish pl, 16 turkish tr,
///   17 ukrainian ua, 18 romanian ro, 19 bulgarian bu, 20 belarusian be, 21 vietnamese vi,
///   22 thai th, 23 indonesian id, 24 persian fa, 25 filipino fil, 26 hindi hi, 27 malay my.
/// A support-file key of no row means English; a value outside 1..27 names English ("english",
/// "en").
///
/// Support file: a JSON array of {"type": key, "name": display name, "support": bool (absent
/// means true)}; the first kMaxDisplayLanguages elements are read, in file order. Missing or
/// malformed, the list stays empty and only English is used.
///
/// Fonts: one body and one title font per language value 0..24, all "fonts/arial.ttf" (the
/// label renderer takes the glyphs other scripts need from the fallback fonts beside it);
/// values outside 0..24 read entry 0.
///
/// A reference-counted singleton: created on first use (which runs init), never destroyed.
/// Main thread only.
class MultiLangManager : public engine::Ref {
public:
    static constexpr int kLanguageCount = 28;
    static constexpr int kFontTableSize = 25;
    static constexpr int kMaxDisplayLanguages = 25;

    static MultiLangManager* getInstance();

    /// Reads the support file again (the display list is rebuilt) and loads the stored language
    /// with the device language as default, saving the choice. Always true.
    bool init();

    // [SECTION] Virtual accessors
    virtual GameLanguage getCurLanguageType() const { return m_curLanguage; }
    /// Only sets the field; use loadLanguage or changeLanguage to switch languages.
    virtual void setCurLanguageType(GameLanguage language) { m_curLanguage = language; }
    virtual int getSupportLanguageCount() const { return m_supportLanguageCount; }
    virtual void setSupportLanguageCount(int count) { m_supportLanguageCount = count; }

    // [SECTION] Switching
    /// Makes `language` current when the display list marks it supported, else English; saves
    /// it to "key_app_language" when `save` is set; loads its sprite sheet and string table.
    void loadLanguage(int language, bool save);
    /// loadLanguage(language, true), then posts kMsgAppChangeLanguage.
    void changeLanguage(int language);
    /// Adds the current language's sprite sheet "language/<file>.plist" to the sprite-frame cache
    /// (a language without a sheet is logged and skipped).
    void loadingPlist();
    /// Drops the sprite sheets of the other supported languages: their frames, and their
    /// textures when only the texture cache holds them.
    void releasePlist();

    // [SECTION] Queries
    /// File name / short code of the current language.
    std::string getCurLangString() const;
    std::string getCurLangSortString() const;
    /// Short code when `shortForm`, else file name.
    static std::string toString(int language, bool shortForm);
    /// The language whose support-file key is `key`; English for unknown keys.
    static GameLanguage languageFromSupportKey(const std::string& key);
    bool isLanguageSupport(int language) const;
    const std::string& getLanguageFont() const;
    const std::string& getLanguageFont(int language) const;
    const std::string& getLanguageTitleFont() const;
    const std::string& getLanguageTitleFont(int language) const;
    /// Read by the language dialog; valid until the next init.
    const std::vector<LanguageDisplayInfo>& getDisplayNameList() const { return m_displayList; }
    /// False for Chinese (both), Russian, Korean and Japanese.
    bool isLatinLanguage() const;

private:
    MultiLangManager();
    ~MultiLangManager() override;  // never called: the singleton lives until the process ends

    void readSupportFile();
    static int fontIndex(int language);

    GameLanguage m_curLanguage = LANG_ENGLISH;
    std::array<std::string, kFontTableSize> m_fonts;
    std::array<std::string, kFontTableSize> m_titleFonts;
    std::vector<LanguageDisplayInfo> m_displayList;
    int m_supportLanguageCount = 0;
};
