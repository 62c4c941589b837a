/*
 * Keeps the stock as two parallel lists, the cards in m_queData and their nodes in m_cards, which
 * must stay in the same order. Adding and inserting store only cards that got a node, and the
 * changes made here end in onChangeCard, which announces them and refreshes what is visible. A tap
 * takes no card off the pile: searchTouchQue only reports it, with an empty stack.
 */
#include "view/UIHandCloseCardQueue.h"

#include <cmath>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"
#include "view/UIMoveCardQueue.h"
#include "view/ViewMessages.h"

namespace {

constexpr int kCardBgZOrder = -1;

}  // namespace

UIHandCloseCardQueue* UIHandCloseCardQueue::create(const CardQueue& queue) {
    return engine::createObject<UIHandCloseCardQueue>(queue);
}

UIHandCloseCardQueue::~UIHandCloseCardQueue() { giveBackCardBg(); }

bool UIHandCloseCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) {
        return false;
    }
    setArea(CARD_AREA_HAND_CLOSE);
    showOnlyOne();
    return true;
}

void UIHandCloseCardQueue::onChangeCard() {
    engine::NotificationCenter::getInstance()->postNotification(kMsgCloseQueneChange, this);
    showOnlyOne();
}

UIMoveCardQueue* UIHandCloseCardQueue::searchTouchQue(const engine::Vec2& worldPoint) {
    if (!isContainPos(worldPoint)) {
        return nullptr;
    }
    removeTip();
    // The test above looks at the rectangle, not at the cards, so an empty stock answers a tap
    // too.
    return UIMoveCardQueue::create(CardQueue(), CARD_AREA_HAND_CLOSE, 0);
}

bool UIHandCloseCardQueue::isContainPos(const engine::Vec2& worldPoint) const {
    const engine::Vec2 p = convertToNodeSpace(worldPoint);
    const engine::Size& card = CardNode::getCardSize();
    // The edges count as inside: with a card 100 wide, x from -50 to 50 hits.
    return std::fabs(p.x) <= card.width / 2.0f && std::fabs(p.y) <= card.height / 2.0f;
}

void UIHandCloseCardQueue::addCards(const CardQueue& queue, bool open) {
    for (int q = 0; q < queue.size(); ++q) {
        Card card = queue[q];
        card.open = open;
        CardNode* node = takeNode(card, engine::Vec2::zero(), size());
        if (node == nullptr) {
            // Stopping before either list grows keeps cards and nodes paired; the cards already
            // added stay.
            break;
        }
        m_queData.pushBack(card);
        m_cards.push_back(node);
    }
    resetZorder();
    onChangeCard();
}

void UIHandCloseCardQueue::insertCards(const CardQueue& queue, int i) {
    const bool append = i < 0 || i >= size();
    const int at = append ? size() : i;
    std::vector<Card> cards = queue.getCards();
    int inserted = 0;
    for (Card& card : cards) {
        card.open = false;
        CardNode* node = takeNode(card, engine::Vec2::zero(), at + inserted);
        if (node == nullptr) {
            break;
        }
        m_cards.insert(m_cards.begin() + at + inserted, node);
        ++inserted;
    }
    // Cards left without a node are cut off, so the data gains as many entries as m_cards did.
    // Inserting 3 cards at 2 in a pile of 5 puts them at 2, 3 and 4, and the old card 2 moves to
    // 5.
    cards.resize(static_cast<std::size_t>(inserted));
    m_queData.insert(CardQueue(cards), at);
    resetZorder();
    onChangeCard();
}

Card UIHandCloseCardQueue::removeCardByMiddle(int i) {
    const Card card = dropCardByMiddle(i);
    // Runs for a bad index too, so the message does not prove that a card left.
    onChangeCard();
    return card;
}

void UIHandCloseCardQueue::removeCardByMiddle(const CardQueue& queue) {
    dropCardsByMiddle(queue);
    onChangeCard();
}

void UIHandCloseCardQueue::resetTip() {
    if (m_tip != nullptr) {
        m_tip->setPreferredSize(m_tipBaseSize);
    }
}

void UIHandCloseCardQueue::setVisibleCardBg(bool visible) {
    if (m_cardBg == nullptr) {
        // Hiding a background that was never shown takes no node from the pool.
        if (!visible) {
            return;
        }
        m_cardBg = CardNodePool::getInstance()->get();
        m_cardBg->initCard(INVALID_CARD);
        m_cardBg->setPosition(engine::Vec2::zero());
        addChild(m_cardBg, kCardBgZOrder);
    }
    m_cardBg->setVisible(visible);
}

void UIHandCloseCardQueue::giveBackCardBg() {
    if (m_cardBg != nullptr) {
        CardNode* node = m_cardBg;
        // Cleared before the node is handed over, so when the destructor runs after removeSelf it
        // finds null and the node is returned only once.
        m_cardBg = nullptr;
        CardNodePool::getInstance()->put(node);
    }
}

void UIHandCloseCardQueue::removeSelf() {
    giveBackCardBg();
    UICardQueue::removeSelf();
}
