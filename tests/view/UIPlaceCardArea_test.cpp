/*
 * Exercises the seven-column tableau view: mapping touches to columns, lifting and dropping
 * stacks, spacing the cards, syncing view and model, and searching for cards a foundation needs.
 * Tests on the area fixture fill a PlaceCardArea model from literal card lists, build the view
 * from it, and compare results with coordinates worked out by hand from the fixture's 720-point
 * table. Theme and safe height live in shared singletons, so a test that depends on them sets them
 * before building its area. The last test uses a different fixture: it plays random moves on the
 * whole table, then rebuilds the views and compares the saved text.
 */
#include "view/UIPlaceCardArea.h"

#include <gtest/gtest.h>

#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardQueue.h"
#include "view/TablePlay.h"
#include "view/ViewFixture.h"

namespace {

using viewtest::columnX;

/// `closed` face-down cards under `open` face-up cards.
std::vector<Card> pile(int closed, int open) {
    // Index 0 is the bottom card. Suit and rank both rise with the index, so pile(3, 4) runs from
    // suit 0 rank 1 to suit 2 rank 7. These are not descending runs; tests using them depend on
    // face-up state and count, not on rank order.
    std::vector<Card> cards;
    for (int i = 0; i < closed + open; ++i) {
        cards.emplace_back(i % 4, i % 13 + 1, i >= closed);
    }
    return cards;
}

class UIPlaceCardAreaTest : public viewtest::ViewTest {
protected:
    // The position in `piles` is the column number, and columns past the end of the list are never
    // given cards. The model is filled first because the view is created from it.
    UIPlaceCardArea* makeArea(const std::vector<std::vector<Card>>& piles) {
        PlaceCardArea* model = PlaceCardArea::create();
        for (std::size_t k = 0; k < piles.size(); ++k) {
            model->initQueueCards(static_cast<int>(k), piles[k]);
        }
        UIPlaceCardArea* area = UIPlaceCardArea::create(model);
        m_scene->addChild(area);
        return area;
    }
    // Centre height of a pile's first card: 900 - 65 + 2 = 837, where 65 is half the 130-point
    // card height. Its top edge is therefore at 902.
    static float pileY() { return viewtest::kPlaceY - 65.0f + 2.0f; }
};

TEST_F(UIPlaceCardAreaTest, ColumnZonesStartAtTheLeftBoundAndEndAtColumnSixsRightEdge) {
    UIPlaceCardArea* area = makeArea({});
    struct Case {
        float x;
        int column;
    };
    // Columns are 101.5 apart and zones count from x = 0, not from the first card's edge at 9.5,
    // so 101.0 is still column 0 and 102.0 is column 1. Column 6 is centred at 664.5 and half a
    // card is 46 wide, so its zone ends at 710.5, between the 710 and 711 cases.
    const Case cases[] = {{0.0f, 0},  {-0.5f, -1}, {101.0f, 0},  {102.0f, 1},
                          {columnX(6), 6}, {710.0f, 6}, {711.0f, -1}, {719.0f, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(area->getQueIdxByPos(engine::Vec2(c.x, 500.0f)), c.column) << c.x;
    }
}

TEST_F(UIPlaceCardAreaTest, TouchLiftsAFaceUpRunAndNothingFromFaceDownCards) {
    UIPlaceCardArea* area = makeArea({{}, {}, pile(3, 4)});
    UIPlaceCardQueue* queue = area->getQueueByIndex(2);
    // Face-down cards show 0.15 of the card height, 19.5 points. The touch below lands at 837 -
    // 19.5 + 60 = 877.5, above the third card's top edge at 863 and below the second's at 882.5.
    const float step = 0.15f * 130.0f;
    // The uncovered strip of the second face-down card.
    EXPECT_EQ(area->searchTouchQue(engine::Vec2(columnX(2), pileY() - step + 60.0f)), nullptr);
    // A refused touch must leave the pile whole.
    EXPECT_EQ(queue->size(), 7);
    // The strip of card 4 (the second face-up card).
    const engine::Vec2 card4 = area->getCardPosW(2, 4);
    // The next card sits 0.307 x 130 = 39.91 lower, so its top edge is about 25 above card 4's
    // centre. An offset of 50 is thus in card 4's uncovered strip and lifts cards 4, 5 and 6. The
    // position was read beforehand because the lift takes card 4 out of the pile.
    UIMoveCardQueue* stack = area->searchTouchQue(card4 + engine::Vec2(-20.0f, 50.0f));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->size(), 3);
    EXPECT_EQ(stack->getShakeCardIdx(), 4);
    EXPECT_EQ(stack->getPreQueIdx(), 2);
    EXPECT_EQ(stack->getArea(), CARD_AREA_PLACE);
    EXPECT_FLOAT_EQ(stack->getGapYPercent(), 0.307f);
    EXPECT_EQ(stack->getTouchOffset(), engine::Vec2(-20.0f, 50.0f));
    // The stack starts exactly where card 4 was, and the touch offset is kept relative to that
    // point, so the cards do not jump under the finger.
    EXPECT_EQ(stack->getPosition(), card4);
    EXPECT_EQ(queue->size(), 4);
    EXPECT_EQ(area->searchTouchQue(engine::Vec2(columnX(4), 500.0f)), nullptr);  // empty pile
}

TEST_F(UIPlaceCardAreaTest, FaceSixShrinksTheStepOfLongPilesAndOtherFacesKeepPoint307) {
    GameData::getInstance()->setPlaceSafeHeight(700);
    struct Case {
        int face;
        int closed;
        int open;
        float expected;  // < 0: strictly between 0.307 and 0.4 ((650 - 6 x 19.5) / 11 / 130 = 0.373)
    };
    // With face 6 the step fills the safe height but stays between 0.307 and 0.4. Three open cards
    // in 650 points would allow 650 / 2 / 130 = 2.5, which is held at 0.4. Thirteen open over six
    // closed in 300 points would leave (300 - 117) / 12 / 130 = 0.117, which is raised to 0.307.
    const Case cases[] = {{1, 6, 12, 0.307f}, {1, 0, 2, 0.307f}, {6, 0, 3, 0.4f}, {6, 6, 12, -1.0f}, {6, 6, 13, 0.307f}};
    for (const Case& c : cases) {
        ThemesManager::getInstance()->setCardFaceID(c.face);
        // Height and face are set before the area is made, so the pile is laid out under the
        // case's own values.
        GameData::getInstance()->setPlaceSafeHeight(c.open == 13 ? 300 : 650);
        UIPlaceCardArea* area = makeArea({pile(c.closed, c.open)});
        UIPlaceCardQueue* queue = area->getQueueByIndex(0);
        const float step = queue->getCalcGapYPercent();
        if (c.expected > 0.0f) {
            EXPECT_FLOAT_EQ(step, c.expected) << c.face << " " << c.closed << "+" << c.open;
        } else {
            EXPECT_GT(step, 0.307f);
            EXPECT_LT(step, 0.4f);
        }
        // Cards follow the step rule from the origin.
        const auto& nodes = queue->getCards();
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            // The gap below a card depends on whether that upper card is open, not the lower one.
            // With 6 closed and 12 open cards this gives 6 gaps of 19.5 and 11 open gaps.
            const float expectedStep = (nodes[i - 1]->getCardData().open ? step : 0.15f) * 130.0f;
            EXPECT_NEAR(nodes[i - 1]->getPositionY() - nodes[i]->getPositionY(), expectedStep, 1e-3f) << i;
        }
    }
    // The theme manager outlives the test, so face 1 is put back.
    ThemesManager::getInstance()->setCardFaceID(1);
}

