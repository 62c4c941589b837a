/*
 * Runs the waste fan, in which a card's x depends only on its distance from the top. Each change
 * to the pile shifts those distances, so new cards are placed at once, while the cards already
 * there are moved by the separate moveAction calls. The add and insert variants must run before
 * the change and the remove variants after it, because they pick their cards by the current top.
 */
#include "view/UIHandOpenCardQueue.h"

#include <algorithm>

#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"
#include "view/UIMoveCardQueue.h"

namespace {

constexpr float kSlideDuration = 0.1f;
constexpr int kVisibleCards = 3;

}  // namespace

UIHandOpenCardQueue* UIHandOpenCardQueue::create(const CardQueue& queue) {
    return engine::createObject<UIHandOpenCardQueue>(queue);
}

bool UIHandOpenCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) {
        return false;
    }
    setArea(CARD_AREA_HAND_OPEN);
    initCardsPos();
    showOnlyOne();
    return true;
}

float UIHandOpenCardQueue::fanX(int fromTopIndex) {
    // With a card 100 wide, distances 0, 1 and 2 give 0, -38 and -76, and 7 also gives -76. A
    // negative distance counts as 0.
    return -static_cast<float>(std::min(std::max(fromTopIndex, 0), 2)) * kFanStep * CardNode::getCardSize().width;
}

void UIHandOpenCardQueue::showOnlyOne() {
    const int n = size();
    for (int i = 0; i < n; ++i) {
        m_cards[static_cast<std::size_t>(i)]->setVisible(n - 1 - i < kVisibleCards);
    }
}

void UIHandOpenCardQueue::initCardsPos() {
    const int n = size();
    for (int i = 0; i < n; ++i) {
        m_cards[static_cast<std::size_t>(i)]->setPosition(engine::Vec2(fanX(n - 1 - i), 0.0f));
    }
}

CardNode* UIHandOpenCardQueue::fromTop(int d) const {
    // Null past the bottom of the pile, which the slide helpers accept, so callers need not check
    // short piles.
    const int i = size() - 1 - d;
    return i >= 0 && i < size() ? m_cards[static_cast<std::size_t>(i)] : nullptr;
}

UIMoveCardQueue* UIHandOpenCardQueue::searchTouchQue(const engine::Vec2& worldPoint) {
    CardNode* top = getLastCard();
    if (top == nullptr || !top->isContainPos(worldPoint)) {
        return nullptr;
    }
    removeTip();
    // The top card lies on the pile origin, so a point in pile coordinates also serves as the
    // offset within that card.
    const engine::Vec2 offset = convertToNodeSpace(worldPoint);
    const Card card = removeLastCard();
    UIMoveCardQueue* stack = UIMoveCardQueue::create(CardQueue({card}), CARD_AREA_HAND_OPEN, 0);
    if (stack != nullptr) {
        stack->setPosition(getCardBgPosW());
        stack->setTouchOffset(offset);
    }
    return stack;
}

void UIHandOpenCardQueue::addCards(const CardQueue& queue) {
    insertCards(queue, -1);
}

void UIHandOpenCardQueue::insertCards(const CardQueue& queue, int i) {
    const int at = i < 0 || i >= size() ? size() : i;
    std::vector<CardNode*> added;
    for (int q = 0; q < queue.size(); ++q) {
        CardNode* node = takeNode(queue[q], engine::Vec2::zero(), at + q);
        if (node == nullptr) {
            break;
        }
        added.push_back(node);
    }
    std::vector<Card> cards = queue.getCards();
    // Trimmed to the nodes obtained, so that data and nodes grow by the same number.
    cards.resize(added.size());
    m_queData.insert(CardQueue(cards), at);
    m_cards.insert(m_cards.begin() + at, added.begin(), added.end());
    // Counted after the insertion, since distances refer to the new top. Appending 3 cards to 4
    // gives n = 7 and distances 2, 1 and 0 for the new cards.
    const int n = size();
    for (std::size_t k = 0; k < added.size(); ++k) {
        added[k]->setPosition(engine::Vec2(fanX(n - 1 - (at + static_cast<int>(k))), 0.0f));
    }
    resetZorder();
    onChangeCard();
}

void UIHandOpenCardQueue::slideTo(CardNode* node, float x) {
    if (node != nullptr) {
        node->runAction(engine::MoveTo::create(kSlideDuration, engine::Vec2(x, node->getPositionY())));
    }
}

void UIHandOpenCardQueue::slideBy(CardNode* node, float dx) {
    if (node != nullptr) {
        node->runAction(engine::MoveBy::create(kSlideDuration, engine::Vec2(dx, 0.0f)));
    }
}

void UIHandOpenCardQueue::moveActionByAddCards(int n) {
    if (n < 1 || isEmpty()) {
        return;
    }
    const float step = kFanStep * CardNode::getCardSize().width;
    if (n == 1) {
        // One new card pushes both by one step: 0 to -38 and -38 to -76. The third card is already
        // at the fan's limit.
        slideBy(fromTop(0), -step);
        slideBy(fromTop(1), -step);
    } else {
        // Two or more new cards leave the old ones at distance 2 or beyond, so both end at the
        // limit wherever they started.
        slideTo(fromTop(0), -2.0f * step);
        slideTo(fromTop(1), -2.0f * step);
    }
}

void UIHandOpenCardQueue::moveActionByInsertCards(int n, int i) {
    if (n < 1 || isEmpty()) {
        return;
    }
    if (i < 0 || i >= size()) {
        moveActionByAddCards(n);
        return;
    }
    // Cards from i upwards keep their distance from the top. Below i, only a card at distance 1
    // still has room to move, and that is the case just when i is the top index.
    if (i > 0 && i == size() - 1) {
        slideTo(m_cards[static_cast<std::size_t>(i - 1)], -2.0f * kFanStep * CardNode::getCardSize().width);
    }
}

void UIHandOpenCardQueue::moveActionByRemoveCards(int n) {
    if (n < 1 || isEmpty()) {
        return;
    }
    const float step = kFanStep * CardNode::getCardSize().width;
    // After one card left, the new top comes from -38; after two or more it comes from -76 and
    // needs two steps. The card under it goes from -76 to -38 either way. The moves are relative,
    // so both cards must still stand on their old fan places.
    slideBy(fromTop(0), n == 1 ? step : 2.0f * step);
    slideBy(fromTop(1), step);
}

void UIHandOpenCardQueue::moveActionByRemoveCard() {
    for (int d = 0; d < kVisibleCards; ++d) {
        CardNode* node = fromTop(d);
        if (node != nullptr) {
            node->setPositionX(fanX(d));
        }
    }
}

Card UIHandOpenCardQueue::removeCardByMiddle(int i) {
    const Card card = dropCardByMiddle(i);
    onChangeCard();
    return card;
}

void UIHandOpenCardQueue::removeCardByMiddle(const CardQueue& queue) {
    dropCardsByMiddle(queue);
    onChangeCard();
}
