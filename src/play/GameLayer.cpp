// GameLayer: the state machine, the broadcast messages, starting and dealing games, the
// per-frame clock and idle hint, and saving the table. Moves, undo, the wand and the end of a
// game live in the other GameLayer*.cpp files.
#include "play/GameLayer.h"

#include <string>

#include "app/MenuLayer.h"
#include "celebrate/WinActionFactory.h"
#include "challenge/ChallengeManager.h"
#include "deal/DealManager.h"
#include "deal/UndoManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "hint/HintMessages.h"
#include "hint/ParseGame.h"
#include "hint/TipManager.h"
#include "play/PlayMessages.h"
#include "platform/AudioHandler.h"
#include "platform/GDPRSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "ui/DialogName.h"
#include "ui/LayerHandler.h"
#include "util/MessageInfo.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/ViewMessages.h"

namespace {

// The store key under which saveAllCards() writes the text of all three card areas.
constexpr const char* kKeyPlayCards = "key_play_cards";
constexpr const char* kDealSound = "audio/deal.mp3";

}  // namespace

GameLayer* GameLayer::create() { return engine::createObject<GameLayer>(); }

// Observing starts before init() has built a view, so a handler has to cope with null view
// pointers.
GameLayer::GameLayer() { addObservers(); }

// The registered handlers hold a raw `this`; left in place, the next posted message would call
// into a destroyed layer.
GameLayer::~GameLayer() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool GameLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    scheduleUpdate();
    addTouchListener();
    // The history is written through at every change, so a history already in memory is the
    // stored one: reading it again (a second play layer in one process) would double it.
    UndoManager* undo = UndoManager::getInstance();
    if (undo->getUndoInfos().empty()) {
        undo->parseUndoInfos();
    }
    if (undo->getRecordInfos().empty()) {
        undo->parseRecordInfos();
    }
    initView();
    return true;
}

void GameLayer::onExit() {
    // Stops the clock and the idle hint along with the layer. The banner is hidden through
    // SdkTools, the same route by which startGame() and initView() show it.
    unscheduleUpdate();
    SdkTools::getInstance()->setBannerAdVisible(false);
    engine::Layer::onExit();
}

void GameLayer::addTouchListener() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void GameLayer::addObservers() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Adapts a member function to the callback the center takes, so each message below needs only
    // its name and its handler.
    const auto observe = [this, center](const char* name, void (GameLayer::*handler)(engine::Ref*)) {
        center->addObserver(this, name, [this, handler](engine::Ref* object) { (this->*handler)(object); });
    };
    observe(kMsgGameMoveHandEnd, &GameLayer::msgTouchEnabled);
    observe(kMsgGuideLayerClose, &GameLayer::msgGuideLayerClose);
    observe(kMsgRefreshCardQueue, &GameLayer::msgSetCardFace);
    observe(kMsgGameTip, &GameLayer::msgGameTip);
    observe(kMsgGameUndo, &GameLayer::msgGameUndo);
    observe(kMsgGameReplay, &GameLayer::msgGameReplay);
    observe(kMsgGameFixed, &GameLayer::msgGameFixed);
    observe(kMsgGameRandom, &GameLayer::msgGameRandom);
    observe(kMsgGameRegain, &GameLayer::msgGameRegain);
    observe(kMsgGameNew, &GameLayer::msgGameNew);
    observe(kMsgGameUseMagic, &GameLayer::msgUseMagic);
    observe(kMsgSetAutoHint, &GameLayer::msgSetAutoHint);
    observe(kMsgSetLeftHand, &GameLayer::msgSetLeftHand);
    observe(kMsgTestGameLive, &GameLayer::msgTestGameLive);
    observe(kMsgGameDaily, &GameLayer::msgGameDaily);
    observe(kMsgSetGamePause, &GameLayer::msgSetPause);
    observe(kMsgGameClickCollect, &GameLayer::msgClickAutoCollect);
}

