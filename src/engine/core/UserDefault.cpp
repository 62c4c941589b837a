#include "engine/core/UserDefault.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/math/NumberConvert.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The table layout, kept in PRAGMA user_version. 0: the first layout, a WITHOUT ROWID table
// whose rows are ordered by key and hold each key once. 1: a rowid table whose PRIMARY KEY is a
// separate unique index, so every key is stored twice and the integrity check compares the two
// copies: a damaged key byte is found whether or not it breaks the key order.
constexpr int kLayoutVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// The first column of the first row of `sql`; false when the statement gives no row.
bool queryText(sqlite3* db, const char* sql, std::string& text, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        text = value ? reinterpret_cast<const char*>(value) : "";
    } else {
        error = rc == SQLITE_DONE ? "no result" : sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW;
}

// The full check: every page, the order of every b-tree and that each index holds exactly the
// rows of its table. quick_check skips the last two and passes a file with a damaged key.
bool checkFile(sqlite3* db, std::string& error) {
    std::string result;
    if (!queryText(db, "PRAGMA integrity_check(1)", result, error)) {
        return false;
    }
    if (result != "ok") {
        error = result;
        return false;
    }
    return true;
}

// Moves the store file and its journal files out of the way; returns the new name of the store.
std::string moveAside(const std::string& path) {
    std::string target = path + ".corrupt";
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) {
        target = path + ".corrupt" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        fs::remove(path, ec);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string journal = path + suffix;
        if (fs::exists(journal, ec)) {
            fs::rename(journal, target + suffix, ec);
            if (ec) fs::remove(journal, ec);
        }
    }
    return target;
}

bool syncFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A URI that opens `path` read-only without locks or journal files: the backup is never written
// through it, and a stale "-wal" beside it is ignored.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = [] {
        auto* store = new UserDefault();
        store->openFile(defaultFilePath());
        return store;
    }();
    return instance;
}

UserDefault::UserDefault() = default;
UserDefault::~UserDefault() { close(); }

std::string UserDefault::defaultFilePath() { return FileUtils::getInstance()->getWritablePath() + "UserDefault.sqlite"; }

UserDefault::Transaction::Transaction(UserDefault* store) : m_store(store) {
    if (m_store != nullptr) {
        m_store->beginTransaction();
    }
}

UserDefault::Transaction::~Transaction() {
    if (m_store != nullptr) {
        m_store->endTransaction();
    }
}

void UserDefault::beginTransaction() {
    if (m_transactionDepth++ > 0 || m_db == nullptr) {
        return;
    }
    // IMMEDIATE takes the write lock now: a busy file fails here, not at a later set.
    std::string error;
    if (exec(m_db, "BEGIN IMMEDIATE", error)) {
        m_transactionOpen = true;
    } else {
        log("UserDefault: cannot begin a transaction on %s (%s); each value is written on its own", m_path.c_str(),
            error.c_str());
    }
}

void UserDefault::endTransaction() {
    if (m_transactionDepth == 0 || --m_transactionDepth > 0 || !m_transactionOpen) {
        return;
    }
    m_transactionOpen = false;
    std::string error;
    if (!exec(m_db, "COMMIT", error)) {
        log("UserDefault: cannot commit to %s (%s); the values of this transaction are kept in memory only",
            m_path.c_str(), error.c_str());
        if (sqlite3_get_autocommit(m_db) == 0) {
            std::string ignored;
            exec(m_db, "ROLLBACK", ignored);
        }
    }
}

