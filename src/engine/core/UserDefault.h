#pragma once

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The key-value settings store: bool, int, float, double and string values under string keys.
///
/// Every set is written to disk at once, in its own transaction (no flush step exists), unless a
/// `UserDefault::Transaction` is open: then the sets reach the file together when it ends. Reads
/// are served from an in-memory copy loaded when the store opens, and see every set at once. The file is an SQLite database
/// ("UserDefault.sqlite" in the writable folder) with one table and a WAL journal, so a process
/// killed right after a set still finds the value at the next start.
///
/// A value read with another type than it was written with gives the caller's default. At open
/// the whole file is checked (b-tree pages, index order and index content); a store that opens
/// cleanly is copied to its backup beside it ("<store file>.bak"). A store file that cannot be
/// opened or fails the check is moved aside (renamed with a ".corrupt" suffix), logged, and
/// replaced by a fresh store holding the values the damaged file still gives, over those of the
/// backup; an empty store file is logged and refilled from the backup. Should even a fresh store
/// fail, the store keeps working in memory for this run. Main thread only.
class UserDefault {
public:
    /// Created on first use (opening the default file), never destroyed.
    static UserDefault* getInstance();

    /// Makes every set, delete and clear of the store during its lifetime one SQLite transaction:
    /// a process killed before the outermost one ends leaves the file as it was before it began.
    /// Nested scopes join the outermost. Values read meanwhile are the new ones (the in-memory
    /// copy changes at once). A failed BEGIN or COMMIT is logged; after a failed BEGIN each set
    /// is written on its own, after a failed COMMIT the values stay in memory only for this run.
    /// Opening another file inside the scope commits what was written so far; later sets in the
    /// scope are then written on their own. Scoped on the stack, main thread only; the store must outlive it (the singleton always does).
    class Transaction {
    public:
        explicit Transaction(UserDefault* store = UserDefault::getInstance());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        UserDefault* m_store;
    };

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key) const;
    void deleteValueForKey(const char* key);
    /// Removes every key (tests, the developer reset).
    void clear();

    /// Closes the current file and opens `path` instead (tests, tools). True when the file store
    /// is in use afterwards, false when it fell back to memory.
    bool openFile(const std::string& path);
    const std::string& getFilePath() const { return m_path; }
    bool isPersistent() const { return m_db != nullptr; }

    /// Checks the open store file and, when it passes, copies it to "<store file>.bak" (written
    /// to a temporary file, synced, then renamed over the old copy) unless the backup already
    /// holds these values. Called at open and by the app on going to the background. False
    /// (logged) when the backup could not be brought up to date; the previous one is then kept.
    /// Inside a Transaction nothing is copied (the file does not yet hold the values): false.
    bool backUp();

    /// The default store file: the writable folder + "UserDefault.sqlite".
    static std::string defaultFilePath();

private:
    enum class Type : int { Bool = 1, Integer = 2, Float = 3, Double = 4, String = 5 };
    struct Value {
        Type type;
        double number;
        std::string text;
        bool operator==(const Value& other) const {
            return type == other.type && number == other.number && text == other.text;
        }
    };

    using Values = std::unordered_map<std::string, Value>;

    UserDefault();
    ~UserDefault();  // never called: the singleton lives until the process ends

    const Value* find(const char* key, Type type) const;
    void store(const char* key, Value value);
    void storeAll(const Values& values);
    void close();
    void beginTransaction();
    void endTransaction();
    bool openDatabase(const std::string& path, std::string& error);
    bool prepareTable(std::string& error);
    bool copyToBackup();
    static bool readRows(sqlite3* db, Values& out, std::string& error);
    static bool readFile(const std::string& path, bool check, Values& out, std::string& error);
    static std::size_t readBackup(const std::string& path, Values& out);

    std::unordered_map<std::string, Value> m_values;
    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    int m_transactionDepth = 0;      // open Transaction scopes
    bool m_transactionOpen = false;  // BEGIN succeeded on m_db and COMMIT is still due
};

}  // namespace engine