// [SECTION] State machine

void GameLayer::setGameState(GameState state) {
    // The state is stored first and its entry effects follow. Nothing here refuses a transition,
    // so callers such as msgGameUndo() check the current state themselves, and entering the same
    // state again repeats its effects.
    m_state = state;
    switch (state) {
        case NORMAL_STATE:
            // Restarts the idle wait, so the automatic hint counts from the moment the table is
            // free again.
            m_tipFrames = 0;
            break;
        case MOVE_STATE:
            // Shakes and hint marks describe the table before the move, so they go as soon as one
            // begins.
            stopAllShake();
            removeAllTip();
            break;
        case AUTO_STATE:
            // The menu buttons stay off during the collection run. WIN_STATE turns them on again,
            // and reset() does so for a run that a new game cuts short.
            setAutoCollectBtn(false);
            if (m_menu != nullptr) {
                m_menu->setBtnEnabled(false);
            }
            break;
        case UNDO_STATE:
        case MAGIC_STATE:
            // An undo or a wand counts as play, so it starts the clock even if reset() had left it
            // stopped.
            m_isClockRunning = true;
            if (m_handView != nullptr) {
                m_handView->removeCloseAreaTip();
                m_handView->removeOpenAreaTip();
            }
            if (m_placeView != nullptr) {
                m_placeView->removeTip();
            }
            if (m_collectView != nullptr) {
                m_collectView->removeTip();
            }
            if (state == MAGIC_STATE) {
                // The wand changes the table, so a later dead end may be reported again by
                // msgTouchEnabled().
                m_isFailed = false;
            }
            break;
        case WIN_STATE:
            setAutoCollectBtn(false);
            if (m_menu != nullptr) {
                m_menu->setBtnEnabled(true);
            }
            // Drops the second in progress and stops the clock, so update() adds no time while the
            // celebration plays.
            m_secondFrames = 0;
            m_saveToggle = 0;
            m_isClockRunning = false;
            break;
        case DEAL_STATE:
            // Entry needs no work: being out of NORMAL_STATE is enough to make msgGameUndo()
            // ignore requests and update() hold back the idle hint.
            break;
    }
}

// [SECTION] Messages

void GameLayer::msgTouchEnabled(engine::Ref*) {
    m_tipFrames = 0;
    // A move has landed. The state returns to normal and the table is saved before the tests
    // below, so auto-collect and failure are judged on the settled table, and the store already
    // holds it if fail() runs.
    setGameState(NORMAL_STATE);
    saveAllCards();
    if (canAutoCollect()) {
        setAutoCollectBtn(true);
    }
    // While m_isFailed is set, the same dead end is not reported after each further move. A new
    // pass through the stock, the wand or reset() clears it.
    if (isFail() && !m_isFailed) {
        fail();
    }
    if (m_handView != nullptr && m_handView->getOpenAreaSize() == 1) {
        // A new pass through the stock has begun.
        m_isCollectChanged = false;
        m_isFailed = false;
    }
}

// The guide belongs to the first launch, and the consent step follows when it closes.
void GameLayer::msgGuideLayerClose(engine::Ref*) { showGdprWindow(); }

void GameLayer::msgSetCardFace(engine::Ref*) {
    if (m_placeView != nullptr) {
        m_placeView->refreshCardQueue();
    }
}

void GameLayer::msgGameTip(engine::Ref*) {
    // One requested hint at a time: the flag stays down until the hint is over, and reset() or
    // removeMoveQue() raises it for one cut short. The argument true marks a hint the player asked
    // for; update() passes false for the idle one.
    if (m_isTipReady) {
        m_isTipReady = false;
        newTip(true);
    }
}

void GameLayer::msgGameUndo(engine::Ref*) {
    // A request during a deal, a move, another undo, the wand or a collection run is dropped, not
    // queued.
    if (m_state != NORMAL_STATE) {
        return;
    }
    TipManager::getInstance()->setIsNextTip(false);
    undo();
}

