#pragma once

#include "engine/math/Vec2.h"
#include "view/UICardQueue.h"

class UIMoveCardQueue;

/// The stock: face-down cards, every node on the pile origin, only the top one visible. Posts
/// kMsgCloseQueneChange after every change of its cards. Can show a background card on the
/// origin (a pool node showing INVALID_CARD's back, made on first use) when it is empty.
class UIHandCloseCardQueue : public UICardQueue {
public:
    static UIHandCloseCardQueue* create(const CardQueue& queue);

    ~UIHandCloseCardQueue() override;

    using UICardQueue::init;
    /// Base init, area stock, showOnlyOne().
    bool init(const CardQueue& queue) override;
    /// Posts kMsgCloseQueneChange (object: this pile), then showOnlyOne().
    void onChangeCard() override;

    /// A world point in the stock's card rectangle: removes the tip and returns an empty moving
    /// stack (area stock, PreQueIdx 0), the tap on the stock. Otherwise null. Autoreleased.
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    /// The world point lies in the W x H rectangle centred on the stock.
    bool isContainPos(const engine::Vec2& worldPoint) const;
    /// Appends the cards with their open flag forced to `open`, on the origin; then resetZorder()
    /// and onChangeCard().
    void addCards(const CardQueue& queue, bool open);
    /// Inserts face down at i (appends when i is outside the pile); then resetZorder() and
    /// onChangeCard().
    void insertCards(const CardQueue& queue, int i);
    /// Card i, removed; INVALID_CARD for a bad index.
    Card removeCardByMiddle(int i);
    /// The listed cards, removed wherever they lie.
    void removeCardByMiddle(const CardQueue& queue);
    /// The tip back to the size it was created with.
    void resetTip();
    void setVisibleCardBg(bool visible);
    /// Null until first shown.
    CardNode* getCardBg() const { return m_cardBg; }
    /// Also hands the background card back to the pool.
    void removeSelf();

private:
    void giveBackCardBg();

    CardNode* m_cardBg = nullptr;  // child, or null
};
