// GameLayer moves: a touch lifts a stack from the views (tableau, then stock and waste, then
// foundations); a tap picks a destination by fixed priority, a drop tests the place under the
// stack; the stack flies for 0.15 s and is committed (step, uncovering, gold, undo record,
// save). The stack is removed before its cards reach the destination view, so the pool serves
// every move. Also the rising gold label and the table position helpers.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/MenuLayer.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "hint/TipManager.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/GameLayer.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"

namespace {

constexpr const char* kShakeSound = "audio/card_shake.mp3";
constexpr const char* kMoveOneSound = "audio/card_move_1.mp3";
constexpr const char* kMoveManySound = "audio/card_move_2.mp3";
constexpr float kDragScale = 1.1f;
constexpr float kLabelRise = 20.0f;      // points
constexpr float kLabelStepTime = 0.5f;   // seconds, the rise and then the fade
constexpr float kCoinScale = 1.2f;
constexpr float kCoinGap = 5.0f;         // points left of the sign

}  // namespace

// [SECTION] Touches

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Tested apart from the other states: during auto collect a touch leaves m_isTipReady alone,
    // while a touch refused further down still sets it.
    if (m_state == AUTO_STATE) {
        engine::log("Korrath GameLayer::onTouchBegan current mState is AUTO_STATE");
        return false;
    }
    m_isTipReady = true;
    if (m_placeView == nullptr || m_handView == nullptr || m_collectView == nullptr || m_state != NORMAL_STATE) {
        return false;
    }
    m_touchStart = touch->getLocation();
    m_touchNow = m_touchStart;
    m_isDragged = false;

    // The stack holds cards that have left their view. Each way a touch can end must therefore
    // bring them to some view again, through callbackMoveCards(), onTouchCancelled() or the stock
    // branch of onTouchEnded().
    UIMoveCardQueue* stack = m_placeView->searchTouchQue(m_touchStart);
    if (stack == nullptr) {
        stack = m_handView->searchTouchQue(m_touchStart);
    }
    if (stack == nullptr) {
        stack = m_collectView->searchTouchQue(m_touchStart);
    }
    if (stack == nullptr) {
        return false;
    }
    removeMoveQue();
    m_moveQueue = stack;
    TipManager::getInstance()->setIsNextTip(false);
    setGameState(MOVE_STATE);
    // The view placed the stack in world points, so it is converted before it becomes a child of
    // this layer.
    stack->setPosition(convertToNodeSpace(stack->getPosition()));
    addChild(stack, kFlightZOrder);

    UDManager* ud = UDManager::getInstance();
    // The event is logged once, as the flag is cleared first. It counts the first stack lifted,
    // whether or not the move then succeeds.
    if (ud->getIsFirstMoveCard()) {
        ud->setIsFirstMoveCard(false);
        PlatformFunc::logFBNullParamEvent("first_move_card");
    }
    return true;
}

// Lets the stack follow the finger once it has gone further than kDragThreshold from the start.
// m_isDragged is not taken back within the touch, so a stack carried away and returned to its
// start is released as a drop, not as a tap.
void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (m_moveQueue == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    // The stock's stack does not follow the finger: a touch there is a turn of the stock, decided
    // at release.
    if (m_moveQueue->getArea() == CARD_AREA_HAND_CLOSE) {
        return;
    }
    m_touchNow = touch->getLocation();
    if (m_touchNow.distance(m_touchStart) <= kDragThreshold) {
        return;
    }
    m_isDragged = true;
    // Subtracting the touch offset keeps the grabbed point of the card under the finger.
    m_moveQueue->setPosition(convertToNodeSpace(m_touchNow) - m_moveQueue->getTouchOffset());
    // Shadow and scale are applied once per drag. The flag is reset when the touch ends or is
    // cancelled.
    if (!m_isDragShown) {
        m_isDragShown = true;
        m_moveQueue->showShadow();
        m_moveQueue->setScale(kDragScale);
    }
}

