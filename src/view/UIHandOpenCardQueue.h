#pragma once

#include "engine/math/Vec2.h"
#include "view/UICardQueue.h"

class UIMoveCardQueue;

/// The waste, drawn as a fan that opens to the left: the card at distance d from the top lies
/// at x = -min(d, 2) x 0.38 W, so the top card is on the origin and every card from the third
/// down at -0.76 W. Only the top three cards are visible. The same fan in draw one and three.
///
/// Adding places only the new cards; the cards already there are slid by the moveAction...
/// calls, which the stock and the play controller run around each change (0.1 s).
class UIHandOpenCardQueue : public UICardQueue {
public:
    static constexpr float kFanStep = 0.38f;  // of the card width

    static UIHandOpenCardQueue* create(const CardQueue& queue);

    using UICardQueue::init;
    /// Base init, area waste, the fan, showOnlyOne().
    bool init(const CardQueue& queue) override;
    void onChangeCard() override { showOnlyOne(); }
    /// The top three cards visible (all when fewer than four).
    void showOnlyOne() override;

    /// Every card on its fan position.
    void initCardsPos();
    /// The fan x of the card at distance d from the top, in points.
    static float fanX(int fromTop);

    /// The top card under the world point, removed, as a moving stack (area waste, PreQueIdx 0)
    /// on the waste's world origin, its touch offset the point in the waste's coordinates; null
    /// otherwise. Autoreleased.
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    /// Appends; each new card on its fan position counted from the new top; then resetZorder()
    /// and onChangeCard().
    void addCards(const CardQueue& queue);
    /// Inserts at i (appends when i is outside the pile), placed the same way.
    void insertCards(const CardQueue& queue, int i);

    /// Before n cards land on top: the top card and the one under it slide left (0.1 s).
    void moveActionByAddCards(int n);
    /// Before n cards are inserted at i.
    void moveActionByInsertCards(int n, int i);
    /// After n cards left the top: the new top and the card under it slide right (0.1 s).
    void moveActionByRemoveCards(int n);
    /// After one card left by a move: the top three set on the fan at once.
    void moveActionByRemoveCard();

    /// Card i, removed (node back to the pool); INVALID_CARD for a bad index.
    Card removeCardByMiddle(int i);
    void removeCardByMiddle(const CardQueue& queue);

private:
    CardNode* fromTop(int d) const;
    void slideTo(CardNode* node, float x);
    void slideBy(CardNode* node, float dx);
};
