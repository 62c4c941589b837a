#include "ui/WScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/DialogTestSupport.h"
#include "ui/WScrollItem.h"

namespace {

const engine::Size kItem(100.0f, 120.0f);
constexpr float kSpacing = 15.0f;  // rows are 135 apart

/// A grid item that counts its taps.
class CountingItem : public WScrollItem {
public:
    static CountingItem* create(int index) { return engine::createObject<CountingItem>(kItem, index); }
    void onClickItem(WScrollItem* /*item*/) override { ++clicks; }
    int clicks = 0;
};

class WScrollViewTest : public uitest::UiSceneTest {
protected:
    /// A vertical grid of `count` items in 3 columns, the view's lower-left corner at `origin`.
    WScrollView* addGrid(const engine::Size& viewSize, int count, const engine::Vec2& origin = {60.0f, 400.0f}) {
        WScrollView* view = WScrollView::create(viewSize, kItem);
        view->setPosition(origin);
        view->setViewData(engine::ScrollView::Direction::Vertical, 3, kSpacing, count);
        for (int i = 0; i < count; ++i) {
            CountingItem* item = CountingItem::create(i);
            view->addItem(item);
            items.push_back(item);
        }
        m_scene->addChild(view);
        return view;
    }
    static engine::Vec2 worldCentre(const WScrollItem* item) {
        return item->convertToWorldSpace(engine::Vec2(item->getContentSize().width / 2.0f, item->getContentSize().height / 2.0f));
    }

    std::vector<CountingItem*> items;
};

TEST_F(WScrollViewTest, SevenItemsInThreeColumnsFillThreeRowsFromTheTop) {
    WScrollView* view = addGrid(engine::Size(600.0f, 300.0f), 7);
    EXPECT_EQ(view->getColNum(), 3);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 3 * (kItem.height + kSpacing));
    struct Case {
        int index;
        float x;
        float y;
    };
    const float top = 3 * 135.0f;
    const Case cases[] = {
        {0, 100.0f, top - 67.5f}, {2, 500.0f, top - 67.5f}, {4, 300.0f, top - 1.5f * 135.0f}, {6, 100.0f, top - 2.5f * 135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(view->getItemPos(c.index), engine::Vec2(c.x, c.y));
        EXPECT_EQ(items[c.index]->getPosition(), engine::Vec2(c.x, c.y));
        EXPECT_EQ(items[c.index]->getParent(), view->getInnerContainer());
    }
    EXPECT_EQ(view->getItems().size(), 7u);
    EXPECT_EQ(items[0]->getScrollDirection(), 1);
    EXPECT_EQ(items[0]->getClipRect(), engine::Rect(60.0f, 400.0f, 600.0f, 300.0f));
}

TEST_F(WScrollViewTest, RefreshPacksTheVisibleItemsAndSizesTheContainerForThem) {
    WScrollView* view = addGrid(engine::Size(600.0f, 100.0f), 4);
    items[0]->setVisible(false);
    items[2]->setVisible(false);
    view->refresh();
    EXPECT_EQ(view->getVisibleItemSize(), 2);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, kItem.height + kSpacing);
    EXPECT_EQ(items[1]->getPosition(), view->getItemPos(0));
    EXPECT_EQ(items[3]->getPosition(), view->getItemPos(1));
}

TEST_F(WScrollViewTest, SortSwapsWhereTheComparatorSaysTheFirstBelongsAfter) {
    WScrollView* view = WScrollView::create(engine::Size(600.0f, 300.0f), kItem);
    view->setViewData(engine::ScrollView::Direction::Vertical, 3, kSpacing, 4);
    for (int index : {3, 1, 2, 0}) {
        view->addItem(CountingItem::create(index));
    }
    view->sort([](WScrollItem* a, WScrollItem* b) { return a->getItemIndex() > b->getItemIndex(); });
    const std::vector<WScrollItem*> sorted = view->getItems();
    ASSERT_EQ(sorted.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sorted[k]->getItemIndex(), k);
        EXPECT_EQ(sorted[k]->getPosition(), view->getItemPos(k));
    }
}

