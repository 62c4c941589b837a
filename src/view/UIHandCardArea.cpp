/*
 * Runs the stock (closed pile) and the waste (open pile) on screen, with the counter on the stock.
 * A turn goes from flipCard, which takes cards off the stock and sends them flying, to
 * callbackFlipCard, which lands them on the waste; with an empty stock flipCard recycles the waste
 * through shuffleCard instead. Both ways end in commitHandMove once the piles hold their new
 * cards. The model area is read at layout and written by syncData, and a stock change message
 * refreshes the counter.
 */
#include "view/UIHandCardArea.h"

#include <algorithm>

#include "deal/LayoutText.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "platform/AudioHandler.h"
#include "player/GameData.h"
#include "view/CardNode.h"
#include "view/TablePlaces.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/ViewMessages.h"

using engine::Vec2;

namespace {

/// Commits a turn or a recycle: its undo record (whole hand piles, no gold, nothing uncovered),
/// then kMsgGameMoveHandEnd, whose handler saves the table; the store takes both together.
void commitHandMove(CardArea from, CardArea to, int cardsNum) {
    // Declared first so that it spans both the undo record and the notification; further down, the
    // record would fall outside it.
    engine::UserDefault::Transaction commit;
    UndoInfo info;
    info.fromArea = from;
    info.fromQueIdx = 0;
    info.fromCardIdx = -1;
    info.toArea = to;
    info.toQueIdx = 0;
    info.cardsNum = cardsNum;
    UndoManager::getInstance()->pushBack(info);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameMoveHandEnd);
}

constexpr const char* kFlipSound = "audio/flip.mp3";
constexpr const char* kRecycleSound = "audio/flip_over.mp3";
constexpr float kRowAboveTableau = 172.0f;
constexpr float kLandingPause = 0.01f;
constexpr int kPileZOrder = 1;
// One above the piles, so the digits are drawn over the stock's cards.
constexpr int kCounterZOrder = kPileZOrder + 1;

/// The first entry (foundation order) whose card lies in the pile: a one-card stack taken from
/// `area`, or null.
UIMoveCardQueue* findNeededCard(const UICardQueue* pile, const std::vector<Card>& needed, CardArea area) {
    // The entry index becomes the destination foundation, so the list must be in foundation order
    // and is cut at four. An empty list, as the foundations give when they are complete, leads
    // straight to null.
    const int entries = std::min(static_cast<int>(needed.size()), 4);
    for (int j = 0; j < entries && pile != nullptr; ++j) {
        const Card& entry = needed[static_cast<std::size_t>(j)];
        // Skips foundations that ask for nothing: INVALID_CARD, or value 14, which follows a king
        // and matches no card.
        if (entry.isInvalidCard() || entry.value > 13) {
            continue;
        }
        const bool wildcard = entry == ACE_WILDCARD;
        // The ace wildcard tries suits 0 to 3 and takes the first ace that lies in the pile; a
        // plain entry runs through the loop once.
        for (int suit = 0; suit < (wildcard ? 4 : 1); ++suit) {
            Card wanted = wildcard ? Card(suit, 1, false) : entry;
            const int index = pile->getCardIdx(wanted);
            if (index < 0) {
                continue;
            }
            // The stack shows the card face up even when it lies face down in the stock. The pile
            // itself is only read, so the card stays there too until the caller removes it.
            wanted.open = true;
            UIMoveCardQueue* stack = UIMoveCardQueue::create(CardQueue(std::vector<Card>{wanted}), area, 0);
            stack->setPreCardIdx(index);
            stack->setShakeCardIdx(index);
            stack->setDestArea(CARD_AREA_COLLECT);
            stack->setDestQueIdx(j);
            return stack;
        }
    }
    return nullptr;
}

}  // namespace

UIHandCardArea* UIHandCardArea::create(HandCardArea* area) { return engine::createObject<UIHandCardArea>(area); }

UIHandCardArea::UIHandCardArea() {
    // Registered before init, so a message can arrive while there are no piles yet; refreshCounter
    // allows for that.
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgCloseQueneChange,
                                                           [this](engine::Ref* sender) { msgCloseQueneChange(sender); });
}