void GameLayer::msgGameReplay(engine::Ref*) { startGame(ENTER_REPLAY); }

// Starts the ENTER_WINNING type; msgGameNew() also falls back to it for a mode that is neither
// daily nor random.
void GameLayer::msgGameFixed(engine::Ref*) { startGame(ENTER_WINNING); }

void GameLayer::msgGameRandom(engine::Ref*) { startGame(ENTER_RANDOM); }

void GameLayer::msgGameRegain(engine::Ref*) { startGame(ENTER_REGAIN); }

void GameLayer::msgGameNew(engine::Ref* sender) {
    // "New" means another game of the current mode, so the stored mode picks the handler. For a
    // daily mode, an attached MessageInfo can name a different daily type.
    const EnterGameType mode = GameData::getInstance()->getGameMode();
    if (mode == ENTER_DAILY || mode == ENTER_DAILY_2 || mode == ENTER_DAILY_3) {
        // Posted without an object: a game of the current daily mode.
        if (dynamic_cast<MessageInfo*>(sender) != nullptr) {
            msgGameDaily(sender);
        } else {
            startGame(mode);
        }
    } else if (mode == ENTER_RANDOM) {
        msgGameRandom(sender);
    } else {
        msgGameFixed(sender);
    }
    SdkTools::getInstance()->loadAllAds();
}

void GameLayer::msgSetAutoHint(engine::Ref*) {
    // Only switching off needs work, to clear marks already shown. Switching on takes effect by
    // itself, as update() reads the setting on each frame.
    if (!GameData::getInstance()->getIsAutoTip()) {
        removeAllTip();
    }
}

void GameLayer::msgSetLeftHand(engine::Ref*) {
    // The hand and collect areas are laid out again in place; the cards and the game state are
    // left alone.
    if (m_handView != nullptr) {
        m_handView->resetQueuesByMode();
    }
    if (m_collectView != nullptr) {
        m_collectView->resetQueuesByMode();
    }
}

void GameLayer::msgTestGameLive(engine::Ref*) {
    if (!PlatformFunc::isInDebugModel()) {
        engine::log("Korrath GameLayer::msgTestGameLive ignored outside debug mode");
        return;
    }
    // The solver's loop: a fresh shuffle each round, straight from the deck (no analytics, no
    // shipped deal), with the tableau's top cards up in the model for the play-out.
    {
        engine::UserDefault::Transaction commit;  // as in startGame
        reset(true);
        DealManager::getInstance()->startRandomGame();
        initEachArea();
    }
    // The clock and the idle hint must not run while the solver plays. startGame() schedules the
    // update again.
    unscheduleUpdate();
    LayerHandler::getInstance()->showLoad(nullptr);
    ParseGame::scheduleOn(this);
}

void GameLayer::msgGameDaily(engine::Ref* sender) {
    // dynamic_cast gives null both for a null sender and for an object of another type, so one
    // test covers both.
    const auto* info = dynamic_cast<MessageInfo*>(sender);
    if (info == nullptr) {
        engine::log("Korrath Error: GameLayer::msgGameDaily without a game type");
        return;
    }
    const int type = info->getValue();
    // Checked before the cast, so a stray number never becomes a game type. As in startGame(), the
    // range test relies on the three daily enumerators being consecutive.
    if (type < ENTER_DAILY || type > ENTER_DAILY_3) {
        engine::log("Korrath Error: GameLayer::msgGameDaily bad game type %d", type);
        return;
    }
    startGame(static_cast<EnterGameType>(type));
}

// update() returns at once while this is set, which halts the clock, the idle hint and the sound
// counter. reset() clears it for the next game.
void GameLayer::msgSetPause(engine::Ref*) { m_isPaused = true; }

// [SECTION] Starting and dealing

