#include <gtest/gtest.h>

#include <vector>

#include "model/CardQueue.h"

namespace {

// Four distinct cards, bottom to top: a (face down) b c d (face up).
const Card a(0, 3, false);
const Card b(1, 4, true);
const Card c(2, 5, true);
const Card d(3, 6, true);

CardQueue abcd() { return CardQueue({a, b, c, d}); }

void expectCards(const std::vector<Card>& actual, const std::vector<Card>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "at " << i;
        EXPECT_EQ(actual[i].open, expected[i].open) << "open flag at " << i;
    }
}

void expectInvalid(const Card& card) {
    EXPECT_EQ(card.color, 1);
    EXPECT_EQ(card.value, 0);
    EXPECT_FALSE(card.open);
}

}  // namespace

TEST(CardQueue, EmptyQueueAndOutOfRangeIndexesGiveTheInvalidCard) {
    CardQueue empty;
    expectInvalid(empty.getLastCard());
    expectInvalid(empty.removeLastCard());
    expectInvalid(empty[0]);
    expectInvalid(empty.getNextCard());

    CardQueue queue = abcd();
    for (int index : {-1, 4, 100}) {
        expectInvalid(queue[index]);
        expectInvalid(queue.removeCardByMiddle(index));
    }
    EXPECT_EQ(queue.size(), 4);
}

TEST(CardQueue, CopiesAreIndependent) {
    std::vector<Card> source{a, b};
    CardQueue queue(source);
    source.push_back(c);
    CardQueue copy = queue;
    copy.openAllCards();
    copy.pushBack(d);
    EXPECT_EQ(queue.size(), 2);
    EXPECT_FALSE(queue[0].open);
    queue.initCards(copy);
    EXPECT_EQ(queue.size(), 3);
    queue.initCards(std::vector<Card>{d});
    expectCards(queue.getCards(), {d});
}

TEST(CardQueue, RemoveLastCardsReturnsTopFirst) {
    CardQueue queue = abcd();
    expectCards(queue.removeLastCards(3), {d, c, b});
    expectCards(queue.getCards(), {a});

    queue = abcd();
    expectCards(queue.removeLastCards(10), {d, c, b, a});
    EXPECT_TRUE(queue.isEmpty());

    for (int n : {0, -2}) {
        queue = abcd();
        EXPECT_TRUE(queue.removeLastCards(n).empty());
        EXPECT_EQ(queue.size(), 4);
    }
}

TEST(CardQueue, RemoveCardsAfterIdxReturnsBottomFirst) {
    struct Case {
        int index;
        std::vector<Card> removed;
        std::vector<Card> kept;
    };
    const Case cases[] = {
        {1, {b, c, d}, {a}},
        {0, {a, b, c, d}, {}},
        {3, {d}, {a, b, c}},
        {4, {}, {a, b, c, d}},
        {9, {}, {a, b, c, d}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.index);
        CardQueue queue = abcd();
        expectCards(queue.removeCardsAfterIdx(test.index), test.removed);
        expectCards(queue.getCards(), test.kept);
    }
}

TEST(CardQueue, RemoveCardByMiddleClosesTheGap) {
    CardQueue queue = abcd();
    EXPECT_EQ(queue.removeCardByMiddle(1), b);
    expectCards(queue.getCards(), {a, c, d});
}

TEST(CardQueue, RemoveByQueueTakesTheFirstEqualCardAndSkipsMissingOnes) {
    // Equality ignores the open flag: a face-up copy of a removes the face-down a.
    CardQueue queue({a, b, a, c});
    queue.removeCardByMiddle(CardQueue({Card(a.color, a.value, true), d, c}));
    expectCards(queue.getCards(), {b, a});
}

TEST(CardQueue, OpenCardsByMiddleTurnsTheFirstEqualCardFaceUp) {
    CardQueue queue({a, Card(1, 9, false), a});
    queue.openCardsByMiddle(CardQueue({a, Card(0, 13, false)}));
    EXPECT_TRUE(queue[0].open);
    EXPECT_FALSE(queue[1].open);
    EXPECT_FALSE(queue[2].open);
}

