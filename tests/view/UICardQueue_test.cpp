/*
 * Checks the card pile that keeps a list of card data and a list of nodes side by side, and the
 * moving stack built on the same kind of pile. Removals must shorten both lists together and hand
 * the nodes to the shared pool. The other tests cover positions, drawing order, the blinking tip,
 * the shadow and the fan layouts, with expected values worked out from a card of 92 by 130. Index
 * 0 is the bottom card throughout.
 */
#include "view/UICardQueue.h"

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "view/CardNodePool.h"
#include "view/UIMoveCardQueue.h"
#include "view/ViewFixture.h"
#include "view/ViewMessages.h"

namespace {

// Card i has suit i % 4 and value i + 1, and odd indices are face up. pileOf(4) is therefore (0,1)
// closed, (1,2) open, (2,3) closed and (3,4) open. Both sides occur from two cards on, so a lost
// open flag shows up.
CardQueue pileOf(int n) {
    std::vector<Card> cards;
    for (int i = 0; i < n; ++i) {
        cards.emplace_back(i % 4, i + 1, i % 2 == 1);
    }
    return CardQueue(cards);
}

class UICardQueueTest : public viewtest::ViewTest {
protected:
    UICardQueue* addPile(int n, const engine::Vec2& at) {
        UICardQueue* pile = UICardQueue::create(pileOf(n));
        pile->setPosition(at);
        m_scene->addChild(pile);
        for (int i = 0; i < pile->size(); ++i) {  // spread like a tableau pile, 10 points a card
            pile->getCards()[static_cast<std::size_t>(i)]->setPosition(engine::Vec2(0.0f, -10.0f * i));
        }
        return pile;
    }
    // Requires node i to show card i and to be a child of the pile. The open flag is compared
    // separately, so the check doesn't depend on what card equality covers.
    static void expectInStep(const UICardQueue* pile) {
        const CardQueue data = pile->getQueData();
        // Stops here on a size mismatch, since the loop would index past the shorter list.
        ASSERT_EQ(data.size(), pile->size());
        for (int i = 0; i < data.size(); ++i) {
            const Card shown = pile->getCards()[static_cast<std::size_t>(i)]->getCardData();
            EXPECT_EQ(shown, data[i]) << i;
            EXPECT_EQ(shown.open, data[i].open) << i;
            EXPECT_EQ(pile->getCards()[static_cast<std::size_t>(i)]->getParent(), pile);
        }
    }
};

TEST_F(UICardQueueTest, PositionQueriesClampAtTheTopAndGiveZeroOutside) {
    UICardQueue* pile = addPile(4, engine::Vec2(100.0f, 500.0f));
    // The top card has index 3 and lies at 500 - 30 = 470. Larger indices are clamped to it, while
    // a negative one gives zero.
    EXPECT_EQ(pile->getCardPosW(10), engine::Vec2(100.0f, 470.0f));
    EXPECT_EQ(pile->getCardPosW(3), engine::Vec2(100.0f, 470.0f));
    EXPECT_EQ(pile->getCardPosW(-1), engine::Vec2::zero());
    // This card is face up in the pile and is still found at index 1, at 500 - 10 = 490.
    EXPECT_EQ(pile->getCardPosW(Card(1, 2, false)), engine::Vec2(100.0f, 490.0f));
    EXPECT_EQ(pile->getCardPosW(Card(3, 13, false)), engine::Vec2::zero());
    // The insert position is computed, not read from a node: two steps of 0.15 card heights are 39
    // points, giving 461, whereas addPile put card 2 at 480.
    EXPECT_EQ(pile->getInsertCardPosW(2), engine::Vec2(100.0f, 500.0f - 0.15f * 130.0f * 2.0f));
    EXPECT_EQ(pile->getInsertCardPosW(4), engine::Vec2::zero());
    EXPECT_EQ(addPile(0, engine::Vec2(50.0f, 50.0f))->getCardPosW(0), engine::Vec2::zero());
}

TEST_F(UICardQueueTest, GetCardIdxIgnoresTheInvalidCardAndFindsBySuitAndValue) {
    EXPECT_EQ(addPile(0, engine::Vec2())->getCardIdx(INVALID_CARD), -1);
    UICardQueue* pile = addPile(3, engine::Vec2());
    EXPECT_EQ(pile->getCardIdx(INVALID_CARD), -1);
    EXPECT_EQ(pile->getCardIdx(Card(2, 3, true)), 2);  // open flag ignored
    EXPECT_EQ(pile->getCardIdx(Card(2, 4, true)), -1);
}

TEST_F(UICardQueueTest, RemovalsKeepNodesAndDataInStepAndGiveNodesToThePool) {
    CardNodePool* pool = CardNodePool::getInstance();
    UICardQueue* pile = addPile(2, engine::Vec2());
    // The pool is shared and may already hold nodes, so only the growth is compared.
    const std::size_t idle = pool->size();
    // Asking for three of two cards gives the two there are.
    const CardQueue removed = pile->removeLastCards(3);
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0], Card(1, 2, true));  // top card first
    EXPECT_EQ(removed[1], Card(0, 1, false));
    EXPECT_TRUE(pile->isEmpty());
    EXPECT_EQ(pool->size(), idle + 2);
    EXPECT_EQ(pile->removeLastCard(), INVALID_CARD);

    UICardQueue* five = addPile(5, engine::Vec2());
    // The card at the index goes too: cards 3 and 4 leave and 0 to 2 stay. The same call again
    // starts at the new size and finds nothing.
    const CardQueue after = five->removeCardsAfterIdx(3);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0], Card(3, 4, true));  // bottom first
    EXPECT_TRUE(five->removeCardsAfterIdx(3).isEmpty());
    expectInStep(five);
    EXPECT_EQ(five->removeLastCard(), Card(2, 3, false));
    expectInStep(five);
    EXPECT_FALSE(five->isAllCardsOpen());
}