// Splits a release three ways: a touch on the stock turns it or is dropped, a drag is tested at
// the place of release, and a tap looks for a destination itself. The last two end in moveCards().
void GameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::log("GameLayer::onTouchEnded ID = %d", touch->getId());
    m_isDragShown = false;
    if (m_moveQueue == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    const engine::Vec2 location = touch->getLocation();
    if (m_moveQueue->getArea() == CARD_AREA_HAND_CLOSE) {
        if (m_handView == nullptr) {
            removeMoveQue();
            setGameState(NORMAL_STATE);
            return;
        }
        // The stock turns only if the finger is still on it at release. Sliding off calls the turn
        // off without a step.
        if (m_handView->isContainPosInCloseArea(location)) {
            // The stock's stack is empty; the turn itself ends with kMsgGameMoveHandEnd.
            removeMoveQue();
            actFlipCard();
        } else {
            const CardQueue cards = takeMoveQueueCards();
            m_handView->addCardsAtCloseArea(cards);
            m_tipFrames = 0;
            setGameState(NORMAL_STATE);
        }
        return;
    }
    if (m_isDragged) {
        // The same offset as in onTouchMoved(), so the drop is tested where the stack is drawn and
        // not where the finger is.
        actDragMove(location - m_moveQueue->getTouchOffset());
    } else {
        actAutoMove();
    }
}

// Puts the cards back in the area and pile they were lifted from. Nothing is committed: no step,
// gold, undo record or save. The source is read first because takeMoveQueueCards() removes the
// stack.
void GameLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    m_tipFrames = 0;
    setGameState(NORMAL_STATE);
    m_isDragShown = false;
    if (m_moveQueue == nullptr) {
        return;
    }
    const CardArea area = m_moveQueue->getArea();
    const int queue = m_moveQueue->getPreQueIdx();
    const CardQueue cards = takeMoveQueueCards();
    addCardsToView(cards, area, queue);
}

// [SECTION] Destinations

void GameLayer::actAutoMove() {
    if (m_moveQueue == nullptr || m_collectView == nullptr || m_placeView == nullptr) {
        moveCards();
        return;
    }
    // The destination starts as the source. If nothing below changes it, isMoveSuccess() finds the
    // two equal and moveCards() treats the tap as refused.
    m_moveQueue->setDestArea(m_moveQueue->getArea());
    m_moveQueue->setDestQueIdx(m_moveQueue->getPreQueIdx());
    const int foundation = m_collectView->canCollectCard(m_moveQueue);
    if (foundation >= 0) {
        // A card tapped on a foundation is not sent to another one. If canCollectCard() names
        // foundation 2 for a card from foundation 0, the destination stays 0, the tableau is not
        // tried and the card shakes.
        if (m_moveQueue->getArea() != CARD_AREA_COLLECT) {
            m_moveQueue->setDestArea(CARD_AREA_COLLECT);
            m_moveQueue->setDestQueIdx(foundation);
        }
    } else {
        const int pile = m_placeView->canPlaceCard(m_moveQueue);
        if (pile >= 0) {
            m_moveQueue->setDestArea(CARD_AREA_PLACE);
            m_moveQueue->setDestQueIdx(pile);
        }
    }
    moveCards();
}

// Tests only the place under the stack, foundations first. Unlike a tap, a drop may carry a card
// from one foundation to another; this counts as a step but brings no gold. A drop that fits
// nowhere keeps the source as its destination and flies back.
void GameLayer::actDragMove(const engine::Vec2& pos) {
    if (m_moveQueue == nullptr || m_collectView == nullptr || m_placeView == nullptr) {
        moveCards();
        return;
    }
    m_moveQueue->setDestArea(m_moveQueue->getArea());
    m_moveQueue->setDestQueIdx(m_moveQueue->getPreQueIdx());
    const int foundation = m_collectView->canCollectCard(m_moveQueue, pos);
    if (foundation >= 0) {
        m_moveQueue->setDestArea(CARD_AREA_COLLECT);
        m_moveQueue->setDestQueIdx(foundation);
    } else {
        const int pile = m_placeView->getQueIdxByPos(pos);
        // The order matters: a negative index must be ruled out before the pile is asked about
        // overlap and rules.
        if (pile >= 0 && m_placeView->isIntersectsArea(pile, pos) && m_placeView->canPlaceCard(m_moveQueue, pile)) {
            m_moveQueue->setDestArea(CARD_AREA_PLACE);
            m_moveQueue->setDestQueIdx(pile);
        }
    }
    moveCards();
}

