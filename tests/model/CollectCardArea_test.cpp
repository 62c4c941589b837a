#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "model/CollectCardArea.h"

namespace {

class CollectCardAreaTest : public ::testing::Test {
protected:
    engine::AutoreleasePool m_pool;
    engine::RefPtr<CollectCardArea> m_area = CollectCardArea::create();
};

}  // namespace

TEST_F(CollectCardAreaTest, CreateGivesAnAutoreleasedEmptyArea) {
    ASSERT_TRUE(m_area);
    EXPECT_TRUE(m_pool.contains(m_area.get()));
    EXPECT_EQ(m_area->getCardsNum(), 0);
}

TEST_F(CollectCardAreaTest, AnAceGoesToTheFirstEmptyFoundation) {
    EXPECT_EQ(m_area->tryToCollectCard(Card(2, 1, true)), 0);
    m_area->initQueueCards(0, {Card(3, 1, true)});
    EXPECT_EQ(m_area->tryToCollectCard(Card(2, 1, true)), 1);
    EXPECT_EQ(m_area->tryToCollectCard(Card(3, 2, true)), 0);
    m_area->addCards(2, {Card(2, 1, true)});
    EXPECT_EQ(m_area->tryToCollectCard(Card(2, 2, false)), 2);
    EXPECT_EQ(m_area->tryToCollectCard(Card(1, 2, true)), -1);
    EXPECT_EQ(m_area->tryToCollectCard(INVALID_CARD), -1);
}

TEST_F(CollectCardAreaTest, IndexesOutsideTheFourFoundationsAreEmptyOrIgnored) {
    m_area->initQueueCards(0, {Card(0, 1, true)});
    for (int i : {-1, 4, 7}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_area->getQueue(i).isEmpty());
        EXPECT_TRUE((*m_area)[i].isEmpty());
        EXPECT_TRUE(m_area->getLastCard(i).isInvalidCard());
        EXPECT_TRUE(m_area->removeLastCard(i).isInvalidCard());
        m_area->initQueueCards(i, {Card(1, 1, true)});
        m_area->addCards(i, {Card(1, 1, true)});
        m_area->setQueue(CardQueue({Card(1, 1, true)}), i);
    }
    EXPECT_EQ(m_area->getCardsNum(), 1);
}

TEST_F(CollectCardAreaTest, QueuesCountTopsAndRemoval) {
    m_area->initQueueCards(1, {Card(0, 1, true), Card(0, 2, true)});
    m_area->setQueue(CardQueue({Card(1, 1, true)}), 3);
    EXPECT_EQ(m_area->getCardsNum(), 3);
    EXPECT_EQ(m_area->getLastCard(1), Card(0, 2, true));
    EXPECT_EQ(m_area->removeLastCard(1), Card(0, 2, true));
    EXPECT_EQ((*m_area)[1].size(), 1);
    EXPECT_TRUE(m_area->getLastCard(0).isInvalidCard());
    m_area->clear();
    EXPECT_EQ(m_area->getCardsNum(), 0);
}

TEST_F(CollectCardAreaTest, NextCardsHasOneEntryPerFoundation) {
    m_area->initQueueCards(1, {Card(0, 1, true), Card(0, 2, true)});
    m_area->initQueueCards(3, {Card(2, 1, true)});
    const std::vector<Card> next = m_area->getNextCards();
    ASSERT_EQ(next.size(), 4u);
    EXPECT_TRUE(next[0].isInvalidCard());
    EXPECT_EQ(next[1], Card(0, 3, false));
    EXPECT_TRUE(next[2].isInvalidCard());
    EXPECT_EQ(next[3], Card(2, 2, false));
}
