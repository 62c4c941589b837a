#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "model/PlaceCardArea.h"

namespace {

// Seven piles, filled by each test; pile i holds whatever the test gives it.
class PlaceCardAreaTest : public ::testing::Test {
protected:
    void fill(const std::vector<std::vector<Card>>& piles) {
        for (std::size_t i = 0; i < piles.size(); ++i) {
            m_area->initQueueCards(static_cast<int>(i), piles[i]);
        }
    }
    static std::vector<Card> downThen(const Card& top) { return {Card(0, 2, false), top}; }

    engine::AutoreleasePool m_pool;
    engine::RefPtr<PlaceCardArea> m_area = PlaceCardArea::create();
};

}  // namespace

TEST_F(PlaceCardAreaTest, CreateGivesAnAutoreleasedEmptyArea) {
    ASSERT_TRUE(m_area);
    EXPECT_TRUE(m_pool.contains(m_area.get()));
    EXPECT_EQ(m_area->getReferenceCount(), 2u);  // the pool's and the test's
    EXPECT_EQ(m_area->getCardsNum(), 0);
    EXPECT_TRUE(m_area->isAllOpen());
}

TEST_F(PlaceCardAreaTest, IndexesOutsideTheSevenPilesAreEmptyOrIgnored) {
    fill({{Card(0, 5, true)}});
    for (int i : {-1, 7, 12}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_area->getQueue(i).isEmpty());
        EXPECT_TRUE((*m_area)[i].isEmpty());
        EXPECT_TRUE(m_area->removeCards(i, 0).empty());
        EXPECT_TRUE(m_area->getAllOpenCards(i).empty());
        EXPECT_EQ(m_area->getCardIndex(Card(0, 5, true), i), -1);
        m_area->initQueueCards(i, {Card(1, 1, true)});
        m_area->addCards(i, {Card(1, 1, true)});
        m_area->setQueue(CardQueue({Card(1, 1, true)}), i);
    }
    EXPECT_EQ(m_area->getCardsNum(), 1);
}

TEST_F(PlaceCardAreaTest, AKingGoesToTheLowestEmptyPile) {
    fill({downThen(Card(0, 9, true)), downThen(Card(1, 3, true)), {}, downThen(Card(2, 11, true)),
          downThen(Card(3, 1, true)), {}, downThen(Card(0, 13, true))});
    EXPECT_EQ(m_area->tryToPlaceCard(Card(1, 13, true)), 2);
    EXPECT_EQ(m_area->tryToPlaceCard(Card(2, 8, true)), 0);
    EXPECT_EQ(m_area->tryToPlaceCard(Card(1, 12, true)), 6);
    EXPECT_EQ(m_area->tryToPlaceCard(Card(0, 10, true)), 3);
    EXPECT_EQ(m_area->tryToPlaceCard(Card(1, 10, true)), -1);
    EXPECT_EQ(m_area->tryToPlaceCard(INVALID_CARD), -1);
}

TEST_F(PlaceCardAreaTest, PlaceToCardKeepsTheHighestPileThatAnswers) {
    // Piles 1 and 4 both hold a face-up red 7 that could go onto a black 8.
    fill({downThen(Card(0, 3, true)), {Card(0, 2, false), Card(1, 7, true), Card(0, 6, true)}, {},
          downThen(Card(3, 7, true)), {Card(2, 7, true)}, downThen(Card(2, 9, true)), {Card(1, 7, false)}});
    const std::vector<int> found = m_area->tryToPlaceToCard(Card(3, 8, true));
    EXPECT_EQ(found, (std::vector<int>{4, 0}));
    EXPECT_EQ(m_area->tryToPlaceToCard(Card(0, 13, true)), (std::vector<int>{-1, -1}));
    m_area->clear();
    EXPECT_EQ(m_area->tryToPlaceToCard(Card(3, 8, true)), (std::vector<int>{-1, -1}));
}

TEST_F(PlaceCardAreaTest, CollectToCardFindsTheLowestPileTopOneRankBelowInTheSameSuit) {
    fill({downThen(Card(1, 4, true)), {}, downThen(Card(2, 4, true)), downThen(Card(2, 5, true)),
          {Card(2, 4, false)}});
    EXPECT_EQ(m_area->tryCollectToCard(Card(2, 5, true)), 2);
    EXPECT_EQ(m_area->tryCollectToCard(Card(2, 6, true)), 3);
    EXPECT_EQ(m_area->tryCollectToCard(Card(0, 5, true)), -1);
    // An empty pile's INVALID_CARD top (suit 1, value 0) never matches an ace of suit 1.
    EXPECT_EQ(m_area->tryCollectToCard(Card(1, 1, true)), -1);
}

TEST_F(PlaceCardAreaTest, OpenKingCheckIgnoresBottomKingsAndFaceDownKings) {
    struct Case {
        const char* name;
        std::vector<std::vector<Card>> piles;
        int pile;
    };
    const Case cases[] = {
        {"king alone at the bottom", {{Card(0, 13, true)}, {Card(1, 13, true), Card(0, 12, true)}}, -1},
        {"face-down king above the bottom", {{Card(0, 4, false), Card(1, 13, false)}}, -1},
        {"face-up king above a face-down card", {{Card(0, 13, true)}, {}, {Card(0, 4, false), Card(2, 13, true)}}, 2},
        {"lowest pile wins",
         {{}, {Card(0, 4, false), Card(3, 13, true)}, {}, {Card(0, 5, false), Card(2, 13, true)}}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_area->clear();
        fill(test.piles);
        EXPECT_EQ(m_area->checkHaveKByOpen(), test.pile);
    }
}

TEST_F(PlaceCardAreaTest, PilesRemovalOpeningAndCounts) {
    fill({{Card(0, 1, false)}, {Card(0, 2, false), Card(1, 3, false)}, {}, {Card(2, 4, false), Card(2, 5, true)}});
    EXPECT_EQ(m_area->getCardsNum(), 5);
    EXPECT_FALSE(m_area->isAllOpen());
    m_area->openAllLastCard();
    EXPECT_TRUE(m_area->getQueue(0).getLastCard().open);
    EXPECT_TRUE(m_area->getQueue(1).getLastCard().open);
    EXPECT_FALSE(m_area->getQueue(1)[0].open);
    EXPECT_TRUE(m_area->getQueue(2).isEmpty());
    EXPECT_EQ(m_area->getAllOpenCards(3).size(), 1u);
    EXPECT_EQ(m_area->getCardIndex(Card(1, 3, true), 1), 1);

    m_area->addCards(1, {Card(3, 9, true), Card(3, 8, true)});
    const std::vector<Card> moved = m_area->removeCards(1, 1);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0], Card(1, 3, true));
    EXPECT_EQ(moved[2], Card(3, 8, true));
    EXPECT_EQ(m_area->getQueue(1).size(), 1);

    m_area->setQueue(CardQueue({Card(1, 6, true)}), 1);
    m_area->initQueueCards(3, {Card(1, 7, true)});
    EXPECT_TRUE(m_area->isAllOpen());
    m_area->clear();
    EXPECT_EQ(m_area->getCardsNum(), 0);
}
