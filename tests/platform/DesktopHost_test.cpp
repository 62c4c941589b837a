#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/testing/TestHarness.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "player/GameData.h"
#include "support/TestEnv.h"

namespace {

// Gives each test its own writable folder and no host environment variables.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldWritable = engine::FileUtils::getInstance()->getWritablePath();
        m_dir = testenv::freshDir("desktop-host");
        engine::FileUtils::getInstance()->setWritablePath(m_dir);
        ::unsetenv("BRAMBLETON_REMOTE_CONFIG");
        ::unsetenv("BRAMBLETON_DEBUG");
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
        ::unsetenv("BRAMBLETON_REMOTE_CONFIG");
        ::unsetenv("BRAMBLETON_DEBUG");
    }

    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::vector<std::string> analyticsLines() const {
        std::ifstream file(m_dir + "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::string m_oldWritable;
    std::string m_dir;
};

}  // namespace

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsOneEscapedJsonObjectPerLine) {
    const std::string awkward = "e_\"quoted\"\\path\nnext line \xC3\xA9";
    {
        DesktopHost host;
        host.logFBNullParamEvent(awkward);
        host.logFBParamsEvent("e_game_win", "count&mode", "10&\"3\"");
    }
    DesktopHost later;  // a new run appends to the same file
    later.logSingularEvent("e_singular_win_10");
    later.trackAdjustEvent(15);

    const std::vector<std::string> lines = analyticsLines();
    ASSERT_EQ(lines.size(), 4u);
    struct Expected {
        const char* kind;
        const char* field;
        std::string text;
    };
    const Expected expected[] = {
        {"event", "name", awkward},
        {"params", "values", "10&\"3\""},
        {"singular", "name", "e_singular_win_10"},
        {"adjust", nullptr, ""},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rapidjson::Document line;
        line.Parse(lines[i].c_str());
        ASSERT_FALSE(line.HasParseError()) << lines[i];
        ASSERT_TRUE(line.IsObject()) << lines[i];
        EXPECT_STREQ(line["kind"].GetString(), expected[i].kind) << lines[i];
        EXPECT_TRUE(line["time"].IsInt64()) << lines[i];
        if (expected[i].field != nullptr) {
            EXPECT_EQ(line[expected[i].field].GetString(), expected[i].text) << lines[i];
        }
    }
    rapidjson::Document params;
    params.Parse(lines[1].c_str());
    EXPECT_STREQ(params["name"].GetString(), "e_game_win");
    EXPECT_STREQ(params["names"].GetString(), "count&mode");
    rapidjson::Document adjust;
    adjust.Parse(lines[3].c_str());
    EXPECT_EQ(adjust["count"].GetInt(), 15);
}

TEST_F(DesktopHostTest, RemoteConfigAnswersStringsNumbersAndBooleans) {
    writeFile(m_dir + "remote_config.json",
              R"({"front_random_count": "7", "ad_full_limit_round": 2, "singular_config": "3-10",
                  "flag": true, "ratio": 2.9, "huge": 1e12, "word": "abc", "empty": ""})");
    DesktopHost host;
    struct Case {
        const char* key;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"front_random_count", 7, "7"},
        {"ad_full_limit_round", 2, "2"},
        {"singular_config", 0, "3-10"},
        {"flag", 1, "true"},
        {"ratio", 2, "2.9"},
        {"huge", 2147483647, "1000000000000.0"},
        {"word", 0, "abc"},
        {"empty", 0, ""},
        {"missing", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host.getIntRemoteConfig(c.key), c.number) << c.key;
        EXPECT_EQ(host.getStringRemoteConfig(c.key), c.text) << c.key;
    }
}

