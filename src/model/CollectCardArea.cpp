/*
 * Holds the foundations as an array of CardQueue and leaves the building rule to
 * CardQueue::canCollectCard. The setters store whatever they are given, so a caller that wants the
 * rule kept asks tryToCollectCard first and then adds the card.
 */
#include "model/CollectCardArea.h"

void CollectCardArea::initQueueCards(int i, const std::vector<Card>& cards) {
    if (isIndex(i)) {
        m_queues[i].initCards(cards);
    }
}

// Returns a copy; changes to it reach the foundation only through setQueue.
CardQueue CollectCardArea::getQueue(int i) const { return isIndex(i) ? m_queues[i] : CardQueue(); }

void CollectCardArea::setQueue(const CardQueue& queue, int i) {
    if (isIndex(i)) {
        m_queues[i] = queue;
    }
}

void CollectCardArea::addCards(int i, const std::vector<Card>& cards) {
    if (isIndex(i)) {
        m_queues[i].pushBack(cards);
    }
}

void CollectCardArea::clear() {
    for (CardQueue& queue : m_queues) {
        queue.clear();
    }
}

int CollectCardArea::getCardsNum() const {
    int count = 0;
    for (const CardQueue& queue : m_queues) {
        count += queue.size();
    }
    return count;
}

int CollectCardArea::tryToCollectCard(const Card& card) const {
    // An ace fits every empty foundation, so the lowest empty one gets it.
    for (int i = 0; i < kQueueCount; ++i) {
        if (m_queues[i].canCollectCard(card)) {
            return i;
        }
    }
    return -1;
}

Card CollectCardArea::getLastCard(int i) const { return isIndex(i) ? m_queues[i].getLastCard() : INVALID_CARD; }

Card CollectCardArea::removeLastCard(int i) { return isIndex(i) ? m_queues[i].removeLastCard() : INVALID_CARD; }

std::vector<Card> CollectCardArea::getNextCards() const {
    std::vector<Card> next;
    next.reserve(kQueueCount);
    for (const CardQueue& queue : m_queues) {
        // Empty foundations add INVALID_CARD too, so position i in the result stays foundation i.
        next.push_back(queue.getNextCard());
    }
    return next;
}
