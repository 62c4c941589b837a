// GameLayer undo replay: the newest UndoInfo is played backwards on the views. The cards leave
// the place they were moved to (top card first), are put in the order they will lie again
// (reversed, except for a recycle: the stock already holds them in waste order), fly back as
// the moving stack and are appended or inserted where they came from. A booster card taken
// from among face-down cards goes back face down at its index. Input stays off (UNDO_STATE)
// until 0.1 s after the landing.
#include "app/MenuLayer.h"
#include "deal/DealMessages.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "platform/AudioHandler.h"
#include "play/GameLayer.h"
#include "player/GameData.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/UIPlaceCardQueue.h"

namespace {

constexpr const char* kUndoSound = "audio/undo.mp3";

// Both tests name the move as it was made. Undo runs it the other way, so an undone recycle
// carries cards from the stock to the waste.
bool isRecycle(const UndoInfo& info) {
    return info.fromArea == CARD_AREA_HAND_OPEN && info.toArea == CARD_AREA_HAND_CLOSE;
}

bool isFlip(const UndoInfo& info) {
    return info.fromArea == CARD_AREA_HAND_CLOSE && info.toArea == CARD_AREA_HAND_OPEN;
}

}  // namespace

// Takes the newest record back and starts the flight; callbackUndoAction() finishes it. Steps in
// between depend on their order: the positions are read while the cards still lie at the old
// destination, then the cards leave, then the stack is built from them.
void GameLayer::undo() {
    if (m_collectView == nullptr || m_placeView == nullptr || m_handView == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    // The stored history keeps this record until callbackUndoAction stores it with the table.
    const UndoInfo info = UndoManager::getInstance()->takeBack();
    if (UndoManager::isInvalid(info)) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    m_isClockRunning = true;
    setGameState(UNDO_STATE);
    m_handView->removeCloseAreaTip();
    m_handView->removeOpenAreaTip();
    m_placeView->removeTip();
    m_collectView->removeTip();
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameUndoBtn);
    AudioHandler::getInstance()->playSound(kUndoSound);
    // An undo counts as a step of its own and does not give back the step of the move it reverses.
    addStep();

    // The start is the lowest of the moved cards: 3 cards on a pile of 7 start at index 4. Both
    // points must be read before removeLastNumCards() and undoPreQueueAction() change the piles.
    const int lowest = getIdxOfLastNumCardOfQue(info.toArea, info.toQueIdx, info.cardsNum);
    const engine::Vec2 start = convertToNodeSpace(getCardPosW(info.toArea, info.toQueIdx, lowest));
    const engine::Vec2 end = convertToNodeSpace(getNextCardPosW(info.fromArea, info.fromQueIdx));

    CardQueue cards = removeLastNumCards(info.toArea, info.toQueIdx, info.cardsNum);
    // One value for the whole group: face down only for a tableau source with a kept index, face
    // up for -1 and for the other areas.
    const bool faceDown = info.fromArea == CARD_AREA_PLACE && info.fromCardIdx != -1;
    std::vector<Card> list = cards.getCards();
    for (Card& card : list) {
        card.open = !faceDown;
    }
    cards = CardQueue(list);
    // Cards A, B, C lie with C on top and come off as C, B, A; reversed, they are A, B, C again.
    if (!isRecycle(info)) {
        cards.reverse();
    }

    removeMoveQue();
    UIMoveCardQueue* stack = nullptr;
    // Between two piles the stack gets the gap of the pile it leaves, so the cards fly spread as
    // that pile spreads them.
    if (info.fromArea == CARD_AREA_PLACE && info.toArea == CARD_AREA_PLACE) {
        const UIPlaceCardQueue* pile = m_placeView->getQueueByIndex(info.toQueIdx);
        const float gap = pile != nullptr ? pile->getCalcGapYPercent() : 0.0f;
        stack = UIMoveCardQueue::create(cards, info.toArea, gap, info.toQueIdx);
    } else {
        stack = UIMoveCardQueue::create(cards, info.toArea, info.toQueIdx);
    }
    if (stack == nullptr) {
        engine::log("Korrath Error: GameLayer::undo no moving stack for %d cards", cards.size());
        UndoManager::getInstance()->saveUndoInfos();
        UndoManager::getInstance()->saveRecordInfos();
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    // The roles are swapped: the stack's area is where the move had ended, its destination where
    // the move began. The score travels along too, so callbackUndoAction() needs nothing from the
    // record.
    stack->setDestArea(info.fromArea);
    stack->setDestQueIdx(info.fromQueIdx);
    stack->setDestCardIdx(info.fromCardIdx);
    stack->setUndoScore(info.undoScore);
    stack->setPosition(start);
    addChild(stack, kFlightZOrder);
    m_moveQueue = stack;

    undoPreQueueAction(info);
    if (isFlip(info)) {
        stack->setHorizontalPosOfOpenToClose();
    } else if (isRecycle(info)) {
        stack->setHorizontalPosOfCloseToOpen();
    }
    stack->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveDuration, end),
                                              engine::DelayTime::create(kLandingPause),
                                              engine::CallFuncN::create([this](engine::Node* node) { callbackUndoAction(node); })));
}