void GameLayer::startGame(EnterGameType type) {
    // The order is fixed: reset() takes the old views down, DealManager lays out the cards,
    // initEachArea() builds views from that layout, and the deal animation follows after
    // kDealStartDelay.
    const bool daily = type >= ENTER_DAILY && type <= ENTER_DAILY_3;
    GameData* data = GameData::getInstance();
    if (type != ENTER_REGAIN && data->canShowBannerAdmob()) {
        SdkTools::getInstance()->setBannerAdVisible(true);
    }
    // A replay or a regained game leaves the menu's mode as it is.
    if ((type == ENTER_WINNING || type == ENTER_RANDOM || daily) && m_menu != nullptr) {
        m_menu->setGameMode(type);
    }
    {
        // The cleared history and counters, the new layout and the dealt layout reach the store
        // together: a kill in between would pair the old table with an empty history.
        engine::UserDefault::Transaction commit;
        // A replay passes false, so GameData can tell the same deal played again from a new game.
        reset(type != ENTER_REPLAY);
        scheduleUpdate();  // off after a solver run
        DealManager::getInstance()->start(type);
        initEachArea();
    }
    if (m_placeView != nullptr) {
        // The flying cards stand in for the tableau until callbackDealCards() shows it.
        m_placeView->setVisibleAllCards(false);
    }
    // The table is hidden until the deal animation starts: take no touch on it meanwhile.
    setGameState(DEAL_STATE);
    // Daily and regained games do not add to the deal count.
    if (type == ENTER_REPLAY || type == ENTER_WINNING || type == ENTER_RANDOM) {
        data->addDealCount();
    }
    // The key lets reset() cancel this deal if another game is started within the delay.
    scheduleOnce([this](float) { playDealCardAnim(); }, kDealStartDelay, kDealTimerKey);
}

// Takes the running game down so that a new one can be dealt. m_state has to keep its old value
// until the end, because the branches below read it to learn what was cut short: a celebration, a
// wand or a collection run. That is why setGameState(NORMAL_STATE) comes last; moved up, it would
// leave menu buttons disabled and the celebration on screen.
void GameLayer::reset(bool newGame) {
    m_isPaused = false;
    DealManager::getInstance()->reset();
    GameData::getInstance()->reset(newGame);
    UndoManager::getInstance()->reset();
    TipManager::getInstance()->reset();
    AudioHandler::getInstance()->resetCollectIdx();
    if (m_handView != nullptr) {
        m_handView->setVisibleCloseCardBg(false);
    }
    // A callback still pending from the old game would otherwise fire on the new table.
    unschedule(kDealTimerKey);
    unschedule(kUndoTimerKey);
    unschedule(kMagicTimerKey);
    unschedule(kWinTimerKey);
    unschedule(kTipTimerKey);
    if (m_state == WIN_STATE) {
        // A new game started from elsewhere while the celebration still shows: no end dialog.
        WinActionFactory::getInstance()->removeWinAction();
    }
    // Cards still in flight go back to the pool here, since callbackDealCards() will not run for a
    // deal that was cut short.
    for (CardNode* node : m_dealCards) {
        CardNodePool::getInstance()->put(node);
    }
    m_dealCards.clear();
    if (m_collectView != nullptr) {
        // Each pointer is cleared together with its view, so the null tests elsewhere hold until
        // initEachArea() sets new ones.
        m_collectView->removeSelf();
        m_collectView = nullptr;
    }
    if (m_placeView != nullptr) {
        m_placeView->removeSelf();
        m_placeView = nullptr;
    }
    if (m_handView != nullptr) {
        m_handView->removeSelf();
        m_handView = nullptr;
    }
    removeMoveQue();
    if (m_wand != nullptr) {
        m_wand->stop();  // no completion callback into the next game
        m_wand->setVisible(false);
    }
    if (m_state == MAGIC_STATE) {
        GameData::getInstance()->storeMagic();  // a wand cut short by a new game stays spent
    }
    if (m_menu != nullptr) {
        // A wand or a collection run cut short would leave its buttons disabled.
        if (m_state == MAGIC_STATE) {
            m_menu->setMagicEnabled(true);
        } else if (m_state == AUTO_STATE) {
            m_menu->setBtnEnabled(true);
        }
        m_menu->reset();
    }
    setAutoCollectBtn(false);
    m_secondFrames = 0;
    m_saveToggle = 0;
    m_tipFrames = 0;
    m_isFailed = false;
    m_isClockRunning = false;
    m_isCollectChanged = true;
    m_isTipReady = true;
    setGameState(NORMAL_STATE);
}

