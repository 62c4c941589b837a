#pragma once

#include <string>

#include "model/Card.h"

/// Deals games into the table areas. For now it holds the text and numeric forms of a card:
///   card code  two characters, suit digit "0".."3" then value "1".."9", "0" (10), "J", "Q", "K";
///   card hex   suit * 16 + value (0x01..0x0D, 0x11..0x1D, 0x21..0x2D, 0x31..0x3D).
/// The singleton and the dealing operations are added with the deal flow.
class DealManager {
public:
    /// The card code of a valid card; "" (and a log line) for a suit outside 0..3 or a value
    /// outside 1..13.
    static std::string getCardString(const Card& card);
    /// A face-down card from a card code; INVALID_CARD (and a log line) for a code that is too
    /// short or names a suit or value out of range. Characters after the second are ignored.
    static Card parseCard(const std::string& code);

    static int getCardHex(const Card& card) { return card.color * 16 + card.value; }
    static CardColor getCardColor(int hex) { return hex / 16; }
    static int getCardValue(int hex) { return hex % 16; }

    static bool isValidColor(CardColor color) { return color >= 0 && color <= 3; }
    static bool isValidValue(int value) { return value >= 1 && value <= 13; }
};
