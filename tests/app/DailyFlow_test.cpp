// The daily challenge from the table to the cup, on the real table scene through touches: the
// game menu opens the calendar, a day cell and the play button deal the day's game, the game's
// own hints play it until the collect button shows, the collection wins it, and after the
// celebration the daily result hands the crown to the calendar, which fills the cup (and opens
// the month-complete dialog on the last day of a month).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/MenuLayer.h"
#include "app/ShellFixture.h"
#include "celebrate/WinActionLayer.h"
#include "challenge/ChallengeDialog.h"
#include "challenge/ChallengeManager.h"
#include "challenge/ChallengeRewardDialog.h"
#include "challenge/LocalDate.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"
#include "ui/qorUIProgressBar.h"

namespace {

using shelltest::ShellTest;

/// Seeds the draw from the day's pool with a deal that the game's hints play to the collect button.
constexpr std::uint32_t kDealSeed = 2;

class DailyFlowTest : public ShellTest {
protected:
    void TearDown() override {
        ShellTest::TearDown();
        setLocalDateClock(nullptr);
        ChallengeManager::getInstance()->init();
    }

    /// Noon of that local day is now.
    static void setToday(int year, int month, int day) {
        std::tm noon{};
        noon.tm_year = year - 1900;
        noon.tm_mon = month - 1;
        noon.tm_mday = day;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        const std::time_t now = std::mktime(&noon);
        setLocalDateClock([now] { return now; });
    }

    /// A tap on the middle of the node, then a few frames.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        m_harness->tap(engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
        m_harness->stepFrames(2);
    }
    /// Frames (with the background loaders given time) until `done` or five seconds.
    template <class Done>
    bool waitUntil(Done done, float seconds = 5.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            m_harness->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// The calendar is open with its month drawn.
    static bool calendarShown() {
        const ChallengeDialog* dialog = calendar();
        return dialog != nullptr && dialog->getCalendar() != nullptr;
    }
    static LayerHandler* dialogs() { return LayerHandler::getInstance(); }
    static ChallengeDialog* calendar() { return dynamic_cast<ChallengeDialog*>(dialogs()->get(DIALOG_CHALLENGE)); }
    /// The launch to the table; its play layer becomes m_layer.
    void startDailyTable() {
        GameScene* scene = startTable(false);
        ASSERT_NE(scene, nullptr);
        m_layer = scene->getGameLayer();
        ASSERT_NE(m_layer, nullptr);
        ASSERT_NE(m_layer->getMenu(), nullptr);
    }

    /// The game menu's challenge button, then the calendar's sheet and slide-in.
    void openCalendarFromMenu() {
        tapNode(UIHelper::seekNodeByName(m_layer->getMenu(), "playBtn"));
        engine::Node* challenge = nullptr;
        ASSERT_TRUE(waitUntil([&challenge] {
            BaseDialog* menu = dialogs()->get(DIALOG_GAME_CTRL);
            challenge = menu != nullptr ? UIHelper::seekNodeByName(menu, "challengeBtn") : nullptr;
            return challenge != nullptr;
        }));
        m_harness->stepSeconds(0.5f);
        tapNode(challenge);
        ASSERT_TRUE(waitUntil(calendarShown));
        m_harness->stepSeconds(0.5f);
        ChallengeDialog* dialog = calendar();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->getDialogParam(), 1);
    }
    /// Taps the day's cell and the play button; the day's deal lands.
    void playDay(int day) {
        ChallengeDialog* dialog = calendar();
        ASSERT_NE(dialog, nullptr);
        tapNode(dialog->getDayBackground(day));
        ASSERT_EQ(dialog->getSelectedDay(), day);
        ASSERT_NE(dialog->getPlayButton(), nullptr);
        ASSERT_TRUE(dialog->getPlayButton()->isEnabled());
        engine::Random::seed(kDealSeed);  // the draw from the day's pool
        tapNode(UIHelper::seekNodeByName(dialog, "playBtn"));
        m_harness->stepSeconds(3.0f);  // the calendar closes, the deal flies in
        ASSERT_FALSE(dialogs()->isOpen(DIALOG_CHALLENGE));
        ASSERT_EQ(GameData::getInstance()->getGameMode(), ENTER_DAILY);
        ASSERT_EQ(m_layer->getState(), NORMAL_STATE);
    }
    /// The hints play the deal by touches until the collect button shows; its tap wins the game.
    void playToWinByCollecting() {
        AutoPlayer player(*m_harness, *m_layer);
        for (int move = 0; move < 400 && !m_layer->getMenu()->isCollectVisible(); ++move) {
            ASSERT_EQ(player.play(1, nullptr), 1) << "the hints found no way on after " << move << " moves";
        }
        ASSERT_TRUE(m_layer->getMenu()->isCollectVisible());
        tapNode(m_layer->getMenu()->getAutoButton());
        ASSERT_TRUE(waitUntil([this] { return m_layer->getState() == WIN_STATE; }, 15.0f));
    }
    /// The celebration tapped away; the daily result opens and, once its crown has danced, its
    /// continue button leads to the calendar, which claims the crown.
    ChallengeDialog* claimTheCrown() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        EXPECT_TRUE(waitUntil([scene] { return UIHelper::seekNodeByName(scene, WinActionLayer::kLayerName) != nullptr; }));
        m_harness->stepSeconds(1.0f);
        m_harness->tap(engine::Vec2(360.0f, 640.0f));
        m_harness->stepSeconds(0.6f);
        EXPECT_EQ(UIHelper::seekNodeByName(scene, WinActionLayer::kLayerName), nullptr);
        auto* reward = dynamic_cast<ChallengeRewardDialog*>(dialogs()->get(DIALOG_CHALLENGE_REWARD));
        EXPECT_TRUE(dialogs()->isOpen(DIALOG_CHALLENGE_REWARD));
        if (reward == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(waitUntil([reward] {
            const engine::Button* button = reward->getCompleteButton();
            return button != nullptr && button->isVisible();
        }, 10.0f));
        EXPECT_NE(scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag), nullptr);
        m_harness->stepSeconds(0.3f);
        tapNode(UIHelper::seekNodeByName(reward, "Btn_Complete"));
        EXPECT_TRUE(waitUntil(calendarShown));
        ChallengeDialog* dialog = calendar();
        if (dialog != nullptr) {
            EXPECT_EQ(dialog->getDialogParam(), 2);
            // The crown flies into its cell, then the trail runs to the cup.
            EXPECT_TRUE(waitUntil([dialog, scene] {
                return scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag) == nullptr && !dialog->isClaimRunning();
            }, 5.0f));
            m_harness->stepSeconds(0.3f);
        }
        EXPECT_FALSE(dialogs()->isOpen(DIALOG_CHALLENGE_REWARD));
        EXPECT_EQ(scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag), nullptr);
        return dialog;
    }
    /// The day cell's number and crown shown.
    static void expectCell(const ChallengeDialog* dialog, int day, bool crowned) {
        const engine::Text* number = dialog->getDayText(day);
        const engine::Sprite* crown = dialog->getDayCrown(day);
        ASSERT_NE(number, nullptr);
        ASSERT_NE(crown, nullptr);
        EXPECT_EQ(number->isVisible(), !crowned) << day;
        EXPECT_EQ(crown->isVisible(), crowned) << day;
    }
    /// The cup's count and its fill in percent.
    static std::string cup(const ChallengeDialog* dialog) {
        const engine::Text* text = dialog->getCupText();
        const qorUIProgressBar* bar = dialog->getCupBar();
        return (text != nullptr ? text->getString() : "(no count)") + " " +
               (bar != nullptr ? std::to_string(static_cast<int>(bar->getPercentage() + 0.5f)) : "(no bar)") + "%";
    }

    GameLayer* m_layer = nullptr;

    static void complete(int year, int month, int first, int last, int skipped) {
        for (int day = first; day <= last; ++day) {
            if (day != skipped) {
                ChallengeManager::getInstance()->updateDailyData(year, month, day, 1);
            }
        }
    }
};

