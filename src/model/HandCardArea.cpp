/*
 * Fills, empties and searches the stock and the waste, which are two independent CardQueue
 * objects.
 */
#include "model/HandCardArea.h"

namespace {

// CardQueue::getCardIndex answers -1 for an invalid card, so INVALID_CARD must be swapped for the
// wildcard before the search.
const Card& searchKey(const Card& card) { return card == INVALID_CARD ? ACE_WILDCARD : card; }

}  // namespace

void HandCardArea::initQueueCards(const std::vector<Card>& closeCards, const std::vector<Card>& openCards) {
    m_closeQueue.initCards(closeCards);
    m_openQueue.initCards(openCards);
}

void HandCardArea::clear() {
    m_closeQueue.clear();
    m_openQueue.clear();
}

int HandCardArea::getCardIndexByOpenQue(const Card& card) const { return m_openQueue.getCardIndex(searchKey(card)); }

int HandCardArea::getCardIndexByCloseQue(const Card& card) const { return m_closeQueue.getCardIndex(searchKey(card)); }
