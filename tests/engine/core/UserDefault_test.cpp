#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

// Opens a fresh store file for one test and restores the default store afterwards.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testenv::freshDir("store");
        m_path = m_dir + "UserDefault.sqlite";
        ASSERT_TRUE(store()->openFile(m_path));
    }
    void TearDown() override { store()->openFile(UserDefault::defaultFilePath()); }

    static UserDefault* store() { return UserDefault::getInstance(); }

    // Closes m_path (its journal is checkpointed into the file and removed).
    void closeStore() { ASSERT_TRUE(store()->openFile(m_dir + "other.sqlite")); }

    // Writes m_path as the first version of the store did: a WITHOUT ROWID table, no version.
    void writeFirstLayout(const std::string& rows) {
        for (const char* suffix : {"", "-wal", "-shm", ".bak"}) fs::remove(m_path + suffix);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_path.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
            "WITHOUT ROWID; INSERT INTO kv(key, type, value) VALUES " + rows;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::string readFile() const {
        std::string bytes(static_cast<std::size_t>(fs::file_size(m_path)), '\0');
        std::ifstream(m_path, std::ios::binary).read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    void writeFile(const std::string& bytes) const {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string m_dir;
    std::string m_path;
};

}  // namespace

TEST_F(UserDefaultTest, EachTypeReadsBackAfterReopening) {
    store()->setBoolForKey("b", true);
    store()->setIntegerForKey("i", -42);
    store()->setFloatForKey("f", 0.25f);
    store()->setDoubleForKey("d", 1.0e15 + 0.5);
    store()->setStringForKey("s", std::string("a\0b,ü", 6));
    store()->setIntegerForKey("i", 7);  // overwrite

    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(store()->getBoolForKey("b", false));
    EXPECT_EQ(store()->getIntegerForKey("i", 0), 7);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("f", 0.0f), 0.25f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d", 0.0), 1.0e15 + 0.5);
    EXPECT_EQ(store()->getStringForKey("s", ""), std::string("a\0b,ü", 6));
}

TEST_F(UserDefaultTest, MissingKeysAndOtherTypesGiveTheCallersDefault) {
    store()->setIntegerForKey("number", 5);
    store()->setStringForKey("text", "5");

    EXPECT_EQ(store()->getIntegerForKey("absent", 99), 99);
    EXPECT_EQ(store()->getStringForKey("number", "dflt"), "dflt");
    EXPECT_FALSE(store()->getBoolForKey("number", false));
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("number", -1.0), -1.0);
    EXPECT_EQ(store()->getIntegerForKey("text", -3), -3);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("text", 2.5f), 2.5f);
}

TEST_F(UserDefaultTest, DeleteAndClearRemoveKeysDurably) {
    store()->setIntegerForKey("a", 1);
    store()->setIntegerForKey("b", 2);
    store()->deleteValueForKey("a");
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_FALSE(store()->hasKey("a"));
    EXPECT_TRUE(store()->hasKey("b"));
    store()->clear();
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_FALSE(store()->hasKey("b"));
}

// A child process writes and kills itself with SIGKILL right after its last write; a new
// process must find every value and a store that opens cleanly.
TEST_F(UserDefaultTest, ValuesSurviveAProcessKilledRightAfterAWrite) {
    const std::string path = m_path;
    // The children inherit this process's connection; point it elsewhere so they never touch
    // the file under test through it.
    ASSERT_TRUE(store()->openFile(m_dir + "parent.sqlite"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* s = UserDefault::getInstance();
        s->openFile(path);
        for (int i = 0; i < 200; ++i) {
            s->setIntegerForKey("counter", i);
            s->setStringForKey("layout", std::string(1200, static_cast<char>('a' + i % 26)));
        }
        s->setIntegerForKey("last", 4242);
        ::kill(::getpid(), SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Read the file as a fresh process would: through a second child, so nothing is cached here.
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        engine::LogCapture log;
        UserDefault* s = UserDefault::getInstance();
        const bool opened = s->openFile(path);
        const bool ok = opened && !log.contains("cannot be used") && s->getIntegerForKey("last", 0) == 4242 &&
                        s->getIntegerForKey("counter", -1) == 199 &&
                        s->getStringForKey("layout", "") == std::string(1200, static_cast<char>('a' + 199 % 26));
        _exit(ok ? 0 : 1);
    }
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the reader did not find the values written before SIGKILL";
}

TEST_F(UserDefaultTest, AGarbageFileIsMovedAsideAndAFreshStoreIsUsed) {
    ASSERT_TRUE(store()->openFile(m_dir + "other.sqlite"));
    {
        std::ofstream garbage(m_path, std::ios::binary | std::ios::trunc);
        garbage << std::string(8192, 'x');
    }
    engine::LogCapture log;
    EXPECT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("moved it to"));
    EXPECT_TRUE(fs::exists(m_path + ".corrupt"));
    EXPECT_TRUE(store()->isPersistent());

    store()->setIntegerForKey("after", 3);
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_EQ(store()->getIntegerForKey("after", 0), 3);
}

TEST_F(UserDefaultTest, AnEmptyStoreFileIsLoggedAndOpensFresh) {
    ASSERT_TRUE(store()->openFile(m_dir + "other.sqlite"));
    std::ofstream(m_path, std::ios::binary | std::ios::trunc).close();
    engine::LogCapture log;
    EXPECT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("is an empty file"));
    store()->setIntegerForKey("after", 4);
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_EQ(store()->getIntegerForKey("after", 0), 4);
}