TEST_F(UIPlaceCardAreaTest, DropsNeedTheColumnAndTheRuleAndTapsSkipTheSourcePile) {
    std::vector<Card> redNine = {Card(1, 9, true)};
    UIPlaceCardArea* area = makeArea({{}, redNine, {Card(0, 5, false)}, redNine});
    // The stack is marked as coming from pile 1. Asking about pile 1 by number still succeeds; the
    // search without a number skips it and reaches the other nine.
    UIMoveCardQueue* eight = UIMoveCardQueue::create(CardQueue({Card(0, 8, true), Card(1, 7, true)}), CARD_AREA_PLACE, 1);
    EXPECT_TRUE(area->canPlaceCard(eight, 1));
    EXPECT_FALSE(area->canPlaceCard(eight, 2));
    EXPECT_EQ(area->canPlaceCard(eight), 3);  // pile 1 is its own
    UIMoveCardQueue* king = UIMoveCardQueue::create(CardQueue({Card(2, 13, true)}), CARD_AREA_HAND_OPEN, 0);
    // The king's source index is also 0, but its source area is the hand, so tableau pile 0 is not
    // skipped. Columns 4 to 6 are empty too, and the lowest one wins.
    EXPECT_EQ(area->canPlaceCard(king), 0);
    // The column reaches far below its single card, down to y = 100 here. Sideways, 40 from the
    // centre is inside and 50 is outside, with half a card being 46.
    EXPECT_TRUE(area->isIntersectsArea(1, engine::Vec2(columnX(1) + 40.0f, 100.0f)));
    EXPECT_FALSE(area->isIntersectsArea(1, engine::Vec2(columnX(1) + 50.0f, 100.0f)));
    EXPECT_FALSE(area->isIntersectsArea(1, engine::Vec2(columnX(1), pileY() + 65.0f + 131.0f)));
    EXPECT_FALSE(area->isIntersectsArea(9, engine::Vec2(columnX(1), 100.0f)));
    EXPECT_TRUE(area->isValidMove(0, 1));
    EXPECT_FALSE(area->isValidMove(1, 3));  // two red nines
    // Piles 4 and 5 are both empty, which is no valid move, whereas empty pile 0 paired with a
    // nine is.
    EXPECT_FALSE(area->isValidMove(4, 5));
}

