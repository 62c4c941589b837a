/*
 * Drives the guide dialog through real touches and the dialog handler: turning its pages, closing
 * it in several ways and opening it twice. The fixture opens the dialog, waits until the page view
 * exists and then empties the recorded events and messages, so a test counts just what happens
 * afterwards. The opening parameter matters: with 1 closing posts the close message, with 2 it
 * does not. Tests step the harness after a touch because page turns and closing take time.
 */
#include "app/GuideDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "lang/CStrinCfg.h"

namespace {

class GuideDialogTest : public settingstest::SettingsDialogTest {
protected:
    /// Opens the guide and runs frames until its sheet is loaded and the pages are built.
    GuideDialog* openGuide(int param) {
        // The cast yields null both when nothing was opened and when the dialog is of another
        // type; callers assert on the pointer before using it.
        auto* guide = dynamic_cast<GuideDialog*>(handler()->open(DIALOG_GUIDE, param));
        // The page view stays null until the sheet has loaded, so it serves as the sign that the
        // dialog is ready to be tapped.
        if (guide == nullptr || !waitFor([guide] { return guide->getPageView() != nullptr; })) {
            return nullptr;
        }
        // Lets the opening settle before the records are emptied, so late events from it do not
        // leak into the counts of the test.
        m_harness.stepSeconds(0.5f);
        clearEvents();
        m_listener->heard.clear();
        return guide;
    }
    int page(GuideDialog* guide) const { return guide->getPageView()->getCurrentPageIndex(); }
    void tapArrow(engine::Node* arrow) {
        tapOn(arrow);
        m_harness.stepSeconds(0.6f);  // the page turns in 0.5 s
    }
    // Counts repeats, where a plain check for presence could not tell one event from two.
    int sentCount(const std::string& event) const {
        const std::vector<std::string> all = events();
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }
    // One frame name stands for the whole sheet: it is in the frame cache while the sheet is
    // loaded.
    static bool sheetLoaded() {
        return engine::SpriteFrameCache::getInstance()->hasSpriteFrame("LayerGuide/classic_rule_pic1.jpg");
    }
};

TEST_F(GuideDialogTest, SixPagesOfPictureAndRuleTurnWithTheArrowsAndTheDotFollows) {
    GuideDialog* guide = openGuide(2);
    ASSERT_NE(guide, nullptr);
    engine::PageView* pages = guide->getPageView();
    ASSERT_EQ(pages->getPageCount(), 6u);
    // Names count from 1 and page indices from 0, so rule n sits on page n - 1.
    for (int n = 1; n <= GuideDialog::kPageCount; ++n) {
        SCOPED_TRACE(n);
        auto* picture = dynamic_cast<engine::ImageView*>(UIHelper::seekNodeByName(pages->getPage(n - 1), "sp"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getContentSize(), engine::Size(540.0f, 380.0f));
        EXPECT_EQ(textOf(UIHelper::seekNodeByName(pages->getPage(n - 1), "txt")),
                  getLocalString(("new_rule_" + std::to_string(n)).c_str()));
    }
    EXPECT_EQ(page(guide), 0);
    EXPECT_FALSE(guide->getLeftButton()->isVisible());
    EXPECT_TRUE(guide->getRightButton()->isVisible());

    for (int expected = 1; expected <= 5; ++expected) {
        tapArrow(guide->getRightButton());
        EXPECT_EQ(page(guide), expected);
        // Dots count from 1 as well: page index 1 has the marker on dot 2, index 5 on dot 6.
        EXPECT_EQ(guide->getSelectSprite()->getPosition(), guide->getDot(expected + 1)->getPosition());
        EXPECT_TRUE(guide->getLeftButton()->isVisible());
    }
    EXPECT_FALSE(guide->getRightButton()->isVisible());
    EXPECT_EQ(sentCount("e_guide_next"), 1);  // once per opening
    guide->onClickRight(nullptr);             // on the last page the arrow does nothing
    m_harness.stepSeconds(0.6f);
    EXPECT_EQ(page(guide), 5);

    tapArrow(guide->getLeftButton());
    EXPECT_EQ(page(guide), 4);
    EXPECT_TRUE(guide->getRightButton()->isVisible());
    // Five taps to the right, the direct call on the last page and one tap to the left add up to
    // seven, so the call that turns no page still clicks.
    EXPECT_EQ(clicks(), 7);
}

TEST_F(GuideDialogTest, ASwipeTurnsThePageAndTheArrowsFollow) {
    GuideDialog* guide = openGuide(2);
    ASSERT_NE(guide, nullptr);
    const engine::Rect box = guide->getPageView()->getWorldBoundingBox();
    // Starts 60 units inside the right edge at mid height, which leaves room to drag left.
    const engine::Vec2 from(box.getMaxX() - 60.0f, box.getMinY() + box.size.height / 2.0f);
    m_harness.touchBegan(from);
    // Ten moves of 30 units, one per frame, make a drag of 300 in all; the release below is at
    // that same end point.
    for (int step = 1; step <= 10; ++step) {
        m_harness.touchMoved(from - engine::Vec2(30.0f * static_cast<float>(step), 0.0f));
        m_harness.stepFrames(1);
    }
    m_harness.touchEnded(from - engine::Vec2(300.0f, 0.0f));
    m_harness.stepSeconds(0.8f);
    EXPECT_EQ(page(guide), 1);
    EXPECT_TRUE(guide->getLeftButton()->isVisible());
    EXPECT_EQ(guide->getSelectSprite()->getPosition(), guide->getDot(2)->getPosition());
}

TEST_F(GuideDialogTest, TheFirstRunGuidePostsItsCloseMessageHoweverItIsClosed) {
    struct Case {
        const char* how;
        int param;
        int posted;
    };
    // "play" and "back" run with both parameters, which shows that the parameter and not the way
    // of closing decides whether the message is posted.
    const Case cases[] = {{"play", 1, 1}, {"close", 1, 1}, {"back", 1, 1}, {"play", 2, 0}, {"back", 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.param));
        GuideDialog* guide = openGuide(c.param);
        ASSERT_NE(guide, nullptr);
        const std::string how = c.how;
        if (how == "play") {
            tapOn(guide->getPlayButton());
        } else if (how == "close") {
            tapOn(guide->getCloseButton());
        } else {
            // Quitting through the handler takes the place of the back key here.
            handler()->quit();
        }
        m_harness.stepSeconds(0.6f);
        EXPECT_FALSE(handler()->isOpen(DIALOG_GUIDE));
        EXPECT_EQ(m_listener->count(kMsgGuideLayerClose), c.posted);
        // The opening emptied the events of the case before, so a play event can only come from
        // this one.
        EXPECT_EQ(sent("e_guide_play"), how == "play");
    }
}

TEST_F(GuideDialogTest, TheFirstRunGuideClosedWhileItsSheetLoadsStillPostsItsCloseMessage) {
    auto* guide = dynamic_cast<GuideDialog*>(handler()->open(DIALOG_GUIDE, 1));
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->getPageView(), nullptr);  // still loading
    // Closes before any frame has run, so the message must not depend on the pages having been
    // built.
    handler()->quit();
    m_harness.stepSeconds(0.6f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_GUIDE));
    EXPECT_EQ(m_listener->count(kMsgGuideLayerClose), 1);
}

TEST_F(GuideDialogTest, OnlyTheFirstOpeningHearsTheCloseButtonAndTheSheetGoesWithTheDialog) {
    GuideDialog* guide = openGuide(2);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(sheetLoaded());
    engine::LogCapture first;
    tapOn(guide->getCloseButton());
    m_harness.stepSeconds(0.6f);
    EXPECT_TRUE(first.contains("Korrath GuideDialog::msgCloseBtnClick"));
    EXPECT_TRUE(sent("e_guide_close"));
    EXPECT_FALSE(sheetLoaded());

    // The sheet was dropped on closing, so this second opening has to load it again although the
    // dialog object is the same.
    ASSERT_EQ(openGuide(2), guide);  // the cached dialog
    tapArrow(guide->getRightButton());
    EXPECT_EQ(sentCount("e_guide_next"), 1);  // logged again in a new opening
    // A capture of its own is needed, since the first one already holds the line from the first
    // opening.
    engine::LogCapture second;
    tapOn(guide->getCloseButton());
    m_harness.stepSeconds(0.6f);
    EXPECT_FALSE(second.contains("Korrath GuideDialog::msgCloseBtnClick"));
    EXPECT_FALSE(sent("e_guide_close"));
}

}  // namespace
