/*
 * Checks which addresses UrlOpener accepts and how it hands them on. Two tests install their own
 * handler to see the outcome; the last leaves the default one in place and puts a recording script
 * where it looks for the system's opener.
 */
#include "engine/core/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    // Clears the handler, since the one in the first test refers to a local list, and the last
    // test needs the default.
    void TearDown() override { engine::UrlOpener::setHandler(nullptr); }
};

TEST_F(UrlOpenerTest, OnlyWebAddressesReachTheHandler) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.example.com/privacy.html", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/a?b=c&d=e", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"www.example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"", false},
    };
    std::vector<std::string> handed;
    engine::UrlOpener::setHandler([&handed](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        handed.clear();
        engine::LogCapture log;
        EXPECT_EQ(engine::UrlOpener::openURL(c.url), c.opened);
        // A refused address must not reach the handler at all; a false result alone would not show
        // that.
        EXPECT_EQ(handed.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.contains("UrlOpener: refused"), !c.opened);
    }
}

TEST_F(UrlOpenerTest, AHandlerThatFailsIsReportedAsAFailure) {
    engine::UrlOpener::setHandler([](const std::string&) { return false; });
    engine::LogCapture log;
    EXPECT_FALSE(engine::UrlOpener::openURL("https://example.com"));
    EXPECT_TRUE(log.contains("UrlOpener: cannot open https://example.com"));
}

// The default handler with a stand-in "xdg-open" first on PATH that writes down its arguments:
// the address arrives as one argument, untouched by any shell.
TEST_F(UrlOpenerTest, TheDefaultOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    const engine::ScratchFolder scratch("url-opener-test");
    const std::string bin = scratch.path() + "bin/";
    fs::create_directories(bin);
    const std::string record = scratch.path() + "args.txt";
    const std::string marker = scratch.path() + "injected";
    {
        std::ofstream script(bin + "xdg-open");
        // The script writes to a temporary name and renames it when done, so once the record
        // exists it is complete. The waiting loop below depends on that.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".tmp'\nmv '" << record << ".tmp' '"
               << record << "'\n";
    }
    fs::permissions(bin + "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);

    // A shell would split this at ; and & and run the touch commands, creating the marker. ${IFS}
    // stands for the space, because an address with a real space is refused.
    const std::string url = "https://example.com/a;touch${IFS}" + marker + "&$(touch${IFS}" + marker + ")";
    const bool opened = engine::UrlOpener::openURL(url);
    // Restored before the assertion, which may end the test.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);
    // The opener runs detached: wait for its record (5 s of wall clock at most).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record);
    std::stringstream lines;
    lines << in.rdbuf();
    // The first line is the argument count, the second the argument itself.
    EXPECT_EQ(lines.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
