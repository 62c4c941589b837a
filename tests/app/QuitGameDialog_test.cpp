/*
 * Takes the quit prompt through both answers in one running scene: no closes it and leaves the
 * scene running, yes requests the Director's end, and the scene is gone after the next frame.
 */
#include "app/QuitGameDialog.h"

#include <gtest/gtest.h>

#include "app/SettingsFixture.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "lang/CStrinCfg.h"

namespace {

using QuitGameDialogTest = settingstest::SettingsDialogTest;

TEST_F(QuitGameDialogTest, NoKeepsPlayingAndYesEndsTheWindowLoop) {
    auto* quit = openDialog<QuitGameDialog>(DIALOG_QUIT_GAME);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(textOf(quit->getDescText()), getLocalString("quit_query"));
    tapOn(quit->getNoButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_QUIT_GAME));
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_scene);

    // The back key with nothing open asks again.
    handler()->quit();
    m_harness.stepSeconds(0.5f);
    ASSERT_TRUE(handler()->isOpen(DIALOG_QUIT_GAME));
    tapOn(quit->getOkButton());
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
    // The count spans both openings, so neither opening the dialog nor calling quit() may play the
    // click sound.
    EXPECT_EQ(clicks(), 2);  // no, yes
    m_harness.stepFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

}  // namespace