TEST_F(UIPlaceCardAreaTest, SyncStoresEachTopFaceUpAndTurningReportsAFaceDownTop) {
    UIPlaceCardArea* area = makeArea({pile(2, 0), pile(1, 1)});
    EXPECT_EQ(area->getQueueSize(0), 2);
    EXPECT_EQ(area->getCardsNum(8), -1);
    area->syncData();
    // Syncing stores the top card as open in the model while the view's own card stays face down.
    // That is why the first turning call below still has something to turn and returns true, and
    // the second returns false.
    EXPECT_TRUE(area->getAreaData()->getQueue(0).getLastCard().open);
    EXPECT_FALSE(area->getQueueByIndex(0)->getQueData().getLastCard().open);
    EXPECT_FALSE(area->getQueueByIndex(0)->isAllCardsOpen());
    EXPECT_TRUE(area->tryToOpenLastCardAction(0));
    EXPECT_FALSE(area->tryToOpenLastCardAction(0));
    EXPECT_FALSE(area->tryToOpenLastCardAction(5));
    // Suit 0 rank 1 lies face down in both piles, and the lower pile index is returned.
    EXPECT_EQ(area->findCardInClose(Card(0, 1, false)), 0);
    // This relies on the turn above: pile 0's top now counts as open, so it is found before the
    // same card on pile 1. The open flag of the card searched for is ignored.
    EXPECT_EQ(area->findCardInOpenLast(Card(1, 2, false)), 0);
    EXPECT_EQ(area->findCardInOpenLast(INVALID_CARD), -1);
    // Index 0 puts the card at the bottom of pile 1, making three cards; removing the middle one
    // then leaves two. Data and card nodes must change together.
    area->insertCards(CardQueue({Card(3, 12, false)}), 1, 0);
    EXPECT_EQ(area->getQueueByIndex(1)->getQueData()[0], Card(3, 12, false));
    EXPECT_EQ(area->getQueueByIndex(1)->getCards()[0]->getCardData(), Card(3, 12, false));
    area->removeCardByMiddle(CardQueue({Card(0, 1, false)}), 1);
    EXPECT_EQ(area->getQueueSize(1), 2);
    EXPECT_EQ(area->getCards(1, 1).size(), 1);
}

