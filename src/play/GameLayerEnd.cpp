// GameLayer at the end of a game: whether the rest can be collected, the automatic collection
// run, the win and dead-end tests, and hints. The win, fail and hint presentation (statistics,
// celebration, end dialogs, ghost cards and marks) are not built yet: a win deals the next game,
// a dead end and a hint are only logged.
#include "app/MenuLayer.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "hint/TipManager.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"

namespace {

constexpr const char* kHarpSound = "audio/harp_flourish.mp3";
constexpr int kLongCollectCards = 14;  // cards outside the foundations

}  // namespace

// [SECTION] Automatic collection

bool GameLayer::canAutoCollect() const {
    if (m_placeView == nullptr) {
        return false;
    }
    const bool empty = m_placeView->isEmpty();
    const bool open = m_placeView->isAllCardsOpen();
    if (!GameData::getInstance()->getIsThreeCardCurGame()) {
        return empty || open;
    }
    if (m_handView == nullptr) {
        return false;
    }
    return (empty || open) && m_handView->getCardsNum() < 2;
}

void GameLayer::setAutoCollectBtn(bool show) {
    if (m_menu == nullptr) {
        return;
    }
    const bool wasShown = m_menu->isCollectVisible();
    m_menu->setCollectVisible(show);
    if (show && !wasShown) {
        PlatformFunc::logFBNullParamEvent("auto_collect_show");
    }
}

int GameLayer::tableCardsLeft() const {
    return (m_placeView != nullptr ? m_placeView->getCardsNum() : 0) +
           (m_handView != nullptr ? m_handView->getCardsNum() : 0);
}

void GameLayer::msgClickAutoCollect(engine::Ref*) {
    // A held or flying stack would be lost if the run took its slot.
    if (m_state != NORMAL_STATE || m_placeView == nullptr || m_handView == nullptr || m_collectView == nullptr) {
        engine::log("Korrath GameLayer::msgClickAutoCollect ignored in state %d", static_cast<int>(m_state));
        return;
    }
    PlatformFunc::logFBNullParamEvent("auto_collect_click");
    m_isLongCollect = tableCardsLeft() > kLongCollectCards;
    removeAllTip();
    TipManager::getInstance()->setIsNextTip(false);
    setGameState(AUTO_STATE);
    autoCollect();
}