void GameLayer::actFlipCard() {
    if (m_handView == nullptr) {
        return;
    }
    // The step is counted only while the hand area has cards, and before flipCard() changes them.
    // Turning an empty hand costs no step.
    if (m_handView->getCardsNum() > 0) {
        addStep();
    }
    m_isClockRunning = true;
    m_handView->flipCard();
}

// [SECTION] Flight and commit

void GameLayer::moveCards() {
    if (m_moveQueue == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    // A refused move makes no flight after a tap, as the stack has not left its place, but flies
    // back after a drag. The flight also serves a successful move, with the card sound instead of
    // the shake sound.
    if (!isMoveSuccess()) {
        AudioHandler::getInstance()->playSound(kShakeSound);
        if (!m_isDragged) {
            // Copied because callbackMoveCards() removes the stack. The shake comes after it,
            // since the cards must be back in their view before their nodes can be shaken.
            const CardArea area = m_moveQueue->getArea();
            const int queue = m_moveQueue->getPreQueIdx();
            const int shakeIdx = m_moveQueue->getShakeCardIdx();
            callbackMoveCards();
            shakeSource(area, queue, shakeIdx);
            return;
        }
    } else {
        AudioHandler::getInstance()->playSound(m_moveQueue->size() > 1 ? kMoveManySound : kMoveOneSound);
    }
    // The game stays in MOVE_STATE during the flight, so no second stack can be lifted before
    // callbackMoveCards() has settled this one.
    m_moveQueue->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveDuration, convertToNodeSpace(getMoveDestPos())),
                                                    engine::DelayTime::create(kLandingPause),
                                                    engine::CallFunc::create([this] { callbackMoveCards(); })));
}

// Shakes what the player tapped: the waste's last card, the tableau nodes that belong to shakeIdx,
// or the foundation's last card. A missing last card is skipped, and the stock has nothing to
// shake.
void GameLayer::shakeSource(CardArea area, int queue, int shakeIdx) {
    switch (area) {
        case CARD_AREA_HAND_OPEN:
            if (m_handView != nullptr && m_handView->getOpenAreaLastCard() != nullptr) {
                m_handView->getOpenAreaLastCard()->shake();
            }
            break;
        case CARD_AREA_PLACE:
            if (m_placeView != nullptr) {
                for (CardNode* node : m_placeView->getCardNodes(queue, shakeIdx)) {
                    node->shake();
                }
            }
            break;
        case CARD_AREA_COLLECT:
            if (m_collectView != nullptr && m_collectView->getLastCard(queue) != nullptr) {
                m_collectView->getLastCard(queue)->shake();
            }
            break;
        case CARD_AREA_HAND_CLOSE:
            break;
    }
}

