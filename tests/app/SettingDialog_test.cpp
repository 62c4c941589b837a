#include "app/SettingDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GuideDialog.h"
#include "app/SettingsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "lang/CStrinCfg.h"
#include "platform/GameEngineAdapter.h"
#include "ui/AlterLayer.h"
#include "ui/SwitchButton.h"

namespace {

class SettingDialogTest : public settingstest::SettingsDialogTest {
protected:
    void SetUp() override {
        // The base runs first because it prepares the fresh store; the values below then give each
        // test the same known start.
        SettingsDialogTest::SetUp();
        data()->setGameMode(ENTER_RANDOM);
        data()->setIsAutoTip(true);
        data()->setIsLeftHand(false);
        data()->setIsThreeCard(false);
    }

    SettingDialog* openSettings() {
        auto* setting = openDialog<SettingDialog>(DIALOG_SETTING);
        // Whatever opening the dialog sent or posted is dropped, so later checks see the taps
        // alone. The recorded sounds are not cleared, so clicks() keeps counting across openings
        // in one test.
        clearEvents();
        m_listener->heard.clear();
        return setting;
    }
    /// Taps the row and lets its switch slide.
    void tapRow(SettingDialog* setting, int index) {
        tapOn(setting->getRow(index));
        m_harness.stepSeconds(0.1f);
    }
    bool switchOn(SettingDialog* setting, int index) const {
        SwitchButton* button = setting->getSwitch(index);
        // A row without a switch also reads as off, so a false result doesn't prove that a switch
        // is there.
        return button != nullptr && button->getIsOn();
    }
    AlterLayer* alert() const { return dynamic_cast<AlterLayer*>(handler()->get(DIALOG_ALTER)); }
    bool alertShows(const std::string& key) const {
        // An alert that isn't open counts as not showing. Its text is compared with the language
        // key itself, not with the translated string.
        const AlterLayer* shown = handler()->isOpen(DIALOG_ALTER) ? alert() : nullptr;
        return shown != nullptr && shown->getText() == key && shown->getType() == ALTER_ONE_BUTTON;
    }
};

TEST_F(SettingDialogTest, RowsFollowTheConsentRegionAndShowTheirTextsAndStoredSwitches) {
    struct Case {
        bool region;
        std::vector<std::string> keys;
    };
    // The consent row "set_CMP" sits at index 7, so "set_private" moves from 7 to 8, "set_share"
    // from 8 to 9 and "quit_quit" from 9 to 10.
    const Case cases[] = {
        {false,
         {"set_sound", "set_auto_hint", "set_left_hand", "set_grade", "set_3_card", "set_language", "set_how",
          "set_private", "set_share", "quit_quit"}},
        {true,
         {"set_sound", "set_auto_hint", "set_left_hand", "set_grade", "set_3_card", "set_language", "set_how",
          "set_CMP", "set_private", "set_share", "quit_quit"}},
    };
    // Together with the values from SetUp the switches read on, off, on, off, so a switch wired to
    // its neighbour's setting would show up.
    data()->setIsLeftHand(true);
    data()->setIsAutoTip(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region ? "consent region" : "elsewhere");
        handler()->clear();  // the region is read when the dialog is made
        m_host->gdprCountry = c.region;
        SettingDialog* setting = openSettings();
        ASSERT_NE(setting, nullptr);
        EXPECT_EQ(setting->getCsbFile(), c.region ? "SetLayerCMP.csb" : "SetLayer.csb");
        ASSERT_EQ(setting->getRowCount(), static_cast<int>(c.keys.size()));
        for (int index = 0; index < setting->getRowCount(); ++index) {
            SCOPED_TRACE(c.keys[index]);
            engine::Layout* row = setting->getRow(index);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->getTag(), index);
            // Tags count from 0 but label names from 1: the row with tag 0 holds "text_1".
            EXPECT_EQ(textOf(UIHelper::seekNodeByName(row, "text_" + std::to_string(index + 1))),
                      getLocalString(c.keys[index].c_str()));
            // These indices lie before the inserted consent row, so they hold for both regions.
            const bool hasSwitch = index == 0 || index == 1 || index == 2 || index == 4;
            EXPECT_EQ(setting->getSwitch(index) != nullptr, hasSwitch);
        }
        EXPECT_TRUE(switchOn(setting, 0));   // sound
        EXPECT_FALSE(switchOn(setting, 1));  // automatic hints
        EXPECT_TRUE(switchOn(setting, 2));   // left hand
        EXPECT_FALSE(switchOn(setting, 4));  // draw three
        setting->toCloseLayer(false);
        m_harness.stepSeconds(0.1f);
    }
}