TEST_F(UserDefaultTest, ADamagedStoreKeepsTheValuesItCanStillRead) {
    for (int i = 0; i < 300; ++i) {
        store()->setStringForKey(("key_" + std::to_string(i)).c_str(), std::string(500, 'v'));
    }
    ASSERT_TRUE(store()->openFile(m_dir + "other.sqlite"));  // checkpoints and closes m_path
    {
        // Overwrite a page in the middle of the file with zeros.
        std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(fs::file_size(m_path) / 2));
        file << std::string(4096, '\0');
    }
    engine::LogCapture log;
    EXPECT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("cannot be used"));
    EXPECT_TRUE(store()->isPersistent());
    std::size_t kept = 0;
    for (int i = 0; i < 300; ++i) {
        kept += store()->hasKey(("key_" + std::to_string(i)).c_str()) ? 1 : 0;
    }
    EXPECT_GT(kept, 0u);
    // What was recovered is in the new file too.
    ASSERT_TRUE(store()->openFile(m_path));
    std::size_t keptAfterReopen = 0;
    for (int i = 0; i < 300; ++i) {
        keptAfterReopen += store()->hasKey(("key_" + std::to_string(i)).c_str()) ? 1 : 0;
    }
    EXPECT_EQ(keptAfterReopen, kept);
}

TEST_F(UserDefaultTest, AnIntegerPastEveryRangeSalvagedFromADamagedFileIsKeptAsItWasRead) {
    closeStore();
    std::string rows = "('a',2,-7e166)";
    for (int i = 0; i < 300; ++i) {
        rows += ",('key_" + std::to_string(i) + "',5,'" + std::string(500, 'v') + "')";
    }
    writeFirstLayout(rows);
    {
        // The key order puts 'a' on the first page; a page in the middle is destroyed.
        std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(fs::file_size(m_path) / 2));
        file << std::string(4096, '\0');
    }
    engine::LogCapture log;
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("cannot be used"));
    EXPECT_TRUE(store()->hasKey("a"));
    EXPECT_EQ(store()->getIntegerForKey("a", 5), 5);
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_EQ(store()->getIntegerForKey("a", 5), 5);
}

TEST_F(UserDefaultTest, AnUnopenablePathFallsBackToMemory) {
    engine::LogCapture log;
    EXPECT_FALSE(store()->openFile(m_dir + "no/such/folder/UserDefault.sqlite"));
    EXPECT_FALSE(store()->isPersistent());
    store()->setIntegerForKey("volatile", 9);
    EXPECT_EQ(store()->getIntegerForKey("volatile", 0), 9);
    EXPECT_TRUE(log.contains("in memory only"));
}

namespace {

// "key_00" .. "key_60": one data page of small rows.
constexpr int kKeyCount = 61;
std::string keyName(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "key_%02d", i);
    return name;
}

struct KeyDamage {
    const char* name;
    bool firstLayout;  // the file as the first version of the store wrote it
    bool lastCopy;     // damage the last copy of the key in the file, else the first
};

class UserDefaultKeyDamageTest : public UserDefaultTest, public ::testing::WithParamInterface<KeyDamage> {};

}  // namespace

