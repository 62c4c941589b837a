#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/ui/TableView.h"
#include "UiTestSupport.h"

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// Rows of 100 points; counts the cells it had to make and remembers what the table asked.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return Size(400, 100); }
    int numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = TableViewCell::create();
            cell->setContentSize(Size(400, 100));
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    int count = 20;
    int made = 0;
    std::vector<int> asked;
    std::vector<int> touched;
};

// A 400 × 300 vertical table at the origin over 20 rows (2000 points).
class TableViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        m_table = TableView::create(&m_rows, Size(400, 300));
        m_table->setDelegate(&m_rows);
        scene()->addChild(m_table);
        m_table->reloadData();
    }
    // The indices of the cells in use, checking that each sits where its index says (top-down).
    std::set<int> shown() const {
        std::set<int> indices;
        for (int i = 0; i < m_rows.count; ++i) {
            if (TableViewCell* cell = m_table->cellAtIndex(i)) {
                indices.insert(i);
                EXPECT_EQ(cell->getIdx(), i);
                EXPECT_EQ(cell->getPosition(), Vec2(0, 2000.0f - 100.0f * static_cast<float>(i + 1))) << i;
            }
        }
        return indices;
    }

    Rows m_rows;
    TableView* m_table = nullptr;
};

}  // namespace

TEST_F(TableViewTest, ItFillsFromTheTopWithOnlyTheCellsInView) {
    EXPECT_EQ(m_table->getVisibleIndexRange(), std::make_pair(0, 2));
    EXPECT_EQ(shown(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(m_rows.made, 3);
    EXPECT_EQ(m_table->getInnerContainerSize(), Size(400, 2000));
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeftTheView) {
    const struct {
        float offsetY;
        std::pair<int, int> range;
        int made;  // cells made so far
    } cases[] = {
        {-1200, {5, 7}, 3},   // rows 5..7 exactly
        {-1150, {5, 8}, 4},   // half a row more
        {-1700, {0, 2}, 4},   // back to the top
        {0, {17, 19}, 4},     // the bottom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsetY);
        m_table->setContentOffset(Vec2(0, c.offsetY));
        EXPECT_EQ(m_table->getVisibleIndexRange(), c.range);
        std::set<int> expected;
        for (int i = c.range.first; i <= c.range.second; ++i) expected.insert(i);
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(m_rows.made, c.made);
        EXPECT_EQ(m_table->getUsedCellCount() + m_table->getFreeCellCount(), static_cast<std::size_t>(c.made));
    }
}

TEST_F(TableViewTest, UpdatingAndRemovingCellsAsksOnlyForWhatIsShown) {
    m_rows.asked.clear();
    m_table->updateCellAtIndex(1);
    m_table->updateCellAtIndex(15);  // off screen: nothing to ask
    m_table->updateCellAtIndex(25);  // beyond the count
    EXPECT_EQ(m_rows.asked, std::vector<int>{1});
    EXPECT_EQ(shown(), (std::set<int>{0, 1, 2}));

    m_rows.count = 19;
    m_rows.asked.clear();
    m_table->removeCellAtIndex(1);
    EXPECT_EQ(m_table->getNumberOfCells(), 19);
    EXPECT_EQ(m_table->getInnerContainerSize(), Size(400, 1900));
    // Rows 0 and 2 (now 1) keep their cells; the row that moved up into view is asked for.
    EXPECT_EQ(m_rows.asked, std::vector<int>{2});
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(m_table->cellAtIndex(i), nullptr);
        EXPECT_EQ(m_table->cellAtIndex(i)->getPosition(), Vec2(0, 1900.0f - 100.0f * static_cast<float>(i + 1)));
    }
}

TEST_F(TableViewTest, ATapOnACellIsReportedButADragIsNot) {
    harness().tap(Vec2(200, 150));  // the middle row in view: row 1
    EXPECT_EQ(m_rows.touched, std::vector<int>{1});
    harness().touchBegan(Vec2(200, 150));
    harness().touchMoved(Vec2(200, 190));
    harness().touchEnded(Vec2(200, 190));
    EXPECT_EQ(m_rows.touched, std::vector<int>{1});
    EXPECT_FLOAT_EQ(m_table->getContentOffset().y, -1700.0f + 40.0f);
}

TEST_F(TableViewTest, AReloadWithFewerRowsThanTheViewKeepsThemAtTheTop) {
    m_rows.count = 2;
    m_table->reloadData();
    EXPECT_EQ(m_table->getVisibleIndexRange(), std::make_pair(0, 1));
    EXPECT_EQ(m_table->getInnerContainerSize(), Size(400, 300));
    EXPECT_EQ(m_table->cellAtIndex(0)->getPosition(), Vec2(0, 200));
    EXPECT_EQ(m_table->cellAtIndex(1)->getPosition(), Vec2(0, 100));
    EXPECT_EQ(m_rows.made, 3);  // reused
}
