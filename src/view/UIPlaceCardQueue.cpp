/*
 * Spreads one tableau pile downward and keeps its card data and card nodes matched index by index.
 * The layout runs in one direction: calcGapYPercent() picks the face-up step, stepBelow() turns it
 * into points for one card, and placeFromFirst() chains the nodes from card 0. Adding or inserting
 * cards recomputes the step, while removing listed cards keeps the current one and only closes the
 * holes. Node positions are local to the pile, and callers get world points.
 */
#include "view/UIPlaceCardQueue.h"

#include <algorithm>

#include "engine/action/MoveBy.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "theme/ThemesManager.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"
#include "view/UIMoveCardQueue.h"

namespace {

constexpr int kShrinkingFaceTheme = 6;
constexpr float kMoveDownDuration = 0.15f;

}  // namespace

UIPlaceCardQueue* UIPlaceCardQueue::create(const CardQueue& queue) { return engine::createObject<UIPlaceCardQueue>(queue); }

bool UIPlaceCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) {
        return false;
    }
    // Zero stands for a step not worked out yet; resetCardsPos() and getNextCardPosW() test for it
    // and compute the step on demand.
    m_calcGapYPercent = 0.0f;
    setArea(CARD_AREA_PLACE);
    initCardsPos();
    return true;
}

void UIPlaceCardQueue::calcGapYPercent() {
    if (ThemesManager::getInstance()->getCardFaceID() != kShrinkingFaceTheme) {
        m_calcGapYPercent = kMinOpenStep;
        return;
    }
    const float h = CardNode::getCardSize().height;
    const float avail = static_cast<float>(GameData::getInstance()->getPlaceSafeHeight() -
                                           PlatformFunc::getSafeAreaBottomHeight());
    float sum = 0.0f;
    float down = 0.0f;
    int up = 0;
    const int n = m_queData.size();
    for (int i = 0; i + 1 < n; ++i) {
        const bool open = m_queData[i].open;
        sum += i + 2 == n ? h : (open ? kMaxOpenStep * h : kClosedStep * h);
        if (open) {
            ++up;
        } else {
            down += kClosedStep * h;
        }
    }
    // The second test also protects the division below, which would have no face-up card to share
    // the space among.
    if (sum < avail || up == 0) {
        m_calcGapYPercent = kMaxOpenStep;
        return;
    }
    // Face-down cards keep their fixed step, and the remaining height is shared by the face-up
    // cards below the top one. With H = 100, 600 points available and 19 cards of which the first
    // 3 are face down, sum is 45 + 560 + 100 = 705, so the step is (600 - 45) / 15 / 100 = 0.37.
    // With only 400 points it would be about 0.237 and is raised to 0.307, so such a pile can
    // outgrow the space.
    const float step = (avail - down) / static_cast<float>(up) / h;
    m_calcGapYPercent = std::min(std::max(step, kMinOpenStep), kMaxOpenStep);
}

float UIPlaceCardQueue::stepBelow(int i) const {
    const float h = CardNode::getCardSize().height;
    return m_queData[i].open ? m_calcGapYPercent * h : kClosedStep * h;
}

// Each card hangs from the one before it, so the order must run upward from index 1. Card 0 isn't
// moved here. With H = 100, a step of 0.307 and cards down, down, up, up, the y values are 0, -15,
// -30 and -60.7.
void UIPlaceCardQueue::placeFromFirst() {
    for (std::size_t i = 1; i < m_cards.size(); ++i) {
        const engine::Vec2& above = m_cards[i - 1]->getPosition();
        m_cards[i]->setPosition(engine::Vec2(above.x, above.y - stepBelow(static_cast<int>(i) - 1)));
    }
}

void UIPlaceCardQueue::initCardsPos() {
    calcGapYPercent();
    placeFromFirst();
}

void UIPlaceCardQueue::resetCardsPos() {
    if (m_calcGapYPercent <= 0.0f) {
        calcGapYPercent();
    }
    // When the former first card was removed, the new front node still sits lower down, and the
    // whole pile would hang from there.
    if (!m_cards.empty()) {
        m_cards.front()->setPosition(engine::Vec2::zero());
    }
    placeFromFirst();
}

engine::Vec2 UIPlaceCardQueue::getNextCardPosW() {
    if (m_calcGapYPercent <= 0.0f) {
        calcGapYPercent();
    }
    if (m_cards.empty()) {
        return getCardBgPosW();
    }
    const float y = m_cards.back()->getPositionY() - stepBelow(size() - 1);
    return convertToWorldSpace(engine::Vec2(0.0f, y));
}

