#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "platform/AdTestFixture.h"
#include "platform/PlatformMessages.h"
#include "platform/android/JniCallbacks.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniMethods.h"
#include "platform/android/JvmEnvironment.h"

namespace {

// Dotted class names, the form fireNative is given; the registration table and setStatic use
// slashes.
const char* const kAdapter = "BaseSdk.GameEngineAdapter";
const char* const kLibrary = "Tools.FunctionLibrary";

// jvalue is a union, so the member written must match the letter in the signature, here I.
jvalue intValue(int value) {
    jvalue v;
    v.i = value;
    return v;
}

// The result holds a local reference, which a test can delete to prove that the game kept its own
// copy.
jvalue stringValue(const std::u16string& text) {
    jvalue v;
    v.l = jvm::newString(text);
    return v;
}

// The game's ad and consent singletons at their defaults, a headless engine for the main loop,
// and the JNI host talking to the Java stand-ins.
class JniCallbacksTest : public AdTestFixture {
protected:
    // The stubs are reset before the JNI host is created, so it starts without settings from an
    // earlier test. The host is installed after the base SetUp so that it is the one in use while
    // the test runs.
    void SetUp() override {
        AdTestFixture::SetUp();
        jvm::resetStubs();
        installHost(std::make_shared<JniHost>(jvm::vm(), jvm::env(), ""));
    }
    void TearDown() override {
        // The base class is torn down first, so an exception raised during that work is reported
        // too.
        AdTestFixture::TearDown();
        EXPECT_EQ(jvm::takeException(), "") << "a Java exception was left pending";
    }

    // Fires from a Java thread and expects the native to accept the call.
    static void fire(const char* className, const char* name, const char* signature,
                     const std::vector<jvalue>& args = {}) {
        // fireNative returns an empty string when the call was accepted, and a reason otherwise.
        EXPECT_EQ(jvm::fireNative(className, name, signature, args), "") << name;
    }
};

}  // namespace

// Works from the registration table itself, so a native added there is covered without touching
// this test. The arguments are built from each JNI signature.
TEST_F(JniCallbacksTest, EveryNativeOfTheHostIsRegisteredAndAcceptsACallFromAJavaThread) {
    std::size_t count = 0;
    const JniNativeEntry* natives = jniNativeEntries(count);
    engine::LogCapture log;
    for (std::size_t i = 0; i < count; ++i) {
        const JniNativeEntry& row = natives[i];
        std::string className = jniClassName(row.owner, "");
        for (char& c : className) {
            // The table's names use slashes and fireNative takes dots.
            c = c == '/' ? '.' : c;
        }
        // Zeros and null strings: the natives must take the emptiest answer a host can give.
        std::vector<jvalue> args;
        // Starts behind the opening bracket and adds one argument per parameter. "(ZI)V" gives
        // two; for "(Ljava/lang/String;)V" the inner loop skips to the semicolon, so the whole
        // class name counts as one.
        for (const char* p = row.signature + 1; *p != ')'; ++p) {
            jvalue zero{};
            args.push_back(zero);
            if (*p == 'L') {
                while (*p != ';') {
                    ++p;
                }
            }
        }
        EXPECT_EQ(jvm::fireNative(className, row.name, row.signature, args), "") << row.name << row.signature;
    }
    // Long enough for handlers that wait for the hand-off delay as well as those that run in the
    // next frame.
    m_harness->stepSeconds(0.5f);
    // A null path is dropped with a log line, and the stored background path stays empty.
    EXPECT_TRUE(log.contains("Korrath JNI: onImageSaved without a path; ignored"));
    EXPECT_EQ(UDManager::getInstance()->getCustomBgPath(), "");
}

