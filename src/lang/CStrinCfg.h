#pragma once

#include <string>
#include <unordered_map>

/// The string table: key → localised text, read from XML files of the form
/// `<string><item key="..." value="..."/>...</string>`.
///
/// The map only grows. Loading a file sets every key it holds (a later item replaces an earlier
/// one) and leaves all other keys alone, so after a language change the keys that the new file
/// lacks keep the text of the language loaded before. A missing or malformed file changes
/// nothing (logged); items without a key or a value are skipped (logged).
///
/// The string-file name is class-wide: "config/strMap.xml" until setStringFile changes it. The
/// table is created on first use (getInstance, getLocalString), which loads the file named then,
/// and is never destroyed. Main thread only.
class CStrinCfg {
public:
    static CStrinCfg* getInstance();

    /// The file the next loadString reads (found through the search paths).
    static void setStringFile(const std::string& file);
    static const std::string& getStringFile();

    /// Reads the current string file into the map. False when it is missing or malformed.
    bool loadString();

    /// The text of `key`, or `key` itself when the table has none.
    std::string operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const { return m_strings.count(key) != 0; }
    std::size_t size() const { return m_strings.size(); }

private:
    CStrinCfg();

    std::unordered_map<std::string, std::string> m_strings;
};

/// The localised text of `key` in the current string table; the key itself when the table has
/// no text for it (so untranslated keys appear verbatim), "" for a null key.
std::string getLocalString(const char* key);
