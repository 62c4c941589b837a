#include <gtest/gtest.h>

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

TEST_F(UserDefaultTest, AnUnopenablePathFallsBackToMemory) {
    engine::LogCapture log;
    EXPECT_FALSE(store()->openFile(m_dir + "no/such/folder/UserDefault.sqlite"));
    EXPECT_FALSE(store()->isPersistent());
    store()->setIntegerForKey("volatile", 9);
    EXPECT_EQ(store()->getIntegerForKey("volatile", 0), 9);
    EXPECT_TRUE(log.contains("in memory only"));
}
