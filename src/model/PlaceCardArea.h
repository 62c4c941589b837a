#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "model/CardQueue.h"

/// The seven tableau piles, 0 to 6 (pile i receives i + 1 cards in the deal). Each pile has
/// face-down cards at the bottom and a run of face-up cards on top. A plain holder: no messages,
/// views or persistence. Pile indexes outside 0..6 give empty results and are ignored by setters.
class PlaceCardArea : public engine::Ref {
public:
    static constexpr int kQueueCount = 7;

    /// Autoreleased.
    static PlaceCardArea* create() { return engine::createObject<PlaceCardArea>(); }

    PlaceCardArea() = default;
    bool init() { return true; }

    void initQueueCards(int i, const std::vector<Card>& cards);
    CardQueue operator[](int i) const { return getQueue(i); }
    CardQueue getQueue(int i) const;
    void setQueue(const CardQueue& queue, int i);
    void addCards(int i, const std::vector<Card>& cards);
    /// Removes the cards of pile i from index idx up and returns them bottom first.
    std::vector<Card> removeCards(int i, int idx);
    void clear();
    /// Turns the top card of every non-empty pile face up.
    void openAllLastCard();
    int getCardsNum() const;
    bool isAllOpen() const;
    std::vector<Card> getAllOpenCards(int i) const;
    /// CardQueue::getCardIndex in pile i; -1 when i is out of range.
    int getCardIndex(const Card& card, int i) const;

    /// The lowest pile that accepts the card on top; -1 when none.
    int tryToPlaceCard(const Card& card) const;
    /// {pile, card index} of a face-up card that, with everything above it, could be moved onto
    /// c. Every pile is asked and the highest-numbered pile that answers wins; {-1, -1} when none.
    std::vector<int> tryToPlaceToCard(const Card& c) const;
    /// The lowest pile whose top card is valid, of c's suit and one rank below c; -1 when none.
    int tryCollectToCard(const Card& c) const;
    /// The lowest pile holding a face-up king above its bottom card; -1 when none.
    int checkHaveKByOpen() const;

private:
    static bool isIndex(int i) { return i >= 0 && i < kQueueCount; }

    std::array<CardQueue, kQueueCount> m_queues;
};