// [SECTION] Magic-wand searches

/// The face-down cards `closed` under one face-up king of suit `topSuit`.
std::vector<Card> underKing(std::vector<Card> closed, int topSuit) {
    // Forcing the cards face down and topping them with a king keeps them out of reach of the open
    // search.
    for (Card& card : closed) {
        card.open = false;
    }
    closed.emplace_back(topSuit, 13, true);
    return closed;
}

void expectMagicStack(const UIMoveCardQueue* stack, const Card& card, int pile, int index, int foundation,
                      const char* where) {
    // A fatal assertion returns from this helper only, not from the calling test, but it does stop
    // the null pointer from being used below.
    ASSERT_NE(stack, nullptr) << where;
    ASSERT_EQ(stack->getQueData().size(), 1) << where;
    const Card carried = stack->getQueData()[0];
    EXPECT_EQ(carried, card) << where;
    // Checked apart from the card itself because Card equality ignores the open flag: the expected
    // cards are written face down, yet the carried copy must be face up.
    EXPECT_TRUE(carried.open) << where;
    EXPECT_EQ(stack->getArea(), CARD_AREA_PLACE) << where;
    EXPECT_EQ(stack->getPreQueIdx(), pile) << where;
    EXPECT_EQ(stack->getPreCardIdx(), index) << where;
    EXPECT_EQ(stack->getDestArea(), CARD_AREA_COLLECT) << where;
    EXPECT_EQ(stack->getDestQueIdx(), foundation) << where;
}

TEST_F(UIPlaceCardAreaTest, MagicSearchTakesTheDeepestFaceDownNeededCardAndLeavesItInItsPile) {
    const Card four0(0, 4, false);
    const Card four1(1, 4, false);
    const Card five2(2, 5, false);
    // The position in the list is the foundation number, and INVALID_CARD marks a foundation for
    // which nothing is sought.
    const std::vector<Card> needed = {four0, four1, INVALID_CARD, INVALID_CARD};  // foundations 3, 3, 5, 6
    struct Case {
        const char* name;
        std::vector<std::vector<Card>> piles;
        Card card;
        int pile;
        int index;
        int foundation;
    };
    // Depth is the index from the bottom. In the first case index 0 in pile 5 beats index 1 in
    // pile 2, although both have just the king above them. In the second both are at index 1, so
    // foundation 0 wins even though its card is in the later pile.
    const Case cases[] = {
        {"deepest wins over the earlier foundation",
         {{}, {}, underKing({Card(3, 9, false), four0}, 0), {}, {}, underKing({four1}, 1)}, four1, 5, 0, 1},
        {"a tie goes to the earlier foundation",
         {{}, underKing({Card(3, 9, false), four1}, 0), {}, {}, underKing({Card(3, 8, false), four0}, 1)}, four0, 4, 1, 0},
        {"a card of a rank not needed is ignored",
         {underKing({five2}, 0), {}, {}, underKing({Card(3, 9, false), Card(3, 8, false), four1}, 1)}, four1, 3, 2, 1},
    };
    for (const Case& c : cases) {
        UIPlaceCardArea* area = makeArea(c.piles);
        const int before = area->getCardsNum();
        expectMagicStack(area->getMoveQueByClose(needed), c.card, c.pile, c.index, c.foundation, c.name);
        // The stack carries a copy: the pile keeps its card, still face down, and the total count
        // is unchanged.
        EXPECT_EQ(area->getCardsNum(), before) << c.name;
        EXPECT_EQ(area->getQueueByIndex(c.pile)->getQueData()[c.index], c.card) << c.name;
        EXPECT_FALSE(area->getQueueByIndex(c.pile)->getQueData()[c.index].open) << c.name;
        EXPECT_EQ(area->getMoveQueByOpen(needed), nullptr) << c.name;  // no needed card is a face-up top
        area->removeSelf();
    }
}

