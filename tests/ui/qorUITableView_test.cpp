#include "ui/qorUITableView.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/action/CallFuncN.h"
#include "engine/ui/TableViewCell.h"
#include "ui/DialogTestSupport.h"
#include "ui/qorNodeFrame.h"
#include "ui/qorUITableItem.h"

namespace {

const engine::Size kView(470.0f, 300.0f);
const engine::Size kCell(470.0f, 73.0f);

/// A row content that counts its taps.
class CountingRow : public qorUITableItem {
public:
    static CountingRow* create() { return engine::createObject<CountingRow>(); }
    void onClickItem(qorUITableItem* /*item*/) override { ++clicks; }
    int clicks = 0;
};

/// A 100-row list whose rows hold a CountingRow named "content" carrying the row index.
class TableTest : public uitest::UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        table = qorUITableView::create(kView, kCell, true);
        table->setPosition(360.0f, 640.0f);  // centre: the view spans x 125..595, y 490..790
        table->setCellCount(100);
        table->setCellProcessCallback(engine::CallFuncN::create([this](engine::Node*) {
            engine::TableViewCell* cell = table->getCurrentCell();
            if (cell == nullptr) {
                cell = table->addCell();
                CountingRow* row = CountingRow::create();
                row->setName("content");
                row->setContentSize(kCell);
                cell->addChild(row);
                ++created;
            }
            row(cell)->setIndex(table->getCurrentIndex());
            processed.push_back(table->getCurrentIndex());
        }));
        m_scene->addChild(table);
        table->reloadData();
    }
    static CountingRow* row(engine::TableViewCell* cell) {
        return static_cast<CountingRow*>(cell->getChildByName("content"));
    }
    void expectEveryShownRowShowsItsIndex() {
        const auto range = table->getTableView()->getVisibleIndexRange();
        for (int i = range.first; i <= range.second; ++i) {
            engine::TableViewCell* cell = table->getTableView()->cellAtIndex(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(row(cell)->getIndex(), i);
        }
    }
    /// World point of the middle of row i, which must be in view.
    engine::Vec2 rowCentre(int i) {
        engine::TableViewCell* cell = table->getTableView()->cellAtIndex(i);
        return cell->convertToWorldSpace(engine::Vec2(kCell.width / 2.0f, kCell.height / 2.0f));
    }

    qorUITableView* table = nullptr;
    int created = 0;
    std::vector<int> processed;
};

TEST_F(TableTest, ScrollingAHundredRowsReusesTheFewCellsInView) {
    EXPECT_EQ(table->getTableView()->getVisibleIndexRange(), std::make_pair(0, 4));
    const int firstCells = created;
    EXPECT_LE(firstCells, 6);
    expectEveryShownRowShowsItsIndex();
    engine::TableView* view = table->getTableView();
    for (int step = 1; step <= 10; ++step) {  // to the end, in steps
        const engine::Vec2 min = view->minContainerOffset();
        view->setContentOffset(engine::Vec2(0.0f, min.y * (1.0f - step / 10.0f)));
        expectEveryShownRowShowsItsIndex();
    }
    EXPECT_EQ(view->getVisibleIndexRange().second, 99);
    EXPECT_LE(created, firstCells + 1);
    EXPECT_LE(view->getUsedCellCount() + view->getFreeCellCount(), static_cast<std::size_t>(created));
}

TEST_F(TableTest, ATapReachesTheTouchCallbackAndTheRowButADragReachesNeither) {
    int touches = 0;
    table->setCellTouchCallback(engine::CallFuncN::create([&touches](engine::Node*) { ++touches; }));
    engine::TableViewCell* cell = table->getTableView()->cellAtIndex(2);
    const engine::Vec2 at = rowCentre(2);
    m_harness.tap(at);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(table->getTouchedCell(), cell);
    EXPECT_EQ(table->getTouchedIndex(), 2);
    EXPECT_EQ(row(cell)->clicks, 1);

    m_harness.touchBegan(at);
    for (int step = 1; step <= 10; ++step) {
        m_harness.touchMoved(at + engine::Vec2(0.0f, 4.0f * step));
        m_harness.stepFrames(1);
    }
    m_harness.touchEnded(at + engine::Vec2(0.0f, 40.0f));
    m_harness.stepFrames(60);
    EXPECT_GT(table->getTableView()->getContentOffset().y, table->getTableView()->minContainerOffset().y);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(row(cell)->clicks, 1);
}

TEST_F(TableTest, OneByOneSizesApplyToTheTableAndTheCells) {
    int sizeCalls = 0;
    std::set<int> sizeTags;
    table->setCellSizeCallback(engine::CallFuncN::create([&](engine::Node*) {
        ++sizeCalls;
        sizeTags.insert(table->getCellSizeCallback()->getTag());
    }));
    table->setTabelViewNonFixCellSizeCallback(
        [](engine::TableView*, int index) { return engine::Size(470.0f, index % 2 == 0 ? 50.0f : 100.0f); });
    table->reloadData();
    EXPECT_GE(sizeCalls, 100);
    EXPECT_EQ(sizeTags.size(), 100u);
    for (int i : {0, 1, 2}) {
        engine::TableViewCell* cell = table->getTableView()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getContentSize().height, i % 2 == 0 ? 50.0f : 100.0f);
    }
    EXPECT_FLOAT_EQ(table->getTableView()->getInnerContainerSize().height, 50 * 50.0f + 50 * 100.0f);
}

