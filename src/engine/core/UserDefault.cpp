#include "engine/core/UserDefault.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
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

void UserDefault::close() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = nullptr;
    m_delete = nullptr;
    if (m_db != nullptr) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

bool UserDefault::openDatabase(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with synchronous=NORMAL: each set is one committed transaction that survives the
    // process being killed; the database stays consistent after a power loss.
    if (!exec(m_db, "PRAGMA journal_mode=WAL", error) || !exec(m_db, "PRAGMA synchronous=NORMAL", error) ||
        !exec(m_db, kSchema, error)) {
        return false;
    }
    if (sqlite3_prepare_v2(m_db, kUpsert, -1, &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?1", -1, &m_delete, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return false;
    }
    return true;
}

// Loads every row into memory. Rows read before an error are kept, so a damaged file gives
// back what it still can.
bool UserDefault::loadAll(std::string& error) {
    std::string check;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        return false;
    }
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        check = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    bool ok = check == "ok";
    if (!ok) {
        error = check.empty() ? sqlite3_errmsg(m_db) : check;
    }

    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM kv", -1, &statement, nullptr) != SQLITE_OK) {
        if (ok) error = sqlite3_errmsg(m_db);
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
        m_values[reinterpret_cast<const char*>(key)] = std::move(value);
    }
    if (rc != SQLITE_DONE) {
        if (ok) error = sqlite3_errmsg(m_db);
        ok = false;
    }
    sqlite3_finalize(statement);
    return ok;
}

bool UserDefault::openFile(const std::string& path) {
    close();
    m_values.clear();
    m_path = path;

    // SQLite takes an empty file for a new database: say so, the player's settings are gone.
    std::error_code sizeError;
    if (std::filesystem::is_regular_file(path, sizeError) && std::filesystem::file_size(path, sizeError) == 0 &&
        !sizeError) {
        log("UserDefault: the store %s is an empty file; starting a fresh store", path.c_str());
    }
    std::string error;
    if (openDatabase(path, error) && loadAll(error)) {
        return true;
    }
    close();
    const std::string aside = moveAside(path);
    log("UserDefault: the store %s cannot be used (%s); moved it to %s and started a fresh store", path.c_str(),
        error.c_str(), aside.c_str());

    // Keep whatever could still be read from the damaged file.
    auto salvaged = std::move(m_values);
    m_values.clear();
    if (!openDatabase(path, error) || !loadAll(error)) {
        close();
        log("UserDefault: cannot create a store at %s (%s); settings are kept in memory only", path.c_str(),
            error.c_str());
        m_values = std::move(salvaged);
        return false;
    }
    if (!salvaged.empty()) {
        log("UserDefault: recovered %zu values from the damaged store", salvaged.size());
        std::string ignored;
        exec(m_db, "BEGIN", ignored);
        for (auto& entry : salvaged) {
            store(entry.first.c_str(), entry.second);
        }
        exec(m_db, "COMMIT", ignored);
    }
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
                sqlite3_bind_int64(m_upsert, 3, static_cast<sqlite3_int64>(value.number));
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
    return value ? static_cast<int>(value->number) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const Value* value = find(key, Type::Float);
    return value ? static_cast<float>(value->number) : defaultValue;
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
