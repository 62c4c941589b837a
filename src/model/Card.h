#pragma once

#include <cstdint>
#include <string>

/// Suit of a card: 0..3. Suits 1 and 2 are red, 0 and 3 black; which symbol a suit shows is up
/// to the theme's card images. -1 appears only in ACE_WILDCARD.
using CardColor = std::int32_t;

/// One playing card, a plain value copied freely. Value 1 is the ace, 13 the king; a card with
/// value 0 is invalid whatever its suit and open flag.
struct Card {
    CardColor color = 1;
    std::int32_t value = 0;
    bool open = false;

    /// A default card is INVALID_CARD.
    constexpr Card() = default;
    constexpr Card(CardColor cardColor, int cardValue, bool isOpen)
        : color(cardColor), value(cardValue), open(isOpen) {}

    /// Suit and value only; the open flag is ignored.
    constexpr bool operator==(const Card& other) const { return color == other.color && value == other.value; }
    constexpr bool operator!=(const Card& other) const { return !(*this == other); }

    constexpr bool isInvalidCard() const { return value == 0; }
    constexpr bool isColorSame(const Card& other) const { return color == other.color; }
    /// Both red (suits 1, 2) or both black (suits 0, 3). A suit outside 0..3 is alike to nothing.
    bool isColorAlike(const Card& other) const;

    /// The card token of saved games: "suit-value-open", e.g. "2-13-1" for a face-up king of suit 2.
    std::string convertToString() const;
};

/// Returned (as a copy) wherever there is no card to give: an empty pile, an index out of range.
inline constexpr Card INVALID_CARD{1, 0, false};

/// Search key for CardQueue::getCardIndex that matches the first ace of any suit.
inline constexpr Card ACE_WILDCARD{-1, 1, false};
