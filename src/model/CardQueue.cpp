/*
 * Keeps a pile in a vector whose back is the top card, so taking or adding at the top shifts
 * nothing, while work in the middle closes or opens gaps. The rule checks only read the pile; the
 * caller makes the move itself with the remove and push methods. Searches compare suit and value,
 * so a card is found whether it lies face up or face down.
 */
#include "model/CardQueue.h"

#include <algorithm>
#include <iterator>

Card CardQueue::operator[](int i) const { return isIndex(i) ? m_cards[static_cast<std::size_t>(i)] : INVALID_CARD; }

Card CardQueue::getLastCard() const { return m_cards.empty() ? INVALID_CARD : m_cards.back(); }

void CardQueue::openLastCard() {
    if (!m_cards.empty()) {
        m_cards.back().open = true;
    }
}

void CardQueue::closeLastCard() {
    if (!m_cards.empty()) {
        m_cards.back().open = false;
    }
}

void CardQueue::openAllCards() {
    for (Card& card : m_cards) {
        card.open = true;
    }
}

void CardQueue::closeAllCards() {
    for (Card& card : m_cards) {
        card.open = false;
    }
}

bool CardQueue::isAllOpen() const {
    return std::all_of(m_cards.begin(), m_cards.end(), [](const Card& card) { return card.open; });
}

std::vector<Card> CardQueue::getAllOpenCards() const {
    std::vector<Card> result;
    std::copy_if(m_cards.begin(), m_cards.end(), std::back_inserter(result),
                 [](const Card& card) { return card.open; });
    return result;
}

Card CardQueue::removeLastCard() {
    if (m_cards.empty()) {
        return INVALID_CARD;
    }
    // Copied first, because pop_back destroys the element.
    const Card card = m_cards.back();
    m_cards.pop_back();
    return card;
}

// Taking 2 from a pile a, b, c gives c, b, so pushing the result onto another pile turns the order
// round. A zero or negative n removes nothing.
std::vector<Card> CardQueue::removeLastCards(int n) {
    std::vector<Card> removed;
    for (int k = 0; k < n && !m_cards.empty(); ++k) {
        removed.push_back(m_cards.back());
        m_cards.pop_back();
    }
    return removed;
}

std::vector<Card> CardQueue::removeCardsAfterIdx(int i) {
    if (i >= size()) {
        return {};
    }
    // A negative index is raised to 0 and so takes the whole pile.
    const auto first = m_cards.begin() + std::max(i, 0);
    std::vector<Card> removed(first, m_cards.end());
    m_cards.erase(first, m_cards.end());
    return removed;
}

Card CardQueue::removeCardByMiddle(int i) {
    if (!isIndex(i)) {
        return INVALID_CARD;
    }
    const auto at = m_cards.begin() + i;
    const Card card = *at;
    m_cards.erase(at);
    return card;
}

// Each wanted card removes at most one match, so a card listed twice in q removes two equal cards
// when there are two.
void CardQueue::removeCardByMiddle(const CardQueue& q) {
    for (const Card& wanted : q.m_cards) {
        const auto found = std::find(m_cards.begin(), m_cards.end(), wanted);
        if (found != m_cards.end()) {
            m_cards.erase(found);
        }
    }
}

void CardQueue::openCardsByMiddle(const CardQueue& q) {
    for (const Card& wanted : q.m_cards) {
        const auto found = std::find(m_cards.begin(), m_cards.end(), wanted);
        if (found != m_cards.end()) {
            found->open = true;
        }
    }
}

void CardQueue::pushBack(const std::vector<Card>& cards) { m_cards.insert(m_cards.end(), cards.begin(), cards.end()); }

void CardQueue::insert(const CardQueue& q, int pos) {
    // Copy first: q may be this queue.
    const std::vector<Card> cards = q.m_cards;
    // For an empty queue 0 is not a valid index either, and end() is then the same place.
    const auto at = isIndex(pos) ? m_cards.begin() + pos : m_cards.end();
    m_cards.insert(at, cards.begin(), cards.end());
}

int CardQueue::getCardIndex(const Card& c) const {
    if (c.isInvalidCard()) {
        return -1;
    }
    // The wildcard's suit -1 equals no suit of 0..3, so plain equality would miss every ace; this
    // case compares the value alone.
    const bool anyAce = c.color == ACE_WILDCARD.color && c.value == ACE_WILDCARD.value;
    for (int i = 0; i < size(); ++i) {
        const Card& card = m_cards[static_cast<std::size_t>(i)];
        if (anyAce ? card.value == 1 : card == c) {
            return i;
        }
    }
    return -1;
}

Card CardQueue::getNextCard() const {
    if (m_cards.empty()) {
        return INVALID_CARD;
    }
    const Card& top = m_cards.back();
    return Card(top.color, top.value + 1, false);
}

bool CardQueue::canCollectCard(const Card& c) const {
    if (c.isInvalidCard()) {
        return false;
    }
    // An empty pile yields INVALID_CARD with value 0, so the rank test below could match only an
    // ace, which has already been accepted.
    const Card top = getLastCard();
    if (top.isInvalidCard() && c.value == 1) {
        return true;
    }
    return c.color == top.color && c.value == top.value + 1;
}

bool CardQueue::canPlaceCard(const Card& c) const {
    // An invalid card would otherwise fit on any face-up ace of the other colour.
    if (c.isInvalidCard()) {
        return false;
    }
    const Card top = getLastCard();
    const bool kingOnEmpty = m_cards.empty() && c.value == 13;
    // INVALID_CARD is face down, so an empty pile always leaves here, with the king test as its
    // answer. Past this point the top is real, face up and not of c's colour: a red 9 takes a
    // black 8, since 9 == 8 + 1.
    if (!top.open || top.isColorAlike(c)) {
        return kingOnEmpty;
    }
    return top.value == c.value + 1 || kingOnEmpty;
}

// The reverse of canPlaceCard: c is the card that stays, and this pile supplies the run. With
// face-up 1-9, 0-8, 1-7 and c the 9 of suit 2, the 7 fails on colour, the 8 fits, and the result
// is index 1, so 8 and 7 would move together.
int CardQueue::canPlaceInCard(const Card& c) const {
    for (int i = size() - 1; i >= 0; --i) {
        const Card& card = m_cards[static_cast<std::size_t>(i)];
        if (!card.open) {
            return -1;
        }
        if (!card.isColorAlike(c) && c.value == card.value + 1) {
            return i;
        }
    }
    return -1;
}

void CardQueue::reverse() { std::reverse(m_cards.begin(), m_cards.end()); }

std::string CardQueue::convertToString() const {
    std::string text;
    for (const Card& card : m_cards) {
        // A card token is never empty, so only the first card goes without a comma.
        if (!text.empty()) {
            text += ',';
        }
        text += card.convertToString();
    }
    return text;
}