// The observer captures this, so a message after destruction would reach a dead object if it
// stayed registered.
UIHandCardArea::~UIHandCardArea() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool UIHandCardArea::init(HandCardArea* area) {
    if (!engine::Node::init()) {
        return false;
    }
    if (area == nullptr) {
        engine::log("Korrath Error: UIHandCardArea::init without a model area");
    }
    setAreaData(area);
    initQueues();
    return true;
}

// [SECTION] Layout and counter

void UIHandCardArea::initQueues() {
    // The two piles are created together, so testing one is enough. Their nodes return to the pool
    // before the new piles take theirs.
    if (m_closeQueue) {  // laid out again: drop the old piles
        m_closeQueue->removeSelf();
        m_openQueue->removeSelf();
    }
    const std::vector<Vec2> places = getTablePlacePositions();
    // Columns 5 and 6 serve the right-hand layout, 0 and 1 the left-hand one. The list must
    // therefore hold at least seven places.
    m_place0 = places[0];
    m_place1 = places[1];
    m_place5 = places[5];
    m_place6 = places[6];
    // The same height rule as for the foundations, which keeps both in one row above the tableau.
    const float y = m_place6.y + kRowAboveTableau - CardNode::getCardSize().height / 2.0f + 2.0f;

    m_closeQueue = UIHandCloseCardQueue::create(m_areaData ? m_areaData->getCloseQueue() : CardQueue());
    m_closeQueue->setPosition(Vec2(m_place6.x, y));
    addChild(m_closeQueue.get(), kPileZOrder);
    m_openQueue = UIHandOpenCardQueue::create(m_areaData ? m_areaData->getOpenQueue() : CardQueue());
    m_openQueue->setPosition(Vec2(m_place5.x, y));
    addChild(m_openQueue.get(), kPileZOrder);

    // The digit images outlive a new layout and are created once. With the anchor at the lower
    // left corner, the sums in refreshCounter give the corner of each digit, not its centre.
    if (m_tensImage == nullptr) {
        m_tensImage = engine::ImageView::create();
        m_unitsImage = engine::ImageView::create();
        for (engine::ImageView* image : {m_tensImage, m_unitsImage}) {
            image->setAnchorPoint(Vec2::zero());
            image->setVisible(false);
            addChild(image, kCounterZOrder);
        }
    }
    resetQueuesByMode();
}

// Uses real columns instead of mirroring x. In left-hand mode the waste origin moves right by two
// fan steps: with a step of 0.2 and a card width of 100 it would sit 40 points right of column 1.
// The counter follows because its place depends on the hand setting too.
void UIHandCardArea::resetQueuesByMode() {
    const bool left = GameData::getInstance()->getIsLeftHand();
    const float w = CardNode::getCardSize().width;
    m_closeQueue->setPositionX(left ? m_place0.x : m_place6.x);
    m_openQueue->setPositionX(left ? m_place1.x + 2.0f * UIHandOpenCardQueue::kFanStep * w : m_place5.x);
    refreshCounter();
}

void UIHandCardArea::msgCloseQueneChange(engine::Ref* /*sender*/) { refreshCounter(); }

void UIHandCardArea::showDigit(engine::ImageView* image, int digit) {
    const std::string name = "card_img_num_" + std::to_string(digit) + ".png";
    // The counter is refreshed often, so a digit that is already shown is not loaded again.
    if (image->getTextureName() != name) {
        image->loadTexture(name, engine::Widget::TextureResType::Plist);
    }
}

