/*
 * Shows the tableau as seven pile views and routes each call to one of them by pile index, after a
 * range check. Card changes land in the pile views alone: the model area is read when initQueues()
 * builds the piles and gets their content back through syncData(). closeAllCards() edits just the
 * model, so a later syncData() overwrites its result with what the piles hold. A touch is first
 * mapped to a column by x, then the pile of that column decides which cards it lifts. Apart from
 * initQueues(), the loops over the piles expect them to exist, so init() has to succeed first.
 */
#include "view/UIPlaceCardArea.h"

#include <algorithm>
#include <cmath>

#include "deal/LayoutText.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "view/CardNode.h"
#include "view/TablePlaces.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardQueue.h"

namespace {

constexpr int kPileZOrder = 1;

}  // namespace

UIPlaceCardArea* UIPlaceCardArea::create(PlaceCardArea* area) { return engine::createObject<UIPlaceCardArea>(area); }

bool UIPlaceCardArea::init(PlaceCardArea* area) {
    if (!engine::Node::init()) {
        return false;
    }
    // A missing model area is logged but doesn't fail init: the seven piles are still built, each
    // from an empty queue, and the syncing and saving methods test for the null area themselves.
    if (area == nullptr) {
        engine::log("Korrath Error: UIPlaceCardArea::init without a model area");
    }
    // Has to come before initQueues(), which reads the cards from m_areaData.
    setAreaData(area);
    initQueues();
    return true;
}

void UIPlaceCardArea::initQueues() {
    // On the first call the entries are still null, hence the test. On later calls the old piles
    // must leave the scene here, because the loop below overwrites the references to them.
    for (const auto& queue : m_queues) {  // laid out again: drop the old piles
        if (queue) {
            queue->removeSelf();
        }
    }
    const std::vector<engine::Vec2> places = getTablePlacePositions();
    const float h = CardNode::getCardSize().height;
    for (int k = 0; k < kQueueCount; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        m_queues[i] = UIPlaceCardQueue::create(m_areaData ? m_areaData->getQueue(k) : CardQueue());
        m_queues[i]->setPosition(engine::Vec2(places[i].x, places[i].y - h / 2.0f + 2.0f));
        addChild(m_queues[i].get(), kPileZOrder);
    }
}

int UIPlaceCardArea::getQueIdxByPos(const engine::Vec2& worldPoint) const {
    const float x = convertToNodeSpace(worldPoint).x;
    const float screenWidth = engine::Director::getInstance()->getWinSize().width;
    const float w = CardNode::getCardSize().width;
    const float gap = CardNode::getCardGap();
    // With a screen 720 wide, cards 90 wide and a gap of 10, left is 360 - 300 - 10 - 45 = 5 and
    // right is 360 + 300 + 45 = 705. That is exactly seven zones of 100, so x = 250 gives (250 -
    // 5) / 100 = 2.45, column 2.
    const float left = screenWidth / 2.0f - 3.0f * (gap + w) - gap - w / 2.0f;
    const float right = screenWidth / 2.0f + 3.0f * (gap + w) + w / 2.0f;
    if (x < left || x > right) {
        return -1;
    }
    const int column = static_cast<int>((x - left) / (gap + w));
    // A point exactly on the right edge passes the range test above but divides to 7, so the index
    // is checked once more.
    return isIndex(column) ? column : -1;
}

// Lifting changes the pile: by the time the stack is returned, its cards have already left the
// pile's data and nodes. A caller that gives up the move must put them back.
UIMoveCardQueue* UIPlaceCardArea::searchTouchQue(const engine::Vec2& worldPoint) {
    const int column = getQueIdxByPos(worldPoint);
    if (column < 0) {
        return nullptr;
    }
    UIMoveCardQueue* stack = pile(column)->searchTouchQue(worldPoint);
    // The pile doesn't know its own index, so the source column is filled in here.
    // canPlaceCard(stack) later relies on it to skip the pile the stack came from.
    if (stack != nullptr) {
        stack->setPreQueIdx(column);
    }
    return stack;
}