// Prepares the source while the cards fly. The first branch takes in recycles as well as cards
// played from the waste, as both began there; an undone turn of the stock instead takes its cards
// out of the waste's layout.
void GameLayer::undoPreQueueAction(const UndoInfo& info) {
    if (info.fromArea == CARD_AREA_HAND_OPEN) {
        if (m_handView != nullptr) {
            m_handView->openAreaAddCardAction(info.cardsNum, info.fromCardIdx);
        }
    } else if (isFlip(info)) {
        if (m_handView != nullptr) {
            m_handView->openAreaRemoveCardAction(info.cardsNum);
        }
    } else if (info.fromArea == CARD_AREA_PLACE && m_placeView != nullptr) {
        // The card that the move uncovered is turned down again first. After that a kept index
        // makes the later cards of the pile move to leave room for the returning one.
        if (info.isOpenLastCard) {
            m_placeView->tryToCloseLastCardAction(info.fromQueIdx, true);
        }
        if (info.fromCardIdx != -1) {
            m_placeView->moveCardsAfterCardIdx(info.fromQueIdx, info.fromCardIdx);
        }
    }
}

// Commits the undo from m_moveQueue; the node passed in is not used. All fields are copied before
// takeMoveQueueCards() removes the stack.
void GameLayer::callbackUndoAction(engine::Node*) {
    if (m_moveQueue == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    const CardArea destArea = m_moveQueue->getDestArea();
    const int destQue = m_moveQueue->getDestQueIdx();
    const int destCard = m_moveQueue->getDestCardIdx();
    const CardArea area = m_moveQueue->getArea();
    const int preQue = m_moveQueue->getPreQueIdx();
    const int undoScore = m_moveQueue->getUndoScore();
    const CardQueue cards = takeMoveQueueCards();

    engine::Vec2 scorePos;
    switch (destArea) {
        case CARD_AREA_COLLECT:
            if (m_collectView != nullptr) {
                m_collectView->addCards(cards, destQue);
                m_collectView->playCollectEffect(destQue);
            }
            AudioHandler::getInstance()->playCollectSound();
            m_soundFrames = 0;
            scorePos = collectLabelPos(destQue);
            break;
        case CARD_AREA_PLACE:
            if (m_placeView != nullptr) {
                // -1 puts the cards at the end of the pile. Another value is the index to insert
                // at: with 2, a pile of 4 becomes 5 and the card lies at index 2 again.
                if (destCard == -1) {
                    m_placeView->addCards(cards, destQue);
                } else {
                    m_placeView->insertCards(cards, destQue, destCard);
                }
                scorePos = convertToNodeSpace(m_placeView->getLastCardPosW(destQue));
            }
            break;
        case CARD_AREA_HAND_CLOSE:
            if (m_handView != nullptr) {
                if (destCard == -1) {
                    m_handView->addCardsAtCloseArea(cards);
                } else {
                    m_handView->insertCardsAtCloseArea(cards, destCard);
                }
                scorePos = convertToNodeSpace(m_handView->getCloseAreaCardPosW());
            }
            break;
        case CARD_AREA_HAND_OPEN:
            if (m_handView != nullptr) {
                if (destCard == -1) {
                    m_handView->addCardsAtOpenArea(cards);
                } else {
                    m_handView->insertCardsAtOpenArea(cards, destCard);
                }
                scorePos = convertToNodeSpace(m_handView->getOpenAreaLastCardPosW());
            }
            break;
    }
    // When the card came off a foundation, the label belongs there, so this replaces the point set
    // in the switch.
    if (area == CARD_AREA_COLLECT) {
        scorePos = collectLabelPos(preQue);
    }
    if (destArea == CARD_AREA_COLLECT || area == CARD_AREA_COLLECT) {
        m_isCollectChanged = true;
    }
    {
        // The shorter history, the gold and the table reach the store together.
        engine::UserDefault::Transaction commit;
        UndoManager::getInstance()->saveUndoInfos();
        UndoManager::getInstance()->saveRecordInfos();
        // The sign is turned: undoing a collected card books -1, undoing a card taken off a
        // foundation books +1, and a move without gold shows no label.
        addScore(-undoScore, scorePos);
        saveAllCards();
    }
    // Undo only ever hides the button; if auto collect is still possible, it stays as it is.
    if (!canAutoCollect() && m_menu != nullptr) {
        m_menu->setCollectVisible(false);
    }
    // The table is already stored at this point. Only the return to NORMAL_STATE waits, so a touch
    // right after the landing is still refused.
    scheduleOnce(
        [this](float) {
            m_tipFrames = 0;
            setGameState(NORMAL_STATE);
        },
        kUndoReleaseDelay, kUndoTimerKey);
}