TEST_F(DesktopHostTest, MissingOrMalformedRemoteConfigIsLoggedAndGivesNoValues) {
    struct Case {
        const char* name;
        bool writeIt;
        const char* contents;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", false, "", "not found"},
        {"empty file", true, "", "Error"},
        {"truncated", true, R"({"front_random_count": "7")", "Error"},
        {"not an object", true, R"(["front_random_count", 7])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        const std::string path = testenv::freshDir("remote") + "remote_config.json";
        if (c.writeIt) {
            writeFile(path, c.contents);
        }
        ::setenv("BRAMBLETON_REMOTE_CONFIG", path.c_str(), 1);
        engine::LogCapture log;
        DesktopHost host;
        EXPECT_EQ(host.getIntRemoteConfig("front_random_count"), 0) << c.name;
        EXPECT_EQ(host.getStringRemoteConfig("front_random_count"), "") << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;  // read once, not at every query
        EXPECT_NE(log.lines()[0].find(path), std::string::npos) << c.name;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << c.name << ": " << log.lines()[0];
    }
}

TEST_F(DesktopHostTest, RemoteConfigPathFromTheEnvironmentWinsAndReloadRereadsIt) {
    writeFile(m_dir + "remote_config.json", R"({"noAd_version": "writable"})");
    const std::string other = testenv::freshDir("remote-env") + "config.json";
    writeFile(other, R"({"noAd_version": "from env"})");
    ::setenv("BRAMBLETON_REMOTE_CONFIG", other.c_str(), 1);

    DesktopHost host;
    EXPECT_EQ(host.getStringRemoteConfig("noAd_version"), "from env");
    writeFile(other, R"({"noAd_version": "changed"})");
    EXPECT_EQ(host.getStringRemoteConfig("noAd_version"), "from env");  // cached until reloaded
    host.reloadRemoteConfig();
    EXPECT_EQ(host.getStringRemoteConfig("noAd_version"), "changed");

    ::unsetenv("BRAMBLETON_REMOTE_CONFIG");
    host.reloadRemoteConfig();
    EXPECT_EQ(host.getStringRemoteConfig("noAd_version"), "writable");
}

TEST_F(DesktopHostTest, DebugModeComesFromTheFlagOrBrambletonDebugEqualToOne) {
    struct Case {
        bool flag;
        const char* env;  // null: unset
        bool debug;
    };
    const Case cases[] = {
        {false, nullptr, false}, {true, nullptr, true}, {false, "1", true},
        {false, "0", false},     {false, "yes", false}, {true, "0", true},
    };
    for (const Case& c : cases) {
        if (c.env != nullptr) {
            ::setenv("BRAMBLETON_DEBUG", c.env, 1);
        } else {
            ::unsetenv("BRAMBLETON_DEBUG");
        }
        EXPECT_EQ(DesktopHost(c.flag).isInDebugModel(), c.debug) << c.flag << " " << (c.env ? c.env : "unset");
    }
}

TEST_F(DesktopHostTest, VersionStringsComeFromTheBuild) {
    DesktopHost host;
    const std::string name = host.getVersionName();
    const std::string code = host.getVersionCode();
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.find('.'), std::string::npos) << name;
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
}

TEST_F(DesktopHostTest, HostActionsGoToTheLogAndDeviceFactsAreNeutral) {
    engine::LogCapture log;
    DesktopHost host;
    host.showToast("toast text");
    host.shareText("share text");
    host.copyToClipboard("clip text");
    host.rateGame();
    host.getPhotoByGallery();
    host.initAndroidData(720, 1280);

    for (const char* text : {"toast text", "share text", "clip text", "rateGame", "getPhotoByGallery", "720 x 1280"}) {
        EXPECT_TRUE(log.contains(text)) << text;
    }
    EXPECT_TRUE(host.supportCustom());  // a dropped picture becomes the table
    EXPECT_FALSE(host.isChromeBook());
}

TEST_F(DesktopHostTest, AChangedRemoteConfigReachesTheAdPolicyWithoutARestartAndAMalformedOneKeepsTheLastGoodValues) {
    engine::TestHarness harness;
    const std::string path = m_dir + "remote_config.json";
    // Each rewrite moves the modification time on, as a later save does on any file system.
    auto rewrite = [&path](const std::string& text) {
        const auto before = std::filesystem::last_write_time(path);
        writeFile(path, text);
        std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    };
    writeFile(path, R"({"ad_full_limit_round": "3", "front_random_count": "2"})");
    auto host = std::make_shared<DesktopHost>();
    PlatformFunc::setHost(host);
    SdkTools* ads = SdkTools::getInstance();
    GameData* data = GameData::getInstance();

    host->startRemoteConfigWatch();
    EXPECT_EQ(ads->getFullLimitRound(), 1);  // handed over on the main loop, not inside the call
    harness.stepFrames(1);
    EXPECT_EQ(ads->getFullLimitRound(), 3);
    EXPECT_EQ(data->getAdLimits().fullLimitRound, 3);
    EXPECT_EQ(data->getFrontRandomCount(), 2);

    engine::LogCapture log;
    harness.stepSeconds(3.0f);
    EXPECT_FALSE(log.contains("changed"));  // an unchanged file is not read again

    rewrite(R"({"ad_full_limit_round": "6", "ad_reward_limit_round": "2", "front_random_count": "4"})");
    harness.stepSeconds(1.1f);
    EXPECT_EQ(ads->getFullLimitRound(), 6);
    EXPECT_EQ(data->getAdLimits().fullLimitRound, 6);
    EXPECT_EQ(data->getAdLimits().rewardLimitRound, 2);
    EXPECT_EQ(data->getFrontRandomCount(), 4);

    rewrite(R"({"ad_full_limit_round": "9", )");  // saved half-way
    harness.stepSeconds(1.1f);
    EXPECT_TRUE(log.contains("the last good values stay"));
    EXPECT_EQ(host->getStringRemoteConfig("ad_full_limit_round"), "6");
    EXPECT_EQ(ads->getFullLimitRound(), 6);
    EXPECT_EQ(data->getFrontRandomCount(), 4);

    rewrite(R"({"ad_full_limit_round": "8"})");
    harness.stepSeconds(1.1f);
    EXPECT_EQ(ads->getFullLimitRound(), 8);
    EXPECT_EQ(data->getFrontRandomCount(), 0);  // a missing key is 0

    host.reset();  // the watch goes with the host
    PlatformFunc::setHost(nullptr);
    harness.stepSeconds(1.1f);
    ads->init();
    data->init();
}
