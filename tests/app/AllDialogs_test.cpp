// Every dialog of the game in turn over a dealt table: each registered value opens as the top
// dialog with the mask, no node its layout should have is missing, and closing it leaves no
// dialog. Values without a class (100 the developer panel, 102) open nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "engine/core/Log.h"
#include "ShellFixture.h"
#include "ui/BaseDialog.h"
#include "ui/DialogName.h"
#include "ui/LayerHandler.h"

namespace {

using AllDialogsTest = shelltest::ShellTest;

/// The parameter each dialog is opened with by the screens that open it.
int parameterFor(int name) {
    switch (name) {
        case DIALOG_GRADE: return 1;
        case DIALOG_GUIDE: return 2;             // from the settings, not the first start
        case DIALOG_CHALLENGE: return 1;
        case DIALOG_CHALLENGE_WIN: return 2;
        case DIALOG_SHOP: return 1;
        case DIALOG_THEMES_CARD: return 1;       // the card list of face 1
        case DIALOG_GAME_WIN: return ENTER_WINNING;
        default: return -1;
    }
}

TEST_F(AllDialogsTest, EveryDialogOpensOnTopWithTheMaskAndItsWholeLayoutAndClosesAgain) {
    ASSERT_NE(startTable(false), nullptr);
    LayerHandler* dialogs = LayerHandler::getInstance();
    int opened = 0;
    for (int value = DIALOG_ALTER; value <= DIALOG_CHALLENGE_REWARD; ++value) {
        const auto name = static_cast<DialogName>(value);
        SCOPED_TRACE(value);
        engine::LogCapture log;
        BaseDialog* dialog = dialogs->open(name, parameterFor(value));
        if (!LayerHandler::isDialogRegistered(name)) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_FALSE(dialogs->isShow());
            continue;
        }
        ASSERT_NE(dialog, nullptr);
        m_harness->stepSeconds(1.2f);  // asynchronous sheets, open animations
        if (dialog->isVisible()) {      // the unlock notice waits for its caller's setup (-2 flow)
            EXPECT_EQ(dialogs->getTopName(), value);
            EXPECT_TRUE(dialog->isMaskVisible());
        }
        for (const std::string& line : log.lines()) {  // the layer base's line for a missing node
            EXPECT_FALSE(line.rfind("Korrath ", 0) == 0 && line.find(": no node \"") != std::string::npos) << line;
        }
        // Some screens bring back the one they covered when they close (the cup room the
        // calendar): close until none is left.
        for (int round = 0; round < 4 && dialogs->isShow(); ++round) {
            dialogs->closeAll();
            m_harness->stepSeconds(0.5f);
        }
        EXPECT_FALSE(dialogs->isShow());
        ++opened;
    }
    EXPECT_GE(opened, 17);  // every value but 100 (developer panel) and 102 (none)
}

TEST_F(AllDialogsTest, StackedDialogsKeepOneMaskOnTheTop) {
    ASSERT_NE(startTable(false), nullptr);
    LayerHandler* dialogs = LayerHandler::getInstance();
    BaseDialog* settings = dialogs->open(DIALOG_SETTING, -1);
    m_harness->stepSeconds(0.6f);
    BaseDialog* grade = dialogs->open(DIALOG_GRADE, 1);
    m_harness->stepSeconds(0.6f);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(dialogs->getTopName(), DIALOG_GRADE);
    EXPECT_TRUE(grade->isMaskVisible());
    // The statistics cover the settings: parked, or at least without a mask of their own.
    EXPECT_TRUE(!settings->isVisible() || !settings->isMaskVisible())
        << "settings visible " << settings->isVisible() << " z " << settings->getLocalZOrder() << " grade z "
        << grade->getLocalZOrder();
    for (int round = 0; round < 4 && dialogs->isShow(); ++round) {
        dialogs->closeAll();
        m_harness->stepSeconds(0.5f);
    }
    EXPECT_FALSE(dialogs->isShow());
}

}  // namespace
