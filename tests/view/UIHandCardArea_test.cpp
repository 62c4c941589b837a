/*
 * Checks the hand: the face-down stock, the fanned waste beside it, the counter on the stock and
 * the search behind the magic wand. A tap on the stock runs through flipCard, which takes cards
 * off the stock at once, adds them to the waste when their flight lands, records an undo step and
 * posts the end of the move. Tests therefore step the harness clock before they look at the waste.
 * The views hold card data of their own, and the model catches up when syncData is called. In both
 * piles the last card is the top one.
 */
#include "view/UIHandCardArea.h"

#include <gtest/gtest.h>

#include "deal/UndoManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/ViewFixture.h"
#include "view/ViewMessages.h"

namespace {

using viewtest::columnX;

/// n cards 0..n-1 of suits and values spread over the deck; face up when `open`.
std::vector<Card> cards(int n, bool open) {
    std::vector<Card> list;
    for (int i = 0; i < n; ++i) {
        // Card i has suit i % 4 and value i / 4 + 1: card 3 is (3,1) and card 4 is (0,2).
        list.emplace_back(i % 4, i / 4 + 1, open);
    }
    return list;
}

class UIHandCardAreaTest : public viewtest::ViewTest {
protected:
    void SetUp() override {
        viewtest::ViewTest::SetUp();
        // Each tap on the stock has to post this message exactly once, however many cards it
        // moves, so the tests compare the running count.
        engine::NotificationCenter::getInstance()->addObserver(this, kMsgGameMoveHandEnd,
                                                               [this](engine::Ref*) { ++m_handEnds; });
    }
    // The observer captures this fixture and must not outlive it.
    void TearDown() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    // Splits one run of cards: the first `stock` cards lie face down in the stock, the rest face
    // up in the waste. makeArea(3, 2) gives a stock of (0,1), (1,1), (2,1) and a waste of (3,1),
    // (0,2).
    UIHandCardArea* makeArea(int stock, int waste, bool three = false) {
        m_model = HandCardArea::create();
        std::vector<Card> all = cards(stock + waste, false);
        std::vector<Card> open(all.begin() + stock, all.end());
        for (Card& card : open) {
            card.open = true;
        }
        m_model->initQueueCards(std::vector<Card>(all.begin(), all.begin() + stock), open);
        UIHandCardArea* area = UIHandCardArea::create(m_model);
        area->setIsThreeCardGame(three);
        m_scene->addChild(area);
        return area;
    }
    static float rowY() { return viewtest::kPlaceY + 172.0f - 65.0f + 2.0f; }