TEST_F(JniCallbacksTest, HostCallbacksOfTheBridgeClassReachTheGameOnTheMainLoopWithCopiedArguments) {
    int customThemes = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgAppCustomThemes,
                                                           [&customThemes](engine::Ref*) { ++customThemes; });
    // The stub gives this text for string settings, which is why the random count and the
    // interstitial limit both turn into 12 below.
    jvm::setStatic("Tools/FunctionLibrary", "stringConfig", std::u16string(u"12"));

    fire(kLibrary, "setTopNotchHeight", "(I)V", {intValue(44)});
    EXPECT_EQ(PlatformFunc::getInstance()->getTopNotchHeight(), 44);  // a plain store, no queue

    // The path mixes Chinese characters with a symbol outside the basic plane. In UTF-16 that
    // symbol is a surrogate pair, and it must come out as four bytes of standard UTF-8; JNI's
    // modified UTF-8 would use six.
    const jvalue path = stringValue(u"/data/user/0/相册/🃏.png");
    fire(kLibrary, "onImageSaved", "(Ljava/lang/String;)V", {path});
    jvm::env()->DeleteLocalRef(path.l);  // the Java string is gone before the game reads the path
    fire(kLibrary, "onRemoteConfigLoaded", "()V");
    EXPECT_EQ(UDManager::getInstance()->getCustomBgPath(), "");
    EXPECT_EQ(customThemes, 0);
    // Only the notification is queued at this point. Reading the settings calls back into Java,
    // and that has to happen on the main loop.
    EXPECT_TRUE(jvm::takeCalls().empty()) << "the remote configuration was read on the host's thread";

    m_harness->stepFrames(1);
    EXPECT_EQ(UDManager::getInstance()->getCustomBgPath(), u8"/data/user/0/相册/🃏.png");
    EXPECT_EQ(customThemes, 1);
    EXPECT_EQ(GameData::getInstance()->getFrontRandomCount(), 12);
    EXPECT_EQ(SdkTools::getInstance()->getFullLimitRound(), 12);
    // Taken after the frame, so the list shows what the handler asked of Java once it ran.
    const std::vector<std::u16string> calls = jvm::takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), u"FunctionLibrary.getStringRemoteConfig|front_random_count"),
              calls.end());
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// In each row, arm registers the game's callback, the native is fired as Java would, and the
// recorded words show which callback ran and with what value. The handler must not run during the
// native call, because that happens on Java's thread while the game's state belongs to the main
// loop.
TEST_F(JniCallbacksTest, AdAndConsentAnswersFromJavaRunTheirHandlersOnTheMainLoop) {
    struct Case {
        const char* native;
        const char* signature;
        std::vector<jvalue> args;
        std::function<void(std::vector<std::string>&)> arm;  // hands the game's callback over
        // Zero means the callback is due in the first frame. A positive value marks the end of a
        // shown ad, and those rows also check that touches are open and the resume type is normal
        // again.
        float wait;                                            // seconds on the main loop
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"onRewardAdLoadedNative", "()V", {},
         [](auto& ran) { AdSdk::getInstance()->loadRewardAd([&ran] { ran.push_back("loaded"); }, nullptr, true); },
         0.0f, {"loaded"}},
        {"onRewardAdLoadFailedNative", "(I)V", {intValue(7)},
         [](auto& ran) {
             AdSdk::getInstance()->loadRewardAd(nullptr, [&ran](int code) { ran.push_back("failed " + std::to_string(code)); },
                                                true);
         },
         0.0f, {"failed 7"}},
        {"onOpenAdLoadedNative", "()V", {},
         [](auto& ran) { AdSdk::getInstance()->loadOpenAd([&ran] { ran.push_back("open loaded"); }, nullptr); },
         0.0f, {"open loaded"}},
        {"onBannerAdLoadedNative", "()V", {},
         [](auto& ran) { AdSdk::getInstance()->loadBannerAd([&ran] { ran.push_back("banner loaded"); }, nullptr); },
         0.0f, {"banner loaded"}},
        {"onAdInitializedNative", "()V", {},
         [](auto& ran) { AdSdk::getInstance()->setInitCompletedCallback(nullptr); (void)ran; }, 0.0f, {}},
        {"onRewardAdViewedNative", "()V", {},
         [](auto& ran) {
             // Both callbacks are armed, so running the wrong one, or both, would show up in the
             // recorded words.
             SdkTools::getInstance()->showRewardAd([&ran] { ran.push_back("viewed"); },
                                                   [&ran] { ran.push_back("canceled"); });
         },
         AdSdk::kHandOffDelay, {"viewed"}},
        {"onRewardAdCanceledNative", "()V", {},
         [](auto& ran) {
             SdkTools::getInstance()->showRewardAd([&ran] { ran.push_back("viewed"); },
                                                   [&ran] { ran.push_back("canceled"); });
         },
         AdSdk::kHandOffDelay, {"canceled"}},
        {"onFullAdClosedNative", "(I)V", {intValue(5)},
         [](auto& ran) { SdkTools::getInstance()->showFullAd([&ran](int code) { ran.push_back("closed " + std::to_string(code)); }); },
         AdSdk::kHandOffDelay, {"closed 0"}},
        {"onOpenAdClosedNative", "()V", {},
         [](auto& ran) { SdkTools::getInstance()->showOpenAd([&ran] { ran.push_back("open closed"); }); },
         AdSdk::kHandOffDelay, {"open closed"}},
        {"onGDPRShowedNative", "(ZI)V", {[] { jvalue v; v.z = JNI_TRUE; return v; }(), intValue(2)},
         [](auto& ran) {
             GDPRSdk::updateGDPR([&ran](bool answered, int level) {
                 ran.push_back(std::string("consent ") + (answered ? "answered " : "open ") + std::to_string(level));
             });
         },
         0.0f, {"consent answered 2"}},
    };
    // The consent row needs a region where consent is asked for, since its callback is expected to
    // stay pending until Java answers.
    jvm::setStatic("GDPR/GdprSdk", "gdprCountry", true);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.native);
        // Clears callbacks, touch block and resume type left by an earlier row before the next one
        // is armed.
        resetAdSingletons();
        std::vector<std::string> ran;
        item.arm(ran);
        m_harness->stepSeconds(AdSdk::kHandOffDelay * 2);  // a show reaches Java 0.1 s after the request
        jvm::takeCalls();
        fire(kAdapter, item.native, item.signature, item.args);
        EXPECT_TRUE(ran.empty()) << "ran on the host's thread";
        // Moves the answer from the queue to its handler; for a completion, the hand-off delay
        // starts from here.
        m_harness->stepFrames(1);
        if (item.wait > 0.0f) {
            EXPECT_TRUE(ran.empty()) << "a completion answer waits for the hand-off delay";
            m_harness->stepSeconds(item.wait * 2);
            EXPECT_TRUE(touchesOpen());
            EXPECT_EQ(SdkTools::getInstance()->getAppResumeType(), APP_RESUME_NORMAL);
        }
        EXPECT_EQ(ran, item.expected);
        resetAdSingletons();  // before `ran` goes
    }
}