void GameLayer::initView() {
    // A missing menu is logged and the game goes on without it, which is why the uses of m_menu
    // test for null.
    m_menu = MenuLayer::create();
    if (m_menu != nullptr) {
        m_menu->setName(kMenuName);
        addChild(m_menu, kTableZOrder);
    } else {
        engine::log("Korrath Error: GameLayer::initView the menu bar could not be built");
    }
    initEachArea();
    // A regained game is already under way, so the step count, the time and the collect button are
    // brought up to date now instead of at the end of the next move.
    if (DealManager::getInstance()->getGameType() == ENTER_REGAIN) {
        if (m_menu != nullptr) {
            m_menu->refreshStep();
            m_menu->refreshTime(-1);
        }
        if (canAutoCollect()) {
            setAutoCollectBtn(true);
        }
        SdkTools::getInstance()->loadAllAds();
    }
    if (GameData::getInstance()->canShowBannerAdmob()) {
        SdkTools::getInstance()->setBannerAdVisible(true);
    }
    if (m_menu != nullptr) {
        m_menu->setRedTipVisible(ChallengeManager::getInstance()->isShowRedPoint());
    }
}

// Overwrites the three view pointers without removing what they held, so reset() must have run
// first unless this is the first build. The closing save puts the new layout in the store.
void GameLayer::initEachArea() {
    DealManager* deal = DealManager::getInstance();
    m_collectView = UICollectCardArea::create(deal->getCollectArea());
    m_handView = UIHandCardArea::create(deal->getHandArea());
    m_placeView = UIPlaceCardArea::create(deal->getPlaceArea());
    if (m_collectView == nullptr || m_handView == nullptr || m_placeView == nullptr) {
        engine::log("Korrath Error: GameLayer::initEachArea a table view could not be built");
    }
    // A view that failed to build is skipped and the others are still added.
    for (engine::Node* view : {static_cast<engine::Node*>(m_collectView), static_cast<engine::Node*>(m_handView),
                               static_cast<engine::Node*>(m_placeView)}) {
        if (view != nullptr) {
            addChild(view, kTableZOrder);
        }
    }
    if (m_handView != nullptr) {
        m_handView->setIsThreeCardGame(GameData::getInstance()->getIsThreeCardCurGame());
    }
    if (m_placeView != nullptr) {
        // Comes before the save, so the table is stored with its last cards already opened.
        m_placeView->openLastCards();
    }
    saveAllCards();
}

// Gives the targets in world coordinates, queue by queue: (0,0), (1,0), (1,1), (2,0) and so on.
// Queue i takes i + 1 cards, so seven queues would give 1 + 2 + ... + 7 = 28 targets. This order
// is also the order in which the cards fly.
std::vector<engine::Vec2> GameLayer::getDealPositions() const {
    std::vector<engine::Vec2> positions;
    if (m_placeView == nullptr) {
        return positions;
    }
    for (int i = 0; i < UIPlaceCardArea::kQueueCount; ++i) {
        for (int j = 0; j <= i; ++j) {
            positions.push_back(m_placeView->getCardPosW(i, j));
        }
    }
    return positions;
}

