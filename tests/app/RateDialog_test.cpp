/*
 * Drives the rating prompt by touch, from lighting a star to the feedback form, the thanks box or
 * the store page. The fixture opens the dialog through the layer handler and steps frames until
 * its view has been built, because the stars and buttons can't be tapped before that. Star and
 * feedback indices count from zero, while rateAndSend() takes the number of stars. The last test
 * also writes the stored game count and relaunches, to check when the prompt falls due.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/EndDialogFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "player/RateDialog.h"

namespace {

class RateDialogTest : public endtest::EndDialogTest {
protected:
    /// Opens the prompt and waits for its sheet (loaded in the background) and its pop-in.
    RateDialog* openRate() {
        // The cast gives null both when nothing opened and when another type came back; the wait
        // is skipped then and the caller's ASSERT_NE reports it.
        auto* rate = dynamic_cast<RateDialog*>(handler()->open(DIALOG_RATE, -1));
        if (rate != nullptr) {
            waitForView(rate);
        }
        return rate;
    }
    /// The sheet is decoded in the background: frames run until the view is built (5 s at most).
    void waitForView(RateDialog* rate) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The limit is wall-clock time because decoding runs outside the stepped frames, and the
        // short sleep leaves it time to progress. A timeout isn't reported here: the loop just
        // ends, and the caller finds the view missing.
        while (rate->getRateBox() == nullptr && std::chrono::steady_clock::now() < deadline) {
            m_harness.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Lets the pop-in finish, so that later taps meet the buttons at their final places.
        m_harness.stepSeconds(0.5f);
    }
    engine::Vec2 centreOf(engine::Node* node) const {
        const engine::Rect box = node->getWorldBoundingBox();
        return engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f);
    }
    static std::vector<bool> lit(const RateDialog* rate) {
        std::vector<bool> out;
        for (int i = 0; i < RateDialog::kStarCount; ++i) {
            out.push_back(rate->isStarLit(i));
        }
        return out;
    }
    /// Rates with `stars` (1..5) and sends.
    void rateAndSend(RateDialog* rate, int stars) {
        // Turns the star count into a zero-based index: 3 stars tap getStar(2).
        tapOn(rate->getStar(stars - 1));
        tapOn(rate->getSendButton());
        m_harness.stepSeconds(0.5f);
    }
    static void playGames(int count) {
        // Sets the total rather than adding to it, so playGames(2) after playGames(1) means two
        // games, not three. The store is written before the relaunch so that the new start sees
        // the number.
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", count);
        relaunch();
    }
};

TEST_F(RateDialogTest, TouchingAStarLightsItAndThoseBeforeAndACancelledTouchClearsThem) {
    RateDialog* rate = openRate();
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rate->getStar(1), nullptr);
    EXPECT_EQ(lit(rate), std::vector<bool>(5, false));
    EXPECT_FALSE(rate->getSendButton()->isVisible());
    EXPECT_TRUE(rate->getSendGreyButton()->isVisible());
    const engine::Vec2 star2 = centreOf(rate->getStar(1));
    m_harness.touchBegan(star2);
    EXPECT_EQ(lit(rate), (std::vector<bool>{true, true, false, false, false}));
    // The rating is the index of the touched star, so the second star gives 1 while two stars are
    // lit.
    EXPECT_EQ(rate->getRating(), 1);
    EXPECT_TRUE(rate->getSendButton()->isVisible());
    EXPECT_FALSE(rate->getSendGreyButton()->isVisible());
    m_harness.touchCancelled(star2);
    EXPECT_EQ(lit(rate), std::vector<bool>(5, false));
    EXPECT_EQ(rate->getRating(), RateDialog::kNoRating);
    EXPECT_FALSE(rate->getSendButton()->isVisible());
    EXPECT_TRUE(rate->getSendGreyButton()->isVisible());
}

TEST_F(RateDialogTest, FewerThanFiveStarsLeadToTheFeedbackFormWhichNeedsAChoiceBeforeTheThanks) {
    RateDialog* rate = openRate();
    ASSERT_NE(rate, nullptr);
    rateAndSend(rate, 3);
    EXPECT_FALSE(rate->getRateBox()->isVisible());
    ASSERT_TRUE(rate->getFeedbackBox()->isVisible());
    // Nothing is chosen yet, so sending must show the toast and leave the form in place.
    tapOn(rate->getFeedbackSendButton());
    EXPECT_EQ(m_host->callsStartingWith("showToast"),
              std::vector<std::string>{"showToast(please select one or more items)"});
    EXPECT_TRUE(rate->getFeedbackBox()->isVisible());
    EXPECT_FALSE(rate->getThanksBox()->isVisible());
    tapOn(rate->getFeedbackItem(2));
    tapOn(rate->getFeedbackItem(0));
    tapOn(rate->getFeedbackItem(2));  // a second tap takes the choice back
    EXPECT_TRUE(rate->isFeedbackSelected(0));
    EXPECT_FALSE(rate->isFeedbackSelected(2));
    tapOn(rate->getFeedbackSendButton());
    EXPECT_FALSE(rate->getFeedbackBox()->isVisible());
    EXPECT_TRUE(rate->getThanksBox()->isVisible());
    EXPECT_TRUE(m_host->callsStartingWith("rateGame").empty());
    EXPECT_TRUE(handler()->isOpen(DIALOG_RATE));
}

TEST_F(RateDialogTest, FiveStarsOpenTheStorePageAndClose) {
    RateDialog* rate = openRate();
    ASSERT_NE(rate, nullptr);
    rateAndSend(rate, 5);
    EXPECT_EQ(m_host->callsStartingWith("rateGame"), std::vector<std::string>{"rateGame()"});
    EXPECT_TRUE(sent("rate_5"));
    EXPECT_FALSE(handler()->isOpen(DIALOG_RATE));
}

TEST_F(RateDialogTest, ThePromptOpensOnceAfterTwoGamesAndNeverAgainAfterARestart) {
    playGames(1);
    EXPECT_FALSE(RateDialog::openIfDue(nullptr));  // one game is not enough
    playGames(2);
    int closed = 0;
    ASSERT_TRUE(RateDialog::openIfDue([&closed] { ++closed; }));
    // openIfDue() reports only whether it opened the prompt, so the dialog itself is fetched from
    // the handler.
    auto* rate = dynamic_cast<RateDialog*>(handler()->get(DIALOG_RATE));
    ASSERT_NE(rate, nullptr);
    waitForView(rate);
    EXPECT_TRUE(sent("e_rate_show"));
    // Four stars lead to the feedback form; closing from there must still run the callback given
    // to openIfDue(), exactly once.
    rateAndSend(rate, 4);
    tapOn(rate->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(closed, 1);  // the win sequence goes on
    // The stored game count is still 2, so what holds the prompt back now is that it has already
    // been shown.
    EXPECT_FALSE(RateDialog::openIfDue(nullptr));

    playGames(40);  // a restart, many games later
    EXPECT_FALSE(RateDialog::openIfDue(nullptr));
    EXPECT_FALSE(handler()->isOpen(DIALOG_RATE));
    EXPECT_EQ(RateDataMgr::getInstance()->getShowTimes(), 1);
}

}  // namespace
