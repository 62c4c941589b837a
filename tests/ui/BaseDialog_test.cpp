/*
 * Checks the life cycle of a dialog from open to removal, using a configurable test dialog that
 * counts its calls. Opening loads the declared sheets, builds the view, plays an animation and
 * then updates the view; with asynchronous loading the view is built some frames later. Closing
 * may be animated or immediate, and its last part runs after a short delay, so the tests step
 * frames between acting and checking.
 */
#include "ui/BaseDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/DialogTestSupport.h"
#include "ui/UIMessages.h"

using uitest::DialogSetup;
using uitest::registerTestDialog;
using uitest::TestDialog;

namespace {

constexpr DialogName kName = DIALOG_GUIDE;
constexpr const char* kSheet = "LayerRate";
constexpr const char* kSheetFrame = "LayerRate/rate_star_on.png";

bool hasFrame(const char* name) {
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

class BaseDialogTest : public uitest::UiSceneTest {
protected:
    // Also runs after a test that stopped early, so the sheet does not stay loaded for a test that
    // expects its frames to be absent.
    void TearDown() override {
        ResourceHandler::getInstance()->unloadPlistWithFileName(kSheet);
        UiSceneTest::TearDown();
    }
    // A point of the window outside the alert layout's panel.
    static engine::Vec2 outside() { return engine::Vec2(40.0f, 60.0f); }
};

TEST_F(BaseDialogTest, AsynchronousOpenLoadsItsSheetsBeforeBuildingTheView) {
    ASSERT_FALSE(hasFrame(kSheetFrame));
    DialogSetup setup;
    setup.asyncLoad = true;
    setup.sheets = {kSheet};
    registerTestDialog(kName, setup);
    auto* dialog = dynamic_cast<TestDialog*>(handler()->open(kName, -1));
    ASSERT_NE(dialog, nullptr);
    bool frameAtInitView = false;
    // Can be set after opening only because an asynchronous open has not built the view yet. In a
    // synchronous open initView has already run by this point.
    dialog->onInitView = [&frameAtInitView] { frameAtInitView = hasFrame(kSheetFrame); };
    EXPECT_EQ(dialog->initViewCount, 0);
    ASSERT_NE(dialog->getLoadingSprite(), nullptr);
    EXPECT_TRUE(dialog->getLoadingSprite()->isVisible());

    // Loading needs real time as well as frames, hence the short sleep. The limit of 3000 rounds
    // keeps a load that never ends from hanging the test; the check after the loop then fails.
    for (int i = 0; i < 3000 && dialog->initViewCount == 0; ++i) {
        m_harness.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(dialog->initViewCount, 1);
    EXPECT_TRUE(frameAtInitView);
    EXPECT_FALSE(dialog->getLoadingSprite()->isVisible());
    EXPECT_NE(dialog->getCsbRoot(), nullptr);

    // Closed without animation: no animation, and the sheet is gone 0.01 s later.
    dialog->toCloseLayer(false);
    EXPECT_EQ(dialog->getCsbRoot(), nullptr);
    EXPECT_TRUE(hasFrame(kSheetFrame));
    // Long enough to pass the 0.01 s delay; right after the close the frame was still there.
    m_harness.stepFrames(2);
    EXPECT_FALSE(hasFrame(kSheetFrame));
    EXPECT_FALSE(handler()->isOpen(kName));
}

// The view is built inside open itself, but updateView waits for the end of the opening animation,
// so its count goes from 0 to 1 only after the half second.
TEST_F(BaseDialogTest, SynchronousOpenBuildsTheViewAtOnceAndOpensAfterItsAnimation) {
    DialogSetup setup;
    setup.sheets = {kSheet};
    registerTestDialog(kName, setup);
    auto* dialog = dynamic_cast<TestDialog*>(handler()->open(kName, -1));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->initViewCount, 1);
    EXPECT_TRUE(hasFrame(kSheetFrame));
    EXPECT_TRUE(dialog->isOpening());
    EXPECT_EQ(dialog->updateViewCount, 0);
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(dialog->isOpening());
    EXPECT_EQ(dialog->updateViewCount, 1);
    EXPECT_FLOAT_EQ(dialog->getCsbRoot()->getScale(), 1.0f);
}

TEST_F(BaseDialogTest, CloseCallbackRunsOncePerCloseAndIsGoneForTheNextOpen) {
    registerTestDialog(kName);
    BaseDialog* dialog = handler()->open(kName, -1);
    int calls = 0;
    engine::Ref* sender = nullptr;
    dialog->setCloseCallback([&](engine::Ref* from) {
        ++calls;
        sender = from;
    });
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgCloseBtnClick,
                                                           [&posts](engine::Ref*) { ++posts; });
    m_harness.stepSeconds(0.5f);
    dialog->onClickClosed(nullptr);
    // Ignored because the dialog is already closing: callback and message both stay at one.
    dialog->onClickClosed(nullptr);  // a double tap
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, dialog);
    EXPECT_EQ(posts, 1);
    EXPECT_FALSE(handler()->isOpen(kName));

    // Opened again without setting a callback, so the count would rise to 2 if the old one had
    // survived.
    handler()->open(kName, -1);
    m_harness.stepSeconds(0.5f);
    dialog->toCloseLayer(true);
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
    // The observer refers to a local counter and must be gone before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(BaseDialogTest, ATapOutsideThePanelClosesOnlyOnceTheOpeningAnimationIsOver) {
    for (int style : {BaseDialog::OPEN_STYLE_POP, BaseDialog::OPEN_STYLE_LEFT}) {
        SCOPED_TRACE(style);
        // A cached dialog would keep the setup it was created with, so the cache is cleared for
        // each style.
        resetDialogs();
        DialogSetup setup;
        setup.openStyle = style;
        setup.closeOnTouchOutside = true;
        registerTestDialog(kName, setup);
        BaseDialog* dialog = handler()->open(kName, -1);
        m_harness.stepFrames(2);
        ASSERT_TRUE(dialog->isOpening());
        // The tap is consumed even though it closes nothing, so it does not fall through during
        // the animation.
        EXPECT_TRUE(m_harness.tap(outside()));
        EXPECT_FALSE(dialog->isClosing());

        m_harness.stepSeconds(0.5f);
        ASSERT_FALSE(dialog->isOpening());
        const engine::Vec2 centre(360.0f, 640.0f);
        EXPECT_TRUE(m_harness.tap(centre));  // inside the panel: taken, nothing closes
        EXPECT_FALSE(dialog->isClosing());
        m_harness.tap(outside());
        EXPECT_TRUE(dialog->isClosing());
        m_harness.stepSeconds(0.5f);
        EXPECT_FALSE(handler()->isOpen(kName));
        m_scene->removeAllChildren();
    }
}

// The close leaves a removal pending when the dialog is opened again. That removal must no longer
// take effect: after 0.1 s, well past the delay, the dialog is still open and has a layout.
TEST_F(BaseDialogTest, ReopeningWithinTheRemovalDelayKeepsTheDialogOpen) {
    registerTestDialog(kName);
    BaseDialog* dialog = handler()->open(kName, -1);
    dialog->toCloseLayer(false);
    handler()->open(kName, -1);
    m_harness.stepSeconds(0.1f);
    EXPECT_TRUE(handler()->isOpen(kName));
    EXPECT_NE(dialog->getCsbRoot(), nullptr);
}

}  // namespace
