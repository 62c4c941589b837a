#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "UiTestSupport.h"

using engine::Layout;
using engine::PageView;
using engine::Size;
using engine::Vec2;

namespace {

using Event = engine::ScrollView::EventType;

// Three 400 × 300 pages in a 400 × 300 view at the origin.
class PageViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        m_view = PageView::create();
        m_view->setContentSize(Size(400, 300));
        scene()->addChild(m_view);
        for (int i = 0; i < 3; ++i) {
            Layout* page = Layout::create();
            page->setContentSize(Size(400, 300));
            page->setName("page" + std::to_string(i));
            m_view->addPage(page);
        }
        m_view->addEventListener([this](engine::Ref*, Event type) {
            m_events.push_back(type);
            m_pageAtEvent.push_back(m_view->getCurrentPageIndex());
        });
    }
    int count(Event type) const {
        int n = 0;
        for (Event e : m_events) n += e == type ? 1 : 0;
        return n;
    }

    PageView* m_view = nullptr;
    std::vector<Event> m_events;
    std::vector<int> m_pageAtEvent;
};

}  // namespace

TEST_F(PageViewTest, PagesSitSideBySideAndTheFirstIsCurrent) {
    EXPECT_EQ(m_view->getCurrentPageIndex(), 0);
    EXPECT_EQ(m_view->getInnerContainerSize(), Size(1200, 300));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_view->getPage(i)->getPosition(), Vec2(400.0f * static_cast<float>(i), 0)) << i;
    }
}

TEST_F(PageViewTest, ScrollToPageMovesOverHalfASecondWithScrollingEventsAndOneEnd) {
    m_view->scrollToPage(2);
    EXPECT_EQ(m_view->getCurrentPageIndex(), 2);
    EXPECT_TRUE(m_view->isScrolling());
    EXPECT_FALSE(m_view->isDragging());
    harness().stepFrames(29);
    EXPECT_TRUE(m_view->isScrolling());
    EXPECT_EQ(count(Event::ScrollingEnded), 0);
    EXPECT_GT(count(Event::Scrolling), 20);
    harness().stepFrames(1);  // 0.5 s
    EXPECT_FALSE(m_view->isScrolling());
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().x, -800.0f);
    harness().stepFrames(30);
    EXPECT_EQ(count(Event::ScrollingEnded), 1);
    EXPECT_EQ(m_events.back(), Event::ScrollingEnded);
    EXPECT_EQ(m_pageAtEvent.back(), 2);
    EXPECT_EQ(m_events.front(), Event::ScrollingBegan);
}

TEST_F(PageViewTest, ReleasingADragTurnsToThePageItPointsAt) {
    const struct {
        float dx;
        int page;
    } cases[] = {{-100, 1}, {-50, 0}, {-250, 1}, {60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        m_view->setCurrentPageIndex(0);
        harness().touchBegan(Vec2(300, 150));
        harness().touchMoved(Vec2(300 + c.dx, 150));
        EXPECT_TRUE(m_view->isDragging());
        harness().touchEnded(Vec2(300 + c.dx, 150));
        EXPECT_FALSE(m_view->isDragging());
        EXPECT_EQ(m_view->getCurrentPageIndex(), c.page);
        harness().stepSeconds(0.5f);
        EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().x, -400.0f * static_cast<float>(c.page));
        EXPECT_FALSE(m_view->isScrolling());
    }
}

TEST_F(PageViewTest, ARemovedListenerHearsNothing) {
    m_view->removeEventListener();
    m_view->scrollToPage(1);
    harness().stepSeconds(1.0f);
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(m_view->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, InsertingAPageKeepsTheShownPageCurrent) {
    m_view->setCurrentPageIndex(1);
    Layout* first = Layout::create();
    first->setContentSize(Size(400, 300));
    first->setName("new");
    m_view->insertPage(first, 0);
    EXPECT_EQ(m_view->getPageCount(), 4u);
    EXPECT_EQ(m_view->getPage(0)->getName(), "new");
    EXPECT_EQ(m_view->getPage(2)->getName(), "page1");
    EXPECT_EQ(m_view->getCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(m_view->getInnerContainerPosition().x, -800.0f);
    m_view->removePageAtIndex(0);
    EXPECT_EQ(m_view->getCurrentPageIndex(), 1);
    EXPECT_EQ(m_view->getPage(1)->getName(), "page1");
}
