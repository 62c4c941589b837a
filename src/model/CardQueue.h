#pragma once

#include <string>
#include <vector>

#include "model/Card.h"

/// An ordered pile of cards, owned by value. Index 0 is the bottom card (dealt first, lying
/// underneath); the last card is the top, the visible one that moves first. Every index below
/// counts from the bottom. Out-of-range indexes give INVALID_CARD or do nothing; nothing fails.
class CardQueue {
public:
    CardQueue() = default;
    explicit CardQueue(const std::vector<Card>& cards) : m_cards(cards) {}

    void initCards(const std::vector<Card>& cards) { m_cards = cards; }
    void initCards(const CardQueue& queue) { m_cards = queue.m_cards; }

    int size() const { return static_cast<int>(m_cards.size()); }
    bool isEmpty() const { return m_cards.empty(); }
    void clear() { m_cards.clear(); }

    /// A copy of the cards, bottom first.
    std::vector<Card> getCards() const { return m_cards; }
    /// Card i; INVALID_CARD when i is not 0..size()-1.
    Card operator[](int i) const;
    Card getLastCard() const;

    void openLastCard();
    void closeLastCard();
    void openAllCards();
    void closeAllCards();
    /// True for an empty queue.
    bool isAllOpen() const;
    /// The face-up cards in queue order.
    std::vector<Card> getAllOpenCards() const;

    Card removeLastCard();
    /// Removes up to n cards from the top and returns them top first.
    std::vector<Card> removeLastCards(int n);
    /// Removes the cards at index i and above and returns them bottom first.
    std::vector<Card> removeCardsAfterIdx(int i);
    /// Removes card i, closing the gap; INVALID_CARD when out of range.
    Card removeCardByMiddle(int i);
    /// For each card of q in order, removes the first equal card of this queue (missing ones skipped).
    void removeCardByMiddle(const CardQueue& q);
    /// For each card of q in order, turns the first equal card of this queue face up.
    void openCardsByMiddle(const CardQueue& q);

    void pushBack(const Card& card) { m_cards.push_back(card); }
    void pushBack(const std::vector<Card>& cards);
    void pushBack(const CardQueue& queue) { pushBack(queue.m_cards); }
    /// Inserts q's cards so that its first card takes index pos; appends when pos is not 0..size()-1.
    void insert(const CardQueue& q, int pos);

    /// Index of the first card equal to c; with ACE_WILDCARD the first ace of any suit; -1 when
    /// none or when c is invalid.
    int getCardIndex(const Card& c) const;
    /// The face-down card a foundation with this top expects next (value 14 after a king);
    /// INVALID_CARD when empty.
    Card getNextCard() const;

    /// Foundation rule: an ace on an empty queue, else the same suit one rank above the top.
    bool canCollectCard(const Card& c) const;
    /// Tableau rule: a king on an empty queue, else a face-up top of the other colour exactly one
    /// rank above c. An invalid card is never accepted.
    bool canPlaceCard(const Card& c) const;
    /// Index of the face-up card that, with everything above it, could be moved onto c; the walk
    /// goes from the top down and stops at the first face-down card. -1 when none.
    int canPlaceInCard(const Card& c) const;

    void reverse();
    /// The card tokens joined by ","; "" for an empty queue.
    std::string convertToString() const;

private:
    bool isIndex(int i) const { return i >= 0 && i < size(); }

    std::vector<Card> m_cards;
};