// One byte of a stored key changed on disk ("key_10" -> "key_90") breaks the key order. Sets of
// the neighbouring keys then missed their rows and added second ones, and the next start read the
// old values back. The damage must be found at open, and every set after it must read back.
TEST_P(UserDefaultKeyDamageTest, EverySetAfterTheDamageReadsBackAtTheNextStart) {
    if (GetParam().firstLayout) {
        closeStore();
        std::string rows;
        for (int i = 0; i < kKeyCount; ++i) {
            rows += (i ? ",('" : "('") + keyName(i) + "',2," + std::to_string(i) + ")";
        }
        writeFirstLayout(rows);
    } else {
        for (int i = 0; i < kKeyCount; ++i) store()->setIntegerForKey(keyName(i).c_str(), i);
        closeStore();
    }
    std::string bytes = readFile();
    const std::size_t at = GetParam().lastCopy ? bytes.rfind("key_10") : bytes.find("key_10");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = '9';
    writeFile(bytes);

    engine::LogCapture log;
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("cannot be used"));
    // The damaged key last: set first, its new row would mend the search for its neighbours.
    for (int i = kKeyCount - 1; i >= 0; --i) store()->setIntegerForKey(keyName(i).c_str(), 1000 + i);

    ASSERT_TRUE(store()->openFile(m_path));
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_EQ(store()->getIntegerForKey(keyName(i).c_str(), -1), 1000 + i) << keyName(i);
    }
}

INSTANTIATE_TEST_SUITE_P(, UserDefaultKeyDamageTest,
                         ::testing::Values(KeyDamage{"FirstLayout", true, false},
                                           KeyDamage{"FirstCopyOfTheKey", false, false},
                                           KeyDamage{"LastCopyOfTheKey", false, true}),
                         [](const ::testing::TestParamInfo<KeyDamage>& test) { return test.param.name; });

TEST_F(UserDefaultTest, AStoreInTheFirstLayoutKeepsEveryValueAndTakesNewWrites) {
    closeStore();
    writeFirstLayout("('b',1,1),('i',2,-42),('f',3,0.25),('d',4,1000000000000000.5),('s',5,'a,ü')");

    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(store()->getBoolForKey("b", false));
    EXPECT_EQ(store()->getIntegerForKey("i", 0), -42);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("f", 0.0f), 0.25f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("d", 0.0), 1.0e15 + 0.5);
    EXPECT_EQ(store()->getStringForKey("s", ""), "a,ü");
    store()->setIntegerForKey("i", 7);
    store()->setIntegerForKey("new", 8);

    engine::LogCapture log;
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_FALSE(log.contains("cannot be used"));
    EXPECT_EQ(store()->getIntegerForKey("i", 0), 7);
    EXPECT_EQ(store()->getIntegerForKey("new", 0), 8);
    EXPECT_EQ(store()->getStringForKey("s", ""), "a,ü");
}

TEST_F(UserDefaultTest, NumbersBeyondTheirTypeInAStoredFileGiveTheCallersDefault) {
    closeStore();
    writeFirstLayout("('i',2,1e300),('j',2,-3e9),('k',2,12.0),('f',3,1e300),('g',3,9e999)");

    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_EQ(store()->getIntegerForKey("i", 5), 5);
    EXPECT_EQ(store()->getIntegerForKey("j", 5), 5);
    EXPECT_EQ(store()->getIntegerForKey("k", 5), 12);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("f", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("g", 0.5f), 0.5f);
}

// The values are copied to the backup by a clean open and by backUp() (the app's going to the
// background); only what changed after the last copy is lost when the data page is destroyed.
TEST_F(UserDefaultTest, ADestroyedDataPageIsRecoveredFromTheLastBackup) {
    for (int i = 0; i < kKeyCount; ++i) store()->setStringForKey(keyName(i).c_str(), "value-" + keyName(i));
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(fs::exists(m_path + ".bak"));
    store()->setStringForKey("key_05", "set-before-background");
    ASSERT_TRUE(store()->backUp());
    store()->setStringForKey("key_06", "set-after-background");
    closeStore();

    std::string bytes = readFile();
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    const std::size_t at = bytes.find("value-key_30");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at / pageSize * pageSize, pageSize, std::string(pageSize, '\0'));
    writeFile(bytes);

    engine::LogCapture log;
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("cannot be used"));
    EXPECT_TRUE(log.contains("from the backup"));
    for (int reopen = 0; reopen < 2; ++reopen) {
        for (int i = 0; i < kKeyCount; ++i) {
            const std::string expected = i == 5 ? "set-before-background" : "value-" + keyName(i);
            EXPECT_EQ(store()->getStringForKey(keyName(i).c_str(), ""), expected) << keyName(i);
        }
        ASSERT_TRUE(store()->openFile(m_path));  // the recovered values are in the new file
    }
}