TEST_F(UIPlaceCardAreaTest, MagicAceWildcardTakesTheDeepestAceOfAnySuitForTheFirstEmptyFoundation) {
    UIPlaceCardArea* area = makeArea({{},
                                      {},
                                      {},
                                      underKing({Card(2, 9, false), Card(2, 8, false), Card(0, 1, false)}, 0),
                                      {},
                                      {},
                                      underKing({Card(1, 9, false), Card(3, 1, false)}, 1)});
    const std::vector<Card> needed = {INVALID_CARD, INVALID_CARD, ACE_WILDCARD, INVALID_CARD};
    // The ace at index 1 of pile 6 beats the one at index 2 of pile 3. It goes to foundation 2,
    // where the wildcard stands, although its suit is 3.
    expectMagicStack(area->getMoveQueByClose(needed), Card(3, 1, false), 6, 1, 2, "aces in piles 3 and 6");
}

TEST_F(UIPlaceCardAreaTest, MagicOpenSearchFindsOnlyFaceUpTopCards) {
    const Card four0(0, 4, false);
    const std::vector<Card> needed = {four0, INVALID_CARD, INVALID_CARD, INVALID_CARD};
    // Inside a face-up run (under a face-up 3): neither search finds it.
    UIPlaceCardArea* run = makeArea({{Card(3, 9, false), Card(0, 4, true), Card(1, 3, true)}});
    // The closed search passes over the four because it is face up, and the open search because it
    // is not the top card.
    EXPECT_EQ(run->getMoveQueByClose(needed), nullptr);
    EXPECT_EQ(run->getMoveQueByOpen(needed), nullptr);
    run->removeSelf();
    // On top of pile 4, with three cards under it.
    UIPlaceCardArea* top = makeArea({{}, {}, {}, {}, {Card(3, 9, false), Card(3, 8, false), Card(2, 5, true), Card(0, 4, true)}});
    EXPECT_EQ(top->getMoveQueByClose(needed), nullptr);
    UIMoveCardQueue* stack = top->getMoveQueByOpen(needed);
    expectMagicStack(stack, four0, 4, 3, 0, "face-up top");
    EXPECT_EQ(top->getQueueSize(4), 4);
    // Nothing is needed: empty or invalid entries.
    EXPECT_EQ(top->getMoveQueByOpen({}), nullptr);
    // Rank 14 is beyond the king, so this entry counts as nothing needed, just like INVALID_CARD.
    EXPECT_EQ(top->getMoveQueByOpen({INVALID_CARD, Card(0, 14, true), INVALID_CARD, INVALID_CARD}), nullptr);
}

using viewtest::TablePlayTest;

TEST_F(TablePlayTest, ViewsRebuiltFromARandomPositionMatchTheModelCardByCard) {
    for (const unsigned seed : {7u, 1234u, 99991u}) {
        // Odd seeds 7 and 99991 set the flag and 1234 clears it, so both settings are played.
        m_three = seed % 2 == 1;
        viewtest::dealRandom(seed, *m_collectModel, *m_placeModel, *m_handModel);
        build();
        std::mt19937 random(seed);
        // The move is made in the loop condition, so the body is empty. Play ends after 60 moves
        // or as soon as no move is reported.
        for (int move = 0; move < 60 && playRandomMove(random); ++move) {
        }
        expectModelMatchesViews();
        // The text must be taken before the views are removed. The three areas are joined in the
        // same order as in the later comparison, so a difference means the rebuilt table is not
        // the one that was played.
        const std::string saved = m_collect->saveAllCards(true) + m_place->saveAllCards(true) + m_hand->saveAllCards(true);
        removeViews();
        build();  // from the model alone
        expectModelMatchesViews();
        EXPECT_EQ(m_collect->saveAllCards(false) + m_place->saveAllCards(false) + m_hand->saveAllCards(false), saved);
        removeViews();
    }
}

}  // namespace
