#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "UiTestSupport.h"

using engine::Button;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using engine::Widget;

namespace {

using Event = ScrollView::EventType;

// A 400 × 400 view at (100, 100) onto 1200 points of content; it opens at the top (container
// y = −800). The button sits at world (300, 300).
class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        picture("ui/button.png", 100, 40);
        m_view = ScrollView::create();
        m_view->setContentSize(Size(400, 400));
        m_view->setInnerContainerSize(Size(400, 1200));
        m_view->setPosition(Vec2(100, 100));
        scene()->addChild(m_view);
        m_button = Button::create("ui/button.png");
        m_button->setPosition(Vec2(200, 1000));
        m_view->getInnerContainer()->addChild(m_button);
        m_view->addEventListener([this](engine::Ref*, Event type) { m_events.push_back(type); });
    }
    float containerY() const { return m_view->getInnerContainerPosition().y; }

    ScrollView* m_view = nullptr;
    Button* m_button = nullptr;
    std::vector<Event> m_events;
};

std::vector<Event> withoutScrolling(const std::vector<Event>& events) {
    std::vector<Event> out;
    for (Event e : events) {
        if (e != Event::Scrolling) out.push_back(e);
    }
    return out;
}

}  // namespace

TEST_F(ScrollViewTest, ANewViewShowsTheTopOfItsContent) {
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    EXPECT_EQ(m_button->convertToWorldSpaceAR(Vec2()), Vec2(300, 300));
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFinger) {
    ASSERT_TRUE(harness().touchBegan(Vec2(300, 200)));
    harness().touchMoved(Vec2(300, 203));  // within the click limit: nothing moves yet
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    EXPECT_FALSE(m_view->isDragging());
    harness().touchMoved(Vec2(300, 260));
    EXPECT_FLOAT_EQ(containerY(), -740.0f);
    EXPECT_TRUE(m_view->isDragging());
    harness().touchMoved(Vec2(310, 280));  // horizontal movement is ignored by a vertical view
    EXPECT_EQ(m_view->getInnerContainerPosition(), Vec2(0, -720));
    harness().touchEnded(Vec2(310, 280));
    EXPECT_FALSE(m_view->isScrolling());
    EXPECT_EQ(withoutScrolling(m_events), (std::vector<Event>{Event::ScrollingBegan, Event::ScrollingEnded}));
}

TEST_F(ScrollViewTest, DraggingFromAButtonScrollsAndCancelsTheButtonsClick) {
    std::vector<Widget::TouchEventType> touches;
    int clicks = 0;
    m_button->addTouchEventListener([&touches](engine::Ref*, Widget::TouchEventType t) { touches.push_back(t); });
    m_button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    ASSERT_TRUE(harness().touchBegan(Vec2(300, 300)));
    harness().touchMoved(Vec2(300, 303));
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    harness().touchMoved(Vec2(300, 340));
    EXPECT_FLOAT_EQ(containerY(), -760.0f);
    harness().touchMoved(Vec2(300, 350));
    EXPECT_FLOAT_EQ(containerY(), -750.0f);
    harness().touchEnded(Vec2(300, 350));
    EXPECT_EQ(touches, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::Began, Widget::TouchEventType::Moved,
                                                            Widget::TouchEventType::Canceled}));
    EXPECT_EQ(clicks, 0);
    // A plain tap on the button still clicks (it moved with the content: now at y 350).
    EXPECT_TRUE(harness().tap(Vec2(300, 350)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, PastTheEdgeTheContentLagsAndSpringsBackWhenBounceIsOn) {
    for (const bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        m_view->jumpToTop();
        m_view->setBounceEnabled(bounce);
        m_events.clear();
        harness().touchBegan(Vec2(300, 400));
        harness().touchMoved(Vec2(300, 300));  // pulls the top of the content down into the view
        EXPECT_FLOAT_EQ(containerY(), bounce ? -850.0f : -800.0f);
        harness().touchEnded(Vec2(300, 300));
        if (bounce) {
            EXPECT_TRUE(m_view->isAutoScrolling());
            harness().stepSeconds(ScrollView::kBounceDuration);
        }
        EXPECT_FLOAT_EQ(containerY(), -800.0f);
        EXPECT_FALSE(m_view->isScrolling());
        EXPECT_EQ(withoutScrolling(m_events).back(), Event::ScrollingEnded);
    }
}

TEST_F(ScrollViewTest, ContentOutsideTheViewCannotBeTouched) {
    Button* hidden = Button::create("ui/button.png");
    hidden->setPosition(Vec2(200, 1250));  // world y 550: on screen, above the view
    m_view->getInnerContainer()->addChild(hidden);
    int clicks = 0;
    hidden->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    harness().tap(Vec2(300, 550));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, AQuickFlickCarriesOnAfterReleaseAndStops) {
    harness().touchBegan(Vec2(300, 200));
    for (int i = 1; i <= 4; ++i) {
        harness().stepFrames(1);
        harness().touchMoved(Vec2(300, 200.0f + 20.0f * static_cast<float>(i)));  // 1200 points per second
    }
    harness().touchEnded(Vec2(300, 280));
    const float released = containerY();
    EXPECT_TRUE(m_view->isAutoScrolling());
    harness().stepSeconds(1.0f);
    EXPECT_GT(containerY(), released + 100.0f);
    EXPECT_FALSE(m_view->isScrolling());
    EXPECT_EQ(withoutScrolling(m_events).back(), Event::ScrollingEnded);
}

TEST_F(ScrollViewTest, ScrollToBottomTakesItsTimeAndEndsOnce) {
    m_view->scrollToBottom(0.5f, false);
    harness().stepSeconds(0.25f);
    EXPECT_NEAR(containerY(), -400.0f, 1.0f);
    harness().stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(containerY(), 0.0f);
    harness().stepSeconds(0.5f);
    EXPECT_EQ(withoutScrolling(m_events),
              (std::vector<Event>{Event::ScrollingBegan, Event::AutoscrollEnded, Event::ScrollingEnded}));
}
