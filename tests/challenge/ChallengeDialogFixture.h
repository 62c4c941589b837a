#pragma once
// The end-of-game fixture (a running scene with the built resources, a fresh settings store, a
// recording host and a recorder of the play messages) plus the daily challenge: the local clock
// fixed at noon of a chosen day, the calendar read again from the fresh store, the challenge
// dialogs registered and the sheets they draw from loaded.

#include <chrono>
#include <ctime>
#include <thread>

#include "app/EndDialogFixture.h"
#include "challenge/ChallengeDialog.h"
#include "challenge/ChallengeDialogs.h"
#include "challenge/ChallengeManager.h"
#include "challenge/LocalDate.h"

namespace challengetest {

class ChallengeDialogTest : public endtest::EndDialogTest {
protected:
    void SetUp() override {
        EndDialogTest::SetUp();
        ResourceHandler::getInstance()->toloadPlistWithFileName("LayerChalleng");
        registerChallengeDialogs();
        setToday(2025, 6, 18);
    }
    void TearDown() override {
        EndDialogTest::TearDown();
        ResourceHandler::getInstance()->unloadPlistWithFileName("LayerChalleng");
        setLocalDateClock(nullptr);
        ChallengeManager::getInstance()->init();
    }

    /// Noon of that local day becomes now; the calendar is read again (a fresh one when the store
    /// holds none).
    static void setToday(int year, int month, int day) {
        std::tm noon{};
        noon.tm_year = year - 1900;
        noon.tm_mon = month - 1;
        noon.tm_mday = day;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        const std::time_t now = std::mktime(&noon);
        setLocalDateClock([now] { return now; });
        ChallengeManager::getInstance()->init();
    }
    static ChallengeManager* calendar() { return ChallengeManager::getInstance(); }
    /// Completes days `first`..`last` of the month.
    static void complete(int year, int month, int first, int last) {
        for (int day = first; day <= last; ++day) {
            calendar()->updateDailyData(year, month, day, 1);
        }
    }

    /// Opens the calendar and waits for its sheet (loaded in the background) and its slide-in.
    ChallengeDialog* openCalendar(int param) {
        auto* dialog = dynamic_cast<ChallengeDialog*>(handler()->open(DIALOG_CHALLENGE, param));
        waitForCalendar(dialog);
        return dialog;
    }
    void waitForCalendar(ChallengeDialog* dialog) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (dialog != nullptr && dialog->getCalendar() == nullptr && std::chrono::steady_clock::now() < deadline) {
            m_harness.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_harness.stepSeconds(0.3f);
    }
};

}  // namespace challengetest
