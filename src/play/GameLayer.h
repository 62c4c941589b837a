#pragma once

#include <vector>

#include "deal/EnterGameType.h"
#include "deal/UndoInfo.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "model/CardArea.h"
#include "model/CardQueue.h"
#include "play/GameState.h"

namespace engine {
class Armature;
class Event;
class Touch;
}  // namespace engine
class CardNode;
class MenuLayer;
class UICollectCardArea;
class UIHandCardArea;
class UIMoveCardQueue;
class UIPlaceCardArea;
struct TipInfo;

/// The layer a game is played on: it owns the three table views and the menu bar, takes the
/// player's touches and the game's broadcast messages, runs the state machine that decides which
/// input is accepted, counts the playing time, deals games through DealManager and plays the
/// moves, undos and the magic wand on the views.
///
/// During play the views hold the authoritative table; every committed move copies them back
/// into DealManager's model areas and writes "key_play_cards" (saveAllCards).
///
/// Ownership: the views, the menu bar, the moving stack, the deal sprites and the wand are
/// children of this layer (the raw pointers below are valid while they are children). Cards in
/// flight travel in the one moving stack; it is removed (its nodes back to CardNodePool) before
/// its cards are added to their destination, so play creates no card node.
///
/// Implementation files, by responsibility:
///   GameLayer.cpp       state machine, messages, starting and dealing, per-frame update, saving
///   GameLayerMoves.cpp  touches, tap and drop destinations, flights, commit, gold label
///   GameLayerUndo.cpp   undo replay
///   GameLayerMagic.cpp  the magic wand
///   GameLayerEnd.cpp    automatic collection, win, dead end, hints
/// Main thread only.
class GameLayer : public engine::Layer {
public:
    static constexpr int kTableZOrder = 100;   ///< menu bar and the three views
    static constexpr int kFlightZOrder = 200;  ///< the moving stack and the deal sprites
    static constexpr int kWandZOrder = 300;
    static constexpr int kScoreZOrder = 400;   ///< the rising gold label
    static constexpr const char* kMenuName = "MenuLayer";
    static constexpr const char* kWandArmature = "magicwand";
    static constexpr const char* kWandName = "anim";
    static constexpr const char* kWandMovement = "Animation1";
    /// A touch becomes a drag once the finger is farther than this from where it began (points).
    static constexpr float kDragThreshold = 20.0f;
    /// Per-frame counts at 60 frames per second.
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kAutoTipFrames = 600;
    static constexpr int kCollectPitchFrames = 300;
    /// Seconds.
    static constexpr float kMoveDuration = 0.15f;
    static constexpr float kLandingPause = 0.01f;
    static constexpr float kDealStartDelay = 0.01f;
    static constexpr float kDealCardInterval = 0.02f;
    static constexpr float kDealFlightDuration = 0.2f;
    static constexpr float kGuideDelay = 0.5f;
    static constexpr float kUndoReleaseDelay = 0.1f;
    static constexpr float kWinDelay = 0.3f;
    /// The ghost of a requested hint: wait, fly to the target, rest there.
    static constexpr float kTipStartDelay = 0.1f;
    static constexpr float kTipFlightDuration = 0.4f;
    static constexpr float kTipRestDuration = 0.5f;
    /// How long the recycle mark on the stock blocks the next hint request.
    static constexpr float kTipRecycleDelay = 2.5f;
    /// Gold for a won game, on top of the gold of its moves.
    static constexpr int kWinGold = 48;
    /// Timer keys.
    static constexpr const char* kDealTimerKey = "deal_cards";
    static constexpr const char* kGuideTimerKey = "open_guide";
    static constexpr const char* kUndoTimerKey = "delay_undo";
    static constexpr const char* kMagicTimerKey = "magic_remove_card";
    static constexpr const char* kWinTimerKey = "delay_win";
    static constexpr const char* kTipTimerKey = "delay_tip";

    /// Constructs, runs init and sizes the layer to the window. Autoreleased; null on failure.
    static GameLayer* create();

    GameLayer();
    ~GameLayer() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

    // [SECTION] Accessors (null while a view does not exist)
    UIHandCardArea* getHandView() const { return m_handView; }
    UICollectCardArea* getCollectView() const { return m_collectView; }
    UIPlaceCardArea* getPlaceView() const { return m_placeView; }
    MenuLayer* getMenu() const { return m_menu; }
    GameState getState() const { return m_state; }
    UIMoveCardQueue* getMoveQueue() const { return m_moveQueue; }

    // [SECTION] State machine and messages
    void setGameState(GameState state);
    void msgTouchEnabled(engine::Ref* sender);
    void msgGuideLayerClose(engine::Ref* sender);
    void msgSetCardFace(engine::Ref* sender);
    void msgGameTip(engine::Ref* sender);
    void msgGameUndo(engine::Ref* sender);
    void msgGameReplay(engine::Ref* sender);
    void msgGameFixed(engine::Ref* sender);
    void msgGameRandom(engine::Ref* sender);
    void msgGameRegain(engine::Ref* sender);
    void msgGameNew(engine::Ref* sender);
    void msgUseMagic(engine::Ref* sender);
    void msgSetAutoHint(engine::Ref* sender);
    void msgSetLeftHand(engine::Ref* sender);
    void msgTestGameLive(engine::Ref* sender);
    void msgGameDaily(engine::Ref* sender);
    void msgSetPause(engine::Ref* sender);
    void msgClickAutoCollect(engine::Ref* sender);