// Settles the stack at the end of the flight, or at once for a refused tap. A refused move only
// gets its cards back and the table saved; step, gold and undo record belong to a successful one.
void GameLayer::callbackMoveCards() {
    m_tipFrames = 0;
    setGameState(NORMAL_STATE);
    if (m_moveQueue == nullptr) {
        return;
    }
    // The outcome and both ends of the move are copied now, because takeMoveQueueCards() further
    // down removes the stack they come from.
    const bool success = isMoveSuccess();
    const CardArea from = m_moveQueue->getArea();
    const int fromQue = m_moveQueue->getPreQueIdx();
    const CardArea to = m_moveQueue->getDestArea();
    const int toQue = m_moveQueue->getDestQueIdx();
    {
        // The step, the gold, the undo record and the table reach the store together.
        engine::UserDefault::Transaction commit;
        UndoInfo record;
        if (success) {
            m_isClockRunning = true;
            addStep();
            bool opened = false;
            // The moved cards are still on the stack and not in the source pile, so the pile's
            // last card is the one just uncovered. The result is kept in the record for undo.
            if (from == CARD_AREA_PLACE && m_placeView != nullptr) {
                opened = m_placeView->tryToOpenLastCardAction(fromQue);
            } else if (from == CARD_AREA_HAND_OPEN && m_handView != nullptr) {
                m_handView->openAreaRemoveCardAction();
            }
            // Must be asked while the stack exists: without m_moveQueue, isValidMove() is false
            // and the gold would be 0.
            const int gold = getScoreByMoveSuccess();
            engine::Vec2 labelPos;
            // The label belongs to the foundation that gained or lost the card. For a move that
            // touches no foundation the position stays at the origin, which does not matter, as
            // the gold is 0 and addScore() shows nothing.
            if (to == CARD_AREA_COLLECT) {
                labelPos = collectLabelPos(toQue);
                m_isCollectChanged = true;
            } else if (from == CARD_AREA_COLLECT) {
                labelPos = collectLabelPos(fromQue);
                m_isCollectChanged = true;
            }
            addScore(gold, labelPos);
            record.fromArea = from;
            record.fromQueIdx = fromQue;
            record.fromCardIdx = m_moveQueue->getPreCardIdx();
            record.toArea = to;
            record.toQueIdx = toQue;
            record.cardsNum = m_moveQueue->size();
            record.undoScore = gold;
            record.isOpenLastCard = opened;
            UndoManager::getInstance()->pushBack(record);
        }
        const CardQueue cards = takeMoveQueueCards();
        // For a refused move the destination equals the source, so the same call puts the cards
        // back.
        addCardsToView(cards, to, toQue);
        if (success && to == CARD_AREA_COLLECT && m_collectView != nullptr) {
            m_collectView->playCollectEffect(toQue);
            AudioHandler::getInstance()->playCollectSound();
            m_soundFrames = 0;
        }
        // Comes after the cards are in a view again; saved earlier, the table would lack the cards
        // of the stack.
        saveAllCards();
    }
    // A refused move leaves the table as it was, so there is no new win, fail or auto collect to
    // look for.
    if (success) {
        if (canAutoCollect()) {
            setAutoCollectBtn(true);
        }
        if (isWin()) {
            win();
        } else if (isFail() && !m_isFailed) {
            fail();
        }
    }
}

// Copies the cards before the stack that holds them is removed, and gives an empty queue if there
// is no stack. Callers must read area, pile and destination from m_moveQueue before this call.
CardQueue GameLayer::takeMoveQueueCards() {
    if (m_moveQueue == nullptr) {
        return CardQueue();
    }
    const CardQueue cards = m_moveQueue->getQueData();
    removeMoveQue();
    return cards;
}

// Appends the cards to a view. The pile index matters only for foundations and tableau, as stock
// and waste are one pile each.
void GameLayer::addCardsToView(const CardQueue& cards, CardArea area, int queue) {
    switch (area) {
        case CARD_AREA_COLLECT:
            if (m_collectView != nullptr) {
                m_collectView->addCards(cards, queue);
            }
            break;
        case CARD_AREA_PLACE:
            if (m_placeView != nullptr) {
                m_placeView->addCards(cards, queue);
            }
            break;
        case CARD_AREA_HAND_CLOSE:
            if (m_handView != nullptr) {
                m_handView->addCardsAtCloseArea(cards);
            }
            break;
        case CARD_AREA_HAND_OPEN:
            if (m_handView != nullptr) {
                m_handView->addCardsAtOpenArea(cards);
            }
            break;
    }
}

// A move succeeds if its destination differs from its source in area or pile. Tableau 3 to tableau
// 5 is a success, tableau 3 to tableau 3 a refusal. The rules of the game are not tested here;
// actAutoMove() and actDragMove() did so before they changed the destination.
bool GameLayer::isMoveSuccess() const {
    return m_moveQueue != nullptr && (m_moveQueue->getArea() != m_moveQueue->getDestArea() ||
                                      m_moveQueue->getPreQueIdx() != m_moveQueue->getDestQueIdx());
}

// Narrower than isMoveSuccess(): a change of area is enough, tableau to tableau is left to the
// view, and foundation to foundation is not valid. getScoreByMoveSuccess() gives no gold where
// this is false.
bool GameLayer::isValidMove() const {
    if (!isMoveSuccess()) {
        return false;
    }
    const CardArea from = m_moveQueue->getArea();
    const CardArea to = m_moveQueue->getDestArea();
    if (from != to) {
        return true;
    }
    if (from == CARD_AREA_PLACE && m_placeView != nullptr) {
        return m_placeView->isValidMove(m_moveQueue->getPreQueIdx(), m_moveQueue->getDestQueIdx());
    }
    return false;
}

