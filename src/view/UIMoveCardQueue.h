#pragma once

#include "engine/math/Vec2.h"
#include "view/UICardQueue.h"

/// The stack of cards in flight: dragged, played automatically, flown back by an undo or carried
/// by the booster. The inherited area is the area the cards were taken from. The play controller
/// keeps at most one, above the table (z-order 200), and removes it with removeSelf() once its
/// cards have been handed to their new pile.
class UIMoveCardQueue : public UICardQueue {
public:
    /// GapYPercent 0: all cards on one spot.
    static UIMoveCardQueue* create(const CardQueue& queue, CardArea area, int preQueIdx);
    /// Card i at (0, -(H x gapYPercent) x i).
    static UIMoveCardQueue* create(const CardQueue& queue, CardArea area, float gapYPercent, int preQueIdx);

    using UICardQueue::init;
    virtual bool init(const CardQueue& queue, CardArea area, int preQueIdx);
    virtual bool init(const CardQueue& queue, CardArea area, float gapYPercent, int preQueIdx);

    /// Index, in the source pile, of the stack's lowest card (the touched card).
    virtual int getShakeCardIdx() const { return m_shakeCardIdx; }
    virtual void setShakeCardIdx(int index) { m_shakeCardIdx = index; }
    /// Pile the stack came from (the destination when an undo flies it back).
    virtual int getPreQueIdx() const { return m_preQueIdx; }
    virtual void setPreQueIdx(int index) { m_preQueIdx = index; }
    /// Index the card was taken out of the middle at; -1 when taken from the top.
    virtual int getPreCardIdx() const { return m_preCardIdx; }
    virtual void setPreCardIdx(int index) { m_preCardIdx = index; }
    virtual CardArea getDestArea() const { return m_destArea; }
    virtual void setDestArea(CardArea area) { m_destArea = area; }
    virtual int getDestQueIdx() const { return m_destQueIdx; }
    virtual void setDestQueIdx(int index) { m_destQueIdx = index; }
    /// Index to insert at in the destination pile; -1 to append.
    virtual int getDestCardIdx() const { return m_destCardIdx; }
    virtual void setDestCardIdx(int index) { m_destCardIdx = index; }
    /// Gold handed back when an undo lands.
    virtual int getUndoScore() const { return m_undoScore; }
    virtual void setUndoScore(int score) { m_undoScore = score; }
    /// The touch point in the touched card's coordinates (points).
    virtual engine::Vec2 getTouchOffset() const { return m_touchOffset; }
    virtual void setTouchOffset(const engine::Vec2& offset) { m_touchOffset = offset; }
    /// Vertical step between the stack's cards, a fraction of the card height.
    virtual float getGapYPercent() const { return m_gapYPercent; }
    virtual void setGapYPercent(float percent) { m_gapYPercent = percent; }

    /// Like the waste fan: card i of n at (-min(n - 1 - i, 2) x 0.38 W, 0).
    void setHorizontalPosOfCloseToOpen();
    /// Card i of n at (-(n - 1 - i) x 0.38 W, 0).
    void setHorizontalPosOfOpenToClose();

private:
    int m_shakeCardIdx = 0;
    int m_preQueIdx = 0;
    int m_preCardIdx = -1;
    CardArea m_destArea = CARD_AREA_COLLECT;
    int m_destQueIdx = 0;
    int m_destCardIdx = -1;
    int m_undoScore = 0;
    engine::Vec2 m_touchOffset;
    float m_gapYPercent = 0.0f;
};