// m_tensImage carries the leading digit, whatever the count: 24 shows 2 and 4, 7 shows 7 in the
// tens image with the units hidden, and 0 hides both.
void UIHandCardArea::refreshCounter() {
    if (!m_closeQueue || m_tensImage == nullptr) {
        return;  // still being laid out
    }
    const int n = m_closeQueue->size();
    const bool twoDigits = n > 9;
    m_tensImage->setVisible(n > 0);
    m_unitsImage->setVisible(twoDigits);
    if (n <= 0) {
        return;
    }
    // The textures are set before the positions are worked out, because tensWidth is read from the
    // image that now shows the digit.
    showDigit(m_tensImage, twoDigits ? n / 10 : n);
    if (twoDigits) {
        showDigit(m_unitsImage, n % 10);
    }
    const engine::Size& card = CardNode::getCardSize();
    const float tensWidth = m_tensImage->getContentSize().width;
    // Puts the digits 3 points above the lower edge of a card centred on the stock. With P6.y =
    // 500 and a card height of 100, that edge is at 574 and the digits start at 577.
    const float y = m_place6.y + kRowAboveTableau - card.height + 5.0f;
    if (!GameData::getInstance()->getIsLeftHand()) {
        // Counts from the card's left edge. With P6.x = 600, a card width of 100 and a digit width
        // of 30, the number 24 has its tens at 555 and its units at 572, which makes the images
        // overlap by 13 points; a single digit starts at 560.
        const float x = m_place6.x - card.width / 2.0f + 5.0f + (twoDigits ? 0.0f : 5.0f);
        m_tensImage->setPosition(Vec2(x, y));
        m_unitsImage->setPosition(Vec2(x + tensWidth - 13.0f, y));
    } else {
        // Counts from the card's right edge, so the units digit takes x and the tens move left of
        // it. With P0.x = 50, a card width of 100 and a digit width of 30, the units stand at 65
        // and the tens at 48; a single digit stands at 60.
        const float x = m_place0.x + card.width / 2.0f - tensWidth - 5.0f - (twoDigits ? 0.0f : 5.0f);
        if (twoDigits) {
            m_tensImage->setPosition(Vec2(x - tensWidth + 13.0f, y));
            m_unitsImage->setPosition(Vec2(x, y));
        } else {
            m_tensImage->setPosition(Vec2(x, y));
        }
    }
}

// [SECTION] Turning and recycling

UIMoveCardQueue* UIHandCardArea::searchTouchQue(const Vec2& worldPoint) {
    // The stock is asked first, and the waste gets the touch only when the stock gives no stack.
    UIMoveCardQueue* stack = m_closeQueue->searchTouchQue(worldPoint);
    return stack != nullptr ? stack : m_openQueue->searchTouchQue(worldPoint);
}

bool UIHandCardArea::isContainPosInCloseArea(const Vec2& worldPoint) const {
    return m_closeQueue->isContainPos(worldPoint);
}

void UIHandCardArea::flipCard() {
    if (m_closeQueue->isEmpty()) {
        shuffleCard();
        return;
    }
    // With fewer than three cards left, a three-card turn takes what there is. The order, top card
    // first, becomes the stack's order from the bottom: a stock ending in A, B, C gives C, B, A,
    // so A ends on top of the waste.
    const CardQueue removed = m_closeQueue->removeLastCards(m_isThreeCardGame ? 3 : 1);  // top card first
    AudioHandler::getInstance()->playSound(kFlipSound);
    std::vector<Card> cards = removed.getCards();
    for (Card& card : cards) {
        card.open = true;
    }
    UIMoveCardQueue* stack = UIMoveCardQueue::create(CardQueue(cards), CARD_AREA_HAND_CLOSE, 0);
    if (stack == nullptr) {
        return;
    }
    stack->setHorizontalPosOfCloseToOpen();
    // The stack becomes a child of this area like both piles, so their positions can be used for
    // the flight without conversion.
    stack->setPosition(m_closeQueue->getPosition());
    addChild(stack, kFlightZOrder);
    // Until the callback runs, the cards belong to neither pile, so getCardsNum and syncData do
    // not count them.
    stack->runAction(engine::Sequence::create(engine::MoveTo::create(kFlightDuration, m_openQueue->getPosition()),
                                              engine::DelayTime::create(kLandingPause),
                                              engine::CallFuncN::create([this](engine::Node* node) {
                                                  callbackFlipCard(node);
                                              })));
    // The waste is told the number now, while the stack is in the air; the cards themselves follow
    // in callbackFlipCard.
    m_openQueue->moveActionByAddCards(static_cast<int>(cards.size()));
}

void UIHandCardArea::callbackFlipCard(engine::Node* node) {
    auto* stack = dynamic_cast<UIMoveCardQueue*>(node);
    if (stack == nullptr) {
        engine::log("QQQ Error UIHandCardArea::callbackFlipCard");
        return;
    }
    // Copied first, because removeSelf empties the stack and may release it, while the cards are
    // still needed below.
    const CardQueue cards = stack->getQueData();
    // The stack gives its nodes back before the waste takes new ones, so a turn needs no node
    // beyond those the table already holds.
    stack->removeSelf();
    m_openQueue->addCards(cards);
    // Comes after addCards so that the save sees the cards on the waste. The count is what really
    // moved, such as 2 when a three-card turn found only two cards.
    commitHandMove(CARD_AREA_HAND_CLOSE, CARD_AREA_HAND_OPEN, cards.size());
}