    // The model behind the area built last; a further makeArea call replaces it.
    HandCardArea* m_model = nullptr;
    int m_handEnds = 0;
};

TEST_F(UIHandCardAreaTest, WasteFanShowsTheTopThreeCards) {
    struct Case {
        int n;
        std::vector<float> xs;  // card widths, bottom first
        std::vector<bool> visible;
    };
    // The top card stays at 0 and the two below it step left by 0.38 card widths each. With five
    // cards, 0 and 1 lie exactly behind card 2 and are hidden.
    const Case cases[] = {{2, {-0.38f, 0.0f}, {true, true}},
                          {3, {-0.76f, -0.38f, 0.0f}, {true, true, true}},
                          {5, {-0.76f, -0.76f, -0.76f, -0.38f, 0.0f}, {false, false, true, true, true}}};
    for (const Case& c : cases) {
        UIHandOpenCardQueue* waste = makeArea(0, c.n)->getOpenQueue();
        ASSERT_EQ(waste->size(), c.n);
        for (int i = 0; i < c.n; ++i) {
            const CardNode* node = waste->getCards()[static_cast<std::size_t>(i)];
            EXPECT_NEAR(node->getPositionX(), c.xs[static_cast<std::size_t>(i)] * 92.0f, 1e-3f) << c.n << " " << i;
            EXPECT_EQ(node->isVisible(), c.visible[static_cast<std::size_t>(i)]) << c.n << " " << i;
        }
    }
}

TEST_F(UIHandCardAreaTest, StockAndWasteSitAboveTheirColumnsForEitherHand) {
    struct Case {
        bool left;
        float stockX;
        float wasteX;
    };
    // The fan opens to the left of the top card. For the left hand the top card is moved 0.76
    // widths, 69.92 points, to the right of column 1, so that the lowest card of a full fan lies
    // on that column and not over the stock.
    const Case cases[] = {{false, columnX(6), columnX(5)}, {true, columnX(0), columnX(1) + 0.76f * 92.0f}};
    for (const Case& c : cases) {
        GameData::getInstance()->setIsLeftHand(c.left);
        UIHandCardArea* area = makeArea(3, 2);
        EXPECT_NEAR(area->getCloseAreaCardPosW().x, c.stockX, 1e-3f);
        EXPECT_FLOAT_EQ(area->getCloseAreaCardPosW().y, rowY());
        EXPECT_NEAR(area->getOpenAreaLastCardPosW().x, c.wasteX, 1e-3f);
        // Half a card is 46 by 65: 45 across and 64 down is still inside, 47 across is not.
        EXPECT_TRUE(area->isContainPosInCloseArea(engine::Vec2(c.stockX + 45.0f, rowY() - 64.0f)));
        EXPECT_FALSE(area->isContainPosInCloseArea(engine::Vec2(c.stockX + 47.0f, rowY())));
        UIMoveCardQueue* tap = area->searchTouchQue(engine::Vec2(c.stockX, rowY()));
        ASSERT_NE(tap, nullptr);
        // A touch on the stock gives a stack without cards. It only says where the tap fell, and
        // its area tells it apart from a picked-up card.
        EXPECT_TRUE(tap->isEmpty());
        EXPECT_EQ(tap->getArea(), CARD_AREA_HAND_CLOSE);
        UIMoveCardQueue* top = area->searchTouchQue(engine::Vec2(c.wasteX + 30.0f, rowY()));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->getArea(), CARD_AREA_HAND_OPEN);
        EXPECT_EQ(top->getQueData()[0], Card(0, 2, true));
        EXPECT_NEAR(top->getTouchOffset().x, 30.0f, 1e-3f);
        EXPECT_NEAR(top->getTouchOffset().y, 0.0f, 1e-3f);
        // The search took the touched card off the waste, leaving one of two.
        EXPECT_EQ(area->getOpenAreaSize(), 1);
    }
}

TEST_F(UIHandCardAreaTest, CounterShowsOneDigitUpToNineTwoFromTenAndNoneWhenEmpty) {
    struct Case {
        int n;
        bool tens;
        bool units;
        const char* tensFrame;
        const char* unitsFrame;
    };
    // A single digit is drawn in the tens image, with the units image hidden. From ten on both are
    // used, so 24 shows 2 and 4.
    const Case cases[] = {{0, false, false, "", ""},
                          {1, true, false, "card_img_num_1.png", ""},
                          {9, true, false, "card_img_num_9.png", ""},
                          {10, true, true, "card_img_num_1.png", "card_img_num_0.png"},
                          {24, true, true, "card_img_num_2.png", "card_img_num_4.png"}};
    for (const Case& c : cases) {
        UIHandCardArea* area = makeArea(c.n, 0);
        EXPECT_EQ(area->getTensImage()->isVisible(), c.tens) << c.n;
        EXPECT_EQ(area->getUnitsImage()->isVisible(), c.units) << c.n;
        if (c.tens) {
            EXPECT_EQ(area->getTensImage()->getTextureName(), c.tensFrame) << c.n;
            // A lone digit moves 5 points to the right of the place it has as the first of two.
            const float single = c.units ? 0.0f : 5.0f;
            EXPECT_FLOAT_EQ(area->getTensImage()->getPositionX(), columnX(6) - 46.0f + 5.0f + single);
        }
        if (c.units) {
            EXPECT_EQ(area->getUnitsImage()->getTextureName(), c.unitsFrame) << c.n;
        }
    }
    // The counter follows the stock as cards leave it.
    UIHandCardArea* area = makeArea(10, 0);
    // Going from ten to nine has to hide the units image and swap the tens image from 1 to 9.
    area->removeLastCardsOfClose(1);
    EXPECT_FALSE(area->getUnitsImage()->isVisible());
    EXPECT_EQ(area->getTensImage()->getTextureName(), "card_img_num_9.png");
}