// Covers effects that need no callback from the caller: the ready flag, the banner message, the
// kept error code and the loads that readiness starts.
TEST_F(JniCallbacksTest, AnswersWithEffectsBeyondTheCallbackReachTheGame) {
    int bannerShown = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgBannerShown,
                                                           [&bannerShown](engine::Ref*) { ++bannerShown; });
    fire(kAdapter, "onAdInitializedNative", "()V");
    fire(kAdapter, "onBannerAdShownNative", "()V");
    // Neither native may change game state before the main loop has had its frame.
    EXPECT_FALSE(SdkTools::getInstance()->getIsAdMobInit());
    EXPECT_EQ(bannerShown, 0);
    m_harness->stepFrames(1);
    EXPECT_TRUE(SdkTools::getInstance()->getIsAdMobInit());
    EXPECT_EQ(bannerShown, 1);

    // The show has no callback, yet the close must still be processed. The wait lets the request
    // reach Java before the answer is fired.
    SdkTools::getInstance()->showFullAd(nullptr);
    m_harness->stepSeconds(AdSdk::kHandOffDelay * 2);
    fire(kAdapter, "onFullAdClosedNative", "(I)V", {intValue(5)});
    m_harness->stepSeconds(AdSdk::kHandOffDelay * 2);
    // The code from Java is kept here, while the game's own close callback gets 0 for the same
    // answer, as the table above expects.
    EXPECT_EQ(AdSdk::getInstance()->getFullAdClosedErrorCode(), 5);
    // The ready ad SDK makes the game ask Java for ads.
    const std::vector<std::u16string> calls = jvm::takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), u"AdSdk.showFullAd"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), u"AdSdk.loadRewardAd"), calls.end());
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// The answer that comes first settles the show. Without that rule the second "viewed" would grant
// the reward twice, and the late cancel would contradict it.
TEST_F(JniCallbacksTest, ARewardedVideoTakesOnlyTheFirstAnswerFromJava) {
    int viewed = 0;
    int canceled = 0;
    SdkTools::getInstance()->showRewardAd([&viewed] { ++viewed; }, [&canceled] { ++canceled; });
    m_harness->stepSeconds(AdSdk::kHandOffDelay * 2);
    // Taking the calls here also proves that one show request produced exactly one call into Java.
    EXPECT_EQ(jvm::takeCalls(), std::vector<std::u16string>{u"AdSdk.showRewardAd"});

    fire(kAdapter, "onRewardAdViewedNative", "()V");
    fire(kAdapter, "onRewardAdViewedNative", "()V");
    fire(kAdapter, "onRewardAdCanceledNative", "()V");
    // Three delays rather than one, so a handler started by a later answer would have had time to
    // run and be counted.
    m_harness->stepSeconds(AdSdk::kHandOffDelay * 3);
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(canceled, 0);
    EXPECT_TRUE(touchesOpen());
}