void GameLayer::autoCollect() {
    const TipInfo tip = TipManager::getInstance()->newTipWithAutoCollect();
    if (TipManager::isInvalid(tip) || m_placeView == nullptr || m_handView == nullptr || m_collectView == nullptr) {
        // Nothing left to collect although the game is not won: give the table back.
        engine::log("Korrath Error: GameLayer::autoCollect no card to collect");
        if (m_menu != nullptr) {
            m_menu->setBtnEnabled(true);
        }
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    engine::Vec2 start;
    Card card = INVALID_CARD;
    switch (tip.fromArea) {
        case CARD_AREA_HAND_OPEN:
            start = m_handView->getOpenAreaCardPosW(tip.fromCardIdx);
            card = m_handView->removeCardByMiddleInOpen(tip.fromCardIdx);
            break;
        case CARD_AREA_HAND_CLOSE:
            start = m_handView->getCloseAreaCardPosW();
            card = m_handView->removeCardByMiddleInClose(tip.fromCardIdx);
            break;
        case CARD_AREA_PLACE: {
            start = m_placeView->getLastCardPosW(tip.fromQueIdx);
            const CardQueue taken = m_placeView->removeLastCards(tip.fromQueIdx, 1);
            if (taken.size() > 0) {
                card = taken[0];
            }
            break;
        }
        case CARD_AREA_COLLECT:
            break;
    }
    card.open = true;
    removeMoveQue();
    m_moveQueue = UIMoveCardQueue::create(CardQueue({card}), tip.fromArea, tip.fromQueIdx);
    if (m_moveQueue == nullptr) {
        return;
    }
    m_moveQueue->setPosition(convertToNodeSpace(start));
    m_moveQueue->setDestArea(tip.toArea);
    m_moveQueue->setDestQueIdx(tip.toQueIdx);
    m_moveQueue->setPreCardIdx(tip.fromCardIdx);
    addChild(m_moveQueue, kFlightZOrder);
    m_moveQueue->runAction(engine::Sequence::create(
        engine::MoveTo::create(kMoveDuration, convertToNodeSpace(getMoveDestPos())), engine::DelayTime::create(kLandingPause),
        engine::CallFuncN::create([this](engine::Node* node) { callbackAutoCollectEnd(node); })));
}

void GameLayer::callbackAutoCollectEnd(engine::Node*) {
    if (m_moveQueue == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    const bool moved = isMoveSuccess();
    const CardArea from = m_moveQueue->getArea();
    const int fromQue = m_moveQueue->getPreQueIdx();
    const CardArea to = m_moveQueue->getDestArea();
    const int toQue = m_moveQueue->getDestQueIdx();
    if (moved) {
        addStep();
        if (from == CARD_AREA_PLACE && m_placeView != nullptr) {
            m_placeView->tryToOpenLastCardAction(fromQue);
        } else if (from == CARD_AREA_HAND_OPEN && m_handView != nullptr) {
            m_handView->openAreaRemoveCardAction();
        }
        addScore(getScoreByMoveSuccess(), collectLabelPos(toQue));
    }
    const CardQueue cards = takeMoveQueueCards();
    if (to == CARD_AREA_COLLECT && m_collectView != nullptr) {
        m_collectView->addCards(cards, toQue);
        if (moved) {
            m_collectView->playCollectEffect(toQue);
            const int left = tableCardsLeft();
            if (!m_isLongCollect || left > kLongCollectCards) {
                if (m_collectSoundToggle == 0) {
                    AudioHandler::getInstance()->playCollectSound();
                }
                m_soundFrames = 0;
                m_collectSoundToggle = m_collectSoundToggle == 0 ? 1 : 0;
            } else if (left == kLongCollectCards) {
                AudioHandler::getInstance()->playSound(kHarpSound);
            }
        }
    } else {
        addCardsToView(cards, to, toQue);
    }
    saveAllCards();
    if (isWin()) {
        scheduleOnce([this](float) { win(); }, kWinDelay, kWinTimerKey);
    } else {
        autoCollect();
    }
}

// [SECTION] Win and dead end

bool GameLayer::isWin() const {
    if (m_collectView == nullptr || m_handView == nullptr || m_placeView == nullptr) {
        return false;
    }
    const bool handEmpty = m_handView->isEmpty();
    const bool placeEmpty = m_placeView->isEmpty();
    const bool full = m_collectView->getAllCardsSize() == 52;
    if ((full && handEmpty != placeEmpty) || (!full && handEmpty && placeEmpty)) {
        PlatformFunc::showToast("data is error " + std::to_string(handEmpty ? 1 : 0) + "-" +
                                std::to_string(placeEmpty ? 1 : 0) + "-" + std::to_string(full ? 1 : 0));
        engine::log("Korrath Error: GameLayer::isWin game data is mistake");
        return true;
    }
    return full && handEmpty && placeEmpty;
}

void GameLayer::win() {
    setGameState(WIN_STATE);
    engine::log("Korrath GameLayer::win steps %d time %d", GameData::getInstance()->getStep(),
                GameData::getInstance()->getTime());
    // Until the win sequence exists, the next game follows at once.
    scheduleOnce([](float) { engine::NotificationCenter::getInstance()->postNotification(kMsgGameNew); }, kWinDelay,
                 kNewGameTimerKey);
}

bool GameLayer::isFail() {
    if (m_placeView == nullptr || m_handView == nullptr) {
        return false;
    }
    if (m_placeView->isEmpty() && m_handView->isEmpty()) {
        return false;
    }
    TipManager* tips = TipManager::getInstance();
    tips->setIsNextTip(false);
    if (m_handView->getCloseAreaSize() > 0) {
        return false;
    }
    const TipInfo tip = tips->newTip(false);
    if (TipManager::isInvalid(tip)) {
        return true;
    }
    if (!(tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE)) {
        return false;
    }
    if (!tips->isFail()) {
        return false;
    }
    if (m_isCollectChanged) {
        m_isCollectChanged = false;
        return false;
    }
    return true;
}

void GameLayer::fail() {
    m_isFailed = true;
    engine::log("Korrath GameLayer::fail the game is at a dead end");
}

// [SECTION] Hints

void GameLayer::newTip(bool manual) {
    if (m_state != NORMAL_STATE) {
        m_isTipReady = true;
        return;
    }
    const UndoInfo last = UndoManager::getInstance()->getBack();
    const bool preferPlace = last.fromArea == CARD_AREA_COLLECT && last.toArea == CARD_AREA_PLACE;
    TipManager* tips = TipManager::getInstance();
    const TipInfo tip = tips->newTip(preferPlace);
    if (TipManager::isInvalid(tip)) {
        m_isTipReady = true;
        engine::log("newTip is isInvalid");
        return;
    }
    tips->setIsNextTip(true);
    removeAllTip();
    engine::log("Korrath GameLayer::newTip %s %d-%d-%d to %d-%d", manual ? "manual" : "auto",
                static_cast<int>(tip.fromArea), tip.fromQueIdx, tip.fromCardIdx, static_cast<int>(tip.toArea),
                tip.toQueIdx);
    // No ghost flight yet to end the hint: the next request may come at once.
    m_isTipReady = true;
}
