#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "model/HandCardArea.h"

namespace engine {
class ImageView;
}
class CardNode;
class UIHandCloseCardQueue;
class UIHandOpenCardQueue;
class UIMoveCardQueue;

/// The stock and the waste on screen, built from the model's HandCardArea, with the stock's
/// card counter (two digit images). The row lies 172 points above the tableau; right-handed the
/// stock is above column 6 and the waste above column 5, left-handed the stock above column 0
/// and the waste 0.76 W right of column 1, so that its fan clears the stock. Expects to sit at
/// the world origin, as the play layer puts it.
///
/// Turns (flipCard) and recycles (shuffleCard) push their undo records (UndoManager), play
/// "audio/flip.mp3" / "audio/flip_over.mp3" and post kMsgGameMoveHandEnd. Between saves the two
/// piles hold the hand; syncData() copies them into the model area.
class UIHandCardArea : public engine::Node {
public:
    static constexpr int kFlightZOrder = 200;
    static constexpr float kFlightDuration = 0.1f;

    /// Null area: an empty hand (logged). Autoreleased.
    static UIHandCardArea* create(HandCardArea* area);

    UIHandCardArea();
    ~UIHandCardArea() override;

    using engine::Node::init;
    /// Keeps the model area (retained) and lays out the piles (initQueues).
    virtual bool init(HandCardArea* area);
    virtual HandCardArea* getAreaData() const { return m_areaData.get(); }
    virtual void setAreaData(HandCardArea* area) { m_areaData = engine::RefPtr<HandCardArea>(area); }
    /// False at creation; the play controller sets it for a draw-three game.
    virtual bool getIsThreeCardGame() const { return m_isThreeCardGame; }
    virtual void setIsThreeCardGame(bool three) { m_isThreeCardGame = three; }

    void initQueues();
    /// Places stock and waste for the current hand setting, then refreshes the counter.
    void resetQueuesByMode();
    /// Refreshes the stock counter (on kMsgCloseQueneChange).
    void msgCloseQueneChange(engine::Ref* sender);

    /// The stock's searchTouchQue; when that gives nothing, the waste's.
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    bool isContainPosInCloseArea(const engine::Vec2& worldPoint) const;
    /// Turns 1 card (3 in a draw-three game) from the stock to the waste: a 0.1 s flight, then
    /// callbackFlipCard. An empty stock recycles the waste instead (shuffleCard).
    void flipCard();
    /// The landing of a turn: the stack's cards onto the waste, the undo record, the stack
    /// removed, kMsgGameMoveHandEnd. Anything but a moving stack is logged and ignored.
    void callbackFlipCard(engine::Node* node);
    /// The waste, face down and reversed, back into the stock (undo record, sound, message);
    /// with an empty waste only kMsgGameMoveHandEnd.
    void shuffleCard();

    int getCloseAreaSize() const;
    int getOpenAreaSize() const;
    int getCardsNum() const;
    bool isEmpty() const;
    /// The stock is empty and the waste holds at most one card.
    bool canAutoCollect() const;
    CardNode* getCloseAreaLastCard() const;
    CardNode* getOpenAreaLastCard() const;
    /// The stock view. Valid while the area lives.
    UIHandCloseCardQueue* getCloseQueue() const { return m_closeQueue.get(); }
    /// The waste view. Valid while the area lives.
    UIHandOpenCardQueue* getOpenQueue() const { return m_openQueue.get(); }

    /// World positions: the stock's origin, the waste's origin (where its top card lies).
    engine::Vec2 getNextCloseCardPosW() const;
    engine::Vec2 getNextOpenCardPosW() const;
    engine::Vec2 getCloseAreaCardPosW() const;
    /// (0, 0) when the waste is empty.
    engine::Vec2 getOpenAreaLastCardPosW() const;
    /// (0, 0) for INVALID_CARD or a card not on the waste.
    engine::Vec2 getOpenAreaCardPosW(const Card& card) const;
    engine::Vec2 getOpenAreaCardPosW(int i) const;