// Natives are registered one by one, so a missing or mistyped method costs just itself. A host
// that declares only two matching natives gets 2 back and a log line for each of the others
// listed.
TEST_F(JniCallbacksTest, AHostWithMissingOrMistypedNativesKeepsTheOnesThatMatch) {
    engine::LogCapture log;
    EXPECT_EQ(registerJniCallbacks(jvm::env(), "broken"), 2);  // onImageSaved and onRewardAdLoadedNative
    // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared. Registration therefore has to clear it before going on to the next
    // method.
    EXPECT_EQ(jvm::env()->ExceptionCheck(), JNI_FALSE);
    for (const char* missing : {"broken/Tools/FunctionLibrary.setTopNotchHeight(I)V",
                                "broken/Tools/FunctionLibrary.onRemoteConfigLoaded()V",
                                "broken/BaseSdk/GameEngineAdapter.onRewardAdLoadFailedNative(I)V",
                                "broken/BaseSdk/GameEngineAdapter.onGDPRShowedNative(ZI)V",
                                "broken/BaseSdk/GameEngineAdapter.onAdInitializedNative()V"}) {
        EXPECT_TRUE(log.contains("Korrath JNI: native " + std::string(missing) +
                                 " is not declared by the host; not registered"))
            << missing;
    }
    // With the class itself missing there is nothing to register: the result is 0, the class is
    // logged, and again no exception may stay behind.
    EXPECT_EQ(registerJniCallbacks(jvm::env(), "absent"), 0);
    EXPECT_TRUE(log.contains("Korrath JNI: class absent/BaseSdk/GameEngineAdapter not found"));
    EXPECT_EQ(jvm::env()->ExceptionCheck(), JNI_FALSE);

    // Shows that a native registered on the incomplete host really works: its call still passes
    // through the queue and reaches the callback after one frame.
    bool loaded = false;
    AdSdk::getInstance()->loadRewardAd([&loaded] { loaded = true; }, nullptr, true);
    fire("broken.BaseSdk.GameEngineAdapter", "onRewardAdLoadedNative", "()V");
    m_harness->stepFrames(1);
    EXPECT_TRUE(loaded);
}
