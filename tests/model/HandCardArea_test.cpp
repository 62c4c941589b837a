#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "model/HandCardArea.h"

namespace {

class HandCardAreaTest : public ::testing::Test {
protected:
    engine::AutoreleasePool m_pool;
    engine::RefPtr<HandCardArea> m_area = HandCardArea::create();
};

// Overrides the accessors, as a subclass may.
class CountingHandCardArea : public HandCardArea {
public:
    CardQueue getCloseQueue() const override {
        ++m_reads;
        return HandCardArea::getCloseQueue();
    }
    mutable int m_reads = 0;
};

}  // namespace

TEST_F(HandCardAreaTest, FlipNeedsStockAndShuffleNeedsAnEmptyStockOverANonEmptyWaste) {
    struct Case {
        int stock;
        int waste;
        bool flip;
        bool shuffle;
    };
    const Case cases[] = {
        {0, 0, false, false},
        {0, 3, false, true},
        {2, 0, true, false},
        {2, 3, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.stock << " stock, " << test.waste << " waste");
        m_area->initQueueCards(std::vector<Card>(static_cast<std::size_t>(test.stock), Card(0, 4, false)),
                               std::vector<Card>(static_cast<std::size_t>(test.waste), Card(1, 4, true)));
        EXPECT_EQ(m_area->canFlip(), test.flip);
        EXPECT_EQ(m_area->canShuffle(), test.shuffle);
        EXPECT_EQ(m_area->getCardsNum(), test.stock + test.waste);
    }
}

TEST_F(HandCardAreaTest, InvalidCardSearchesForTheFirstAce) {
    m_area->initQueueCards({Card(3, 1, false), Card(0, 5, false)},
                           {Card(0, 4, true), Card(1, 9, true), Card(3, 12, true), Card(2, 1, true), Card(0, 1, true)});
    EXPECT_EQ(m_area->getCardIndexByOpenQue(INVALID_CARD), 3);
    EXPECT_EQ(m_area->getCardIndexByCloseQue(INVALID_CARD), 0);
    EXPECT_EQ(m_area->getCardIndexByOpenQue(Card(0, 1, false)), 4);
    EXPECT_EQ(m_area->getCardIndexByCloseQue(Card(0, 5, true)), 1);
    EXPECT_EQ(m_area->getCardIndexByCloseQue(Card(2, 1, true)), -1);
    m_area->setCloseQueue(CardQueue());
    EXPECT_EQ(m_area->getCardIndexByCloseQue(INVALID_CARD), -1);
}

TEST_F(HandCardAreaTest, TopsRemovalAndAccessors) {
    EXPECT_TRUE(m_area->getOpenQueLastCard().isInvalidCard());
    EXPECT_TRUE(m_area->getCloseQueLastCard().isInvalidCard());
    m_area->setCloseQueue(CardQueue({Card(0, 2, false), Card(1, 3, false), Card(2, 4, false)}));
    m_area->setOpenQueue(CardQueue({Card(3, 5, true)}));
    EXPECT_EQ(m_area->getCloseQueLastCard(), Card(2, 4, false));
    EXPECT_EQ(m_area->getOpenQueLastCard(), Card(3, 5, true));
    EXPECT_EQ(m_area->removeCloseCard(1), Card(1, 3, false));
    EXPECT_TRUE(m_area->removeCloseCard(2).isInvalidCard());
    EXPECT_TRUE(m_area->removeCloseCard(-1).isInvalidCard());
    EXPECT_EQ(m_area->getCloseQueue().convertToString(), "0-2-0,2-4-0");
    EXPECT_EQ(m_area->getOpenQueue().size(), 1);
    m_area->clear();
    EXPECT_EQ(m_area->getCardsNum(), 0);
}

TEST(HandCardArea, AccessorsAreVirtual) {
    CountingHandCardArea area;
    HandCardArea& base = area;
    base.getCloseQueue();
    EXPECT_EQ(area.m_reads, 1);
}