TEST_F(UIHandCardAreaTest, DrawThreeDealsThreeThenTheLastTwoThenRecycles) {
    UIHandCardArea* area = makeArea(5, 0, true);
    UndoManager* undo = UndoManager::getInstance();
    // The record expected for the first turn: from stock to waste, three cards. The same field
    // holds 5 when the whole waste goes back.
    const UndoInfo turn{CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 3, 0, false};

    area->flipCard();
    // Until they land, the three cards count in neither pile: the stock has already dropped to 2
    // and the waste is still at 0.
    EXPECT_EQ(area->getCloseAreaSize(), 2);
    EXPECT_EQ(area->getOpenAreaSize(), 0);  // still in flight
    m_harness.stepSeconds(0.2f);
    ASSERT_EQ(area->getOpenAreaSize(), 3);
    // One message for the whole turn, not one per card.
    EXPECT_EQ(m_handEnds, 1);
    ASSERT_EQ(undo->getUndoInfos().size(), 1u);
    EXPECT_EQ(undo->getBack(), turn);
    // The stock's former top lies lowest, the last card dealt on top, all face up.
    const CardQueue waste = area->getOpenQueue()->getQueData();
    // The stock was (0,1), (1,1), (2,1), (3,1), (0,2) from the bottom up. Dealing from the top
    // lays down (0,2), (3,1) and (2,1), in that order.
    EXPECT_EQ(waste[0], Card(0, 2, true));
    EXPECT_EQ(waste[2], Card(2, 1, true));
    EXPECT_TRUE(waste.isAllOpen());
    EXPECT_TRUE(area->getOpenQueue()->isAllCardsOpen());

    area->flipCard();
    m_harness.stepSeconds(0.2f);
    EXPECT_EQ(area->getCloseAreaSize(), 0);
    ASSERT_EQ(area->getOpenAreaSize(), 5);
    // Only two cards were left, and undo must record what really moved instead of the usual three.
    EXPECT_EQ(undo->getBack().cardsNum, 2);
    for (int i = 0; i < 5; ++i) {  // the fan after the slides
        // Card 4 is on top at 0, card 3 at -34.96, and cards 0 to 2 share the cap of two steps at
        // -69.92.
        const float expected = -std::min(4 - i, 2) * 0.38f * 92.0f;
        EXPECT_NEAR(area->getOpenQueue()->getCards()[static_cast<std::size_t>(i)]->getPositionX(), expected, 1e-2f) << i;
    }

    area->flipCard();  // empty stock: the waste goes back
    // Read without stepping the clock: unlike a deal, the way back has no flight to wait for.
    EXPECT_EQ(area->getCloseAreaSize(), 5);
    EXPECT_EQ(area->getOpenAreaSize(), 0);
    EXPECT_EQ(undo->getBack(), (UndoInfo{CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0, 5, 0, false}));
    EXPECT_EQ(m_handEnds, 3);
    EXPECT_FALSE(area->getCloseQueue()->getQueData().getLastCard().open);
    // Going back reverses the waste, so its bottom card (0,2) is the top of the stock again, as it
    // was at the start. The next round then deals the cards in the same order.
    EXPECT_EQ(area->getCloseQueue()->getQueData().getLastCard(), Card(0, 2, false));  // the waste's bottom

    // The model's piles are compared only after this call, which copies the view's data into them.
    area->syncData();
    viewtest::expectSameCards(area->getCloseQueue()->getQueData(), m_model->getCloseQueue(), "stock", 0);
    EXPECT_TRUE(m_model->getOpenQueue().isEmpty());
    EXPECT_EQ(area->getCloseAreaLastCard()->getCardData(), Card(0, 2, false));
}

TEST_F(UIHandCardAreaTest, TapOnAnEmptyHandOnlyEndsTheMove) {
    UIHandCardArea* area = makeArea(0, 0);
    area->flipCard();
    // The move still ends with its message, but nothing moved and so no undo step may be recorded.
    EXPECT_EQ(m_handEnds, 1);
    EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());
    EXPECT_TRUE(area->isEmpty());
    // The callback expects a moving stack and gets the area itself. It must return without adding
    // cards or posting a second end.
    area->callbackFlipCard(area);  // not a moving stack: ignored
    EXPECT_EQ(m_handEnds, 1);
}

