#include <gtest/gtest.h>

#include <string>

#include "deal/DealManager.h"
#include "engine/core/Log.h"

TEST(DealManager, CardCodesRoundTripForAllFiftyTwoCards) {
    for (CardColor suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            const Card card(suit, value, true);
            const std::string code = DealManager::getCardString(card);
            ASSERT_EQ(code.size(), 2u);
            const Card parsed = DealManager::parseCard(code);
            EXPECT_EQ(parsed, card) << code;
            EXPECT_FALSE(parsed.open) << code;
        }
    }
}

TEST(DealManager, CardCodesUseZeroForTenAndLettersForCourtCards) {
    struct Case {
        Card card;
        const char* code;
    };
    const Case cases[] = {
        {Card(0, 1, false), "01"}, {Card(2, 10, false), "20"}, {Card(1, 10, true), "10"},
        {Card(3, 13, false), "3K"}, {Card(1, 12, false), "1Q"}, {Card(0, 11, false), "0J"},
        {Card(2, 9, false), "29"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(DealManager::getCardString(test.card), test.code);
        EXPECT_EQ(DealManager::parseCard(test.code), test.card) << test.code;
    }
}

TEST(DealManager, MalformedOrOutOfRangeCodesGiveTheInvalidCard) {
    const char* const codes[] = {"4K", "9A", "", "3", "x1", "-1", " 1", "3A", "3j", "3 ", "0\n", "3k"};
    for (const char* code : codes) {
        engine::LogCapture log;
        const Card card = DealManager::parseCard(code);
        EXPECT_EQ(card.color, INVALID_CARD.color) << '"' << code << '"';
        EXPECT_EQ(card.value, INVALID_CARD.value) << '"' << code << '"';
        EXPECT_FALSE(card.open);
        EXPECT_EQ(log.lines().size(), 1u) << '"' << code << '"';
    }
}

TEST(DealManager, ParseCardReadsOnlyTheFirstTwoCharacters) {
    EXPECT_EQ(DealManager::parseCard("2Q,"), Card(2, 12, false));
}

TEST(DealManager, InvalidCardsHaveNoCode) {
    const Card cards[] = {INVALID_CARD, Card(4, 1, true), Card(-1, 1, false), Card(0, 14, true), Card(2, -3, true)};
    for (const Card& card : cards) {
        engine::LogCapture log;
        EXPECT_EQ(DealManager::getCardString(card), "") << card.convertToString();
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST(DealManager, CardHexIsSuitTimesSixteenPlusValue) {
    EXPECT_EQ(DealManager::getCardHex(Card(0, 1, false)), 0x01);
    EXPECT_EQ(DealManager::getCardHex(Card(1, 13, true)), 0x1D);
    EXPECT_EQ(DealManager::getCardHex(Card(3, 10, false)), 0x3A);
    for (CardColor suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            const int hex = DealManager::getCardHex(Card(suit, value, false));
            EXPECT_EQ(DealManager::getCardColor(hex), suit);
            EXPECT_EQ(DealManager::getCardValue(hex), value);
        }
    }
}

TEST(DealManager, ValidSuitsAreZeroToThreeAndValuesOneToThirteen) {
    struct Case {
        int number;
        bool color;
        bool value;
    };
    const Case cases[] = {{-1, false, false}, {0, true, false}, {1, true, true}, {3, true, true},
                          {4, false, true}, {13, false, true}, {14, false, false}};
    for (const Case& test : cases) {
        EXPECT_EQ(DealManager::isValidColor(test.number), test.color) << test.number;
        EXPECT_EQ(DealManager::isValidValue(test.number), test.value) << test.number;
    }
}