void GameLayer::playDealCardAnim() {
    setGameState(DEAL_STATE);
    AudioHandler::getInstance()->playSound(kDealSound);
    // With no start or target to fly between, the deal ends at once; otherwise the layer would
    // stay in DEAL_STATE.
    if (m_handView == nullptr || m_placeView == nullptr) {
        callbackDealCards();
        return;
    }
    // The flying cards are children of this layer, so world positions are converted to its space,
    // here and for each target.
    const engine::Vec2 start = convertToNodeSpace(m_handView->getNextCloseCardPosW());
    const std::vector<engine::Vec2> targets = getDealPositions();
    const int count = static_cast<int>(targets.size());
    for (int k = 0; k < count; ++k) {
        CardNode* node = CardNodePool::getInstance()->get();
        if (node == nullptr) {
            break;
        }
        // Each flying card gets the same placeholder value; the cards really dealt are in
        // m_placeView.
        node->initCard(Card(0, 1, false));
        node->setPosition(start);
        addChild(node, kFlightZOrder);
        m_dealCards.push_back(node);
        // Card k waits k intervals and then flies for the common duration, so the cards leave one
        // after another and land in the same order.
        engine::FiniteTimeAction* flight =
            engine::Sequence::create(engine::DelayTime::create(static_cast<float>(k) * kDealCardInterval),
                                     engine::MoveTo::create(kDealFlightDuration, convertToNodeSpace(targets[static_cast<std::size_t>(k)])));
        // With equal flight times the last card to leave is the last to land, so it alone carries
        // the callback.
        if (k == count - 1) {
            flight = engine::Sequence::create(flight, engine::CallFunc::create([this] { callbackDealCards(); }));
        }
        node->runAction(flight);
    }
    if (m_dealCards.size() < targets.size()) {
        // The pool gave out early: no last card will end the animation.
        engine::log("Korrath Error: GameLayer::playDealCardAnim the card pool gave no card");
        // Waits at least as long as the flights already begun. If 10 of 28 cards left, the last
        // lands after 9 intervals plus the flight time, and this fires after 28 intervals plus the
        // flight time. The shared key lets reset() cancel it.
        scheduleOnce([this](float) { callbackDealCards(); },
                     static_cast<float>(count) * kDealCardInterval + kDealFlightDuration, kDealTimerKey);
    }
}

void GameLayer::callbackDealCards() {
    CardNodePool::getInstance()->putAll(m_dealCards);
    // The pool has the nodes again; clearing the list keeps reset() from returning them a second
    // time.
    m_dealCards.clear();
    if (m_placeView != nullptr) {
        m_placeView->setVisibleAllCards(true);
        // initEachArea() had already opened the last cards for the save, so they are closed first
        // and opened again now that the tableau is visible.
        m_placeView->closeLastCards(false);
        m_placeView->openLastCards();
    }
    m_tipFrames = 0;
    setGameState(NORMAL_STATE);
    UDManager* ud = UDManager::getInstance();
    // The flag is cleared before anything else, so the two events and the guide happen on one deal
    // only. Closing the guide leads to the consent step through msgGuideLayerClose().
    if (ud->getIsFirstOpen()) {
        ud->setIsFirstOpen(false);
        PlatformFunc::logFBNullParamEvent("e_first_open");
        PlatformFunc::logSingularEvent("e_singular_open");
        scheduleOnce([](float) { LayerHandler::getInstance()->open(DIALOG_GUIDE, 1); }, kGuideDelay, kGuideTimerKey);
    }
}

void GameLayer::removeMoveQue() {
    if (m_moveQueue != nullptr) {
        // Stopped before removal, so no action left on the queue can finish and report a move that
        // was abandoned.
        m_moveQueue->stopAllActions();
        m_moveQueue->removeSelf();
        m_moveQueue = nullptr;
    }
    if (m_isTipGhost) {
        // A ghost cut short by a touch, an undo or the wand never lands: allow the next hint.
        m_isTipGhost = false;
        m_isTipReady = true;
    }
}

void GameLayer::stopAllShake() {
    if (m_handView != nullptr) {
        m_handView->stopShake();
    }
    if (m_collectView != nullptr) {
        m_collectView->stopShake();
    }
    if (m_placeView != nullptr) {
        m_placeView->stopShake();
    }
}

