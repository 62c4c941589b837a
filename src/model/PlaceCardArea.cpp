/*
 * Holds the tableau piles and answers move questions by asking each CardQueue in turn. The
 * searches report pile numbers or card indexes and change nothing; the caller then moves cards
 * with removeCards and addCards. Neither of those turns cards over, so uncovering a new top takes
 * a separate step such as openAllLastCard.
 */
#include "model/PlaceCardArea.h"

void PlaceCardArea::initQueueCards(int i, const std::vector<Card>& cards) {
    if (isIndex(i)) {
        m_queues[i].initCards(cards);
    }
}

CardQueue PlaceCardArea::getQueue(int i) const { return isIndex(i) ? m_queues[i] : CardQueue(); }

void PlaceCardArea::setQueue(const CardQueue& queue, int i) {
    if (isIndex(i)) {
        m_queues[i] = queue;
    }
}

void PlaceCardArea::addCards(int i, const std::vector<Card>& cards) {
    if (isIndex(i)) {
        m_queues[i].pushBack(cards);
    }
}

// The removed run comes back bottom first, so addCards can append it to another pile in the same
// order.
std::vector<Card> PlaceCardArea::removeCards(int i, int idx) {
    return isIndex(i) ? m_queues[i].removeCardsAfterIdx(idx) : std::vector<Card>();
}

void PlaceCardArea::clear() {
    for (CardQueue& queue : m_queues) {
        queue.clear();
    }
}

void PlaceCardArea::openAllLastCard() {
    for (CardQueue& queue : m_queues) {
        queue.openLastCard();
    }
}

int PlaceCardArea::getCardsNum() const {
    int count = 0;
    for (const CardQueue& queue : m_queues) {
        count += queue.size();
    }
    return count;
}

// Empty piles count as open, so a cleared tableau gives true.
bool PlaceCardArea::isAllOpen() const {
    for (const CardQueue& queue : m_queues) {
        if (!queue.isAllOpen()) {
            return false;
        }
    }
    return true;
}

std::vector<Card> PlaceCardArea::getAllOpenCards(int i) const {
    return isIndex(i) ? m_queues[i].getAllOpenCards() : std::vector<Card>();
}

int PlaceCardArea::getCardIndex(const Card& card, int i) const { return isIndex(i) ? m_queues[i].getCardIndex(card) : -1; }

int PlaceCardArea::tryToPlaceCard(const Card& card) const {
    for (int i = 0; i < kQueueCount; ++i) {
        if (m_queues[i].canPlaceCard(card)) {
            return i;
        }
    }
    return -1;
}

std::vector<int> PlaceCardArea::tryToPlaceToCard(const Card& c) const {
    std::vector<int> result{-1, -1};
    for (int i = 0; i < kQueueCount; ++i) {
        const int index = m_queues[i].canPlaceInCard(c);
        if (index >= 0) {
            // The search goes on after a match, so the highest-numbered fitting pile wins, whereas
            // tryToPlaceCard returns the lowest.
            result = {i, index};
        }
    }
    return result;
}

int PlaceCardArea::tryCollectToCard(const Card& c) const {
    for (int i = 0; i < kQueueCount; ++i) {
        const Card top = m_queues[i].getLastCard();
        // The invalid test matters for empty piles: INVALID_CARD has suit 1 and value 0, so it
        // would otherwise pass as the card below the ace of suit 1.
        if (!top.isInvalidCard() && top.color == c.color && top.value + 1 == c.value) {
            return i;
        }
    }
    return -1;
}

int PlaceCardArea::checkHaveKByOpen() const {
    for (int i = 0; i < kQueueCount; ++i) {
        for (const Card& card : m_queues[i].getAllOpenCards()) {
            // Index 0 means the king already lies at the bottom of its pile. A king at index 3 has
            // three cards beneath it, so its pile is reported.
            if (card.value == 13 && m_queues[i].getCardIndex(card) > 0) {
                return i;
            }
        }
    }
    return -1;
}
