/*
 * Gives a foundation pile its touch tests, the lifting of its top card and the adding of cards.
 * Cards and nodes change together, and onChangeCard then leaves only the top node visible.
 */
#include "view/UICollectCardQueue.h"

#include <cmath>

#include "view/CardNode.h"
#include "view/UIMoveCardQueue.h"

UICollectCardQueue* UICollectCardQueue::create(const CardQueue& queue) {
    return engine::createObject<UICollectCardQueue>(queue);
}

bool UICollectCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) {
        return false;
    }
    setArea(CARD_AREA_COLLECT);
    onChangeCard();
    return true;
}

UIMoveCardQueue* UICollectCardQueue::searchTouchQue(const engine::Vec2& worldPoint) {
    if (isEmpty() || !isContainPos(worldPoint)) {
        return nullptr;
    }
    // Removed before the stack is created, so the card's node is back in the pool when the stack
    // needs one.
    const Card card = removeLastCard();
    UIMoveCardQueue* stack = UIMoveCardQueue::create(CardQueue({card}), CARD_AREA_COLLECT, 0);
    if (stack != nullptr) {
        stack->setPosition(getCardBgPosW());
        stack->setTouchOffset(convertToNodeSpace(worldPoint));
    }
    return stack;
}

bool UICollectCardQueue::isContainPos(const engine::Vec2& worldPoint) const {
    const engine::Vec2 p = convertToNodeSpace(worldPoint);
    const engine::Size& card = CardNode::getCardSize();
    return std::fabs(p.x) <= card.width / 2.0f && std::fabs(p.y) <= card.height / 2.0f;
}

bool UICollectCardQueue::isIntersectsCard(const engine::Vec2& worldPoint) const {
    const engine::Vec2 p = convertToNodeSpace(worldPoint);
    const engine::Size& card = CardNode::getCardSize();
    // Two equal rectangles overlap when their centres are less than one width and one height
    // apart. At a width of 100, a distance of 99 counts and 100, where the edges only touch, does
    // not.
    return std::fabs(p.x) < card.width && std::fabs(p.y) < card.height;
}

void UICollectCardQueue::addCards(const CardQueue& queue) {
    for (int q = 0; q < queue.size(); ++q) {
        CardNode* node = takeNode(queue[q], engine::Vec2::zero(), size());
        // Stopping before either list grows keeps m_queData and m_cards the same length.
        if (node == nullptr) {
            break;
        }
        m_queData.pushBack(queue[q]);
        m_cards.push_back(node);
    }
    resetZorder();
    onChangeCard();
}

Card UICollectCardQueue::getNextCard() const { return m_queData.isEmpty() ? INVALID_CARD : m_queData.getNextCard(); }

CardColor UICollectCardQueue::getColor() const { return m_queData.isEmpty() ? 1 : m_queData.getLastCard().color; }