    void addCardsAtOpenArea(const CardQueue& queue);
    /// Reversed and face down onto the stock (the list's first card ends on top).
    void addCardsAtCloseArea(const CardQueue& queue);
    /// Reversed onto the stock, face up.
    void addCardsAtCloseAreaNotClose(const CardQueue& queue);
    /// At index i; on top when i is negative or at or beyond the pile size.
    void insertCardsAtCloseArea(const CardQueue& queue, int i);
    void insertCardsAtOpenArea(const CardQueue& queue, int i);
    /// n cards off the top, top card first.
    CardQueue removeLastCardsOfClose(int n);
    CardQueue removeLastCardsOfOpen(int n);
    Card removeCardByMiddleInClose(int i);
    Card removeCardByMiddleInOpen(int i);
    void removeCardByMiddleInClose(const CardQueue& queue);
    void removeCardByMiddleInOpen(const CardQueue& queue);
    /// Magic-wand search for the four foundation needs of
    /// UICollectCardArea::getNextCardsOfMinValue: the stock first (getMoveQueByClose), then the
    /// waste (getMoveQueByOpen). Null when neither holds a needed card.
    UIMoveCardQueue* getMoveQueOfMagic(const std::vector<Card>& needed) const;
    /// The first needed card present in the stock / the waste, scanning the entries in foundation
    /// order (ACE_WILDCARD: the aces of suits 0..3 in turn; INVALID_CARD entries and values over
    /// 13 are skipped): a new one-card stack, card face up, area stock / waste, PreQueIdx 0,
    /// PreCardIdx = its index in that pile, DestArea 0, DestQueIdx = the entry's foundation; the
    /// card stays in its pile. Null when none. Autoreleased.
    UIMoveCardQueue* getMoveQueByClose(const std::vector<Card>& needed) const;
    UIMoveCardQueue* getMoveQueByOpen(const std::vector<Card>& needed) const;

    void openCloseAreaCardsByMiddle(const CardQueue& queue);
    void openOpenAreaCardsByMiddle(const CardQueue& queue);
    /// Before n cards arrive on the waste at i (-1: on top).
    void openAreaAddCardAction(int n, int i);
    /// After n cards left the top of the waste.
    void openAreaRemoveCardAction(int n);
    /// After one card left the waste by a move.
    void openAreaRemoveCardAction();

    void addCloseAreaTip();
    void addColseAreaScaleTip();
    void addOpenAreaTip();
    void removeCloseAreaTip();
    void removeOpenAreaTip();
    void setVisibleCloseCardBg(bool visible);

    /// Stock and waste views into the model area.
    void syncData();
    /// syncData() when asked, then the model area's saved-game section; "" without a model area.
    std::string saveAllCards(bool sync);
    /// In the model area only: every stock card face down.
    void closeAllCards();
    void stopShake();
    void removeSelf();

    /// The counter's digit images (children; valid while the area lives).
    engine::ImageView* getTensImage() const { return m_tensImage; }
    engine::ImageView* getUnitsImage() const { return m_unitsImage; }

private:
    void refreshCounter();
    static void showDigit(engine::ImageView* image, int digit);

    engine::RefPtr<HandCardArea> m_areaData;
    engine::RefPtr<UIHandCloseCardQueue> m_closeQueue;  // children; kept after removeSelf
    engine::RefPtr<UIHandOpenCardQueue> m_openQueue;
    engine::ImageView* m_tensImage = nullptr;  // children
    engine::ImageView* m_unitsImage = nullptr;
    bool m_isThreeCardGame = false;
    engine::Vec2 m_place0;  // P[0], P[1], P[5], P[6] of the table layout
    engine::Vec2 m_place1;
    engine::Vec2 m_place5;
    engine::Vec2 m_place6;
};