UIMoveCardQueue* UIPlaceCardQueue::searchTouchQue(const engine::Vec2& worldPoint) {
    // Cards overlap, so the scan starts at the top card: the first hit is the one lying uppermost
    // under the point.
    for (int i = size() - 1; i >= 0; --i) {
        CardNode* node = m_cards[static_cast<std::size_t>(i)];
        if (!node->getCardData().open || !node->isContainPos(worldPoint)) {
            continue;
        }
        // Offset and position are read before the removal, while the node still belongs to this
        // pile.
        const engine::Vec2 offset = node->getTouchOffset(worldPoint);
        const engine::Vec2 position = convertToWorldSpace(node->getPosition());
        const CardQueue cards = removeCardsAfterIdx(i);
        UIMoveCardQueue* stack = UIMoveCardQueue::create(cards, getArea(), m_calcGapYPercent, 0);
        if (stack != nullptr) {
            stack->setShakeCardIdx(i);
            stack->setTouchOffset(offset);
            stack->setPosition(position);
        }
        return stack;
    }
    return nullptr;
}

void UIPlaceCardQueue::addCards(const CardQueue& queue) {
    for (int q = 0; q < queue.size(); ++q) {
        // Worked out before the push, while the last node and the last data entry are still the
        // same card.
        const engine::Vec2 next = convertToNodeSpace(getNextCardPosW());
        m_queData.pushBack(queue[q]);
        CardNode* node = takeNode(queue[q], engine::Vec2(0.0f, next.y), size());
        if (node == nullptr) {
            // Takes back the entry just pushed, so that data and nodes stay equally long; the
            // cards after it aren't added.
            m_queData.removeLastCard();
            break;
        }
        m_cards.push_back(node);
    }
    initCardsPos();
    resetZorder();
}

void UIPlaceCardQueue::insertCards(const CardQueue& queue, int i) {
    if (i < 0 || i >= size()) {
        addCards(queue);
        return;
    }
    const engine::Vec2 position = convertToNodeSpace(getInsertCardPosW(i));
    m_queData.insert(queue, i);
    for (int q = 0; q < queue.size(); ++q) {
        CardNode* node = takeNode(queue[q], position, i + q);
        if (node == nullptr) {
            break;
        }
        // Two cards inserted at 3 take places 3 and 4, and the former card 3 moves to 5. They all
        // start at the same point until initCardsPos() spreads them.
        m_cards.insert(m_cards.begin() + i + q, node);
    }
    initCardsPos();
    resetZorder();
}

bool UIPlaceCardQueue::tryToOpenLastCard() {
    CardNode* top = getLastCard();
    if (top == nullptr || top->getCardData().open) {
        return false;
    }
    // Node and data each hold their own face-up flag, so both must change together. No new layout
    // is needed, since a card's flag only affects the distance to the card after it and the top
    // card has none.
    top->open(true);
    m_queData.openLastCard();
    return true;
}

void UIPlaceCardQueue::tryToCloseLastCard(bool animated) {
    CardNode* top = getLastCard();
    if (top == nullptr) {
        return;
    }
    top->close(animated);
    m_queData.closeLastCard();
}

CardQueue UIPlaceCardQueue::getCardsAfter(int i) const {
    std::vector<Card> cards;
    for (int k = std::max(i, 0); k < m_queData.size(); ++k) {
        cards.push_back(m_queData[k]);
    }
    return CardQueue(cards);
}

std::vector<CardNode*> UIPlaceCardQueue::getCardNodesAfter(int i) const {
    // Keeps the start iterator within the vector; a negative index is raised to 0 below and gives
    // the whole pile.
    if (i >= size()) {
        return {};
    }
    return std::vector<CardNode*>(m_cards.begin() + std::max(i, 0), m_cards.end());
}

bool UIPlaceCardQueue::findCardInClose(const Card& card) const {
    if (card.isInvalidCard()) {
        return false;
    }
    for (int k = 0; k < m_queData.size() && !m_queData[k].open; ++k) {
        if (m_queData[k] == card) {
            return true;
        }
    }
    return false;
}

bool UIPlaceCardQueue::findCardInOpenLast(const Card& card) const {
    const Card top = m_queData.getLastCard();
    return !card.isInvalidCard() && top.open && top == card;
}

void UIPlaceCardQueue::removeCardByMiddle(const CardQueue& queue) {
    dropCardsByMiddle(queue);
    // Card 0 may be among those removed, so the pile is laid out again from its origin, which
    // initCardsPos() wouldn't do.
    resetCardsPos();
}

void UIPlaceCardQueue::moveCardsAfterCardIdx(int i) {
    if (i < 0 || i >= size()) {
        return;
    }
    const float h = CardNode::getCardSize().height;
    for (std::size_t k = static_cast<std::size_t>(i); k < m_cards.size(); ++k) {
        // The move is relative, so the cards keep their distances to each other. Only the nodes
        // shift; the next layout call sets their positions by the step rule again.
        m_cards[k]->runAction(engine::MoveBy::create(kMoveDownDuration, engine::Vec2(0.0f, -kClosedStep * h)));
    }
}