TEST_F(WScrollViewTest, ATapClicksWithinFivePointsAlongTheScrollDirection) {
    struct Case {
        const char* what;
        engine::Vec2 move;
        int clicks;
    };
    const Case cases[] = {
        {"5 points up", {0.0f, 5.0f}, 1},
        {"6 points up", {0.0f, 6.0f}, 0},
        {"6 points down", {0.0f, -6.0f}, 0},
        {"20 points across a vertical grid", {20.0f, 0.0f}, 1},
        {"off the item", {70.0f, 0.0f}, 0},
    };
    addGrid(engine::Size(600.0f, 300.0f), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingItem* item = items[1];
        item->clicks = 0;
        const engine::Vec2 at = worldCentre(item);
        m_harness.touchBegan(at);
        m_harness.touchMoved(at + c.move);
        m_harness.touchEnded(at + c.move);
        m_harness.stepFrames(30);  // let a scroll settle
        EXPECT_EQ(item->clicks, c.clicks);
    }
}

TEST_F(WScrollViewTest, ADragThatScrollsTheGridClicksNothing) {
    WScrollView* view = addGrid(engine::Size(600.0f, 300.0f), 30);  // 10 rows, the top 2 in view
    const engine::Vec2 start = view->getInnerContainerPosition();
    const engine::Vec2 at = worldCentre(items[4]);
    m_harness.touchBegan(at);
    for (int step = 1; step <= 20; ++step) {
        m_harness.touchMoved(at + engine::Vec2(0.0f, 4.0f * step));
        m_harness.stepFrames(1);
    }
    m_harness.touchEnded(at + engine::Vec2(0.0f, 80.0f));
    m_harness.stepFrames(60);
    EXPECT_GT(view->getInnerContainerPosition().y, start.y);  // the content followed the finger
    for (const CountingItem* item : items) {
        EXPECT_EQ(item->clicks, 0);
    }
}

TEST_F(WScrollViewTest, ATouchOnThePartOfAnItemOutsideTheViewIsRefused) {
    // One row of 135 in a view 100 high: the lower 35 points of the items are clipped away.
    addGrid(engine::Size(600.0f, 100.0f), 3, engine::Vec2(60.0f, 400.0f));
    CountingItem* item = items[0];
    const engine::Vec2 hidden = item->convertToWorldSpace(engine::Vec2(50.0f, 10.0f));
    ASSERT_LT(hidden.y, 400.0f);
    m_harness.tap(hidden);
    EXPECT_EQ(item->clicks, 0);
    m_harness.tap(item->convertToWorldSpace(engine::Vec2(50.0f, 100.0f)));
    EXPECT_EQ(item->clicks, 1);
}

TEST_F(WScrollViewTest, HiddenViewsDisabledAndPausedItemsTakeNoTaps) {
    WScrollView* view = addGrid(engine::Size(600.0f, 300.0f), 3);
    CountingItem* item = items[0];
    const engine::Vec2 at = worldCentre(item);
    view->setVisible(false);
    EXPECT_TRUE(item->getPauseTouch());
    m_harness.tap(at);
    view->setVisible(true);
    EXPECT_FALSE(item->getPauseTouch());
    item->setTouchEnabled(false);
    m_harness.tap(at);
    EXPECT_EQ(item->clicks, 0);
    item->setTouchEnabled(true);
    m_harness.tap(at);
    EXPECT_EQ(item->clicks, 1);
}

TEST_F(WScrollViewTest, RemoveAllItemsDetachesThemAndKeepsTheInnerSize) {
    WScrollView* view = addGrid(engine::Size(600.0f, 300.0f), 7);
    const engine::Size inner = view->getInnerContainerSize();
    engine::RefPtr<WScrollItem> kept(items[0]);
    view->removeAllItems();
    EXPECT_TRUE(view->getItems().empty());
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainerSize(), inner);
}

}  // namespace