TEST_F(SettingDialogTest, TheSwitchRowsStoreTheirSettingsAndPostTheirMessages) {
    SettingDialog* setting = openSettings();
    ASSERT_NE(setting, nullptr);

    // Sound: off without a click, on with one.
    tapRow(setting, 0);
    EXPECT_FALSE(data()->getSoundEnable());
    EXPECT_FALSE(switchOn(setting, 0));
    EXPECT_EQ(clicks(), 0);
    tapRow(setting, 0);
    EXPECT_TRUE(data()->getSoundEnable());
    EXPECT_TRUE(switchOn(setting, 0));
    EXPECT_EQ(clicks(), 1);

    // Automatic hints: the play controller is told when they go off.
    tapRow(setting, 1);
    EXPECT_FALSE(data()->getIsAutoTip());
    EXPECT_FALSE(switchOn(setting, 1));
    EXPECT_EQ(m_listener->heard, std::vector<std::string>{kMsgSetAutoHint});
    tapRow(setting, 1);
    EXPECT_TRUE(data()->getIsAutoTip());
    // Still 1 after two taps: switching the hints back on posts nothing.
    EXPECT_EQ(m_listener->count(kMsgSetAutoHint), 1);

    // Left hand: posted both ways, the event only when it goes on.
    m_listener->heard.clear();
    tapRow(setting, 2);
    EXPECT_TRUE(data()->getIsLeftHand());
    EXPECT_TRUE(switchOn(setting, 2));
    EXPECT_TRUE(sent("left_on"));
    clearEvents();
    tapRow(setting, 2);
    EXPECT_FALSE(data()->getIsLeftHand());
    EXPECT_FALSE(sent("left_on"));
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{kMsgSetLeftHand, kMsgSetLeftHand}));
    // One click for sound going on, two for the hint taps and two for the left-hand taps; the tap
    // that turned sound off adds none.
    EXPECT_EQ(clicks(), 5);

    // Written through: a new launch reads them back.
    tapRow(setting, 2);
    tapRow(setting, 1);
    relaunch();
    EXPECT_TRUE(data()->getSoundEnable());
    EXPECT_FALSE(data()->getIsAutoTip());
    EXPECT_TRUE(data()->getIsLeftHand());
}

TEST_F(SettingDialogTest, DrawThreeIsRefusedDuringADailyGameAndExplainedOtherwise) {
    data()->setGameMode(ENTER_DAILY);
    SettingDialog* setting = openSettings();
    ASSERT_NE(setting, nullptr);
    tapRow(setting, 4);
    // Gives the alert time to appear before its state is read and its button tapped.
    m_harness.stepSeconds(0.4f);
    EXPECT_TRUE(alertShows("chalelnge_mode"));
    EXPECT_FALSE(data()->getIsThreeCard());
    EXPECT_FALSE(switchOn(setting, 4));
    EXPECT_FALSE(sent("3card_on"));
    AlterLayer* shown = alert();
    ASSERT_NE(shown, nullptr);
    // The alert is closed before the next row is tapped, since it lies over the settings.
    tapOn(shown->getOkButton2());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_ALTER));

    data()->setGameMode(ENTER_RANDOM);
    tapRow(setting, 4);
    m_harness.stepSeconds(0.4f);
    EXPECT_TRUE(alertShows("mode_tip"));
    EXPECT_TRUE(data()->getIsThreeCard());
    EXPECT_TRUE(switchOn(setting, 4));
    EXPECT_TRUE(sent("3card_on"));
    // The stored choice and the draw of the current game are separate values; the tap may change
    // only the first.
    EXPECT_FALSE(data()->getIsThreeCardCurGame());  // the game in progress keeps its draw
    EXPECT_EQ(clicks(), 3);                         // the two rows and the alert's button
}