void UIHandCardArea::shuffleCard() {
    // With both piles empty nothing moves, so there is no undo record, but the end of the move is
    // still announced.
    if (m_openQueue->isEmpty()) {
        engine::NotificationCenter::getInstance()->postNotification(kMsgGameMoveHandEnd);
        return;
    }
    // A copy, since removeAllCards empties the pile before the stock takes the cards. Reversing
    // restores the old turning order: a waste of A, B, C with C on top becomes C, B, A, and A is
    // turned first again.
    CardQueue cards = m_openQueue->getQueData();
    cards.closeAllCards();
    cards.reverse();
    m_openQueue->removeAllCards();
    m_closeQueue->addCards(cards, false);
    AudioHandler::getInstance()->playSound(kRecycleSound);
    commitHandMove(CARD_AREA_HAND_OPEN, CARD_AREA_HAND_CLOSE, cards.size());
}

// [SECTION] Queries

int UIHandCardArea::getCloseAreaSize() const { return m_closeQueue->size(); }

int UIHandCardArea::getOpenAreaSize() const { return m_openQueue->size(); }

int UIHandCardArea::getCardsNum() const { return getCloseAreaSize() + getOpenAreaSize(); }

bool UIHandCardArea::isEmpty() const { return getCardsNum() == 0; }

// True when the hand hides no card: nothing left in the stock and at most one card on the waste.
bool UIHandCardArea::canAutoCollect() const { return m_closeQueue->isEmpty() && m_openQueue->size() <= 1; }

CardNode* UIHandCardArea::getCloseAreaLastCard() const { return m_closeQueue->getLastCard(); }

CardNode* UIHandCardArea::getOpenAreaLastCard() const { return m_openQueue->getLastCard(); }

// This and the next one give the pile's base position, however many cards it holds.
Vec2 UIHandCardArea::getNextCloseCardPosW() const { return m_closeQueue->getCardBgPosW(); }

Vec2 UIHandCardArea::getNextOpenCardPosW() const { return m_openQueue->getCardBgPosW(); }

Vec2 UIHandCardArea::getCloseAreaCardPosW() const { return m_closeQueue->getCardBgPosW(); }

Vec2 UIHandCardArea::getOpenAreaLastCardPosW() const {
    return m_openQueue->isEmpty() ? Vec2::zero() : m_openQueue->getCardPosW(m_openQueue->size() - 1);
}

Vec2 UIHandCardArea::getOpenAreaCardPosW(const Card& card) const { return m_openQueue->getCardPosW(card); }

Vec2 UIHandCardArea::getOpenAreaCardPosW(int i) const { return m_openQueue->getCardPosW(i); }

// [SECTION] Adding, removing, revealing

void UIHandCardArea::addCardsAtOpenArea(const CardQueue& queue) { m_openQueue->addCards(queue); }

// Expects the top card first: A, B, C is handed to the stock as C, B, A, which leaves A on top.
// The caller's list is not changed.
void UIHandCardArea::addCardsAtCloseArea(const CardQueue& queue) {
    CardQueue cards = queue;
    cards.reverse();
    cards.closeAllCards();
    m_closeQueue->addCards(cards, false);
}

// The same order as above, but the cards keep the faces they arrive with.
void UIHandCardArea::addCardsAtCloseAreaNotClose(const CardQueue& queue) {
    CardQueue cards = queue;
    cards.reverse();
    m_closeQueue->addCards(cards, true);
}

void UIHandCardArea::insertCardsAtCloseArea(const CardQueue& queue, int i) {
    // An index outside the pile, such as -1 or size(), puts the cards on top. In both branches the
    // list keeps its order and its faces are not closed here.
    if (i < 0 || i >= m_closeQueue->size()) {
        m_closeQueue->addCards(queue, false);
    } else {
        m_closeQueue->insertCards(queue, i);
    }
}

void UIHandCardArea::insertCardsAtOpenArea(const CardQueue& queue, int i) { m_openQueue->insertCards(queue, i); }

CardQueue UIHandCardArea::removeLastCardsOfClose(int n) { return m_closeQueue->removeLastCards(n); }

CardQueue UIHandCardArea::removeLastCardsOfOpen(int n) { return m_openQueue->removeLastCards(n); }

