// Shared main of every test program: each run gets its own empty writable folder, so tests never
// touch the player's real data, and the log stays quiet unless BRAMBLETON_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace testenv {

const std::string& tempRoot() {
    static const std::string root = [] {
        const char* base = std::getenv("BRAMBLETON_TEST_TMP");
        fs::path dir = (base && *base) ? fs::path(base) : fs::temp_directory_path();
        dir /= "run-" + std::to_string(::getpid());
        fs::remove_all(dir);
        fs::create_directories(dir);
        return dir.string() + "/";
    }();
    return root;
}

std::string freshDir(const std::string& name) {
    static int counter = 0;
    const std::string dir = tempRoot() + name + "-" + std::to_string(++counter) + "/";
    fs::create_directories(dir);
    return dir;
}

}  // namespace testenv

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("BRAMBLETON_TEST_LOG") == nullptr) {
        engine::Log::setStderrEnabled(false);
    }
    const std::string writable = testenv::tempRoot() + "writable/";
    ::setenv("BRAMBLETON_DATA_DIR", writable.c_str(), 1);
    engine::FileUtils::getInstance()->setWritablePath(writable);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(testenv::tempRoot(), ec);
    return result;
}
