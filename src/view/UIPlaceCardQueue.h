#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "view/UICardQueue.h"

class UIMoveCardQueue;

/// One tableau pile, spread downward: card 0 on the pile origin, card i + 1 below card i by
/// 0.15 H when card i is face down and by calcGapYPercent x H when it is face up. The step is
/// 0.307 with every face theme but 6; with face theme 6 it starts at 0.4 and shrinks (not below
/// 0.307) when the pile would run past the usable height (GameData::getPlaceSafeHeight less the
/// bottom safe area).
class UIPlaceCardQueue : public UICardQueue {
public:
    static constexpr float kClosedStep = 0.15f;
    static constexpr float kMinOpenStep = 0.307f;
    static constexpr float kMaxOpenStep = 0.4f;

    static UIPlaceCardQueue* create(const CardQueue& queue);

    using UICardQueue::init;
    /// Base init, step reset to 0, area tableau, initCardsPos().
    bool init(const CardQueue& queue) override;
    virtual float getCalcGapYPercent() const { return m_calcGapYPercent; }
    virtual void setCalcGapYPercent(float percent) { m_calcGapYPercent = percent; }

    /// Works out the face-up step for the current content and face theme.
    void calcGapYPercent();
    /// calcGapYPercent(), then cards 1..n-1 placed by the step rule from card 0.
    void initCardsPos();
    /// Card 0 back on the origin and the others by the step rule (the step computed first when
    /// it is still 0 or less).
    void resetCardsPos();
    /// World point where the next card lands: below the top card by its step; the pile origin
    /// when empty.
    engine::Vec2 getNextCardPosW();

    /// The topmost face-up card under the world point and all cards above it, removed, as a
    /// moving stack (area tableau, this pile's step, ShakeCardIdx, TouchOffset) on the touched
    /// card's world position; null when no face-up card is under the point. Autoreleased.
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    bool canPlaceCard(const Card& card) const { return m_queData.canPlaceCard(card); }
    /// Appends, one pool node each; then initCardsPos() and resetZorder().
    void addCards(const CardQueue& queue);
    /// Inserts at i (appends when i is outside the pile); then initCardsPos() and resetZorder().
    void insertCards(const CardQueue& queue, int i);
    /// Turns the top card face up, animated, in the node and the data; true when it was face
    /// down (false for an empty pile or a face-up top).
    bool tryToOpenLastCard();
    void tryToCloseLastCard(bool animated);
    CardQueue getCardsAfter(int i) const;
    std::vector<CardNode*> getCardNodesAfter(int i) const;
    /// The card lies among the face-down cards below the first face-up card.
    bool findCardInClose(const Card& card) const;
    /// The card is the face-up top card.
    bool findCardInOpenLast(const Card& card) const;
    /// Removes the listed cards wherever they lie (nodes back to the pool), then resetCardsPos().
    void removeCardByMiddle(const CardQueue& queue);
    /// Every card from index i up moves down by 0.15 H over 0.15 s; nothing for a bad index.
    void moveCardsAfterCardIdx(int i);

private:
    /// Distance from card i to card i + 1 in points.
    float stepBelow(int i) const;
    void placeFromFirst();

    float m_calcGapYPercent = 0.0f;
};
