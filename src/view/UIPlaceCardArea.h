#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "model/PlaceCardArea.h"

class CardNode;
class UIMoveCardQueue;
class UIPlaceCardQueue;

/// The seven tableau piles on screen, built from the model's PlaceCardArea: pile k at
/// (P[k].x, P[k].y - H / 2 + 2), P from getTablePlacePositions(). Expects to sit at the world
/// origin, as the play layer puts it.
///
/// Between saves the piles hold the tableau; syncData() is the only path back to the model area.
/// Pile indexes outside 0..6 give neutral results (0, -1, null, an empty queue) and are ignored.
class UIPlaceCardArea : public engine::Node {
public:
    static constexpr int kQueueCount = 7;

    /// Null area: an empty tableau (logged). Autoreleased.
    static UIPlaceCardArea* create(PlaceCardArea* area);

    using engine::Node::init;
    /// Keeps the model area (retained) and lays out the piles.
    virtual bool init(PlaceCardArea* area);
    virtual PlaceCardArea* getAreaData() const { return m_areaData.get(); }
    virtual void setAreaData(PlaceCardArea* area) { m_areaData = engine::RefPtr<PlaceCardArea>(area); }

    void initQueues();

    /// The column under the world point, from the screen's seven column zones (each covers the
    /// gap to its left and the column); -1 outside them.
    int getQueIdxByPos(const engine::Vec2& worldPoint) const;
    /// The face-up run under the point, lifted from its pile (PreQueIdx = the column); null when
    /// nothing can be lifted there.
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    /// Drop test on pile k: a card centred on the point meets the column (from the screen bottom
    /// up to the first card's top edge) and the point's x lies within the column.
    bool isIntersectsArea(int k, const engine::Vec2& worldPoint) const;
    /// The stack is not empty and pile k accepts its lowest card.
    bool canPlaceCard(UIMoveCardQueue* stack, int k) const;
    /// Tap test: the first pile accepting the stack's lowest card, not its own; -1 when none.
    int canPlaceCard(UIMoveCardQueue* stack) const;
    /// False for a bad index or two empty piles; true when exactly one is empty; otherwise false
    /// when both top cards have the same value and alike colours.
    bool isValidMove(int from, int to) const;

    engine::Vec2 getNextCardPosW(int k) const;
    /// (0, 0) when empty or for a bad index.
    engine::Vec2 getLastCardPosW(int k) const;
    engine::Vec2 getCardPosW(int k, int i) const;
    engine::Vec2 getCardPosW(int k, const Card& card) const;
    /// 0 for a bad index.
    int getQueueSize(int k) const;
    /// -1 for a bad index.
    int getCardsNum(int k) const;
    int getCardsNum() const;
    CardNode* getLastCard(int k) const;
    /// Null for a bad index. Valid while the area lives.
    UIPlaceCardQueue* getQueueByIndex(int k) const;

    void addCards(const CardQueue& queue, int k);
    void insertCards(const CardQueue& queue, int k, int i);
    /// n cards off pile k, top card first.
    CardQueue removeLastCards(int k, int n);
    /// Cards, or nodes, from index i to the top of pile k.
    CardQueue getCards(int k, int i) const;
    std::vector<CardNode*> getCardNodes(int k, int i) const;
    void openLastCards();
    void closeLastCards(bool animated);
    /// True when pile k's top card was face down and has now been turned.
    bool tryToOpenLastCardAction(int k);
    void tryToCloseLastCardAction(int k, bool animated);
    void moveCardsAfterCardIdx(int k, int i);
    /// The first pile holding the card among its face-down cards / as its face-up top; -1 when
    /// none or for INVALID_CARD.
    int findCardInClose(const Card& card) const;
    int findCardInOpenLast(const Card& card) const;
    /// Magic-wand searches for the four foundation needs of
    /// UICollectCardArea::getNextCardsOfMinValue (ACE_WILDCARD: the aces of suits 0..3 in turn;
    /// INVALID_CARD entries and values over 13 are skipped): the needed card lying deepest (lowest
    /// index) among the piles' face-down cards / as a pile's face-up top card, ties to the earlier
    /// entry, then the lower ace suit. A new one-card stack, card face up, area tableau, PreQueIdx =
    /// the pile, PreCardIdx = the card's index there, DestArea 0, DestQueIdx = the entry's
    /// foundation; the card stays in its pile. Null when none. Autoreleased.
    UIMoveCardQueue* getMoveQueByClose(const std::vector<Card>& needed) const;
    UIMoveCardQueue* getMoveQueByOpen(const std::vector<Card>& needed) const;
    void openCardsByMiddle(const CardQueue& queue, int k);
    void removeCardByMiddle(const CardQueue& queue, int k);
    bool isEmpty() const;
    bool isAllCardsOpen() const;
    void addTip(int k, int i);
    void removeTip();
    /// initCardsPos() on every pile (on kMsgRefreshCardQueue).
    void refreshCardQueue();
    /// In the model area only: every card face down but each pile's top card.
    void closeAllCards();
    /// Each pile's cards into the model area, its top card stored face up.
    void syncData();
    /// syncData() when asked, then the model area's saved-game section; "" without a model area.
    std::string saveAllCards(bool sync);
    void setVisibleAllCards(bool visible);
    void stopShake();
    void removeSelf();

private:
    static bool isIndex(int k) { return k >= 0 && k < kQueueCount; }
    UIPlaceCardQueue* pile(int k) const { return m_queues[static_cast<std::size_t>(k)].get(); }
    UIMoveCardQueue* getMoveQueOfMagic(const std::vector<Card>& needed, bool faceUpTop) const;

    engine::RefPtr<PlaceCardArea> m_areaData;
    std::array<engine::RefPtr<UIPlaceCardQueue>, kQueueCount> m_queues;  // children; kept after removeSelf
};
