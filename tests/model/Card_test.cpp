#include <gtest/gtest.h>

#include "model/Card.h"

TEST(Card, EqualityComparesSuitAndValueButNotTheOpenFlag) {
    EXPECT_EQ(Card(2, 7, true), Card(2, 7, false));
    EXPECT_NE(Card(2, 7, true), Card(1, 7, true));
    EXPECT_NE(Card(2, 7, true), Card(2, 8, true));
    // Any suit-1 card of value 0 is INVALID_CARD, face up or not.
    EXPECT_EQ(Card(1, 0, true), INVALID_CARD);
    EXPECT_NE(Card(0, 0, false), INVALID_CARD);
}

TEST(Card, InvalidIsValueZeroWhateverTheSuitAndFlag) {
    EXPECT_TRUE(INVALID_CARD.isInvalidCard());
    EXPECT_EQ(INVALID_CARD.color, 1);
    EXPECT_EQ(INVALID_CARD.value, 0);
    EXPECT_FALSE(INVALID_CARD.open);
    EXPECT_TRUE(Card(3, 0, true).isInvalidCard());
    EXPECT_FALSE(Card(1, 1, false).isInvalidCard());
}

TEST(Card, DefaultConstructedCardIsTheInvalidCard) {
    const Card card;
    EXPECT_EQ(card.color, INVALID_CARD.color);
    EXPECT_EQ(card.value, INVALID_CARD.value);
    EXPECT_EQ(card.open, INVALID_CARD.open);
}

TEST(Card, AssignmentCopiesTheOpenFlagToo) {
    Card card(0, 1, false);
    card = Card(3, 13, true);
    EXPECT_EQ(card.color, 3);
    EXPECT_EQ(card.value, 13);
    EXPECT_TRUE(card.open);
}

TEST(Card, ColourAlikenessPairsRedSuitsAndBlackSuits) {
    // Suits 1 and 2 are red, 0 and 3 black.
    const bool alike[4][4] = {
        {true, false, false, true},
        {false, true, true, false},
        {false, true, true, false},
        {true, false, false, true},
    };
    for (CardColor a = 0; a < 4; ++a) {
        for (CardColor b = 0; b < 4; ++b) {
            EXPECT_EQ(Card(a, 5, true).isColorAlike(Card(b, 9, false)), alike[a][b]) << a << " vs " << b;
            EXPECT_EQ(Card(a, 5, true).isColorSame(Card(b, 9, false)), a == b) << a << " vs " << b;
        }
    }
    // The ace wildcard's suit -1 is neither red nor black.
    EXPECT_FALSE(ACE_WILDCARD.isColorAlike(Card(0, 1, true)));
    EXPECT_FALSE(ACE_WILDCARD.isColorAlike(Card(1, 1, true)));
}

TEST(Card, TokenIsSuitValueAndOpenFlag) {
    EXPECT_EQ(Card(2, 13, true).convertToString(), "2-13-1");
    EXPECT_EQ(Card(0, 1, false).convertToString(), "0-1-0");
    EXPECT_EQ(INVALID_CARD.convertToString(), "1-0-0");
}