bool UIPlaceCardArea::isIntersectsArea(int k, const engine::Vec2& worldPoint) const {
    if (!isIndex(k)) {
        return false;
    }
    const engine::Size& card = CardNode::getCardSize();
    const engine::Vec2 origin = pile(k)->getCardBgPosW();
    const float left = origin.x - card.width / 2.0f;
    const float right = origin.x + card.width / 2.0f;
    const float bottom = 0.0f;  // the bottom of the layer
    const float top = origin.y + card.height / 2.0f;
    const bool meets = worldPoint.x + card.width / 2.0f > left && worldPoint.x - card.width / 2.0f < right &&
                       worldPoint.y + card.height / 2.0f > bottom && worldPoint.y - card.height / 2.0f < top;
    // Overlap alone isn't enough sideways: for a column from 315 to 405, a card 90 wide centred on
    // x = 310 overlaps it but is refused. Vertically the overlap decides, so a card dropped far
    // below the last one still counts.
    return meets && worldPoint.x >= left && worldPoint.x <= right;
}

bool UIPlaceCardArea::canPlaceCard(UIMoveCardQueue* stack, int k) const {
    // The order of the tests matters: the stack must be known to hold a card before element 0 is
    // read, and k must be in range before pile(k) indexes the array.
    return stack != nullptr && !stack->isEmpty() && isIndex(k) && pile(k)->canPlaceCard(stack->getQueData()[0]);
}

int UIPlaceCardArea::canPlaceCard(UIMoveCardQueue* stack) const {
    if (stack == nullptr || stack->isEmpty()) {
        return -1;
    }
    for (int k = 0; k < kQueueCount; ++k) {
        // The source index counts only for stacks lifted from the tableau. A stack from another
        // area may carry the same number, and that pile must stay a candidate for it.
        if (stack->getArea() == CARD_AREA_PLACE && stack->getPreQueIdx() == k) {
            continue;
        }
        if (pile(k)->canPlaceCard(stack->getQueData()[0])) {
            return k;
        }
    }
    return -1;
}

bool UIPlaceCardArea::isValidMove(int from, int to) const {
    if (!isIndex(from) || !isIndex(to)) {
        return false;
    }
    const bool fromEmpty = pile(from)->isEmpty();
    const bool toEmpty = pile(to)->isEmpty();
    // The empty cases are settled first, so the comparison of top cards below is reached only when
    // both piles have one.
    if (fromEmpty && toEmpty) {
        return false;
    }
    if (fromEmpty || toEmpty) {
        return true;
    }
    const Card a = pile(from)->getQueData().getLastCard();
    const Card b = pile(to)->getQueData().getLastCard();
    return !(a.value == b.value && a.isColorAlike(b));
}

engine::Vec2 UIPlaceCardArea::getNextCardPosW(int k) const {
    return isIndex(k) ? pile(k)->getNextCardPosW() : engine::Vec2::zero();
}

engine::Vec2 UIPlaceCardArea::getLastCardPosW(int k) const {
    // Without the empty test, the call below would ask the pile for index -1.
    if (!isIndex(k) || pile(k)->isEmpty()) {
        return engine::Vec2::zero();
    }
    return pile(k)->getCardPosW(pile(k)->size() - 1);
}

engine::Vec2 UIPlaceCardArea::getCardPosW(int k, int i) const {
    return isIndex(k) ? pile(k)->getCardPosW(i) : engine::Vec2::zero();
}

engine::Vec2 UIPlaceCardArea::getCardPosW(int k, const Card& card) const {
    return isIndex(k) ? pile(k)->getCardPosW(card) : engine::Vec2::zero();
}

int UIPlaceCardArea::getQueueSize(int k) const { return isIndex(k) ? pile(k)->size() : 0; }

int UIPlaceCardArea::getCardsNum(int k) const { return isIndex(k) ? pile(k)->size() : -1; }

int UIPlaceCardArea::getCardsNum() const {
    int total = 0;
    for (const auto& queue : m_queues) {
        total += queue->size();
    }
    return total;
}

CardNode* UIPlaceCardArea::getLastCard(int k) const { return isIndex(k) ? pile(k)->getLastCard() : nullptr; }

UIPlaceCardQueue* UIPlaceCardArea::getQueueByIndex(int k) const { return isIndex(k) ? pile(k) : nullptr; }

