#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "platform/PlatformFunc.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniMethods.h"
#include "platform/android/JniStrings.h"
#include "platform/android/JvmEnvironment.h"
#include "support/TestEnv.h"

namespace {

using Calls = std::vector<std::u16string>;

// Gives each test a new host at the empty package root, where names such as
// "Tools/FunctionLibrary" resolve without a prefix.
class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static Java fields survive from one test to the next. Without this reset a planted
        // version name, or a "throwing" flag left true by a failed test, would change the next
        // result.
        jvm::resetStubs();
        m_host = std::make_unique<JniHost>(jvm::vm(), jvm::env(), "");
    }
    void TearDown() override {
        // The host goes first, so that an exception raised during its destruction is caught by the
        // check below. takeException also clears what it finds, which keeps one failure from
        // spreading into the next test.
        m_host.reset();
        EXPECT_EQ(jvm::takeException(), "") << "a Java exception was left pending";
    }

    std::unique_ptr<JniHost> m_host;
};

// Standard output of the whole process, where -Xcheck:jni prints its warnings, into a file.
class StdoutCapture {
public:
    StdoutCapture() : m_path(testenv::freshDir("stdout") + "out.txt") {
        // Text already buffered belongs to the old output. Unflushed, it would be written into the
        // capture file later.
        std::fflush(stdout);
        // The swap is made on descriptor 1 and not on the C stream, so output that bypasses this
        // stream is captured too. The duplicate is the only way back to the original output.
        m_saved = ::dup(1);
        const int file = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 1);
        ::close(file);
    }
    // Restores the output when a failed ASSERT leaves the test before its own call to stop().
    ~StdoutCapture() { stop(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Puts the original output back and returns all that was captured. It may be called again:
    // m_saved is then -1, the restoring part is skipped and the file is simply read once more,
    // which is what happens in the destructor after an explicit stop().
    std::string stop() {
        if (m_saved >= 0) {
            // Must come before descriptor 1 is switched back, or captured text still in the buffer
            // would land in the real output.
            std::fflush(stdout);
            ::dup2(m_saved, 1);
            ::close(m_saved);
            m_saved = -1;
        }
        std::string text;
        // A file that cannot be opened gives an empty text.
        if (FILE* file = std::fopen(m_path.c_str(), "rb")) {
            char buffer[4096];
            std::size_t read = 0;
            while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
                // Appends by length, so a NUL byte in the output does not cut the text.
                text.append(buffer, read);
            }
            std::fclose(file);
        }
        return text;
    }

private:
    std::string m_path;
    int m_saved = -1;
};

// Class name in the slash form that JNI look-ups take, relative to the empty package root.
const char* const kLibrary = "Tools/FunctionLibrary";

}  // namespace

