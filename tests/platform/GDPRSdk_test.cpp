/*
 * Follows a consent answer from the start call to the callback. Outside a consent region GDPRSdk
 * answers by itself at once; inside one it asks the host, whose reply enters through
 * GameEngineAdapter and reaches the callback on the main loop, once for each start. The remaining
 * tests cover the stored form-shown flag and the values passed between GDPRSdk and the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/AdTestFixture.h"
#include "platform/GameEngineAdapter.h"

namespace {

class GDPRSdkTest : public AdTestFixture {
protected:
    // Records every answer as "answered,level".
    GDPRSdk::AnswerCallback recorder() {
        // The callback writes into the fixture, so it must not outlive it. The reset in TearDown
        // drops one that is still pending.
        return [this](bool answered, int level) {
            m_answers.push_back(std::string(answered ? "1," : "0,") + std::to_string(level));
        };
    }

    std::vector<std::string> m_answers;
};

using StartFunction = void (*)(GDPRSdk::AnswerCallback);
// Both forms follow the same rules, so each test runs over this table. hostCall is the text
// RecordingHost stores for the form.
const struct {
    const char* name;
    StartFunction start;
    const char* hostCall;
} kForms[] = {{"startGDPR", &GDPRSdk::startGDPR, "startGDPR()"}, {"updateGDPR", &GDPRSdk::updateGDPR, "updateGDPR()"}};

}  // namespace

TEST_F(GDPRSdkTest, OutsideAConsentRegionBothFormsAnswerAtOnceWithoutTheHost) {
    m_host->gdprCountry = false;
    for (const auto& form : kForms) {
        SCOPED_TRACE(form.name);
        m_answers.clear();
        form.start(recorder());
        EXPECT_EQ(m_answers, std::vector<std::string>{"1,3"});
        // A late answer of the host does not call it a second time.
        GameEngineAdapter::onGDPRShowedNative(false, 1);
        // A late answer would wait in the main-thread queue, so a frame has to run before the
        // count means anything.
        m_harness->stepFrames(1);
        EXPECT_EQ(m_answers.size(), 1u);
    }
    EXPECT_TRUE(m_host->callsStartingWith("startGDPR").empty());
    EXPECT_TRUE(m_host->callsStartingWith("updateGDPR").empty());
}

TEST_F(GDPRSdkTest, InAConsentRegionTheHostsAnswerArrivesOnTheMainLoopOnce) {
    m_host->gdprCountry = true;
    for (const auto& form : kForms) {
        SCOPED_TRACE(form.name);
        m_answers.clear();
        m_host->calls.clear();
        form.start(recorder());
        // Compares the whole list, which is why it is cleared for each form.
        EXPECT_EQ(m_host->calls, std::vector<std::string>{form.hostCall});
        EXPECT_TRUE(m_answers.empty());
        // After the join the answer has been handed in, so the empty list below shows that it
        // waits for the main loop.
        std::thread([] { GameEngineAdapter::onGDPRShowedNative(true, 2); }).join();
        EXPECT_TRUE(m_answers.empty());
        m_harness->stepFrames(1);
        EXPECT_EQ(m_answers, std::vector<std::string>{"1,2"});
        // A second answer without a new start finds nothing pending.
        GameEngineAdapter::onGDPRShowedNative(false, 1);
        m_harness->stepFrames(1);
        EXPECT_EQ(m_answers.size(), 1u);
        EXPECT_FALSE(GDPRSdk::hasPendingAnswer());
    }
}

TEST_F(GDPRSdkTest, TheFormShownFlagSurvivesARestart) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    GDPRSdk* sdk = GDPRSdk::getInstance();
    EXPECT_FALSE(sdk->getIsGdprShown());
    // The default passed here is true, so false can only come from a stored value.
    EXPECT_FALSE(store->getBoolForKey("key_is_cmp_shown", true));  // written back by the first read
    sdk->setIsGdprShown(true);
    EXPECT_TRUE(store->getBoolForKey("key_is_cmp_shown", false));
    sdk->init();  // as a new launch reads it
    EXPECT_TRUE(sdk->getIsGdprShown());
    store->setBoolForKey("key_is_cmp_shown", false);
    // The result is the false just put in the store, not the argument or the earlier true.
    sdk->readIsGdprShown(true);
    EXPECT_FALSE(sdk->getIsGdprShown());
}

TEST_F(GDPRSdkTest, LevelsAndDocumentAddressesGoToTheHost) {
    m_host->adLevels = 2;
    EXPECT_EQ(GDPRSdk::getAdLevels(), 2);
    GDPRSdk::setURL("https://example.org/privacy", "https://example.org/terms");
    EXPECT_EQ(m_host->calls, std::vector<std::string>{"setURL(https://example.org/privacy,https://example.org/terms)"});
}