TEST_F(UIHandCardAreaTest, RecycledWasteOfTwentyFourDealsItsBottomCardFirst) {
    UIHandCardArea* area = makeArea(0, 24);
    const Card bottom = area->getOpenQueue()->getQueData()[0];
    // The first tap only returns the waste, because the stock is empty. It takes the second one to
    // deal a card.
    area->flipCard();
    EXPECT_EQ(area->getCloseAreaSize(), 24);
    area->flipCard();
    m_harness.stepSeconds(0.2f);
    ASSERT_EQ(area->getOpenAreaSize(), 1);
    // The former bottom card was turned to the top of the stock and comes out first, face up
    // again.
    EXPECT_EQ(area->getOpenAreaLastCard()->getCardData(), bottom);
    EXPECT_TRUE(area->getOpenAreaLastCard()->getCardData().open);
}

TEST_F(UIHandCardAreaTest, MiddleRemovalsAndInsertionsKeepNodesAndDataInStep) {
    UIHandCardArea* area = makeArea(4, 4);
    // The stock is (0,1), (1,1), (2,1), (3,1), so index 1 is the one of suit 1. Index 9 is past
    // the end and gives the invalid card without removing anything.
    EXPECT_EQ(area->removeCardByMiddleInClose(1), Card(1, 1, false));
    EXPECT_EQ(area->removeCardByMiddleInClose(9), INVALID_CARD);
    // The card is handed in face up. The stock must turn it face down, in the data and on the
    // node.
    area->insertCardsAtCloseArea(CardQueue({Card(1, 1, true)}), 1);
    // Index 10 is past the four cards, so the card goes on top and no gap or error results.
    area->insertCardsAtCloseArea(CardQueue({Card(3, 9, true)}), 10);  // on top, face down
    // The waste is searched by card, not by index: the two of suit 1 leaves position 1 and is then
    // put in at the bottom.
    area->removeCardByMiddleInOpen(CardQueue({Card(1, 2, true)}));
    area->insertCardsAtOpenArea(CardQueue({Card(1, 2, true)}), 0);
    for (const UICardQueue* pile : {static_cast<const UICardQueue*>(area->getCloseQueue()),
                                    static_cast<const UICardQueue*>(area->getOpenQueue())}) {
        const CardQueue data = pile->getQueData();
        ASSERT_EQ(data.size(), pile->size());
        for (int i = 0; i < data.size(); ++i) {
            EXPECT_EQ(pile->getCards()[static_cast<std::size_t>(i)]->getCardData(), data[i]) << i;
            EXPECT_EQ(pile->getCards()[static_cast<std::size_t>(i)]->getCardData().open, data[i].open) << i;
        }
    }
    EXPECT_EQ(area->getCloseQueue()->getQueData()[1], Card(1, 1, false));
    EXPECT_FALSE(area->getCloseQueue()->getQueData()[1].open);
    EXPECT_EQ(area->getCloseQueue()->getQueData().getLastCard(), Card(3, 9, false));
    EXPECT_EQ(area->getOpenQueue()->getQueData()[0], Card(1, 2, true));
    EXPECT_EQ(area->getOpenAreaCardPosW(INVALID_CARD), engine::Vec2::zero());
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(area->saveAllCards(true).rfind("{hand}", 0), 0u);
}

// [SECTION] Magic-wand search

class UIHandCardAreaMagicTest : public viewtest::ViewTest {
protected:
    // Sets the open flags by pile, so the cases below can list cards without minding which side is
    // up.
    UIHandCardArea* makeArea(std::vector<Card> stock, std::vector<Card> waste) {
        for (Card& card : stock) {
            card.open = false;
        }
        for (Card& card : waste) {
            card.open = true;
        }
        HandCardArea* model = HandCardArea::create();
        model->initQueueCards(stock, waste);
        UIHandCardArea* area = UIHandCardArea::create(model);
        m_scene->addChild(area);
        return area;
    }
};

/// n filler cards of suit 3 from the queen down, none of them needed below.
std::vector<Card> fillers(int n) {
    // Suit 3 from value 12 down: fillers(5) ends at 8 and fillers(9) at 4. More than eleven would
    // reach the ace, which a wildcard could match.
    std::vector<Card> list;
    for (int i = 0; i < n; ++i) {
        list.emplace_back(3, 12 - i, false);
    }
    return list;
}

// Works on a copy. The index is the card's place after the insertion, and an index equal to the
// size appends it.
std::vector<Card> with(std::vector<Card> list, int index, const Card& card) {
    list.insert(list.begin() + index, card);
    return list;
}