TEST(CardQueue, OpenAndCloseFlags) {
    CardQueue queue = abcd();
    EXPECT_FALSE(queue.isAllOpen());
    expectCards(queue.getAllOpenCards(), {b, c, d});
    queue.closeLastCard();
    EXPECT_FALSE(queue.getLastCard().open);
    expectCards(queue.getAllOpenCards(), {b, c});
    queue.openLastCard();
    EXPECT_TRUE(queue.getLastCard().open);
    queue.openAllCards();
    EXPECT_TRUE(queue.isAllOpen());
    queue.closeAllCards();
    EXPECT_TRUE(queue.getAllOpenCards().empty());

    CardQueue empty;
    EXPECT_TRUE(empty.isAllOpen());
    empty.openLastCard();
    empty.closeLastCard();
    EXPECT_TRUE(empty.isEmpty());
}

TEST(CardQueue, InsertPutsTheFirstInsertedCardAtPosOrAppends) {
    struct Case {
        int pos;
        std::vector<Card> result;
    };
    const Card x(0, 10, true);
    const Card y(0, 11, true);
    const Case cases[] = {
        {0, {x, y, a, b, c}},
        {1, {a, x, y, b, c}},
        {2, {a, b, x, y, c}},
        {3, {a, b, c, x, y}},   // pos == size appends
        {-1, {a, b, c, x, y}},
        {50, {a, b, c, x, y}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pos);
        CardQueue queue({a, b, c});
        queue.insert(CardQueue({x, y}), test.pos);
        expectCards(queue.getCards(), test.result);
    }
}

TEST(CardQueue, InsertOfItselfDoublesTheQueue) {
    CardQueue queue({a, b});
    queue.insert(queue, 1);
    expectCards(queue.getCards(), {a, a, b, b});
}

TEST(CardQueue, PushBackAppendsInTheGivenOrder) {
    CardQueue queue;
    queue.pushBack(a);
    queue.pushBack(std::vector<Card>{b, c});
    queue.pushBack(CardQueue({d}));
    expectCards(queue.getCards(), {a, b, c, d});
}

TEST(CardQueue, GetCardIndexFindsTheFirstEqualCardOrAnyAceForTheWildcard) {
    const CardQueue queue({Card(2, 5, false), Card(3, 1, true), INVALID_CARD, Card(0, 1, false), Card(2, 5, true)});
    EXPECT_EQ(queue.getCardIndex(Card(2, 5, true)), 0);
    EXPECT_EQ(queue.getCardIndex(Card(0, 1, true)), 3);
    EXPECT_EQ(queue.getCardIndex(ACE_WILDCARD), 1);
    EXPECT_EQ(queue.getCardIndex(Card(1, 1, false)), -1);
    // The invalid card is never searched for, even when the queue holds one.
    EXPECT_EQ(queue.getCardIndex(INVALID_CARD), -1);
    EXPECT_EQ(CardQueue().getCardIndex(ACE_WILDCARD), -1);
}

TEST(CardQueue, NextCardIsTheTopsSuitOneRankHigherFaceDown) {
    const Card next = CardQueue({Card(1, 1, true), Card(1, 2, true)}).getNextCard();
    EXPECT_EQ(next, Card(1, 3, false));
    EXPECT_FALSE(next.open);
    // After a king comes value 14, a card that never exists.
    EXPECT_EQ(CardQueue({Card(3, 13, true)}).getNextCard(), Card(3, 14, false));
}

