// GameLayer magic wand: one booster sends the card a foundation needs next (lowest needed rank)
// to it from wherever it lies: face down in the tableau first (the deepest), then the stock,
// then the waste, then a face-up tableau top. The views only lend a one-card stack for the
// search; the card leaves its pile when the stack starts to fly. The wand armature is made on
// first use; without it (not loaded) the reveal follows at once.
#include "app/MenuLayer.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "hint/TipManager.h"
#include "platform/AudioHandler.h"
#include "play/GameLayer.h"
#include "player/GameData.h"
#include "ui/LayerHandler.h"
#include "view/CardNode.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"

namespace {

constexpr const char* kMagicSound = "audio/use_magic.mp3";
constexpr const char* kToastAllComplete = "Magic wand usage failed! error code: 101";
constexpr const char* kToastNotFound = "Magic wand usage failed! error code: 102";
constexpr float kWandOffsetX = 30.0f;       // points beside the target
constexpr float kWandOffsetY = 120.0f;      // points above the card's lower edge
constexpr float kRaiseFactor = 0.85f;       // card heights a tableau card rises to flip
constexpr float kTableauRevealWait = 1.0f;  // seconds
constexpr float kHandRevealWait = 0.8f;

}  // namespace

// The wand's four steps run in a chain: this search, playUseMagicAnim(),
// callbackUseMagicFlipCard() with callbackUseMagicRemoveCard() behind a timer, and
// callbackUseMagicAddCard() at the landing. The refusals all return before takeMagicForMove(), so
// a wand that finds nothing to do costs no booster and leaves the state and the old stack as they
// were.
void GameLayer::msgUseMagic(engine::Ref*) {
    if (m_collectView == nullptr || m_placeView == nullptr || m_handView == nullptr) {
        return;
    }
    // A held or flying stack would be lost if the wand took its slot.
    if (m_state != NORMAL_STATE) {
        engine::log("Korrath GameLayer::msgUseMagic ignored in state %d", static_cast<int>(m_state));
        return;
    }
    TipManager::getInstance()->setIsNextTip(false);
    const std::vector<Card> needed = m_collectView->getNextCardsOfMinValue();
    if (needed.empty()) {
        LayerHandler::getInstance()->showToast(kToastAllComplete);
        return;
    }
    // Null means the needed cards are not in that place, and only then is the next place asked.
    // The order of the three calls is therefore the priority, and at most one stack is lent.
    UIMoveCardQueue* stack = m_placeView->getMoveQueByClose(needed);
    if (stack == nullptr) {
        stack = m_handView->getMoveQueOfMagic(needed);
    }
    if (stack == nullptr) {
        stack = m_placeView->getMoveQueByOpen(needed);
    }
    if (stack == nullptr) {
        LayerHandler::getInstance()->showToast(kToastNotFound);
        return;
    }
    // Drops a stack that m_moveQueue may still hold, since the next line overwrites the pointer.
    removeMoveQue();
    m_moveQueue = stack;
    m_isClockRunning = true;
    // From here to the landing a touch is refused by onTouchBegan() and a second wand by the state
    // test above, because both want NORMAL_STATE.
    setGameState(MAGIC_STATE);
    removeAllTip();
    if (m_menu != nullptr) {
        m_menu->setMagicEnabled(false);
    }
    GameData::getInstance()->takeMagicForMove();  // stored with the move it makes
    if (m_menu != nullptr) {
        m_menu->refreshMagicNumAction();
    }
    // The real card still lies in its pile and the stack has no place on the layer yet. It stays
    // hidden until callbackUseMagicRemoveCard() swaps it for the card.
    stack->setVisible(false);
    addChild(stack, kFlightZOrder);
    playUseMagicAnim();
}

