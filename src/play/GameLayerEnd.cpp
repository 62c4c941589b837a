// GameLayer at the end of a game: whether the rest can be collected, the automatic collection
// run, the win (bookkeeping, celebration, rate prompt, interstitial, end dialog), the dead-end
// test and the fail dialog, and hints (a ghost stack for a requested one, marks for an idle one).
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/MenuLayer.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionLayer.h"
#include "challenge/ChallengeManager.h"
#include "deal/DealManager.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "hint/TipManager.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/GameLayer.h"
#include "platform/SdkTools.h"
#include "player/GameData.h"
#include "player/RateDialog.h"
#include "player/UDManager.h"
#include "ui/DialogName.h"
#include "ui/LayerHandler.h"
#include "view/UICollectCardArea.h"
#include "view/UICollectCardQueue.h"
#include "view/UIHandCardArea.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/UIPlaceCardQueue.h"

namespace {

constexpr const char* kHarpSound = "audio/harp_flourish.mp3";
// The count is of cards still on the tableau and in the hand. A run that starts with more than 14
// changes its sound when exactly 14 are left; a run that starts with 14 or fewer keeps the
// ordinary sound to the end.
constexpr int kLongCollectCards = 14;  // cards outside the foundations
constexpr int kSecondsPerDay = 86400;
/// Games in all (before this one) during which the opening fixed deals report their results.
constexpr int kFixedFrontGames = 5;
/// Win counts reported to the attribution service.
constexpr int kAdjustWinCounts[] = {3, 5, 7, 10, 15, 20, 30, 45, 50, 70, 100, 150, 175, 200, 250};
/// The new-player events of the fourth day after the first start, by wins / 5.
constexpr const char* kNewPlayerEvents[] = {
    "e_new_3days_games_0_5",   "e_new_3days_games_6_10",  "e_new_3days_games_11_15", "e_new_3days_games_16_20",
    "e_new_3days_games_21_25", "e_new_3days_games_26_30", "e_new_3days_games_31_35", "e_new_3days_games_35"};
// Derived from the array, so adding an event name also moves the loop bound and the index value
// that means everything has been reported.
constexpr int kNewPlayerEventCount = static_cast<int>(sizeof(kNewPlayerEvents) / sizeof(kNewPlayerEvents[0]));
constexpr int kNewPlayerWinLimit = 40;
// From 36 wins every band counts as reached. Plain division gives 35 / 5 = 7 bands and would give
// 7 again for 36 to 39, so the eighth event needs this separate limit.
constexpr int kNewPlayerLastBandWins = 36;

// A hint from the open pile to the closed pile is no card move but the advice to turn the open
// pile over, so it gets a mark on the stock instead of a ghost or a card mark.
bool isRecycleTip(const TipInfo& tip) {
    return tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE;
}

/// "game_fixed_<what>_<n>" for the opening fixed deals of the first five games (n = 1..5).
void logFixedFrontEvent(const char* what) {
    // The count excludes the current game, hence the + 1 in the name: count 0 logs "_1", count 4
    // logs "_5", and count 5 logs nothing.
    GameData* data = GameData::getInstance();
    const int count = data->getGameCountAll();
    if (data->getIsFixedIdFrontGame() && count >= 0 && count < kFixedFrontGames) {
        PlatformFunc::logFBNullParamEvent(std::string("game_fixed_") + what + "_" + std::to_string(count + 1));
    }
}

}  // namespace

// [SECTION] Automatic collection

bool GameLayer::canAutoCollect() const {
    if (m_placeView == nullptr) {
        return false;
    }
    const bool empty = m_placeView->isEmpty();
    const bool open = m_placeView->isAllCardsOpen();
    // With one-card draw the hand does not matter: it is enough that the tableau is empty or has
    // no face-down card. With three-card draw the hand must also be down to at most one card.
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
    // Read before the button changes, so that the event is logged only on the change from hidden
    // to shown and not on each repeated call with true.
    const bool wasShown = m_menu->isCollectVisible();
    m_menu->setCollectVisible(show);
    if (show && !wasShown) {
        PlatformFunc::logFBNullParamEvent("auto_collect_show");
    }
}