void UserDefault::close() {
    if (m_transactionOpen) {
        // The scope still open outlives this file: what it wrote so far is kept.
        m_transactionOpen = false;
        std::string error;
        if (!exec(m_db, "COMMIT", error)) {
            log("UserDefault: cannot commit to %s (%s)", m_path.c_str(), error.c_str());
        }
    }
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = nullptr;
    m_delete = nullptr;
    if (m_db != nullptr) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

// Opens the file and checks it; the table and statements are prepared by prepareTable.
bool UserDefault::openDatabase(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with synchronous=NORMAL: each set is one committed transaction that survives the
    // process being killed; the database stays consistent after a power loss.
    return exec(m_db, "PRAGMA journal_mode=WAL", error) && exec(m_db, "PRAGMA synchronous=NORMAL", error) &&
           checkFile(m_db, error);
}

// Creates the table in a new file or converts the first layout (every row kept, in one
// transaction: a process killed halfway leaves the old table), then prepares the statements.
bool UserDefault::prepareTable(std::string& error) {
    std::string version;
    std::string tables;
    if (!queryText(m_db, "PRAGMA user_version", version, error) ||
        !queryText(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'", tables, error)) {
        return false;
    }
    std::string script;
    if (tables == "0") {
        script = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; ";
    } else if (std::atoi(version.c_str()) < kLayoutVersion) {
        script = std::string("BEGIN IMMEDIATE; ALTER TABLE kv RENAME TO kv_first; ") + kCreateTable +
                 "; INSERT OR REPLACE INTO kv(key, type, value) SELECT key, type, value FROM kv_first; "
                 "DROP TABLE kv_first; ";
    }
    if (!script.empty()) {
        script += "PRAGMA user_version = " + std::to_string(kLayoutVersion) + "; COMMIT";
        if (!exec(m_db, script.c_str(), error)) {
            if (sqlite3_get_autocommit(m_db) == 0) {
                std::string ignored;
                exec(m_db, "ROLLBACK", ignored);
            }
            return false;
        }
    }
    if (sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

// Reads every row it can into `out`; rows read before an error are kept, so a damaged file gives
// back what it still can. A rowid table is read in rowid order, so of two rows with one key (a
// damaged index let a set add a row) the later, newer one is kept.
bool UserDefault::readRows(sqlite3* db, Values& out, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(statement, 0);
        const int type = sqlite3_column_int(statement, 1);
        if (key == nullptr || type < static_cast<int>(Type::Bool) || type > static_cast<int>(Type::String)) {
            continue;
        }
        Value value{static_cast<Type>(type), 0.0, std::string()};
        if (value.type == Type::String) {
            const unsigned char* text = sqlite3_column_text(statement, 2);
            const int bytes = sqlite3_column_bytes(statement, 2);
            value.text.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes));
        } else {
            value.number = sqlite3_column_double(statement, 2);
        }
        out[reinterpret_cast<const char*>(key)] = std::move(value);
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

// Opens the file at `path` read-only and reads its rows, after the full check when `check`.
bool UserDefault::readFile(const std::string& path, bool check, Values& out, std::string& error) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
              SQLITE_OK;
    if (!ok) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        // Rows are read after a failed check too: a damaged file still gives what it can.
        ok = !check || checkFile(db, error);
        std::string readError;
        if (!readRows(db, out, readError) && ok) {
            ok = false;
            error = readError;
        }
    }
    sqlite3_close(db);
    return ok;
}

// Every value the backup at `path` still gives (none when there is no backup); the count read.
std::size_t UserDefault::readBackup(const std::string& path, Values& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return 0;
    }
    const std::size_t before = out.size();
    std::string error;
    if (!readFile(path, true, out, error)) {
        log("UserDefault: the backup %s is damaged (%s); using what it still gives", path.c_str(), error.c_str());
    }
    return out.size() - before;
}

void UserDefault::storeAll(const Values& values) {
    std::string ignored;
    exec(m_db, "BEGIN", ignored);
    for (const auto& entry : values) {
        store(entry.first.c_str(), entry.second);
    }
    exec(m_db, "COMMIT", ignored);
}

bool UserDefault::copyToBackup() {
    const std::string target = m_path + ".bak";
    const std::string temporary = target + ".tmp";
    std::error_code ec;
    // Most starts follow a backup with no change since (the app went to the background and
    // was ended there): reading the backup costs far less than writing and syncing a new one.
    Values held;
    std::string error;
    if (fs::is_regular_file(target, ec) && readFile(target, false, held, error) && held == m_values) {
        return true;
    }
    error.clear();
    fs::remove(temporary, ec);
    sqlite3* copy = nullptr;
    // The copy is synced once when complete: no journal and no syncs of its own.
    bool ok = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                  SQLITE_OK &&
              exec(copy, "PRAGMA journal_mode=OFF", error) && exec(copy, "PRAGMA synchronous=OFF", error);
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
        ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        if (!ok) error = sqlite3_errmsg(copy);
    } else if (error.empty()) {
        error = copy ? sqlite3_errmsg(copy) : "out of memory";
    }
    sqlite3_close(copy);
    if (ok && !syncFile(temporary, O_RDWR)) {
        ok = false;
        error = "cannot sync the copy";
    }
    if (ok) {
        fs::rename(temporary, target, ec);
        if (ec) {
            ok = false;
            error = ec.message();
        }
    }
    if (!ok) {
        fs::remove(temporary, ec);
        log("UserDefault: cannot write the backup %s (%s); the previous backup is kept", target.c_str(),
            error.c_str());
        return false;
    }
    // The rename itself survives a power cut once the folder is synced.
    syncFile(fs::path(target).parent_path().empty() ? "." : fs::path(target).parent_path().string(),
             O_RDONLY | O_DIRECTORY);
    return true;
}

bool UserDefault::backUp() {
    if (m_db == nullptr) {
        return false;
    }
    if (m_transactionOpen) {
        log("UserDefault: no backup of %s while a transaction is open", m_path.c_str());
        return false;
    }
    std::string error;
    if (!checkFile(m_db, error)) {
        log("UserDefault: the store %s fails its check (%s); the backup is kept as it was", m_path.c_str(),
            error.c_str());
        return false;
    }
    return copyToBackup();
}