TEST_F(DailyFlowTest, TodaysWinCrownsItsCellFillsTheCupAndSelectsTheMissedDayWhichPlaysNext) {
    setToday(2025, 6, 18);
    ChallengeManager::getInstance()->init();
    complete(2025, 6, 1, 17, 9);  // the 9th was missed
    ASSERT_NO_FATAL_FAILURE(startDailyTable());
    ASSERT_NO_FATAL_FAILURE(openCalendarFromMenu());
    const ChallengeDialog* opened = calendar();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getSelectedDay(), 18);
    expectCell(opened, 9, false);
    expectCell(opened, 10, true);
    EXPECT_EQ(cup(opened), "16/30 53%");

    ASSERT_NO_FATAL_FAILURE(playDay(18));
    ASSERT_NO_FATAL_FAILURE(playToWinByCollecting());
    EXPECT_EQ(ChallengeManager::getInstance()->getDailyDayData(2025, 6, 18) & 1, 1);
    ChallengeDialog* dialog = claimTheCrown();
    ASSERT_NE(dialog, nullptr);
    expectCell(dialog, 18, true);
    expectCell(dialog, 9, false);
    EXPECT_EQ(cup(dialog), "17/30 57%");
    EXPECT_FALSE(dialogs()->isOpen(DIALOG_CHALLENGE_WIN));
    // The next open day not in the future is the missed one; it plays as the next daily game.
    EXPECT_EQ(dialog->getSelectedDay(), 9);
    EXPECT_EQ(GameData::getInstance()->getGameDailyDate().tm_mday, 9);
    ASSERT_NO_FATAL_FAILURE(playDay(9));
    EXPECT_EQ(GameData::getInstance()->getGameDailyDate().tm_mday, 9);
    EXPECT_EQ(ChallengeManager::getInstance()->getDailyDayData(2025, 6, 9), 0);
}

TEST_F(DailyFlowTest, TheLastOpenDayOfTheMonthFillsTheCupAndOpensTheMonthCompleteDialog) {
    setToday(2025, 6, 30);
    ChallengeManager::getInstance()->init();
    complete(2025, 6, 1, 29, 0);
    ASSERT_NO_FATAL_FAILURE(startDailyTable());
    ASSERT_NO_FATAL_FAILURE(openCalendarFromMenu());
    const ChallengeDialog* opened = calendar();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getSelectedDay(), 30);

    ASSERT_NO_FATAL_FAILURE(playDay(30));
    ASSERT_NO_FATAL_FAILURE(playToWinByCollecting());
    ChallengeDialog* dialog = claimTheCrown();
    ASSERT_NE(dialog, nullptr);
    expectCell(dialog, 30, true);
    EXPECT_EQ(cup(dialog), "30/30 100%");
    EXPECT_TRUE(ChallengeManager::getInstance()->isCollectCup(2025, 6));
    EXPECT_TRUE(waitUntil([] { return dialogs()->isOpen(DIALOG_CHALLENGE_WIN); }, 5.0f));
}

}  // namespace