// A view that does not exist counts as zero cards. A card in flight has already left its view and
// is not counted either.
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
    // Decided once, before the first card leaves. The landing callback compares later counts with
    // this starting size, so it must not be worked out again during the run.
    m_isLongCollect = tableCardsLeft() > kLongCollectCards;
    removeAllTip();
    TipManager::getInstance()->setIsNextTip(false);
    // Leaving NORMAL_STATE also makes a second click on the button fall into the guard above, so
    // two runs cannot share the moving stack.
    setGameState(AUTO_STATE);
    // Collection steps write no undo record, so no stored record fits the table once the first
    // card is collected: a game resumed halfway would undo the wrong cards.
    UndoManager::getInstance()->clearUndoInfos();
    autoCollect();
}

// Plays one step of the run: takes one card out of its view, puts it in the moving stack and sends
// it off. The landing callback calls this again, so the run is a chain of actions rather than a
// loop; it ends with a win or when no card can be collected.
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
    // In each case the position is read before the card is removed. Afterwards the last card of
    // the pile would be a different one, and the flight would start from the wrong place.
    engine::Vec2 start;
    Card card = INVALID_CARD;
    switch (tip.fromArea) {
        case CARD_AREA_HAND_OPEN:
            start = m_handView->getOpenAreaCardPosW(tip.fromCardIdx);
            card = m_handView->removeCardByMiddleInOpen(tip.fromCardIdx);
            break;
        case CARD_AREA_HAND_CLOSE:
            start = m_handView->getCloseAreaCardPosW();
            // The index lets the run take a card from inside the closed pile, without first
            // turning the cards above it.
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
    // A card from the closed pile may still be face down, and it has to fly and land face up.
    card.open = true;
    removeMoveQue();
    m_moveQueue = UIMoveCardQueue::create(CardQueue({card}), tip.fromArea, tip.fromQueIdx);
    if (m_moveQueue == nullptr) {
        return;
    }
    // The views report world points, while the stack is a child of this layer, so both ends of the
    // flight are converted to the layer's own space.
    m_moveQueue->setPosition(convertToNodeSpace(start));
    // The destination is stored on the stack before the flight is built, since getMoveDestPos
    // takes no argument, and the landing callback reads area and pile back from the same place.
    m_moveQueue->setDestArea(tip.toArea);
    m_moveQueue->setDestQueIdx(tip.toQueIdx);
    m_moveQueue->setPreCardIdx(tip.fromCardIdx);
    addChild(m_moveQueue, kFlightZOrder);
    // One step takes 0.15 + 0.01 = 0.16 seconds, so 14 cards need about 2.2 seconds.
    m_moveQueue->runAction(engine::Sequence::create(
        engine::MoveTo::create(kMoveDuration, convertToNodeSpace(getMoveDestPos())), engine::DelayTime::create(kLandingPause),
        engine::CallFuncN::create([this](engine::Node* node) { callbackAutoCollectEnd(node); })));
}