    // [SECTION] Starting and dealing
    void reset(bool newGame);
    void initView();
    void initEachArea();
    void playDealCardAnim();
    void callbackDealCards();
    /// The 28 tableau card positions, pile by pile, bottom first (world points).
    std::vector<engine::Vec2> getDealPositions() const;
    void removeMoveQue();
    void stopAllShake();
    void removeAllTip();
    /// Views into the model areas, then "key_play_cards"; nothing unless all three views exist.
    void saveAllCards();
    /// One second of the clock.
    void addTime();
    void showGdprWindow();

    // [SECTION] Moves
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void actAutoMove();
    /// pos: where the dropped stack lies, world points.
    void actDragMove(const engine::Vec2& pos);
    void actFlipCard();
    void moveCards();
    void callbackMoveCards();
    bool isMoveSuccess() const;
    bool isValidMove() const;
    int getScoreByMoveSuccess() const;
    /// Adds gold and shows the rising label at pos (layer points); nothing for 0.
    void addScore(int gold, const engine::Vec2& pos);
    void addStep();
    /// World points.
    engine::Vec2 getNextCardPosW(CardArea area, int queue) const;
    engine::Vec2 getMoveDestPos() const;
    engine::Vec2 getCardPosW(CardArea area, int queue, int card) const;
    /// Foundation j's label point in the left-handed layout (foundation 3 a quarter card left).
    engine::Vec2 convertCollectPos(const engine::Vec2& pos, int j) const;
    /// The top n cards of a place, removed from its view, top card first.
    CardQueue removeLastNumCards(CardArea area, int queue, int n);
    int getIdxOfLastNumCardOfQue(CardArea area, int queue, int n) const;

    // [SECTION] Undo
    void undo();
    void undoPreQueueAction(const UndoInfo& info);
    void callbackUndoAction(engine::Node* node);

    // [SECTION] Automatic collection, win, dead end, hints
    bool canAutoCollect() const;
    void setAutoCollectBtn(bool show);
    void autoCollect();
    void callbackAutoCollectEnd(engine::Node* node);
    bool isWin() const;
    void win();
    bool isFail();
    void fail();
    void newTip(bool manual);
    void newTipWithManual(const TipInfo& tip);
    void newTipWithAuto(const TipInfo& tip);
    void callbackTipOver(engine::Node* node);
    void delayTipActionDone(float dt);
    /// The close callback of the win animation: rate prompt when due, then the interstitial
    /// when allowed and loaded, then showWinDialog.
    void showRateDialog(engine::Ref* sender);
    /// DIALOG_GAME_WIN with the game mode, or DIALOG_CHALLENGE_REWARD for a daily game.
    void showWinDialog(engine::Ref* sender);

    // [SECTION] Magic wand
    void playUseMagicAnim();
    void callbackUseMagicFlipCard();
    void callbackUseMagicRemoveCard();
    void callbackUseMagicAddCard();

    bool isPaused() const { return m_isPaused; }
    bool isFailed() const { return m_isFailed; }
    bool isClockRunning() const { return m_isClockRunning; }

private:
    void addTouchListener();
    void addObservers();
    /// The start sequence shared by the game messages.
    void startGame(EnterGameType type);
    /// The moving stack's cards, after the stack itself has been removed.
    CardQueue takeMoveQueueCards();
    void addCardsToView(const CardQueue& cards, CardArea area, int queue);
    void shakeSource(CardArea area, int queue, int shakeIdx);
    /// Foundation j's card position, shifted for the left-handed layout, in layer points.
    engine::Vec2 collectLabelPos(int j) const;
    int tableCardsLeft() const;
    /// The win's analytics milestones (adjust counts, the new-player events); w: wins in all.
    void logWinMilestones(int wins);
    /// Starts the celebration over the running scene; showRateDialog when it closes.
    void playWinAction();
    /// After the rate prompt (or without one): the interstitial when allowed, then the dialog.
    void showFullAdThenWinDialog();

    UIHandCardArea* m_handView = nullptr;        // children at kTableZOrder, or null
    UICollectCardArea* m_collectView = nullptr;
    UIPlaceCardArea* m_placeView = nullptr;
    UIMoveCardQueue* m_moveQueue = nullptr;      // child at kFlightZOrder, or null
    std::vector<CardNode*> m_dealCards;          // children while the deal animation runs
    MenuLayer* m_menu = nullptr;                 // child at kTableZOrder, or null
    GameState m_state = NORMAL_STATE;
    engine::Vec2 m_touchStart;                   // world points
    engine::Vec2 m_touchNow;
    bool m_isDragged = false;
    bool m_isClockRunning = false;
    int m_secondFrames = 0;
    int m_saveToggle = 0;
    int m_tipFrames = 0;
    bool m_isFailed = false;
    int m_soundFrames = 0;
    bool m_isLongCollect = false;
    int m_collectSoundToggle = 0;
    bool m_isCollectChanged = true;
    bool m_isPaused = false;
    bool m_isTipReady = true;
    bool m_isDragShown = false;
    bool m_isTipGhost = false;                   // the move queue is a hint's ghost, not cards in play
    engine::Armature* m_wand = nullptr;          // child at kWandZOrder once created, or null
};