// Gold follows the foundations: +1 for a card that arrives, -1 for one that leaves, 0 for the
// rest. Collecting a card and taking it down again therefore sums to 0, so gold can't be gathered
// by repeating the pair.
int GameLayer::getScoreByMoveSuccess() const {
    if (!isValidMove()) {
        return 0;
    }
    const CardArea from = m_moveQueue->getArea();
    const CardArea to = m_moveQueue->getDestArea();
    if (to == CARD_AREA_COLLECT && from != CARD_AREA_COLLECT) {
        return 1;
    }
    if (from == CARD_AREA_COLLECT && to != CARD_AREA_COLLECT) {
        return -1;
    }
    return 0;
}

// [SECTION] Steps and gold

void GameLayer::addStep() {
    GameData::getInstance()->addStep();
    if (m_menu != nullptr) {
        m_menu->refreshStep();
    }
}

// Books the gold and lets a label rise at pos, which must be in layer points because the label is
// added to this layer. Negative gold is allowed and is how a card taken off a foundation, or an
// undo, is booked. Zero leaves both the total and the screen alone.
void GameLayer::addScore(int gold, const engine::Vec2& pos) {
    if (gold == 0) {
        return;
    }
    GameData::getInstance()->addGameGold(gold);
    if (m_menu != nullptr) {
        m_menu->refreshGold(true);
    }
    const engine::Size& card = CardNode::getCardSize();
    engine::Node* label = engine::Node::create();
    // A quarter of a card right and up from the given point: (30, 40) for a card of 120 by 160.
    label->setPosition(pos + engine::Vec2(card.width / 4.0f, card.height / 4.0f));
    addChild(label, kScoreZOrder);

    const bool gain = gold > 0;
    // The letter picks the set of digit frames and the sign in front. Gold of -1 gives
    // game_img_num_g_symble.png and then game_img_num_g_1.png; abs() keeps the minus out of the
    // digits, as the sign has its own frame.
    const char* colour = gain ? "y" : "g";
    std::vector<engine::Sprite*> sprites;
    sprites.push_back(engine::Sprite::createWithSpriteFrameName(std::string("game_img_num_") + colour + "_symble.png"));
    for (const char digit : std::to_string(std::abs(gold))) {
        sprites.push_back(engine::Sprite::createWithSpriteFrameName(std::string("game_img_num_") + colour + "_" + digit + ".png"));
    }
    float x = 0.0f;
    // Lines the sprites up from left to right by their own widths. A frame that was not found is
    // skipped and takes no width, so no gap is left.
    for (engine::Sprite* sprite : sprites) {
        if (sprite == nullptr) {
            continue;
        }
        sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        sprite->setPosition(engine::Vec2(x, 0.0f));
        x += sprite->getContentSize().width;
        label->addChild(sprite);
    }
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("game_icon_coin.png");
    if (coin != nullptr) {
        // Anchored at its right edge, the coin ends 5 points left of the sign and grows to the
        // left, whatever its scale.
        coin->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        coin->setPosition(engine::Vec2(-kCoinGap, 0.0f));
        coin->setScale(kCoinScale);
        label->addChild(coin);
        sprites.push_back(coin);
    }
    // Each sprite rises for 0.5 s, fades for 0.5 s and removes itself, 1 s in all, which is the
    // delay the container waits below.
    for (engine::Sprite* sprite : sprites) {
        if (sprite != nullptr) {
            sprite->runAction(engine::Sequence::create(engine::MoveBy::create(kLabelStepTime, engine::Vec2(0.0f, kLabelRise)),
                                                       engine::FadeOut::create(kLabelStepTime),
                                                       engine::RemoveSelf::create()));
        }
    }
    // The container goes once its sprites are gone.
    label->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f * kLabelStepTime), engine::RemoveSelf::create()));
}

// [SECTION] Table positions (world points)

engine::Vec2 GameLayer::getNextCardPosW(CardArea area, int queue) const {
    // Gives the place where the next card would land. A foundation has one position for the whole
    // pile, so it needs no separate answer for the next card.
    switch (area) {
        case CARD_AREA_COLLECT:
            return m_collectView != nullptr ? m_collectView->getCardPosW(queue) : engine::Vec2();
        case CARD_AREA_PLACE:
            return m_placeView != nullptr ? m_placeView->getNextCardPosW(queue) : engine::Vec2();
        case CARD_AREA_HAND_CLOSE:
            return m_handView != nullptr ? m_handView->getNextCloseCardPosW() : engine::Vec2();
        case CARD_AREA_HAND_OPEN:
            return m_handView != nullptr ? m_handView->getNextOpenCardPosW() : engine::Vec2();
    }
    return engine::Vec2();
}