TEST_F(SettingDialogTest, TheOtherRowsOpenTheirScreensWithAClick) {
    struct Case {
        int row;
        DialogName opened;
        const char* event;  // "" for none
    };
    // Indices for the list without the consent row, where quitting is row 9. Rows 7 and 8 lead out
    // of the game and are covered by the next test.
    const Case cases[] = {
        {3, DIALOG_GRADE, "sta_open"},
        {5, DIALOG_LANGUAGE, ""},
        {6, DIALOG_GUIDE, ""},
        {9, DIALOG_QUIT_GAME, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SettingDialog* setting = openSettings();
        ASSERT_NE(setting, nullptr);
        // Sounds add up over the loop, so each case compares with its own starting count.
        const int clicksBefore = clicks();
        tapRow(setting, c.row);
        BaseDialog* opened = handler()->get(c.opened);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(handler()->getTopName(), c.opened);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        // An empty event only skips the check; it doesn't assert that nothing was sent.
        if (*c.event != '\0') {
            EXPECT_TRUE(sent(c.event));
        }
        if (c.opened == DIALOG_GUIDE) {
            EXPECT_EQ(opened->getDialogParam(), 2);
        }
        // Closes the opened screen and the settings beneath it, so the next case starts from a
        // newly opened list.
        handler()->closeAll();
        m_harness.stepSeconds(0.1f);
    }
}

TEST_F(SettingDialogTest, PrivacyShareAndConsentRowsCallOutOfTheGame) {
    // Set before opening, because the dialog picks its row list when it is made.
    m_host->gdprCountry = true;
    m_host->adLevels = 2;
    SettingDialog* setting = openSettings();
    ASSERT_NE(setting, nullptr);

    tapRow(setting, 8);  // the privacy page moves to tag 8 in a consent region
    EXPECT_EQ(m_urls, std::vector<std::string>{SettingDialog::kPrivacyUrl});

    tapRow(setting, 9);
    EXPECT_EQ(m_host->callsStartingWith("shareText("),
              std::vector<std::string>{std::string("shareText(") + SettingDialog::kShareText + ")"});
    EXPECT_TRUE(sent("e_btn_share_click"));

    tapRow(setting, 7);
    EXPECT_EQ(m_host->callsStartingWith("updateGDPR"), std::vector<std::string>{"updateGDPR()"});
    EXPECT_TRUE(sent("e_manage_data_click"));
    // The tap alone must not log the selection; that event follows once the native side reports
    // the form's result.
    EXPECT_TRUE(m_host->callsStartingWith("logFBParamsEvent").empty());
    // The capture has to exist before the callback runs, or the line would be missed.
    engine::LogCapture log;
    GameEngineAdapter::onGDPRShowedNative(true, 2);
    m_harness.stepSeconds(0.2f);
    EXPECT_TRUE(log.contains("Korrath AdLevel: 2"));
    EXPECT_EQ(m_host->callsStartingWith("logFBParamsEvent"),
              std::vector<std::string>{"logFBParamsEvent(e_manage_data_click_select,AdLevel,2)"});
    EXPECT_EQ(clicks(), 3);
}

TEST_F(SettingDialogTest, TheTableIsHiddenWhileTheSettingsShow) {
    SettingDialog* setting = openSettings();
    ASSERT_NE(setting, nullptr);
    // m_game is a bare node carrying the play layer's name, so its visibility shows what the
    // dialog does to the table.
    EXPECT_FALSE(m_game->isVisible());
    tapOn(setting->getCloseButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_SETTING));
    EXPECT_TRUE(m_game->isVisible());
}

TEST_F(SettingDialogTest, OnAShortScreenEveryRowAndSectionGapLosesTheSameHeightAndTheListFits) {
    struct Case {
        int notch;
        bool squeezed;
    };
    for (const Case& c : {Case{0, false}, Case{300, true}}) {
        SCOPED_TRACE(c.notch);
        handler()->clear();
        // Set between clearing the old dialog and opening the new one, so the layout is computed
        // for this height. The fixture's TearDown puts it back to 0.
        PlatformFunc::getInstance()->setTopNotchHeight(c.notch);
        SettingDialog* setting = openSettings();
        ASSERT_NE(setting, nullptr);
        // The height taken off each row and each section gap. With b = 10 a row would be 86 high
        // and a gap 18; ten rows and three gaps would then save 130 in total.
        const float b = setting->getShrink();
        EXPECT_EQ(b > 0.0f, c.squeezed);
        const float panelBottom = setting->getRootPanel()->getWorldBoundingBox().getMinY();
        // Starts at the panel's top edge, so row 0 is expected to touch it without a gap.
        float previousBottom = setting->getRootPanel()->getWorldBoundingBox().getMaxY();
        for (int index = 0; index < setting->getRowCount(); ++index) {
            SCOPED_TRACE(index);
            const engine::Rect box = setting->getRow(index)->getWorldBoundingBox();
            EXPECT_NEAR(box.size.height, 96.0f - b, 0.01f);
            // Gaps sit above rows 3, 4 and 5, which makes the sections 0 to 2, 3, 4, and 5 to the
            // end.
            const bool gapAbove = index == 3 || index == 4 || index == 5;
            EXPECT_NEAR(previousBottom - box.getMaxY(), gapAbove ? 28.0f - b : 0.0f, 0.01f);
            previousBottom = box.getMinY();
        }
        // The last row ends on the panel's bottom when squeezed, above it otherwise.
        EXPECT_GE(previousBottom, panelBottom - 0.01f);
        if (c.squeezed) {
            EXPECT_NEAR(previousBottom, 0.0f, 0.01f);  // the window's bottom edge, no banner
        }
        // The top bar reaches into the notch.
        auto* topBg = dynamic_cast<engine::Node*>(UIHelper::seekNodeByName(setting->getCsbRoot(), "Img_TopBg"));
        ASSERT_NE(topBg, nullptr);
        // 1280 is the full design height, so the bar must reach the screen's top edge with or
        // without a notch.
        EXPECT_NEAR(topBg->getWorldBoundingBox().getMaxY(), 1280.0f, 0.01f);
        setting->toCloseLayer(false);
        m_harness.stepSeconds(0.1f);
    }
}

}  // namespace