void GameLayer::removeAllTip() {
    // Clears the marks on the three areas only; a hint card in flight is taken away by
    // removeMoveQue().
    if (m_handView != nullptr) {
        m_handView->removeCloseAreaTip();
        m_handView->removeOpenAreaTip();
    }
    if (m_placeView != nullptr) {
        m_placeView->removeTip();
    }
    if (m_collectView != nullptr) {
        m_collectView->removeTip();
    }
}

void GameLayer::saveAllCards() {
    // All three areas or nothing: a partial text would replace a complete stored table with one
    // that lacks cards.
    if (m_collectView == nullptr || m_placeView == nullptr || m_handView == nullptr) {
        return;
    }
    // The order collect, place, hand is part of the stored format, so whatever reads the text must
    // expect the same order.
    const std::string text = m_collectView->saveAllCards(true) + m_placeView->saveAllCards(true) +
                             m_handView->saveAllCards(true);
    engine::UserDefault::getInstance()->setStringForKey(kKeyPlayCards, text);
}

// [SECTION] Per-frame update

void GameLayer::addTime() {
    // Runs once per counted second. The toggle passes false on the first call after reset(), true
    // on the second, and so on, so GameData gets true every other second.
    m_secondFrames = 0;
    const int toggle = m_saveToggle;
    m_saveToggle = toggle == 0 ? 1 : 0;
    GameData::getInstance()->addTime(toggle > 0);
    if (m_menu != nullptr) {
        m_menu->refreshTime(-1);
    }
}

void GameLayer::update(float) {
    if (m_isPaused) {
        return;
    }
    // The clock waits while LayerHandler shows something, except during a collection run, which
    // keeps counting.
    if (m_isClockRunning && (!LayerHandler::getInstance()->isShow() || m_state == AUTO_STATE)) {
        // The old value is compared before the increment, hence the - 1: at 60 frames per second
        // the values 0 to 58 fail and 59 passes, which is the 60th frame. addTime() sets the
        // counter back to 0.
        if (m_secondFrames++ >= kFramesPerSecond - 1) {
            addTime();
        }
    }
    // Counts only in NORMAL_STATE, and entering that state clears the counter, so the hint needs
    // one unbroken idle stretch.
    if (GameData::getInstance()->getIsAutoTip() && m_state == NORMAL_STATE) {
        if (m_tipFrames++ >= kAutoTipFrames - 1) {
            m_tipFrames = 0;
            newTip(false);
        }
    }
    // Unlike the two counters above, this one runs in all states, and it sends the collect sound
    // back to its first step at a regular interval.
    if (m_soundFrames++ >= kCollectPitchFrames) {
        m_soundFrames = 0;
        AudioHandler::getInstance()->resetCollectIdx();
    }
}

// [SECTION] Consent

void GameLayer::showGdprWindow() {
    GDPRSdk* gdpr = GDPRSdk::getInstance();
    // The shown flag is set before the form starts, so closing the guide again goes straight to
    // loading ads.
    if (GDPRSdk::getAdLevels() != 2 && !gdpr->getIsGdprShown()) {
        gdpr->setIsGdprShown(true);
        // The callback captures nothing, so it does not depend on this layer still existing when
        // the answer arrives. Ads are loaded from here, once the choice is made, which is why the
        // function returns early below.
        GDPRSdk::startGDPR([](bool, int level) {
            engine::log("Korrath AdLevel: %d", level);
            PlatformFunc::logFBParamsEvent("e_first_cmp_open_select", "AdLevel", std::to_string(level));
            SdkTools::getInstance()->loadAllAds();
        });
        PlatformFunc::logFBNullParamEvent("e_first_cmp_open");
        return;
    }
    // No form is due, so there is no answer to wait for.
    SdkTools::getInstance()->loadAllAds();
}