TEST_F(UIHandCardAreaMagicTest, StockIsSearchedBeforeTheWasteAndTheFirstNeedInFoundationOrderWins) {
    const Card four0(0, 4, false);
    const Card four1(1, 4, false);
    // Entry j is the card foundation j waits for, in the form getNextCardsOfMinValue returns. An
    // invalid card means that this foundation is to be passed over.
    const std::vector<Card> fours = {four0, four1, INVALID_CARD, INVALID_CARD};
    const std::vector<Card> aces = {INVALID_CARD, ACE_WILDCARD, INVALID_CARD, INVALID_CARD};
    struct Case {
        const char* name;
        std::vector<Card> stock;
        std::vector<Card> waste;
        std::vector<Card> needed;
        CardArea area;
        Card card;
        int index;
        int foundation;
    };
    // In the first case the stock's four of suit 1 wins although the waste holds the four for
    // foundation 0. In the second both fours are in the stock, and suit 0 wins from index 5 over
    // suit 1 at index 0, because the needs are tried in order. In the last the wildcard tries the
    // aces by suit, so suit 1 at index 3 beats suit 2 at index 0.
    const Case cases[] = {
        {"stock before waste", with(fillers(3), 2, four1), with(fillers(2), 0, four0), fours, CARD_AREA_HAND_CLOSE, four1, 2, 1},
        {"foundation order, not depth", with(with(fillers(5), 0, four1), 5, four0), {}, fours, CARD_AREA_HAND_CLOSE, four0, 5, 0},
        {"waste at index 7 of 10", fillers(4), with(fillers(9), 7, four1), fours, CARD_AREA_HAND_OPEN, four1, 7, 1},
        {"ace suits in order", with(with(fillers(3), 0, Card(2, 1, false)), 3, Card(1, 1, false)), {}, aces,
         CARD_AREA_HAND_CLOSE, Card(1, 1, false), 3, 1},
    };
    for (const Case& c : cases) {
        UIHandCardArea* area = makeArea(c.stock, c.waste);
        UIMoveCardQueue* stack = area->getMoveQueOfMagic(c.needed);
        ASSERT_NE(stack, nullptr) << c.name;
        ASSERT_EQ(stack->getQueData().size(), 1) << c.name;
        EXPECT_EQ(stack->getQueData()[0], c.card) << c.name;
        // The stack shows its card face up even when it was found in the closed stock.
        EXPECT_TRUE(stack->getQueData()[0].open) << c.name;
        EXPECT_EQ(stack->getArea(), c.area) << c.name;
        EXPECT_EQ(stack->getPreQueIdx(), 0) << c.name;
        EXPECT_EQ(stack->getPreCardIdx(), c.index) << c.name;
        EXPECT_EQ(stack->getDestArea(), CARD_AREA_COLLECT) << c.name;
        EXPECT_EQ(stack->getDestQueIdx(), c.foundation) << c.name;
        // Unlike a touch search, this one only looks. The stack names the source pile and index,
        // and the card itself stays in place.
        EXPECT_EQ(area->getCloseAreaSize(), static_cast<int>(c.stock.size())) << c.name;  // nothing removed
        EXPECT_EQ(area->getOpenAreaSize(), static_cast<int>(c.waste.size())) << c.name;
        area->removeSelf();
    }
}

TEST_F(UIHandCardAreaMagicTest, NoNeededCardInTheHandGivesNone) {
    // The stock holds suit 3 from 12 to 8 and the waste two cards of suit 2, so neither the four
    // of suit 0 nor an ace is there.
    UIHandCardArea* area = makeArea(fillers(5), {Card(2, 11, true), Card(2, 10, true)});
    EXPECT_EQ(area->getMoveQueOfMagic({Card(0, 4, false), INVALID_CARD, ACE_WILDCARD, INVALID_CARD}), nullptr);
    // An empty list is what finished foundations give, and it must find nothing instead of being
    // indexed.
    EXPECT_EQ(area->getMoveQueOfMagic({}), nullptr);
    // The eight of suit 3 is the last of the five fillers, at stock index 4. Each pile's own
    // search sees only that pile, so the waste finds nothing.
    const std::vector<Card> stockOnly = {INVALID_CARD, Card(3, 8, false), INVALID_CARD, INVALID_CARD};
    EXPECT_EQ(area->getMoveQueByOpen(stockOnly), nullptr);
    ASSERT_NE(area->getMoveQueByClose(stockOnly), nullptr);
    EXPECT_EQ(area->getMoveQueByClose(stockOnly)->getPreCardIdx(), 4);
}

}  // namespace