TEST_F(UICardQueueTest, ResetZorderOrdersByIndexAndPostsTheRefreshOnce) {
    UICardQueue* pile = addPile(4, engine::Vec2());
    pile->getCards()[0]->setLocalZOrder(50);
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgRefreshCardQueue, [&posts](engine::Ref*) { ++posts; });
    pile->resetZorder();
    // The observer refers to the local counter, so it must be gone before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(posts, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pile->getCards()[static_cast<std::size_t>(k)]->getLocalZOrder(), k);
    }
}

TEST_F(UICardQueueTest, TipFramesTheRunAndBlinksFiveTimesThenHides) {
    UICardQueue* pile = addPile(4, engine::Vec2(200.0f, 600.0f));
    ASSERT_NE(pile->getTip(), nullptr);
    pile->addTip(4);  // outside the pile
    EXPECT_FALSE(pile->getTip()->isVisible());
    pile->addTip(1);
    EXPECT_TRUE(pile->getTip()->isVisible());
    // From 6 above card 1's top edge to 5 below the top card's lower edge.
    EXPECT_FLOAT_EQ(pile->getTip()->getPositionY(), -10.0f + 65.0f + 6.0f);
    // Card 1's top edge is at 55 and card 3's lower edge at -95. That is 150, and the margins of 6
    // and 5 make 161.
    EXPECT_FLOAT_EQ(pile->getTip()->getPreferredSize().height, (-10.0f + 65.0f) - (-30.0f - 65.0f) + 11.0f);
    m_harness.stepSeconds(0.5f);
    EXPECT_GT(pile->getTip()->getOpacity(), 200);
    // Five blinks of one second each: the tip is still there at 4.9 s and gone at 5.1 s.
    m_harness.stepSeconds(4.4f);
    EXPECT_TRUE(pile->getTip()->isVisible());
    m_harness.stepSeconds(0.2f);
    EXPECT_FALSE(pile->getTip()->isVisible());
}

TEST_F(UICardQueueTest, ShadowReachesBelowTheWholeLiftedStack) {
    UIMoveCardQueue* stack = UIMoveCardQueue::create(pileOf(3), CARD_AREA_PLACE, 0.307f, 2);
    m_scene->addChild(stack);
    stack->showShadow();
    ASSERT_NE(stack->getShadow(), nullptr);
    EXPECT_TRUE(stack->getShadow()->isVisible());
    const float top = 65.0f;
    // The third card sits two gaps down, at -79.82, so its lower edge is at -144.82. With 17 more
    // below it the shadow is 226.82 high.
    const float lastBottom = -0.307f * 130.0f * 2.0f - 65.0f;
    EXPECT_FLOAT_EQ(stack->getShadow()->getPreferredSize().height, top - (lastBottom - 17.0f));
    EXPECT_EQ(stack->getShadow()->getLocalZOrder(), -1);
}

TEST_F(UICardQueueTest, MovingStackLaysOutOnOneSpotOrByItsGapOrLikeTheWasteFan) {
    const float w = 92.0f;
    // Without a gap argument the cards all lie on one spot.
    UIMoveCardQueue* flat = UIMoveCardQueue::create(pileOf(3), CARD_AREA_HAND_OPEN, 0);
    for (CardNode* node : flat->getCards()) {
        EXPECT_EQ(node->getPosition(), engine::Vec2::zero());
    }
    EXPECT_EQ(flat->getPreCardIdx(), -1);
    EXPECT_EQ(flat->getDestCardIdx(), -1);
    UIMoveCardQueue* spread = UIMoveCardQueue::create(pileOf(3), CARD_AREA_PLACE, 0.307f, 4);
    EXPECT_FLOAT_EQ(spread->getCards()[2]->getPositionY(), -0.307f * 130.0f * 2.0f);
    EXPECT_EQ(spread->getPreQueIdx(), 4);
    EXPECT_EQ(spread->getArea(), CARD_AREA_PLACE);

    struct Case {
        int n;
        std::vector<float> xs;  // in card widths
    };
    // Only the top three cards are fanned. In a stack of five the offset is 0.38 widths for each
    // card above, capped at two, so cards 0 to 2 share -0.76.
    const Case cases[] = {{3, {-0.76f, -0.38f, 0.0f}}, {5, {-0.76f, -0.76f, -0.76f, -0.38f, 0.0f}}, {1, {0.0f}}};
    for (const Case& c : cases) {
        UIMoveCardQueue* stack = UIMoveCardQueue::create(pileOf(c.n), CARD_AREA_HAND_CLOSE, 0);
        stack->setHorizontalPosOfCloseToOpen();
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(stack->getCards()[static_cast<std::size_t>(i)]->getPositionX(), c.xs[static_cast<std::size_t>(i)] * w,
                        1e-3f)
                << c.n << " cards, card " << i;
        }
    }
    UIMoveCardQueue* back = UIMoveCardQueue::create(pileOf(4), CARD_AREA_HAND_OPEN, 0);
    back->setHorizontalPosOfOpenToClose();
    // This direction has no cap: with three cards above it the bottom card is three full steps
    // out, at -104.88.
    EXPECT_NEAR(back->getCards()[0]->getPositionX(), -3.0f * 0.38f * w, 1e-3f);
}

}  // namespace