// Each row pairs one host call with the record Java should make of it: class, method and arguments
// joined by "|". For example initAndroidData(1080, 2340) must give
// "FunctionLibrary.initAndroidData|1080|2340". The Java name can differ from the C++ one, as
// showToast arrives as doAlert.
TEST_F(JniHostTest, EveryCallArrivesInJavaWithItsArguments) {
    const struct {
        const char* name;
        std::function<void(JniHost&)> call;
        std::u16string received;
    } cases[] = {
        {"window size", [](JniHost& h) { h.initAndroidData(1080, 2340); }, u"FunctionLibrary.initAndroidData|1080|2340"},
        {"rate", [](JniHost& h) { h.rateGame(); }, u"FunctionLibrary.doRate"},
        {"share (Arabic)", [](JniHost& h) { h.shareText(u8"العب معي"); }, u"FunctionLibrary.doShareText|العب معي"},
        {"alert (Thai)", [](JniHost& h) { h.showToast(u8"บันทึกแล้ว"); }, u"FunctionLibrary.doAlert|บันทึกแล้ว"},
        {"clipboard (Chinese)", [](JniHost& h) { h.copyToClipboard(u8"牌局 #4021"); },
         u"FunctionLibrary.copyToClipboard|牌局 #4021"},
        {"photo picker", [](JniHost& h) { h.getPhotoByGallery(); }, u"FunctionLibrary.getPhotoByGallery"},
        {"win milestone", [](JniHost& h) { h.trackAdjustEvent(45); }, u"FunctionLibrary.trackAdjustEvent|45"},
        {"singular (emoji)", [](JniHost& h) { h.logSingularEvent(u8"win_🏆"); }, u"FunctionLibrary.logSingularEvent|win_🏆"},
        {"plain event", [](JniHost& h) { h.logFBNullParamEvent("e_first_open"); },
         u"FirebaseManager.logNullParamEvent|e_first_open"},
        {"event with parameters", [](JniHost& h) { h.logFBParamsEvent("e_game_win", "type&time", u8"3&🃏"); },
         u"FirebaseManager.logParamsEvent|e_game_win|type&time|3&🃏"},
        {"load reward", [](JniHost& h) { h.loadRewardAd(); }, u"AdSdk.loadRewardAd"},
        {"load full", [](JniHost& h) { h.loadFullAd(); }, u"AdSdk.loadFullAd"},
        {"load banner", [](JniHost& h) { h.loadBannerAd(); }, u"AdSdk.loadBannerAd"},
        {"load open", [](JniHost& h) { h.loadOpenAd(); }, u"AdSdk.loadOpenAd"},
        {"show reward", [](JniHost& h) { h.showRewardAd(); }, u"AdSdk.showRewardAd"},
        {"show full", [](JniHost& h) { h.showFullAd(); }, u"AdSdk.showFullAd"},
        {"show open", [](JniHost& h) { h.showOpenAd(); }, u"AdSdk.showOpenAd"},
        {"show banner", [](JniHost& h) { h.showBannerAd(true); }, u"AdSdk.showBannerAd|true"},
        {"hide banner", [](JniHost& h) { h.showBannerAd(false); }, u"AdSdk.showBannerAd|false"},
        {"first consent form", [](JniHost& h) { h.startGDPR(); }, u"GdprSdk.startGDPR"},
        {"consent change form", [](JniHost& h) { h.updateGDPR(); }, u"GdprSdk.updateGDPR"},
        {"consent documents", [](JniHost& h) { h.setURL(u8"https://例え.jp/privacy", "https://b.example/terms"); },
         u"GdprSdk.setURL|https://例え.jp/privacy|https://b.example/terms"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        item.call(*m_host);
        // takeCalls empties the record, so each row is compared with its own call alone. A call
        // that is missing, doubled or sent to the wrong method fails here.
        EXPECT_EQ(jvm::takeCalls(), Calls{item.received});
    }
}

// The expected bytes are written out as UTF-8 literals next to the UTF-16 ones, so the comparison
// does not depend on the converter under test.
TEST_F(JniHostTest, StringAnswersInEveryScriptComeBackExactly) {
    const struct {
        const char* name;
        std::u16string java;
        std::string game;
    } texts[] = {
        {"Arabic", u"الإصدار ٣", u8"الإصدار ٣"},
        {"Thai", u"รุ่น ๓", u8"รุ่น ๓"},
        {"Chinese", u"版本三", u8"版本三"},
        {"emoji", u"3.0 🃏🏆", u8"3.0 🃏🏆"},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        jvm::setStatic(kLibrary, "versionName", text.java);
        // The added "!" makes the two version answers differ, so a host that mixed up the two
        // methods would fail.
        jvm::setStatic(kLibrary, "versionCode", text.java + u"!");
        jvm::setStatic(kLibrary, "stringConfig", text.java);
        EXPECT_EQ(m_host->getVersionName(), text.game);
        EXPECT_EQ(m_host->getVersionCode(), text.game + "!");
        // The key goes the other way: Java must see it exactly.
        EXPECT_EQ(m_host->getStringRemoteConfig(text.game), text.game);
        EXPECT_EQ(jvm::takeCalls(), (Calls{u"FunctionLibrary.getVersionName", u"FunctionLibrary.getVersionCode",
                                           u"FunctionLibrary.getStringRemoteConfig|" + text.java}));
    }
}

TEST_F(JniHostTest, QueriesAnswerWhatJavaReturns) {
    // Both values are tried, because a query stuck at false would pass if only the reset state
    // were checked.
    for (const bool value : {true, false}) {
        SCOPED_TRACE(value);
        jvm::setStatic(kLibrary, "debugModel", value);
        jvm::setStatic(kLibrary, "chromeBook", value);
        jvm::setStatic(kLibrary, "custom", value);
        for (const char* field : {"rewardLoaded", "fullLoaded", "openLoaded", "bannerLoaded", "bannerVisible"}) {
            jvm::setStatic("AdSdk/AdSdk", field, value);
        }
        jvm::setStatic("GDPR/GdprSdk", "gdprCountry", value);
        EXPECT_EQ(m_host->isInDebugModel(), value);
        EXPECT_EQ(m_host->isChromeBook(), value);
        EXPECT_EQ(m_host->supportCustom(), value);
        EXPECT_EQ(m_host->isRewardAdLoaded(), value);
        EXPECT_EQ(m_host->isFullAdLoaded(), value);
        EXPECT_EQ(m_host->isOpenAdLoaded(), value);
        EXPECT_EQ(m_host->isBannerLoaded(), value);
        EXPECT_EQ(m_host->isBannerAdVisible(), value);
        EXPECT_EQ(m_host->isGDPRCountry(), value);
    }
    // A negative number too large for 16 bits shows that sign and full width survive. 50.5 has an
    // exact float representation.
    jvm::setStatic(kLibrary, "intConfig", -70000);
    jvm::setStatic("GDPR/GdprSdk", "adLevels", 2);
    jvm::setStatic("AdSdk/AdSdk", "bannerHeight", 50.5f);
    EXPECT_EQ(m_host->getIntRemoteConfig("ad_full_limit_round"), -70000);
    EXPECT_EQ(m_host->getAdLevels(), 2);
    EXPECT_FLOAT_EQ(m_host->getBannerAdHeight(), 50.5f);
    const Calls calls = jvm::takeCalls();
    ASSERT_FALSE(calls.empty());
    // The integer, ad level and banner height queries ran last, in that order, so the first of
    // them is third from the end, behind the boolean queries of both rounds.
    EXPECT_EQ(calls[calls.size() - 3], u"FunctionLibrary.getIntRemoteConfig|ad_full_limit_round");
}

TEST_F(JniHostTest, AJavaExceptionGivesTheNeutralAnswerAndIsNotLeftPending) {
    // None of the planted values equals a neutral answer, so a host that returned Java's value in
    // spite of the exception would be noticed.
    jvm::setStatic(kLibrary, "versionName", std::u16string(u"2.4.1"));
    jvm::setStatic(kLibrary, "debugModel", true);
    jvm::setStatic(kLibrary, "intConfig", 9);
    jvm::setStatic(kLibrary, "throwing", true);
    engine::LogCapture log;
    EXPECT_EQ(m_host->getVersionName(), "");
    EXPECT_FALSE(m_host->isInDebugModel());
    EXPECT_EQ(m_host->getIntRemoteConfig("k"), 0);
    // Asked directly, without takeException, which would clear the exception. Most JNI functions
    // must not be called while one is pending.
    EXPECT_EQ(jvm::env()->ExceptionCheck(), JNI_FALSE);
    EXPECT_TRUE(log.contains("Korrath JNI: Tools/FunctionLibrary.getVersionName failed with a Java exception"));

    jvm::setStatic(kLibrary, "throwing", false);
    EXPECT_EQ(m_host->getVersionName(), "2.4.1");  // the next call works as before
}

TEST_F(JniHostTest, AMismatchedHostGivesNeutralAnswersLogsEachMissingPieceOnceAndLeavesNoException) {
    // Planted in the class at the empty root. The host below looks under "broken", so this text
    // could only appear if it fell back to the wrong class.
    jvm::setStatic(kLibrary, "versionName", std::u16string(u"must not be read"));
    // Has to exist before the host is built, since the look-ups and their messages happen in the
    // constructor.
    engine::LogCapture log;
    JniHost broken(jvm::vm(), jvm::env(), "broken");
    // A failed class or method look-up leaves a Java error pending, so the constructor has to
    // clear it after each miss.
    EXPECT_EQ(jvm::env()->ExceptionCheck(), JNI_FALSE);

    EXPECT_TRUE(log.contains("Korrath JNI: class broken/Tools/FirebaseManager not found; its calls do nothing"));
    // Each text is a method name followed by its JNI descriptor:
    // "getIntRemoteConfig(Ljava/lang/String;)I" takes a String and returns an int.
    for (const char* missing : {"getVersionName()Ljava/lang/String;", "doShareText(Ljava/lang/String;)V",
                                "isInDebugModel()Z", "getIntRemoteConfig(Ljava/lang/String;)I",
                                "getStringRemoteConfig(Ljava/lang/String;)Ljava/lang/String;"}) {
        EXPECT_TRUE(log.contains("Korrath JNI: method broken/Tools/FunctionLibrary." + std::string(missing) +
                                 " not found; the call does nothing"))
            << missing;
    }
    EXPECT_TRUE(log.contains("Korrath JNI: method broken/AdSdk/AdSdk.getBannerAdHeight()F not found"));
    EXPECT_TRUE(log.contains("Korrath JNI: method broken/GDPR/GdprSdk.isGDPRCountry()Z not found"));
    // Walks the whole method table: under this root DoRate alone may resolve, and each other row
    // must be reported as absent.
    for (std::size_t index = 0; index < kJniMethodCount; ++index) {
        const auto method = static_cast<JniMethod>(index);
        EXPECT_EQ(broken.hasMethod(method), method == JniMethod::DoRate) << jniMethodEntry(method).name;
    }

    // Drops the look-up messages, so the last check of this test sees only what the calls
    // themselves log.
    log.clear();
    EXPECT_EQ(broken.getVersionName(), "");
    EXPECT_EQ(broken.getStringRemoteConfig("front_random_count"), "");
    EXPECT_EQ(broken.getIntRemoteConfig("ad_full_limit_round"), 0);
    EXPECT_FALSE(broken.isInDebugModel());
    EXPECT_FALSE(broken.isRewardAdLoaded());
    EXPECT_FLOAT_EQ(broken.getBannerAdHeight(), 0.0f);
    EXPECT_FALSE(broken.isGDPRCountry());
    EXPECT_EQ(broken.getAdLevels(), 0);
    broken.shareText("hello");
    broken.showBannerAd(true);
    broken.loadRewardAd();
    broken.logFBParamsEvent("e", "a", "b");
    broken.rateGame();  // the one method that matches
    // A single entry proves that the other calls never reached Java, and its "broken." prefix that
    // rateGame reached the class under the requested root.
    EXPECT_EQ(jvm::takeCalls(), Calls{u"broken.FunctionLibrary.doRate"});
    EXPECT_TRUE(log.lines().empty()) << "missing methods are logged at look-up, not at every call";
}

TEST_F(JniHostTest, ACallFromAThreadNotAttachedToTheJvmIsRefused) {
    jvm::setStatic(kLibrary, "versionName", std::u16string(u"1.0"));
    engine::LogCapture log;
    // A start value that is not a neutral answer separates "the call returned an empty string"
    // from "the thread never assigned anything".
    std::string answer = "untouched";
    // A JNIEnv is valid only on its own thread, and this thread has none. The immediate join makes
    // the by-reference captures and the later read of answer sound.
    std::thread([&] {
        answer = m_host->getVersionName();
        m_host->shareText("from a plain thread");
    }).join();
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(jvm::takeCalls().empty());
    EXPECT_TRUE(log.contains(
        "Korrath JNI: Tools/FunctionLibrary.getVersionName refused: the calling thread is not attached to the JVM"));
    EXPECT_EQ(m_host->getVersionName(), "1.0");  // the main thread still reaches Java
}

// How the local references are counted: -Xcheck:jni compares, after every JNI function, the
// live local references of the current frame with the frame's declared capacity and prints
// "JNI local refs: N, exceeds capacity: M" on standard output when N is larger. The calls run
// inside one frame pushed with a small capacity, so a single reference left behind per call
// would pass it thousands of times over. The control leaks 100 references in the same set-up
// and must produce the warning, which shows the probe can fail.
TEST_F(JniHostTest, TenThousandCallsLeaveTheLocalReferenceCountFlat) {
    JNIEnv* env = jvm::env();
    // Gives the configuration query a non-empty Java string to return, so each pass handles a real
    // result reference.
    jvm::setStatic(kLibrary, "stringConfig", std::u16string(u"值"));
    constexpr jint kProbeCapacity = 16;
    const std::string kWarning = "JNI local refs";

    StdoutCapture calls;
    ASSERT_EQ(env->PushLocalFrame(kProbeCapacity), JNI_OK);
    for (int i = 0; i < 10000; ++i) {
        m_host->getVersionName();
        m_host->getStringRemoteConfig("front_random_count");
        m_host->logFBParamsEvent("e_game_win", "type&time", u8"1&🏆");
        m_host->isRewardAdLoaded();
        // True at i = 0, 1000, 2000 and so on. With four host calls per pass, at most 4000 entries
        // gather between two drains.
        if (i % 1000 == 0) {
            jvm::takeCalls();  // keeps the Java record small; its references are deleted
        }
    }
    env->PopLocalFrame(nullptr);
    // Output is restored before the expectation, so that a failure message reaches the real
    // standard output and not the capture file.
    const std::string afterCalls = calls.stop();
    EXPECT_EQ(afterCalls.find(kWarning), std::string::npos) << afterCalls.substr(0, 2000);
    jvm::takeCalls();

    StdoutCapture control;
    ASSERT_EQ(env->PushLocalFrame(kProbeCapacity), JNI_OK);
    for (int i = 0; i < 100; ++i) {
        // The returned reference is dropped on purpose. It stays live until PopLocalFrame, so the
        // count climbs to 100 against a capacity of 16.
        newJavaString(env, "leaked on purpose");
    }
    env->PopLocalFrame(nullptr);
    const std::string afterLeak = control.stop();
    EXPECT_NE(afterLeak.find(kWarning), std::string::npos) << "the probe did not see a deliberate leak";
}

TEST_F(JniHostTest, LoadingTheLibraryInstallsTheHostForTheGame) {
    if (std::string(jniDefaultPackageRoot()) != "") {
        GTEST_SKIP() << "the stand-ins live at the empty package root";
    }
    jvm::setStatic(kLibrary, "versionName", std::u16string(u"7.0 🃏"));
    // Called by hand, as the JVM would when loading the library. The result names the JNI version
    // the library needs.
    EXPECT_EQ(JNI_OnLoad(jvm::vm(), nullptr), JNI_VERSION_1_6);
    // Goes through the static PlatformFunc and not through m_host, so an answer proves that
    // JNI_OnLoad installed a host of its own.
    EXPECT_EQ(PlatformFunc::getVersionName(), u8"7.0 🃏");
    PlatformFunc::showToast("loaded");
    EXPECT_EQ(jvm::takeCalls(), (Calls{u"FunctionLibrary.getVersionName", u"FunctionLibrary.doAlert|loaded"}));
    // The installed host is static state that outlives this test, so it is taken out again.
    PlatformFunc::setHost(nullptr);
}