// Lands the flying card, then either schedules the win or starts the next step. With no moving
// stack there is nothing to land, and the game goes back to normal play.
void GameLayer::callbackAutoCollectEnd(engine::Node*) {
    if (m_moveQueue == nullptr) {
        m_tipFrames = 0;
        setGameState(NORMAL_STATE);
        return;
    }
    // Everything that depends on the stack is read here, and the score is worked out below, before
    // takeMoveQueueCards removes it.
    const bool moved = isMoveSuccess();
    const CardArea from = m_moveQueue->getArea();
    const int fromQue = m_moveQueue->getPreQueIdx();
    const CardArea to = m_moveQueue->getDestArea();
    const int toQue = m_moveQueue->getDestQueIdx();
    if (moved) {
        addStep();
        if (from == CARD_AREA_PLACE && m_placeView != nullptr) {
            // The pile has lost its top card, so the one beneath may need turning face up. A card
            // from the closed pile needs no such follow-up.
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
            // In this branch every second landing makes a sound, switched by the toggle. A run
            // starting with 20 cards goes through here with 19 to 15 left, plays the harp at 14
            // and adds no sound here after that. The frame counter restarts on the silent landings
            // too.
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
    // Saved only after the card has been added to its destination. During the flight it is in none
    // of the three views, and a save then would miss it.
    saveAllCards();
    if (isWin()) {
        // The state is left as it is during these 0.3 seconds; win() is what changes it.
        scheduleOnce([this](float) { win(); }, kWinDelay, kWinTimerKey);
    } else {
        autoCollect();
    }
}

// [SECTION] Win and dead end

bool GameLayer::isWin() const {
    // Call this only when no card is in flight. With the last card still in the moving stack, hand
    // and tableau are both empty while the foundations hold 51, which the test below takes for
    // damaged data.
    if (m_collectView == nullptr || m_handView == nullptr || m_placeView == nullptr) {
        return false;
    }
    const bool handEmpty = m_handView->isEmpty();
    const bool placeEmpty = m_placeView->isEmpty();
    const bool full = m_collectView->getAllCardsSize() == 52;
    // These are the combinations that cannot occur with 52 cards: full foundations with cards left
    // in just one of the other areas, or nothing left elsewhere although the foundations are not
    // full. They are reported and count as a win, so the game ends instead of staying on a table
    // that cannot be finished.
    if ((full && handEmpty != placeEmpty) || (!full && handEmpty && placeEmpty)) {
        PlatformFunc::showToast("data is error " + std::to_string(handEmpty ? 1 : 0) + "-" +
                                std::to_string(placeEmpty ? 1 : 0) + "-" + std::to_string(full ? 1 : 0));
        engine::log("Korrath Error: GameLayer::isWin game data is mistake");
        return true;
    }
    return full && handEmpty && placeEmpty;
}

// Does the bookkeeping of a won game first and starts the celebration after it, so the results are
// recorded before any dialog opens. The end dialogs follow later, through the callback of the
// celebration.
void GameLayer::win() {
    setGameState(WIN_STATE);
    GameData* data = GameData::getInstance();
    engine::log("Korrath GameLayer::win steps %d time %d", data->getStep(), data->getTime());
    // Must come before the fixed-deal flag is cleared further down, because the event is logged
    // only while that flag is set.
    logFixedFrontEvent("win");
    if (data->isDailyGame()) {
        const std::tm date = data->getGameDailyDate();
        ChallengeManager* challenge = ChallengeManager::getInstance();
        // The date fields are passed on as std::tm holds them, with no offset added to year or
        // month. The last argument is 1 for ENTER_DAILY and 0 for any other mode that counts as a
        // daily game.
        challenge->updateDailyData(date.tm_year, date.tm_mon, date.tm_mday, data->getGameMode() == ENTER_DAILY ? 1 : 0);
        challenge->updateTodaySuccess();
        if (m_menu != nullptr) {
            // Asked after the two challenge updates, so the red mark reflects this win.
            m_menu->setRedTipVisible(challenge->isShowRedPoint());
        }
    }
    data->updateBest();
    data->updateWin();
    data->addGameGold(kWinGold);
    data->refreshMaigcProgress();
    // The finished game must not be offered for resuming, in contrast to fail(), which saves the
    // table.
    DealManager::getInstance()->clearSave();
    const int wins = data->getWinCountAll();
    // The opening fixed deals end with the fifth win.
    if (wins > 4 && data->getIsFixedIdFrontGame()) {
        data->setIsFixedIdFrontGame(false);
    }
    logWinMilestones(wins);
    playWinAction();
    PlatformFunc::logFBNullParamEvent("e_game_finish");
    UDManager* ud = UDManager::getInstance();
    if (ud->getIsFirstRound()) {
        ud->setIsFirstRound(false);
        PlatformFunc::logFBNullParamEvent("e_first_finish");
    }
}

// Attribution events need an exact match: 5 wins report, 6 do not. The new-player events are
// cumulative, and the stored index remembers how many have been sent, so a later win sends only
// the new ones.
void GameLayer::logWinMilestones(int wins) {
    for (const int count : kAdjustWinCounts) {
        if (wins == count) {
            PlatformFunc::trackAdjustEvent(wins);
            break;
        }
    }
    UDManager* ud = UDManager::getInstance();
    const double days =
        static_cast<double>(PlatformFunc::getUnixTimeSecond() - ud->getFirstOpenTimeZero()) / kSecondsPerDay;
    const int logged = ud->getFirebaseLogIdx();
    // The window is open at the start and closed at the end: exactly 3 days is too early, exactly
    // 4 still counts. For example, 280800 seconds are 3.25 days and qualify.
    if (logged < kNewPlayerEventCount && wins < kNewPlayerWinLimit && days > 3.0 && days <= 4.0) {
        // With 12 wins this is 2, so events 0 and 1 are sent and 2 is stored. At 15 wins it
        // becomes 3 and only event 2 follows.
        const int bands = wins < kNewPlayerLastBandWins ? wins / 5 : kNewPlayerEventCount;
        // The lower bound of 0 keeps a negative stored index from reading in front of the array.
        for (int j = std::max(logged, 0); j < bands; ++j) {
            PlatformFunc::logFBNullParamEvent(kNewPlayerEvents[j]);
        }
        ud->setFirebaseLogIdx(bands);
    }
}

void GameLayer::playWinAction() {
    std::vector<CardColor> suits;
    std::vector<engine::Vec2> positions;
    if (m_collectView != nullptr) {
        m_collectView->setVisibleAllCards(false);
        // Both lists are filled in the same pass, so entry j of each belongs to foundation j.
        for (int j = 0; j < UICollectCardArea::kQueueCount; ++j) {
            suits.push_back(m_collectView->getColor(j));
            positions.push_back(m_collectView->getCardPosW(j));
        }
    }
    const engine::Vec2 stock = m_handView != nullptr ? m_handView->getNextCloseCardPosW() : engine::Vec2();
    // The callback keeps the layer alive until the celebration ends; a celebration removed
    // without its callback (removeWinAction) lets it go.
    engine::RefPtr<GameLayer> self(this);
    WinActionLayer* celebration = WinActionFactory::getInstance()->runWinAction(
        suits, positions, stock, [self](engine::Ref* sender) { self->showRateDialog(sender); });
    if (celebration == nullptr) {
        engine::log("Korrath Error: GameLayer::win the win animation could not be shown");
        // Without a celebration no callback would ever come, so the rest of the end sequence is
        // started directly.
        showRateDialog(nullptr);
    }
}

// The first step after the celebration. The sender is not used, so null is a valid argument.
void GameLayer::showRateDialog(engine::Ref*) {
    if (m_handView != nullptr) {
        m_handView->setVisibleCloseCardBg(true);
    }
    // The prompt answers later through its callback; the reference keeps the layer alive until
    // then.
    engine::RefPtr<GameLayer> self(this);
    // openIfDue runs the callback itself when the prompt cannot open, so it is only asked when due.
    if (GameData::getInstance()->canShowRate()) {
        RateDialog::openIfDue([self] { self->showFullAdThenWinDialog(); });
    } else {
        showFullAdThenWinDialog();
    }
}

// Both ways lead to showWinDialog. The number the ad callback receives is ignored, so the dialog
// opens whatever the ad reports.
void GameLayer::showFullAdThenWinDialog() {
    SdkTools* sdk = SdkTools::getInstance();
    if (GameData::getInstance()->canShowFullAdmob() && sdk->isFullAdLoaded()) {
        engine::RefPtr<GameLayer> self(this);
        sdk->showFullAd([self](int) { self->showWinDialog(nullptr); });
        return;
    }
    showWinDialog(nullptr);
}

void GameLayer::showWinDialog(engine::Ref*) {
    GameData* data = GameData::getInstance();
    const EnterGameType mode = data->getGameMode();
    LayerHandler* handler = LayerHandler::getInstance();
    if (!data->isDailyGame()) {
        handler->open(DIALOG_GAME_WIN, static_cast<int>(mode));
        return;
    }
    handler->open(DIALOG_CHALLENGE_REWARD, -1);
    // The daily mode lasts for one game. It is put back only after the branch above has used
    // isDailyGame to choose the dialog.
    if (mode == ENTER_DAILY) {
        data->setGameMode(data->getLastNormalMode());
    }
}

// Runs from the cheapest test to the most expensive and returns at the first clear answer. It is
// not a pure query: it resets the next-tip flag and may use up m_isCollectChanged, so an extra
// call can change a later result.
bool GameLayer::isFail() {
    if (m_placeView == nullptr || m_handView == nullptr) {
        return false;
    }
    if (m_placeView->isEmpty() && m_handView->isEmpty()) {
        return false;
    }
    TipManager* tips = TipManager::getInstance();
    tips->setIsNextTip(false);
    // While the closed pile has cards the player can still draw, so no search for moves is needed.
    if (m_handView->getCloseAreaSize() > 0) {
        return false;
    }
    const TipInfo tip = tips->newTip(false);
    if (TipManager::isInvalid(tip)) {
        return true;
    }
    // Any hint other than turning the open pile over is a real move. If turning it over is all
    // that remains, the tip manager's own verdict decides next.
    if (!(tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE)) {
        return false;
    }
    if (!tips->isFail()) {
        return false;
    }
    // Gives one more chance: the first check to get this far only clears the flag, and a later one
    // reports the dead end unless the flag has been set again in between.
    if (m_isCollectChanged) {
        m_isCollectChanged = false;
        return false;
    }
    return true;
}

// Stops the clock and opens the dialog but leaves the game state alone. The table is saved, so the
// failed game can still be continued.
void GameLayer::fail() {
    PlatformFunc::logFBNullParamEvent("fail_window_count");
    m_isFailed = true;
    m_isClockRunning = false;
    GameData* data = GameData::getInstance();
    data->setShowFailNum(data->getShowFailNum() + 1);
    LayerHandler::getInstance()->open(DIALOG_GAME_FAIL, -1);
    logFixedFrontEvent("fail");
    saveAllCards();
}

// [SECTION] Hints

void GameLayer::newTip(bool manual) {
    // Every exit that shows nothing sets m_isTipReady again; otherwise a requested hint that found
    // nothing would block the next request.
    if (m_state != NORMAL_STATE) {
        m_isTipReady = true;
        return;
    }
    const UndoInfo last = UndoManager::getInstance()->getBack();
    // True when the newest undo record is a card taken from a foundation back to the tableau. The
    // search is told about it; isFail always searches with false.
    const bool preferPlace = last.fromArea == CARD_AREA_COLLECT && last.toArea == CARD_AREA_PLACE;
    TipManager* tips = TipManager::getInstance();
    const TipInfo tip = tips->newTip(preferPlace);
    if (TipManager::isInvalid(tip)) {
        m_isTipReady = true;
        engine::log("newTip is isInvalid");
        return;
    }
    tips->setIsNextTip(true);
    // Old marks go only once a new hint is certain, so a search without result leaves the table as
    // it was.
    removeAllTip();
    engine::log("Korrath GameLayer::newTip %s %d-%d-%d to %d-%d", manual ? "manual" : "auto",
                static_cast<int>(tip.fromArea), tip.fromQueIdx, tip.fromCardIdx, static_cast<int>(tip.toArea),
                tip.toQueIdx);
    if (manual) {
        newTipWithManual(tip);
    } else {
        newTipWithAuto(tip);
    }
}

// Only marks cards where they lie. No moving stack is created, so an idle hint does not take the
// slot that a drag or a flight needs.
void GameLayer::newTipWithAuto(const TipInfo& tip) {
    switch (tip.fromArea) {
        case CARD_AREA_COLLECT:
            if (m_collectView != nullptr) {
                m_collectView->addTip(tip.fromQueIdx, tip.fromCardIdx);
            }
            break;
        case CARD_AREA_PLACE:
            if (m_placeView != nullptr) {
                m_placeView->addTip(tip.fromQueIdx, tip.fromCardIdx);
            }
            break;
        case CARD_AREA_HAND_CLOSE:
            if (m_handView != nullptr) {
                m_handView->addCloseAreaTip();
            }
            break;
        case CARD_AREA_HAND_OPEN:
            if (m_handView != nullptr) {
                if (isRecycleTip(tip)) {
                    m_handView->addColseAreaScaleTip();
                } else {
                    m_handView->addOpenAreaTip();
                }
            }
            break;
    }
}

// Shows the move with a ghost made from copies: the source view keeps its cards, and neither
// score, steps nor the save are touched. Only the advice to turn the open pile over has no ghost.
void GameLayer::newTipWithManual(const TipInfo& tip) {
    if (m_collectView == nullptr || m_placeView == nullptr || m_handView == nullptr) {
        m_isTipReady = true;
        return;
    }
    CardQueue cards;
    const auto topOf = [](const CardQueue& pile) {
        CardQueue top;
        // An empty pile gives an empty queue, so getLastCard is never asked for a card that is not
        // there.
        if (!pile.isEmpty()) {
            top.pushBack(pile.getLastCard());
        }
        return top;
    };
    switch (tip.fromArea) {
        case CARD_AREA_COLLECT:
            if (const UICollectCardQueue* pile = m_collectView->getQueue(tip.fromQueIdx)) {
                cards = topOf(pile->getQueData());
            }
            break;
        case CARD_AREA_PLACE:
            // A tableau hint can move a whole run, so the ghost takes the cards from the given
            // index on, not just the top one.
            cards = m_placeView->getCards(tip.fromQueIdx, tip.fromCardIdx);
            break;
        case CARD_AREA_HAND_CLOSE:
            cards = topOf(m_handView->getCloseQueue()->getQueData());
            break;
        case CARD_AREA_HAND_OPEN:
            if (isRecycleTip(tip)) {
                m_handView->addColseAreaScaleTip();
                // There is no ghost whose landing could allow the next hint, so a timer does it
                // after 2.5 seconds.
                scheduleOnce([this](float dt) { delayTipActionDone(dt); }, kTipRecycleDelay, kTipTimerKey);
                return;
            }
            cards = topOf(m_handView->getOpenQueue()->getQueData());
            break;
    }
    if (tip.fromArea < CARD_AREA_COLLECT || tip.fromArea > CARD_AREA_HAND_OPEN) {
        engine::log("%s", "");  // an unknown source area: an empty line, no ghost cards
    }
    // The ghost matches what the player sees: cards of the closed pile stay face down, all others
    // are shown face up.
    if (tip.fromArea == CARD_AREA_HAND_CLOSE) {
        cards.closeAllCards();
    } else {
        cards.openAllCards();
    }
    removeMoveQue();
    // Between tableau piles the ghost takes over the card spacing of its source pile, so a run
    // covers the original cards exactly when it starts. Other ghosts use the default spacing.
    const UIPlaceCardQueue* source =
        tip.fromArea == CARD_AREA_PLACE && tip.toArea == CARD_AREA_PLACE ? m_placeView->getQueueByIndex(tip.fromQueIdx)
                                                                         : nullptr;
    m_moveQueue = source != nullptr
                      ? UIMoveCardQueue::create(cards, tip.fromArea, source->getCalcGapYPercent(), tip.fromQueIdx)
                      : UIMoveCardQueue::create(cards, tip.fromArea, tip.fromQueIdx);
    if (m_moveQueue == nullptr) {
        engine::log("Korrath Error: GameLayer::newTipWithManual the ghost could not be built");
        m_isTipReady = true;
        return;
    }
    // Cards in play and ghosts share the one moving stack. Without this flag a ghost could be
    // taken for real cards and added to a pile.
    m_isTipGhost = true;
    m_moveQueue->setPosition(convertToNodeSpace(getCardPosW(tip.fromArea, tip.fromQueIdx, tip.fromCardIdx)));
    m_moveQueue->addTip(0);
    addChild(m_moveQueue, kFlightZOrder);
    // The whole show takes 0.1 + 0.4 + 0.5 = 1 second.
    m_moveQueue->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTipStartDelay),
        engine::MoveTo::create(kTipFlightDuration, convertToNodeSpace(getNextCardPosW(tip.toArea, tip.toQueIdx))),
        engine::DelayTime::create(kTipRestDuration),
        engine::CallFuncN::create([this](engine::Node* node) { callbackTipOver(node); })));
}

// Starts the idle count afresh and allows the next request. The ghost is removed last, because it
// is the node whose action is running this call.
void GameLayer::callbackTipOver(engine::Node*) {
    m_tipFrames = 0;
    setGameState(NORMAL_STATE);
    m_isTipReady = true;
    removeMoveQue();
}

// Ends the wait after the mark on the stock. Unlike callbackTipOver it has no ghost to remove, so
// the flag is all it changes.
void GameLayer::delayTipActionDone(float) { m_isTipReady = true; }