void UIPlaceCardArea::addCards(const CardQueue& queue, int k) {
    // An empty queue stops here because the pile would otherwise recompute its layout and reset
    // its z-order for nothing.
    if (isIndex(k) && !queue.isEmpty()) {
        pile(k)->addCards(queue);
    }
}

void UIPlaceCardArea::insertCards(const CardQueue& queue, int k, int i) {
    if (isIndex(k) && !queue.isEmpty()) {
        pile(k)->insertCards(queue, i);
    }
}

CardQueue UIPlaceCardArea::removeLastCards(int k, int n) {
    return isIndex(k) ? pile(k)->removeLastCards(n) : CardQueue();
}

CardQueue UIPlaceCardArea::getCards(int k, int i) const { return isIndex(k) ? pile(k)->getCardsAfter(i) : CardQueue(); }

std::vector<CardNode*> UIPlaceCardArea::getCardNodes(int k, int i) const {
    return isIndex(k) ? pile(k)->getCardNodesAfter(i) : std::vector<CardNode*>();
}

void UIPlaceCardArea::openLastCards() {
    for (const auto& queue : m_queues) {
        queue->tryToOpenLastCard();
    }
}

void UIPlaceCardArea::closeLastCards(bool animated) {
    for (const auto& queue : m_queues) {
        queue->tryToCloseLastCard(animated);
    }
}

bool UIPlaceCardArea::tryToOpenLastCardAction(int k) { return isIndex(k) && pile(k)->tryToOpenLastCard(); }

void UIPlaceCardArea::tryToCloseLastCardAction(int k, bool animated) {
    if (isIndex(k)) {
        pile(k)->tryToCloseLastCard(animated);
    }
}

void UIPlaceCardArea::moveCardsAfterCardIdx(int k, int i) {
    if (isIndex(k)) {
        pile(k)->moveCardsAfterCardIdx(i);
    }
}

int UIPlaceCardArea::findCardInClose(const Card& card) const {
    // The validity test sits in the loop condition, so an invalid card skips the search and falls
    // through to -1.
    for (int k = 0; k < kQueueCount && !card.isInvalidCard(); ++k) {
        if (pile(k)->findCardInClose(card)) {
            return k;
        }
    }
    return -1;
}

int UIPlaceCardArea::findCardInOpenLast(const Card& card) const {
    for (int k = 0; k < kQueueCount && !card.isInvalidCard(); ++k) {
        if (pile(k)->findCardInOpenLast(card)) {
            return k;
        }
    }
    return -1;
}

UIMoveCardQueue* UIPlaceCardArea::getMoveQueByClose(const std::vector<Card>& needed) const {
    return getMoveQueOfMagic(needed, false);
}

UIMoveCardQueue* UIPlaceCardArea::getMoveQueByOpen(const std::vector<Card>& needed) const {
    return getMoveQueOfMagic(needed, true);
}

// Shared search behind both wand lookups. It walks the needed cards in order, finds the pile
// holding each one and remembers the candidate with the lowest index in its pile. No pile is
// changed; the result is a separate stack describing the move.
UIMoveCardQueue* UIPlaceCardArea::getMoveQueOfMagic(const std::vector<Card>& needed, bool faceUpTop) const {
    Card best;
    int bestPile = -1;
    int bestIndex = -1;
    int bestFoundation = -1;
    // The position in the list is also the foundation number stored in the result, so entries past
    // the fourth are ignored.
    const int entries = std::min(static_cast<int>(needed.size()), 4);
    for (int j = 0; j < entries; ++j) {
        const Card& entry = needed[static_cast<std::size_t>(j)];
        if (entry.isInvalidCard() || entry.value >= 14) {
            continue;
        }
        const bool wildcard = entry == ACE_WILDCARD;
        // A wildcard entry is tried as four concrete aces, suits 0 to 3, and any other entry runs
        // the loop once as itself.
        for (int suit = 0; suit < (wildcard ? 4 : 1); ++suit) {
            const Card wanted = wildcard ? Card(suit, 1, false) : entry;
            const int k = faceUpTop ? findCardInOpenLast(wanted) : findCardInClose(wanted);
            if (k < 0) {
                continue;
            }
            // A face-up match is by definition the pile's top card, so its index is the size less
            // one; a face-down match can lie anywhere and has to be looked up.
            const int index = faceUpTop ? pile(k)->size() - 1 : pile(k)->getCardIdx(wanted);
            // If candidates turn up at indexes 4, 2 and 2 in that order, the second replaces the
            // first and the third is dropped.
            if (bestPile < 0 || index < bestIndex) {  // strictly deeper: ties keep the earlier one
                best = wanted;
                bestPile = k;
                bestIndex = index;
                bestFoundation = j;
            }
        }
    }
    if (bestPile < 0) {
        return nullptr;
    }
    // Only this local copy is turned, so the stack shows its face while a face-down original in
    // the pile stays as it is.
    best.open = true;
    UIMoveCardQueue* stack = UIMoveCardQueue::create(CardQueue(std::vector<Card>{best}), CARD_AREA_PLACE, bestPile);
    stack->setPreCardIdx(bestIndex);
    stack->setShakeCardIdx(bestIndex);
    stack->setDestArea(CARD_AREA_COLLECT);
    stack->setDestQueIdx(bestFoundation);
    return stack;
}