TEST_F(UserDefaultTest, AnEmptyStoreFileIsRefilledFromTheBackup) {
    store()->setIntegerForKey("gold", 500);
    store()->setStringForKey("layout", "2-13-1,0-1-0");
    ASSERT_TRUE(store()->openFile(m_path));  // backed up
    closeStore();
    writeFile("");

    engine::LogCapture log;
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_TRUE(log.contains("is an empty file"));
    EXPECT_TRUE(log.contains("restored 2 values from the backup"));
    EXPECT_EQ(store()->getIntegerForKey("gold", 0), 500);
    ASSERT_TRUE(store()->openFile(m_path));
    EXPECT_EQ(store()->getStringForKey("layout", ""), "2-13-1,0-1-0");
}

namespace {

// The stored text of `key` as another connection to the file sees it ("" when missing).
std::string readThroughSecondConnection(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* value = sqlite3_column_text(statement, 0);
                text = value ? reinterpret_cast<const char*>(value) : "";
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

}  // namespace

TEST_F(UserDefaultTest, SetsInATransactionReachTheFileTogetherWhenTheOutermostScopeEnds) {
    store()->setStringForKey("undos", "old");
    store()->setStringForKey("cards", "old");
    {
        UserDefault::Transaction outer;
        store()->setStringForKey("undos", "new");
        {
            UserDefault::Transaction inner;
            store()->setStringForKey("cards", "new");
        }
        store()->setIntegerForKey("steps", 7);
        EXPECT_EQ(store()->getStringForKey("undos", ""), "new") << "reads see the sets at once";
        EXPECT_EQ(readThroughSecondConnection(m_path, "undos"), "old");
        EXPECT_EQ(readThroughSecondConnection(m_path, "cards"), "old") << "the inner scope commits nothing";
        EXPECT_EQ(readThroughSecondConnection(m_path, "steps"), "");

        engine::LogCapture log;
        EXPECT_FALSE(store()->backUp()) << "the file does not hold these values yet";
        EXPECT_TRUE(log.contains("while a transaction is open"));
    }
    EXPECT_EQ(readThroughSecondConnection(m_path, "undos"), "new");
    EXPECT_EQ(readThroughSecondConnection(m_path, "cards"), "new");
    EXPECT_EQ(readThroughSecondConnection(m_path, "steps"), "7");
    EXPECT_TRUE(store()->backUp());

    store()->setStringForKey("undos", "after");  // on its own again
    EXPECT_EQ(readThroughSecondConnection(m_path, "undos"), "after");
}

// A child writes an old pair of values, then a new pair inside a transaction, and dies by
// SIGKILL inside the scope or right after it; a fresh process must find one whole pair.
TEST_F(UserDefaultTest, AProcessKilledInATransactionLeavesEveryValueAsItWasBefore) {
    const std::string path = m_path;
    ASSERT_TRUE(store()->openFile(m_dir + "parent.sqlite"));  // the children inherit the connection
    const struct {
        bool killedInside;
        const char* expected;
    } cases[] = {{true, "old"}, {false, "new"}};
    for (const auto& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault* s = UserDefault::getInstance();
            s->openFile(path);
            s->setStringForKey("undos", "old");
            s->setStringForKey("cards", "old");
            {
                UserDefault::Transaction commit;
                s->setStringForKey("undos", "new");
                for (int i = 0; i < 50; ++i) {
                    s->setStringForKey("filler", std::string(2000, static_cast<char>('a' + i % 26)));
                }
                s->setStringForKey("cards", "new");
                if (c.killedInside) {
                    ::kill(::getpid(), SIGKILL);
                }
            }
            ::kill(::getpid(), SIGKILL);
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const pid_t reader = fork();
        ASSERT_GE(reader, 0);
        if (reader == 0) {
            engine::LogCapture log;
            UserDefault* s = UserDefault::getInstance();
            const bool ok = s->openFile(path) && !log.contains("cannot be used") &&
                            s->getStringForKey("undos", "") == c.expected && s->getStringForKey("cards", "") == c.expected;
            _exit(ok ? 0 : 1);
        }
        ASSERT_EQ(waitpid(reader, &status, 0), reader);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (c.killedInside ? "killed inside" : "killed after") << " the scope: the "
                                          << "reader did not find both values " << c.expected;
    }
}