TEST(CardQueue, FoundationRuleAcceptsAnAceOnEmptyAndTheSameSuitOneRankUp) {
    for (CardColor suit = 0; suit < 4; ++suit) {
        EXPECT_TRUE(CardQueue().canCollectCard(Card(suit, 1, true))) << suit;
        EXPECT_FALSE(CardQueue().canCollectCard(Card(suit, 2, true))) << suit;
    }
    const CardQueue twoOfHearts({Card(1, 1, true), Card(1, 2, true)});
    struct Case {
        Card card;
        bool accepted;
    };
    const Case cases[] = {
        {Card(1, 3, true), true},
        {Card(1, 3, false), true},   // the open flag does not matter
        {Card(2, 3, true), false},   // same colour, other suit
        {Card(1, 4, true), false},
        {Card(1, 2, true), false},
        {Card(1, 1, true), false},   // an ace only on an empty foundation
        {INVALID_CARD, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(twoOfHearts.canCollectCard(test.card), test.accepted) << test.card.convertToString();
    }
    EXPECT_FALSE(CardQueue().canCollectCard(INVALID_CARD));
}

TEST(CardQueue, TableauRuleWantsAFaceUpTopOfTheOtherColourOneRankHigher) {
    const CardQueue blackNine({Card(0, 2, false), Card(0, 9, true)});
    struct Case {
        CardQueue queue;
        Card card;
        bool accepted;
    };
    const Case cases[] = {
        {CardQueue(), Card(2, 13, true), true},
        {CardQueue(), Card(0, 12, true), false},
        {blackNine, Card(1, 8, true), true},
        {blackNine, Card(2, 8, false), true},
        {blackNine, Card(3, 8, true), false},   // alike colour
        {blackNine, Card(0, 8, true), false},
        {blackNine, Card(1, 7, true), false},
        {blackNine, Card(1, 10, true), false},
        {blackNine, Card(1, 13, true), false},  // a king only on an empty pile
        // A face-down top takes nothing, even when rank and colour would fit.
        {CardQueue({Card(0, 9, false)}), Card(1, 8, true), false},
        {CardQueue({Card(0, 9, false)}), Card(1, 13, true), false},
        // An invalid card fits nowhere, not even on a face-up ace of the other colour.
        {CardQueue({Card(0, 1, true)}), INVALID_CARD, false},
        {CardQueue(), INVALID_CARD, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.queue.canPlaceCard(test.card), test.accepted)
            << test.card.convertToString() << " on [" << test.queue.convertToString() << "]";
    }
}

TEST(CardQueue, ReverseTableauSearchWalksDownTheFaceUpRun) {
    // Face-down 0-5, then face up: red 9, black 8, red 7 (top).
    const CardQueue pile({Card(0, 5, false), Card(1, 9, true), Card(0, 8, true), Card(2, 7, true)});
    struct Case {
        Card target;
        int index;
    };
    const Case cases[] = {
        {Card(3, 8, true), 3},    // black 8 takes the red 7 on top
        {Card(1, 9, true), 2},    // red 9 takes black 8 and what lies on it
        {Card(0, 10, true), 1},   // black 10 takes the whole run
        {Card(1, 10, true), -1},  // red 10 does not take the red 9
        {Card(1, 6, true), -1},   // the face-down 5 is never reached
        {INVALID_CARD, -1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(pile.canPlaceInCard(test.target), test.index) << test.target.convertToString();
    }
    EXPECT_EQ(CardQueue().canPlaceInCard(Card(0, 13, true)), -1);
    // The walk stops at the first face-down card even when a face-up one lies below it.
    const CardQueue buried({Card(1, 12, true), Card(0, 3, false), Card(1, 5, true)});
    EXPECT_EQ(buried.canPlaceInCard(Card(0, 13, true)), -1);
}

TEST(CardQueue, ReverseAndTextForm) {
    CardQueue queue({Card(0, 1, false), Card(3, 13, true)});
    EXPECT_EQ(queue.convertToString(), "0-1-0,3-13-1");
    queue.reverse();
    EXPECT_EQ(queue.convertToString(), "3-13-1,0-1-0");
    EXPECT_EQ(CardQueue().convertToString(), "");
}