// The paths through here lead on to callbackUseMagicFlipCard(): from the armature's completion
// callback when the wand plays, or directly when there is no stack, no armature or no movement. A
// path that ended without it would leave the game in MAGIC_STATE with input off.
void GameLayer::playUseMagicAnim() {
    AudioHandler::getInstance()->playSound(kMagicSound);
    if (m_moveQueue == nullptr) {
        callbackUseMagicFlipCard();
        return;
    }
    const CardArea area = m_moveQueue->getArea();
    engine::Vec2 target;
    bool mirrored = false;
    if (area == CARD_AREA_HAND_OPEN && m_handView != nullptr) {
        target = m_handView->getOpenAreaCardPosW(m_moveQueue->getPreCardIdx());
    } else if (area == CARD_AREA_HAND_CLOSE && m_handView != nullptr) {
        target = m_handView->getCloseAreaCardPosW();
        mirrored = !GameData::getInstance()->getIsLeftHand();  // the stock is at the right edge
    } else if (area == CARD_AREA_PLACE && m_placeView != nullptr) {
        target = m_placeView->getCardPosW(m_moveQueue->getPreQueIdx(), m_moveQueue->getPreCardIdx());
        // The last pile gets the mirrored wand too, which then stands 30 points to the left of the
        // card instead of 30 to the right.
        mirrored = m_moveQueue->getPreQueIdx() == UIPlaceCardArea::kQueueCount - 1;
    }
    // The views answer in world points, while the wand is a child of this layer and needs layer
    // points.
    target = convertToNodeSpace(target);

    if (m_wand == nullptr) {
        m_wand = engine::Armature::create(kWandArmature);
        if (m_wand != nullptr) {
            m_wand->setName(kWandName);
            addChild(m_wand, kWandZOrder);
            // Set once, when the armature is made. The wand is only hidden at the end of its
            // movement and remains a child of the layer, so later uses play the same armature with
            // the same callback.
            m_wand->setMovementCompleteCallback([this](engine::Armature* wand, const std::string&) {
                wand->setVisible(false);
                callbackUseMagicFlipCard();
            });
        }
    }
    if (m_wand == nullptr) {
        engine::log("Korrath Error: GameLayer::playUseMagicAnim no skeleton \"%s\"", kWandArmature);
        callbackUseMagicFlipCard();
        return;
    }
    // The target is taken as the card's centre: half a card down is the lower edge, and the offset
    // goes up from there. With a card 160 high at y = 500 the wand stands at 500 - 80 + 120 = 540.
    const float y = target.y - CardNode::getCardSize().height / 2.0f + kWandOffsetY;
    // Both branches set the scale, because the reused wand may still be mirrored from its last
    // use.
    if (mirrored) {
        m_wand->setPosition(engine::Vec2(target.x - kWandOffsetX, y));
        m_wand->setScaleX(-1.0f);
    } else {
        m_wand->setPosition(engine::Vec2(target.x + kWandOffsetX, y));
        m_wand->setScaleX(1.0f);
    }
    m_wand->setVisible(true);
    if (!m_wand->play(kWandMovement)) {
        m_wand->setVisible(false);
        callbackUseMagicFlipCard();
    }
}

// Turns the card face up where it lies and leaves it there for the wait, so the player sees which
// card was found. The stack stays hidden and serves only as the note of area, pile and index.
void GameLayer::callbackUseMagicFlipCard() {
    if (m_moveQueue == nullptr || m_placeView == nullptr || m_handView == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    const CardQueue cards = m_moveQueue->getQueData();
    float wait = kHandRevealWait;
    switch (m_moveQueue->getArea()) {
        case CARD_AREA_PLACE:
            m_placeView->openCardsByMiddle(cards, m_moveQueue->getPreQueIdx());
            wait = kTableauRevealWait;
            break;
        case CARD_AREA_HAND_CLOSE:
            m_handView->openCloseAreaCardsByMiddle(cards);
            break;
        case CARD_AREA_HAND_OPEN:
            m_handView->openOpenAreaCardsByMiddle(cards);
            break;
        case CARD_AREA_COLLECT:
            break;
    }
    // One key for the timer keeps a single removal pending; a second run would take from the pile
    // again.
    unschedule(kMagicTimerKey);
    scheduleOnce([this](float) { callbackUseMagicRemoveCard(); }, wait, kMagicTimerKey);
}

void GameLayer::callbackUseMagicRemoveCard() {
    if (m_moveQueue == nullptr || m_placeView == nullptr || m_handView == nullptr || m_collectView == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    const CardQueue cards = m_moveQueue->getQueData();
    const int pile = m_moveQueue->getPreQueIdx();
    const int index = m_moveQueue->getPreCardIdx();
    engine::Vec2 start;
    switch (m_moveQueue->getArea()) {
        case CARD_AREA_PLACE:
            // The start is read before the removal, as the index no longer names this card
            // afterwards. It lies above the pile by the height the card rose: 0.85 * 160 = 136
            // points for a card 160 high.
            start = m_placeView->getCardPosW(pile, index) +
                    engine::Vec2(0.0f, CardNode::getCardSize().height * kRaiseFactor);
            m_placeView->removeCardByMiddle(cards, pile);
            break;
        case CARD_AREA_HAND_CLOSE:
            start = m_handView->getCloseAreaCardPosW();
            m_handView->removeCardByMiddleInClose(index);
            break;
        case CARD_AREA_HAND_OPEN:
            start = m_handView->getOpenAreaCardPosW(index);
            m_handView->removeCardByMiddleInOpen(index);
            break;
        case CARD_AREA_COLLECT:
            break;
    }
    // The foundation index came with the stack from the search; nothing in this chain sets it.
    const engine::Vec2 target = convertToNodeSpace(m_collectView->getCardPosW(m_moveQueue->getDestQueIdx()));
    // Placed first and shown second, so the stack does not appear for a moment at another point.
    m_moveQueue->setPosition(convertToNodeSpace(start));
    m_moveQueue->setVisible(true);
    m_moveQueue->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveDuration, target),
                                                    engine::DelayTime::create(kLandingPause),
                                                    engine::CallFunc::create([this] { callbackUseMagicAddCard(); })));
}