Card UIHandCardArea::removeCardByMiddleInClose(int i) { return m_closeQueue->removeCardByMiddle(i); }

Card UIHandCardArea::removeCardByMiddleInOpen(int i) { return m_openQueue->removeCardByMiddle(i); }

void UIHandCardArea::removeCardByMiddleInClose(const CardQueue& queue) { m_closeQueue->removeCardByMiddle(queue); }

void UIHandCardArea::removeCardByMiddleInOpen(const CardQueue& queue) { m_openQueue->removeCardByMiddle(queue); }

// The whole stock goes before the waste: a stock card for foundation 3 wins over a waste card for
// foundation 0.
UIMoveCardQueue* UIHandCardArea::getMoveQueOfMagic(const std::vector<Card>& needed) const {
    UIMoveCardQueue* stack = getMoveQueByClose(needed);
    return stack != nullptr ? stack : getMoveQueByOpen(needed);
}

UIMoveCardQueue* UIHandCardArea::getMoveQueByClose(const std::vector<Card>& needed) const {
    return findNeededCard(m_closeQueue.get(), needed, CARD_AREA_HAND_CLOSE);
}

UIMoveCardQueue* UIHandCardArea::getMoveQueByOpen(const std::vector<Card>& needed) const {
    return findNeededCard(m_openQueue.get(), needed, CARD_AREA_HAND_OPEN);
}

void UIHandCardArea::openCloseAreaCardsByMiddle(const CardQueue& queue) {
    m_closeQueue->openCardsByMiddle(queue, CARD_AREA_HAND_CLOSE);
}

void UIHandCardArea::openOpenAreaCardsByMiddle(const CardQueue& queue) {
    m_openQueue->openCardsByMiddle(queue, CARD_AREA_HAND_OPEN);
}

void UIHandCardArea::openAreaAddCardAction(int n, int i) {
    // -1 means the cards will land on top; another value is the index where they will be inserted.
    if (i == -1) {
        m_openQueue->moveActionByAddCards(n);
    } else {
        m_openQueue->moveActionByInsertCards(n, i);
    }
}

void UIHandCardArea::openAreaRemoveCardAction(int n) { m_openQueue->moveActionByRemoveCards(n); }

void UIHandCardArea::openAreaRemoveCardAction() { m_openQueue->moveActionByRemoveCard(); }

// [SECTION] Tips, saving, removal

void UIHandCardArea::addCloseAreaTip() { m_closeQueue->addTip(); }

void UIHandCardArea::addColseAreaScaleTip() {
    m_closeQueue->addTip();
    m_closeQueue->resetTip();
}

// The frame covers just the top card. An empty waste gives index -1, for which addTip does
// nothing.
void UIHandCardArea::addOpenAreaTip() { m_openQueue->addTip(m_openQueue->size() - 1); }

void UIHandCardArea::removeCloseAreaTip() { m_closeQueue->removeTip(); }

void UIHandCardArea::removeOpenAreaTip() { m_openQueue->removeTip(); }

void UIHandCardArea::setVisibleCloseCardBg(bool visible) { m_closeQueue->setVisibleCardBg(visible); }

// Copies both piles over the model's. Call it when no turn is in flight, or the flying cards are
// left out.
void UIHandCardArea::syncData() {
    if (!m_areaData) {
        return;
    }
    m_areaData->setCloseQueue(m_closeQueue->getQueData());
    m_areaData->setOpenQueue(m_openQueue->getQueData());
}

std::string UIHandCardArea::saveAllCards(bool sync) {
    if (sync) {
        syncData();
    }
    return m_areaData ? LayoutText::handSection(*m_areaData) : std::string();
}

// Changes the model's stock only; the pile on screen keeps its faces. A later syncData overwrites
// this, so the text with closed cards comes from saveAllCards(false).
void UIHandCardArea::closeAllCards() {
    if (!m_areaData) {
        return;
    }
    CardQueue stock = m_areaData->getCloseQueue();
    stock.closeAllCards();
    m_areaData->setCloseQueue(stock);
}

void UIHandCardArea::stopShake() {
    m_closeQueue->stopShake();
    m_openQueue->stopShake();
}

void UIHandCardArea::removeSelf() {
    m_closeQueue->removeSelf();
    m_openQueue->removeSelf();
    // Last, because leaving the parent may release this area while its piles are still needed
    // above.
    removeFromParent();
}