void UIPlaceCardArea::openCardsByMiddle(const CardQueue& queue, int k) {
    if (isIndex(k)) {
        pile(k)->openCardsByMiddle(queue, CARD_AREA_PLACE);
    }
}

void UIPlaceCardArea::removeCardByMiddle(const CardQueue& queue, int k) {
    if (isIndex(k)) {
        pile(k)->removeCardByMiddle(queue);
    }
}

bool UIPlaceCardArea::isEmpty() const {
    for (const auto& queue : m_queues) {
        if (!queue->isEmpty()) {
            return false;
        }
    }
    return true;
}

bool UIPlaceCardArea::isAllCardsOpen() const {
    for (const auto& queue : m_queues) {
        if (!queue->isAllCardsOpen()) {
            return false;
        }
    }
    return true;
}

void UIPlaceCardArea::addTip(int k, int i) {
    if (isIndex(k)) {
        pile(k)->addTip(i);
    }
}

void UIPlaceCardArea::removeTip() {
    for (const auto& queue : m_queues) {
        queue->removeTip();
    }
}

void UIPlaceCardArea::refreshCardQueue() {
    for (const auto& queue : m_queues) {
        queue->initCardsPos();
    }
}

void UIPlaceCardArea::closeAllCards() {
    if (!m_areaData) {
        return;
    }
    for (int k = 0; k < kQueueCount; ++k) {
        CardQueue queue = m_areaData->getQueue(k);
        // Read before closeAllCards() clears the flags. A queue of down, up, up becomes down,
        // down, up, whereas one whose top card was already face down ends up entirely face down.
        const bool topOpen = queue.getLastCard().open;
        queue.closeAllCards();
        if (topOpen) {
            queue.openLastCard();
        }
        // The edits were made on a copy, so nothing reaches the model until it is stored back.
        m_areaData->setQueue(queue, k);
    }
}

void UIPlaceCardArea::syncData() {
    if (!m_areaData) {
        return;
    }
    for (int k = 0; k < kQueueCount; ++k) {
        CardQueue queue = pile(k)->getQueData();
        // Turned in the copy only: a pile whose top card is still face down on screen is stored
        // with that card face up, and the view doesn't change.
        queue.openLastCard();
        m_areaData->setQueue(queue, k);
    }
}

// Without sync the text describes the model as last stored, so moves made in the piles since then
// are absent from it.
std::string UIPlaceCardArea::saveAllCards(bool sync) {
    if (sync) {
        syncData();
    }
    return m_areaData ? LayoutText::placeSection(*m_areaData) : std::string();
}

void UIPlaceCardArea::setVisibleAllCards(bool visible) {
    for (const auto& queue : m_queues) {
        queue->setVisibleAllCards(visible);
    }
}

void UIPlaceCardArea::stopShake() {
    for (const auto& queue : m_queues) {
        queue->stopShake();
    }
}

void UIPlaceCardArea::removeSelf() {
    for (const auto& queue : m_queues) {
        queue->removeSelf();
    }
    // Comes last because the parent may hold the final reference to this node; use no member after
    // it.
    removeFromParent();
}