void GameLayer::callbackUseMagicAddCard() {
    m_tipFrames = 0;
    setGameState(NORMAL_STATE);
    if (m_menu != nullptr) {
        m_menu->setMagicEnabled(true);
    }
    if (m_moveQueue == nullptr || m_placeView == nullptr || m_handView == nullptr || m_collectView == nullptr) {
        return;
    }
    // These are read before takeMoveQueueCards(), which removes the stack that holds them.
    const CardArea area = m_moveQueue->getArea();
    const int pile = m_moveQueue->getPreQueIdx();
    const int index = m_moveQueue->getPreCardIdx();
    const int foundation = m_moveQueue->getDestQueIdx();
    const CardQueue cards = takeMoveQueueCards();

    m_collectView->addCards(cards, foundation);
    m_collectView->playCollectEffect(foundation);
    AudioHandler::getInstance()->playCollectSound();
    m_soundFrames = 0;
    m_isCollectChanged = true;
    bool opened = false;
    if (area == CARD_AREA_PLACE) {
        // The result goes into the undo record, so that undo turns the uncovered card face down
        // again only if this move turned it up.
        opened = m_placeView->tryToOpenLastCardAction(pile);
    } else if (area == CARD_AREA_HAND_OPEN) {
        m_handView->openAreaRemoveCardAction();
    }
    {
        // The wand, the gold, the step, the undo record and the table reach the store together.
        engine::UserDefault::Transaction commit;
        GameData::getInstance()->storeMagic();
        addScore(1, collectLabelPos(foundation));
        addStep();

        UndoInfo record;
        record.fromArea = area;
        record.fromQueIdx = pile;
        record.fromCardIdx = index;
        // The pile is already one card shorter here. From a pile of 5, index 4 gives 4 >= 4 and
        // becomes -1, which undo reads as "append, face up"; index 2 gives 2 < 4 and is kept,
        // which undo reads as "insert at 2, face down".
        if (area == CARD_AREA_PLACE && index >= m_placeView->getQueueSize(pile)) {
            record.fromCardIdx = -1;  // it was the pile's top card
        }
        record.toArea = CARD_AREA_COLLECT;
        record.toQueIdx = foundation;
        record.cardsNum = cards.size();
        record.undoScore = 1;
        record.isOpenLastCard = opened;
        UndoManager::getInstance()->pushBack(record);

        saveAllCards();
    }
    if (canAutoCollect()) {
        setAutoCollectBtn(true);
    }
    // Tested after the transaction's scope has closed. A win rules out the fail test, and
    // m_isFailed keeps fail() from running again for a table already reported.
    if (isWin()) {
        win();
    } else if (isFail() && !m_isFailed) {
        fail();
    }
}