TEST_F(TableTest, RefreshAndShowRunForTheShownRowsInOrder) {
    processed.clear();
    table->refreshTable();
    EXPECT_EQ(processed, (std::vector<int>{0, 1, 2, 3, 4}));
    std::vector<int> shown;
    table->setCellShowCallback(engine::CallFuncN::create([&](engine::Node* target) {
        EXPECT_EQ(target, table->getCurrentCell());
        shown.push_back(table->getCurrentIndex());
    }));
    table->onShowTable();
    EXPECT_EQ(shown, processed);
}

TEST_F(TableTest, RowsOutsideTheCountAreLeftAloneAndARemovedRowShortensTheList) {
    processed.clear();
    table->updateCellAtIndex(100);
    table->updateCellAtIndex(-1);
    table->removeCellAtIndex(100);
    EXPECT_EQ(table->getCellCount(), 100);
    EXPECT_TRUE(processed.empty());
    table->updateCellAtIndex(3);
    EXPECT_EQ(processed, std::vector<int>{3});
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->getCellCount(), 99);
    EXPECT_EQ(table->getTableView()->getNumberOfCells(), 99);
    expectEveryShownRowShowsItsIndex();
}

TEST_F(TableTest, TheFrameIsAddedOnceAroundTheView) {
    table->setEnableFrame(false, "common/panel_inner.png");
    EXPECT_EQ(table->getFrame(), nullptr);
    table->setEnableFrame(true, "common/panel_inner.png");
    qorNodeFrame* frame = table->getFrame();
    ASSERT_NE(frame, nullptr);
    const engine::Size size(470.0f + 0.15f * 470.0f, 300.0f + 0.15f * 73.0f);
    EXPECT_EQ(frame->getContentSize(), size);
    EXPECT_EQ(frame->getPosition(), engine::Vec2(size.width / 2.0f - 0.07f * 470.0f, size.height / 2.0f - 0.05f * 73.0f));
    EXPECT_EQ(frame->getLocalZOrder(), qorNodeFrame::kFrameZOrder);
    table->setEnableFrame(true, "common/panel_inner.png");
    EXPECT_EQ(table->getFrame(), frame);
}

class TableItemTest : public uitest::UiSceneTest {
protected:
    /// A 200 x 100 row with its lower-left corner at (260, 590).
    CountingRow* addRow(TableDirection direction) {
        CountingRow* item = CountingRow::create();
        item->setContentSize(engine::Size(200.0f, 100.0f));
        item->setPosition(260.0f, 590.0f);
        item->setViewDirection(direction);
        m_scene->addChild(item);
        return item;
    }
};

TEST_F(TableItemTest, OnlyMovementAlongItsDirectionBreaksAClick) {
    struct Case {
        TableDirection direction;
        engine::Vec2 move;
        int clicks;
    };
    const Case cases[] = {
        {TABLE_DIRECTION_HORIZONTAL, {6.0f, 0.0f}, 0},  {TABLE_DIRECTION_HORIZONTAL, {0.0f, 20.0f}, 1},
        {TABLE_DIRECTION_HORIZONTAL, {5.0f, 0.0f}, 1},  {TABLE_DIRECTION_VERTICAL, {0.0f, 6.0f}, 0},
        {TABLE_DIRECTION_VERTICAL, {20.0f, 0.0f}, 1},   {TABLE_DIRECTION_BOTH, {6.0f, 0.0f}, 0},
        {TABLE_DIRECTION_BOTH, {0.0f, -6.0f}, 0},       {TABLE_DIRECTION_BOTH, {4.0f, 4.0f}, 1},
    };
    const engine::Vec2 at(360.0f, 640.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.move.x << "," << c.move.y);
        CountingRow* item = addRow(c.direction);
        m_harness.touchBegan(at);
        m_harness.touchMoved(at + c.move);
        m_harness.touchEnded(at + c.move);
        EXPECT_EQ(item->clicks, c.clicks);
        item->removeFromParent();
    }
}

TEST_F(TableItemTest, TouchesOutsideTheLimitRectangleAreRefused) {
    CountingRow* item = addRow(TABLE_DIRECTION_VERTICAL);
    item->setLimitTouchSize(engine::Rect(0.0f, 0.0f, 0.0f, 50.0f));  // empty: ignored
    m_harness.tap(engine::Vec2(300.0f, 600.0f));
    EXPECT_EQ(item->clicks, 1);
    item->setLimitTouchSize(engine::Vec2(0.0f, 620.0f), engine::Size(720.0f, 200.0f));
    m_harness.tap(engine::Vec2(300.0f, 600.0f));
    EXPECT_EQ(item->clicks, 1);
    m_harness.tap(engine::Vec2(300.0f, 650.0f));
    EXPECT_EQ(item->clicks, 2);
}

}  // namespace