// Where the flight ends, in world points. It also suits a refused drag: with 2 cards lifted from a
// pile of 6, the next free place of the source is index 4, exactly where they lay.
engine::Vec2 GameLayer::getMoveDestPos() const {
    if (m_moveQueue == nullptr) {
        return engine::Vec2();
    }
    return getNextCardPosW(m_moveQueue->getDestArea(), m_moveQueue->getDestQueIdx());
}

// The card index counts only in the tableau, where cards are spread. The other areas answer with
// one point for the pile; undo() uses it as the start of the flight back.
engine::Vec2 GameLayer::getCardPosW(CardArea area, int queue, int card) const {
    switch (area) {
        case CARD_AREA_COLLECT:
            return m_collectView != nullptr ? m_collectView->getCardPosW(queue) : engine::Vec2();
        case CARD_AREA_PLACE:
            return m_placeView != nullptr ? m_placeView->getCardPosW(queue, card) : engine::Vec2();
        case CARD_AREA_HAND_CLOSE:
            return m_handView != nullptr ? m_handView->getNextCloseCardPosW() : engine::Vec2();
        case CARD_AREA_HAND_OPEN:
            return m_handView != nullptr ? m_handView->getOpenAreaLastCardPosW() : engine::Vec2();
    }
    return engine::Vec2();
}

// In the left-hand layout the label point of foundation 3 moves a quarter of a card to the left.
// This takes back the quarter that addScore() adds to the right, so the label rises at the card's
// own x there.
engine::Vec2 GameLayer::convertCollectPos(const engine::Vec2& pos, int j) const {
    if (GameData::getInstance()->getIsLeftHand() && j == 3) {
        return pos - engine::Vec2(CardNode::getCardSize().width / 4.0f, 0.0f);
    }
    return pos;
}

// The shift is made in world points and the result converted last, which gives the layer point
// that addScore() expects.
engine::Vec2 GameLayer::collectLabelPos(int j) const {
    if (m_collectView == nullptr) {
        return engine::Vec2();
    }
    return convertToNodeSpace(convertCollectPos(m_collectView->getCardPosW(j), j));
}

CardQueue GameLayer::removeLastNumCards(CardArea area, int queue, int n) {
    switch (area) {
        case CARD_AREA_COLLECT:
            return m_collectView != nullptr ? m_collectView->removeLastCards(queue, n) : CardQueue();
        case CARD_AREA_PLACE:
            return m_placeView != nullptr ? m_placeView->removeLastCards(queue, n) : CardQueue();
        case CARD_AREA_HAND_CLOSE:
            return m_handView != nullptr ? m_handView->removeLastCardsOfClose(n) : CardQueue();
        case CARD_AREA_HAND_OPEN:
            return m_handView != nullptr ? m_handView->removeLastCardsOfOpen(n) : CardQueue();
    }
    return CardQueue();
}

// Index of the lowest of the last n cards: in a pile of 7 with n = 3 it is 4, the first of cards
// 4, 5 and 6. With n above the size, or a view that is not there, the answer is 0 and not a
// negative index.
int GameLayer::getIdxOfLastNumCardOfQue(CardArea area, int queue, int n) const {
    int size = 0;
    switch (area) {
        case CARD_AREA_COLLECT:
            size = m_collectView != nullptr ? m_collectView->getQueueSize(queue) : 0;
            break;
        case CARD_AREA_PLACE:
            size = m_placeView != nullptr ? m_placeView->getQueueSize(queue) : 0;
            break;
        case CARD_AREA_HAND_CLOSE:
            size = m_handView != nullptr ? m_handView->getCloseAreaSize() : 0;
            break;
        case CARD_AREA_HAND_OPEN:
            size = m_handView != nullptr ? m_handView->getOpenAreaSize() : 0;
            break;
    }
    return size - n < 0 ? 0 : size - n;
}