bool UserDefault::openFile(const std::string& path) {
    close();
    m_values.clear();
    m_path = path;

    // SQLite takes an empty file for a new database: say so; the backup, if any, refills it.
    std::error_code sizeError;
    const bool emptyFile = std::filesystem::is_regular_file(path, sizeError) &&
                           std::filesystem::file_size(path, sizeError) == 0 && !sizeError;
    if (emptyFile) {
        log("UserDefault: the store %s is an empty file; starting a fresh store", path.c_str());
    }
    std::string error;
    if (openDatabase(path, error) && prepareTable(error) && readRows(m_db, m_values, error)) {
        Values backup;
        if (emptyFile && readBackup(path + ".bak", backup) > 0) {
            storeAll(backup);
            log("UserDefault: restored %zu values from the backup %s.bak", backup.size(), path.c_str());
        }
        copyToBackup();  // after a refill the backup is found up to date and kept
        return true;
    }

    // Keep whatever can still be read from the damaged file.
    Values salvaged = std::move(m_values);
    m_values.clear();
    if (m_db != nullptr) {
        std::string ignored;
        readRows(m_db, salvaged, ignored);
    }
    close();
    const std::string aside = moveAside(path);
    log("UserDefault: the store %s cannot be used (%s); moved it to %s and started a fresh store", path.c_str(),
        error.c_str(), aside.c_str());

    // A value the damaged file still gives was written at or after the backup, so it wins; the
    // backup fills in the keys whose rows are lost. A key deleted since the backup comes back,
    // the smaller loss next to settings gone.
    Values merged;
    readBackup(path + ".bak", merged);
    std::size_t fromBackup = 0;
    for (const auto& entry : merged) {
        fromBackup += salvaged.count(entry.first) == 0 ? 1 : 0;
    }
    for (auto& entry : salvaged) {
        merged[entry.first] = std::move(entry.second);
    }
    if (!openDatabase(path, error) || !prepareTable(error) || !readRows(m_db, m_values, error)) {
        close();
        log("UserDefault: cannot create a store at %s (%s); settings are kept in memory only", path.c_str(),
            error.c_str());
        m_values = std::move(merged);
        return false;
    }
    if (!salvaged.empty()) {
        log("UserDefault: recovered %zu values from the damaged store", salvaged.size());
    }
    if (fromBackup > 0) {
        log("UserDefault: restored %zu values from the backup %s.bak", fromBackup, path.c_str());
    }
    storeAll(merged);
    return true;
}

const UserDefault::Value* UserDefault::find(const char* key, Type type) const {
    if (key == nullptr) {
        return nullptr;
    }
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != type) {
        return nullptr;
    }
    return &it->second;
}

void UserDefault::store(const char* key, Value value) {
    if (key == nullptr) {
        return;
    }
    if (m_db != nullptr) {
        sqlite3_bind_text(m_upsert, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(value.type));
        switch (value.type) {
            case Type::String:
                sqlite3_bind_text(m_upsert, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
                break;
            case Type::Bool:
            case Type::Integer:
                // Sets give whole numbers in int range; a value salvaged from a damaged file may
                // be anything, and is kept as it was read.
                if (value.number > -9.2e18 && value.number < 9.2e18) {
                    sqlite3_bind_int64(m_upsert, 3, static_cast<sqlite3_int64>(value.number));
                } else {
                    sqlite3_bind_double(m_upsert, 3, value.number);
                }
                break;
            case Type::Float:
            case Type::Double:
                sqlite3_bind_double(m_upsert, 3, value.number);
                break;
        }
        if (sqlite3_step(m_upsert) != SQLITE_DONE) {
            log("UserDefault: cannot write %s: %s", key, sqlite3_errmsg(m_db));
        }
        sqlite3_reset(m_upsert);
        sqlite3_clear_bindings(m_upsert);
    }
    m_values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Value* value = find(key, Type::Bool);
    return value ? value->number != 0.0 : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const Value* value = find(key, Type::Integer);
    int number = 0;
    return value && toInt(value->number, number) ? number : defaultValue;  // a damaged file may hold 1e300
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const Value* value = find(key, Type::Float);
    float number = 0.0f;
    return value && toFloat(value->number, number) ? number : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const Value* value = find(key, Type::Double);
    return value ? value->number : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const Value* value = find(key, Type::String);
    return value ? value->text : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, {Type::Bool, value ? 1.0 : 0.0, {}}); }
void UserDefault::setIntegerForKey(const char* key, int value) { store(key, {Type::Integer, static_cast<double>(value), {}}); }
void UserDefault::setFloatForKey(const char* key, float value) { store(key, {Type::Float, static_cast<double>(value), {}}); }
void UserDefault::setDoubleForKey(const char* key, double value) { store(key, {Type::Double, value, {}}); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, {Type::String, 0.0, value}); }

bool UserDefault::hasKey(const char* key) const { return key != nullptr && m_values.count(key) != 0; }

void UserDefault::deleteValueForKey(const char* key) {
    if (key == nullptr) {
        return;
    }
    if (m_db != nullptr) {
        sqlite3_bind_text(m_delete, 1, key, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(m_delete) != SQLITE_DONE) {
            log("UserDefault: cannot delete %s: %s", key, sqlite3_errmsg(m_db));
        }
        sqlite3_reset(m_delete);
        sqlite3_clear_bindings(m_delete);
    }
    m_values.erase(key);
}

void UserDefault::clear() {
    if (m_db != nullptr) {
        std::string error;
        if (!exec(m_db, "DELETE FROM kv", error)) {
            log("UserDefault: cannot clear the store: %s", error.c_str());
        }
    }
    m_values.clear();
}

}  // namespace engine
