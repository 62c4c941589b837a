#pragma once

#include "engine/math/Vec2.h"
#include "view/UICardQueue.h"

class UIMoveCardQueue;

/// One foundation pile: every node on the pile origin, only the top one visible.
class UICollectCardQueue : public UICardQueue {
public:
    static UICollectCardQueue* create(const CardQueue& queue);

    using UICardQueue::init;
    /// Base init, area foundations, then onChangeCard().
    bool init(const CardQueue& queue) override;
    /// Only the top card visible.
    void onChangeCard() override { showOnlyOne(); }

    /// A world point in the pile's card rectangle of a non-empty pile: the top card, removed,
    /// as a moving stack (area foundations, PreQueIdx 0) on the pile's world origin, its touch
    /// offset the point in the pile's coordinates. Otherwise null. Autoreleased.
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    /// The world point lies in the W x H rectangle centred on the pile origin.
    bool isContainPos(const engine::Vec2& worldPoint) const;
    /// A W x H rectangle centred on the world point intersects the pile's card rectangle.
    bool isIntersectsCard(const engine::Vec2& worldPoint) const;
    bool canCollectCard(const Card& card) const { return m_queData.canCollectCard(card); }
    using UICardQueue::getCardPosW;
    /// The pile origin in world points.
    engine::Vec2 getCardPosW() const { return getCardBgPosW(); }
    /// Appends the cards, one pool node each on the origin; then resetZorder and onChangeCard.
    void addCards(const CardQueue& queue);
    /// The card this foundation expects next (value 14 after a king); INVALID_CARD when empty.
    Card getNextCard() const;
    /// Suit of the top card; 1 when empty.
    CardColor getColor() const;
};
