/*
 * Drives the dialog handler against a running test scene and checks what each call leaves behind:
 * the z order, the mask, the top name and the log lines. Tests register dialog classes under a
 * name, open them through the handler and compare the pointers and states that come back.
 * Registration has to come before opening, because a name without a class opens nothing. A close
 * is finished by later frames, so the tests step the harness before they look at the parked state.
 * The alert tests use the real AlterLayer instead of a registered test dialog.
 */
#include "ui/LayerHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "lang/CStrinCfg.h"
#include "ui/AlterLayer.h"
#include "ui/DialogTestSupport.h"

using uitest::DialogSetup;
using uitest::registerTestDialog;
using uitest::TestDialog;

namespace {

// kA has to stay the smaller number: the tie test depends on 104 being below 106, and the expected
// log texts spell both numbers out.
constexpr DialogName kA = DIALOG_RATE;      // 104
constexpr DialogName kB = DIALOG_LANGUAGE;  // 106

class LayerHandlerTest : public uitest::UiSceneTest {
protected:
    // Closes without animation and runs the frames until the dialog is parked.
    void closeNow(DialogName name) {
        // The name must have been opened before, because the result of get() is used without a
        // null check.
        handler()->get(name)->toCloseLayer(false);
        m_harness.stepSeconds(0.05f);
    }
};

TEST_F(LayerHandlerTest, StackedDialogsLeaveTheMaskOnTheTopOneAndClosingReturnsItToTheOneBelow) {
    registerTestDialog(kA);
    registerTestDialog(kB);
    BaseDialog* a = handler()->open(kA, -1);
    ASSERT_NE(a, nullptr);
    // With nothing else showing, a dialog opened with -1 starts at 400; the next one goes one
    // above the current top, to 401.
    EXPECT_EQ(a->getLocalZOrder(), 400);
    EXPECT_EQ(a->getParent(), m_scene);
    BaseDialog* b = handler()->open(kB, -1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getLocalZOrder(), 401);
    EXPECT_EQ(handler()->getTopName(), kB);
    EXPECT_TRUE(b->isMaskVisible());
    EXPECT_FALSE(a->isMaskVisible());
    // The covered dialog keeps its mask node and merely hides it, so closing the upper dialog can
    // show the same node again.
    ASSERT_NE(a->getMask(), nullptr);
    EXPECT_FALSE(a->getMask()->isVisible());

    closeNow(kB);
    EXPECT_EQ(handler()->getTopName(), kA);
    EXPECT_TRUE(a->isMaskVisible());
    EXPECT_TRUE(a->getMask()->isVisible());
    EXPECT_TRUE(handler()->isShow());

    closeNow(kA);
    EXPECT_FALSE(handler()->isShow());
    // 0 is the answer for "no dialog on top", so no dialog name may use that value.
    EXPECT_EQ(handler()->getTopName(), 0);
}

TEST_F(LayerHandlerTest, ReopeningTheVisibleTopDialogRaisesItByOneAndRerunsItsOpenCycle) {
    registerTestDialog(kA);
    auto* a = dynamic_cast<TestDialog*>(handler()->open(kA, 3));
    ASSERT_NE(a, nullptr);
    // The second open gives back the cached object instead of building another: its z order goes
    // from 400 to 401, initView runs a second time and the parameter changes from 3 to 4.
    EXPECT_EQ(handler()->open(kA, 4), a);
    EXPECT_EQ(a->getLocalZOrder(), 401);
    EXPECT_EQ(a->initViewCount, 2);
    EXPECT_EQ(a->getDialogParam(), 4);
}

TEST_F(LayerHandlerTest, OnEqualZOrdersTheSmallerDialogNameIsTheTop) {
    registerTestDialog(kA);
    registerTestDialog(kB);
    BaseDialog* b = handler()->open(kB, -1);  // z 400
    BaseDialog* a = handler()->open(kA, -1);  // z 401
    // An explicit z order is taken as it is, which lifts B from 400 to A's 401. The order of
    // showing does not break the tie: A wins because 104 is less than 106, and the mask follows
    // the top name.
    handler()->show(kB, 401);                 // the tie, with B shown last
    EXPECT_EQ(b->getLocalZOrder(), a->getLocalZOrder());
    EXPECT_EQ(handler()->getTopName(), kA);
    EXPECT_TRUE(a->isMaskVisible());
    EXPECT_FALSE(b->isMaskVisible());
}

TEST_F(LayerHandlerTest, ClosingParksTheDialogOffScreenPausedAndKeepsItCached) {
    registerTestDialog(kA);
    BaseDialog* a = handler()->open(kA, -1);
    handler()->open(kB, -1);  // unregistered: nothing
    // Moved away from 400 on purpose, so that the 400 expected after closing proves the z order is
    // reset and not just left alone.
    a->setLocalZOrder(450);
    closeNow(kA);
    EXPECT_EQ(handler()->get(kA), a);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(handler()->isOpen(kA));
    // Parking moves the dialog far outside the scene as well as hiding and pausing it. Opening has
    // to undo all three, which the second half checks on the same pointer.
    EXPECT_EQ(a->getPosition(), engine::Vec2(9999.0f, 9999.0f));
    EXPECT_EQ(a->getLocalZOrder(), 400);
    EXPECT_TRUE(a->isPaused());

    EXPECT_EQ(handler()->open(kA, -1), a);
    EXPECT_TRUE(handler()->isOpen(kA));
    EXPECT_EQ(a->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_FALSE(a->isPaused());
}

TEST_F(LayerHandlerTest, ParameterMinusTwoShowsTheDialogEmptyUntilTheCallerOpensIt) {
    registerTestDialog(kA);
    auto* a = dynamic_cast<TestDialog*>(handler()->open(kA, -2));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(handler()->isOpen(kA));
    // With -2 the dialog is placed in the scene but initView is skipped, so there is no layout
    // root yet. The -2 is an instruction to open() and is not stored: the parameter still reads
    // -1.
    EXPECT_EQ(a->initViewCount, 0);
    EXPECT_EQ(a->getCsbRoot(), nullptr);
    EXPECT_EQ(a->getDialogParam(), -1);

    // The parameter is set before toOpenLayer(), so the value 7 is already in place when initView
    // builds the layout.
    a->setDialogParam(7);
    a->toOpenLayer();
    EXPECT_EQ(a->initViewCount, 1);
    EXPECT_NE(a->getCsbRoot(), nullptr);
    EXPECT_EQ(a->getDialogParam(), 7);

    handler()->open(kA, -2);  // again: the parameter stays, nothing is rebuilt
    EXPECT_EQ(a->initViewCount, 1);
    EXPECT_EQ(a->getDialogParam(), 7);
}

TEST_F(LayerHandlerTest, OpeningANameWithoutAClassLogsItAndGivesNull) {
    engine::LogCapture log;
    EXPECT_EQ(handler()->open(DIALOG_CHALLENGE_EXHIBIT, -1), nullptr);
    // The log line carries the number of the name, which is what identifies the dialog that has no
    // class.
    EXPECT_TRUE(log.contains("dialog = 113"));
    EXPECT_EQ(handler()->open(static_cast<DialogName>(102), -1), nullptr);
    registerTestDialog(static_cast<DialogName>(102));  // refused
    EXPECT_EQ(handler()->open(static_cast<DialogName>(102), -1), nullptr);
    EXPECT_FALSE(handler()->isShow());
    // Failed opens must not leave a half-built node in the scene.
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(LayerHandlerTest, HideShowAndCloseOfAnUncachedNameLogTheirLines) {
    engine::LogCapture log;
    handler()->hide(kA);
    EXPECT_TRUE(log.contains("Korrath not find dialog = 104"));
    // Cleared so that the next check sees only what hiding the quit dialog writes. That name is
    // the quiet exception for hide(), while close() on the same uncached name does log.
    log.clear();
    handler()->hide(DIALOG_QUIT_GAME);
    EXPECT_TRUE(log.lines().empty());
    handler()->close(DIALOG_QUIT_GAME);
    EXPECT_TRUE(log.contains("Korrath close fail: not find dialog = 103"));
    EXPECT_EQ(handler()->show(kB, -1), nullptr);
    EXPECT_TRUE(log.contains("Korrath not find dialog = 106"));
}

// The back key, by what is on top.
TEST_F(LayerHandlerTest, BackKeyClosesTheTopDialogExceptTheWinScreensAndOtherwiseAsksToQuit) {
    struct Case {
        int top;  // 0: no dialog
        bool topClosed;
        bool quitOpened;
    };
    const Case cases[] = {
        {0, false, true},
        {DIALOG_GAME_WIN, false, true},
        {DIALOG_CHALLENGE_REWARD, false, true},
        {kA, true, false},
        {DIALOG_QUIT_GAME, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // Every case starts from reset dialogs and registers its classes again, so a dialog left
        // open by the case before cannot count as the top one.
        resetDialogs();
        registerTestDialog(DIALOG_QUIT_GAME);
        registerTestDialog(DIALOG_GAME_WIN);
        registerTestDialog(DIALOG_CHALLENGE_REWARD);
        registerTestDialog(kA);
        if (c.top != 0) {
            ASSERT_NE(handler()->open(static_cast<DialogName>(c.top), -1), nullptr);
            // Lets the opening run its frames before the back key arrives.
            m_harness.stepSeconds(0.5f);
        }
        handler()->quit();
        m_harness.stepSeconds(0.5f);
        if (c.top != 0) {
            // topClosed is the reverse of isOpen: for DIALOG_GAME_WIN it is false, so the win
            // screen must still be open underneath the quit dialog.
            EXPECT_EQ(handler()->isOpen(static_cast<DialogName>(c.top)), !c.topClosed);
        }
        if (c.quitOpened) {
            EXPECT_TRUE(handler()->isOpen(DIALOG_QUIT_GAME));
            EXPECT_EQ(handler()->getTopName(), DIALOG_QUIT_GAME);
        } else {
            // One press does one thing: after closing kA or the quit dialog itself, nothing may be
            // opened in its place.
            EXPECT_FALSE(handler()->isShow());
        }
        // Empties the scene before the next pass resets the dialogs, so no node from this case
        // stays on screen.
        m_scene->removeAllChildren();
    }
}

TEST_F(LayerHandlerTest, BackKeyOnADialogThatHidesTheTableShowsTheTableAgain) {
    DialogSetup setup;
    setup.hideGame = true;
    registerTestDialog(DIALOG_SETTING, setup);
    engine::Node* game = engine::Node::create();
    // The node is never handed to the handler, so this name in the running scene is what ties the
    // two together.
    game->setName("GameLayer");
    m_scene->addChild(game);
    handler()->open(DIALOG_SETTING, -1);
    // Hides the table explicitly, so that its being visible at the end has to come from the back
    // key.
    handler()->setGameVisible(false);
    handler()->quit();
    EXPECT_TRUE(game->isVisible());
}

TEST_F(LayerHandlerTest, OpeningAnotherDialogParksTheQuitDialog) {
    registerTestDialog(DIALOG_QUIT_GAME);
    registerTestDialog(kA);
    handler()->quit();
    ASSERT_TRUE(handler()->isOpen(DIALOG_QUIT_GAME));
    handler()->open(kA, -1);
    EXPECT_FALSE(handler()->isOpen(DIALOG_QUIT_GAME));
    EXPECT_EQ(handler()->getTopName(), kA);
    // The quit dialog is parked before the new z order is chosen: kA gets 400 as if it were alone,
    // not 401.
    EXPECT_EQ(handler()->get(kA)->getLocalZOrder(), 400);
}

TEST_F(LayerHandlerTest, CloseAllClosesEveryDialogWithoutItsCallback) {
    registerTestDialog(kA);
    registerTestDialog(kB);
    int calls = 0;
    handler()->open(kA, -1)->setCloseCallback([&calls](engine::Ref*) { ++calls; });
    handler()->open(kB, -1);
    handler()->closeAll();
    // isShow() turns false straight after closeAll(), before a frame has run; the single dialogs
    // are checked after the step.
    EXPECT_FALSE(handler()->isShow());
    m_harness.stepSeconds(0.05f);
    EXPECT_FALSE(handler()->isOpen(kA));
    EXPECT_FALSE(handler()->isOpen(kB));
    EXPECT_EQ(calls, 0);
}

TEST_F(LayerHandlerTest, AlertCallbackRunsOnceWhicheverButtonClosesIt) {
    for (const char* button : {"okBtn", "noBtn"}) {
        SCOPED_TRACE(button);
        // The two counters separate the callbacks: the close callback runs for either button, the
        // sure callback for okBtn alone.
        int closed = 0;
        int sure = 0;
        AlterLayer* alter =
            handler()->showAlter("mode_ok", ALTER_TWO_BUTTONS, [&closed](engine::Ref*) { ++closed; });
        ASSERT_NE(alter, nullptr);
        alter->setSureCallback([&sure] { ++sure; });
        m_harness.stepSeconds(0.5f);
        engine::Node* node = alter->getRootPanel()->getChildByName(button);
        ASSERT_NE(node, nullptr);
        // An empty vector converted from anchor space is the button's own anchor point in world
        // coordinates, so the tap lands on the button wherever the layout puts it.
        m_harness.tap(node->convertToWorldSpaceAR(engine::Vec2()));
        m_harness.tap(node->convertToWorldSpaceAR(engine::Vec2()));  // a second tap while closing
        m_harness.stepSeconds(0.5f);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(sure, std::string(button) == "okBtn" ? 1 : 0);
        EXPECT_FALSE(handler()->isOpen(DIALOG_ALTER));
    }
}

TEST_F(LayerHandlerTest, AlertTypesAndTheResetParameterChooseTheButtons) {
    AlterLayer* alter = handler()->showAlter("mode_ok", ALTER_ONE_BUTTON, nullptr);
    ASSERT_NE(alter, nullptr);
    // The one-button alert does not reuse the left or right button of the pair: it has its own,
    // and the pair is hidden.
    EXPECT_TRUE(alter->getOkButton2()->isVisible());
    EXPECT_FALSE(alter->getOkButton()->isVisible());
    EXPECT_FALSE(alter->getNoButton()->isVisible());
    // showAlter() takes the key of a text, and the label shows the localised string for it.
    EXPECT_EQ(alter->getDescText()->getString(), getLocalString("mode_ok"));

    // Opening the alert by name with parameter 1 makes it the reset question: it switches from one
    // button to two and replaces the key "mode_ok" with "reset_query".
    alter = dynamic_cast<AlterLayer*>(handler()->open(DIALOG_ALTER, 1));
    ASSERT_NE(alter, nullptr);
    EXPECT_EQ(alter->getType(), ALTER_TWO_BUTTONS);
    EXPECT_TRUE(alter->getOkButton()->isVisible());
    EXPECT_TRUE(alter->getNoButton()->isVisible());
    EXPECT_FALSE(alter->getOkButton2()->isVisible());
    EXPECT_EQ(alter->getText(), "reset_query");
}

}  // namespace
