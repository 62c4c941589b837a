/*
 * Asks for consent through GDPRSdk's static calls and lets SimulatedConsentForm answer, by a tap
 * on its form, by an automatic answer or by the region alone. The answer reaches the caller's
 * callback and also sets the ad level that GDPRSdk reports. Answers from a form or an automatic
 * setting arrive one frame later, while outside the region the callback runs inside the request
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/DesktopAdTestFixture.h"
#include "platform/SimulatedButton.h"

using AutoAnswer = SimulatedConsentForm::AutoAnswer;

namespace {

class SimulatedConsentFormTest : public DesktopAdTestFixture {
protected:
    SimulatedConsentForm& form() { return m_desktop->consentForm(); }

    // Turns an answer into one comparable string: accepted with level 2 becomes "1,2", declined
    // with level 1 becomes "0,1".
    GDPRSdk::AnswerCallback recorder() {
        return [this](bool accepted, int level) {
            m_answers.push_back(std::string(accepted ? "1," : "0,") + std::to_string(level));
        };
    }

    // The button of the open form, found by name on its panel.
    engine::Node* formButton(const char* name) {
        // Requires an open form whose first child is the panel holding the buttons.
        engine::Node* panel = form().getForm()->getChildren().front();
        return panel->getChildByName(name);
    }

    std::vector<std::string> m_answers;
};

}  // namespace

// The second row builds on the first: updateGDPR opens the form again after consent was given, and
// declining lowers the level from 2 to 1.
TEST_F(SimulatedConsentFormTest, ThePlayersChoiceIsAnsweredAndBecomesTheAdLevel) {
    form().setGdprCountry(true);
    EXPECT_EQ(GDPRSdk::getAdLevels(), SimulatedConsentForm::kUnansweredLevel);
    struct Case {
        void (*start)(GDPRSdk::AnswerCallback);
        const char* button;
        const char* answer;
        int level;
    };
    const Case cases[] = {
        {&GDPRSdk::startGDPR, SimulatedConsentForm::kAcceptName, "1,2", 2},
        {&GDPRSdk::updateGDPR, SimulatedConsentForm::kDeclineName, "0,1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        m_answers.clear();
        c.start(recorder());
        // An assertion that stops the test, because the lines below use the form's pointer.
        ASSERT_TRUE(form().isFormShowing());
        EXPECT_EQ(form().getForm()->getParent(), m_scene);
        EXPECT_FALSE(gameHearsATap());
        EXPECT_TRUE(m_harness->tap(worldCentre(formButton(c.button))));
        EXPECT_FALSE(form().isFormShowing());
        // The tap closes the form immediately, but the callback waits for the next frame.
        m_harness->stepFrames(1);
        EXPECT_EQ(m_answers, std::vector<std::string>{c.answer});
        EXPECT_EQ(GDPRSdk::getAdLevels(), c.level);
        EXPECT_TRUE(gameHearsATap());
    }
}

// The two answer lists separate the timing. In the region the callback has not run when startGDPR
// returns and comes with the next frame; outside it "1,3" is there at once and is not repeated a
// frame later.
TEST_F(SimulatedConsentFormTest, AnAutomaticAnswerNeedsNoFormAndOutsideARegionNothingIsAsked) {
    struct Case {
        bool region;
        AutoAnswer autoAnswer;
        std::vector<std::string> answersBeforeAFrame;
        std::vector<std::string> answersAfter;
        int level;
    };
    const Case cases[] = {
        {true, AutoAnswer::Accept, {}, {"1,2"}, 2},
        {true, AutoAnswer::Decline, {}, {"0,1"}, 1},
        {false, AutoAnswer::None, {"1,3"}, {"1,3"}, 3},
    };
    for (const Case& c : cases) {
        m_answers.clear();
        form().setGdprCountry(c.region);
        form().setAutoAnswer(c.autoAnswer);
        GDPRSdk::startGDPR(recorder());
        EXPECT_FALSE(form().isFormShowing());
        EXPECT_EQ(m_answers, c.answersBeforeAFrame);
        m_harness->stepFrames(1);
        EXPECT_EQ(m_answers, c.answersAfter);
        EXPECT_EQ(GDPRSdk::getAdLevels(), c.level);
    }
}

TEST_F(SimulatedConsentFormTest, TheRegionComesFromTheEnvironmentUnlessGiven) {
    ::setenv("BRAMBLETON_GDPR", "1", 1);
    // The environment is read during construction, so a new object is built after every change. A
    // value passed to the constructor wins over the variable, whichever way the two differ.
    EXPECT_TRUE(SimulatedConsentForm().isGdprCountry());
    EXPECT_FALSE(SimulatedConsentForm(false).isGdprCountry());
    ::setenv("BRAMBLETON_GDPR", "0", 1);
    EXPECT_FALSE(SimulatedConsentForm().isGdprCountry());
    ::unsetenv("BRAMBLETON_GDPR");
    // Unset counts the same as "0". Removing the variable also keeps it from reaching later tests
    // in this process.
    EXPECT_FALSE(SimulatedConsentForm().isGdprCountry());
    EXPECT_TRUE(SimulatedConsentForm(true).isGdprCountry());
}
