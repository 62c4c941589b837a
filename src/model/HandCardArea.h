#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "model/CardQueue.h"

/// The stock (the face-down "close" queue; its top card is the next one turned) and the waste
/// (the face-up "open" queue; its top card is the playable one). A plain holder: no messages,
/// views or persistence.
class HandCardArea : public engine::Ref {
public:
    /// Autoreleased.
    static HandCardArea* create() { return engine::createObject<HandCardArea>(); }

    HandCardArea() = default;
    ~HandCardArea() override = default;

    virtual CardQueue getCloseQueue() const { return m_closeQueue; }
    virtual void setCloseQueue(const CardQueue& queue) { m_closeQueue = queue; }
    virtual CardQueue getOpenQueue() const { return m_openQueue; }
    virtual void setOpenQueue(const CardQueue& queue) { m_openQueue = queue; }

    bool init() { return true; }
    void initQueueCards(const std::vector<Card>& closeCards, const std::vector<Card>& openCards);
    void clear();

    /// A card can be turned from the stock: the stock is not empty.
    bool canFlip() const { return !m_closeQueue.isEmpty(); }
    /// The waste can be turned back into the stock: the stock is empty and the waste is not.
    bool canShuffle() const { return m_closeQueue.isEmpty() && !m_openQueue.isEmpty(); }

    Card getOpenQueLastCard() const { return m_openQueue.getLastCard(); }
    Card getCloseQueLastCard() const { return m_closeQueue.getLastCard(); }
    /// CardQueue::getCardIndex in the waste or stock; INVALID_CARD searches for the first ace.
    int getCardIndexByOpenQue(const Card& card) const;
    int getCardIndexByCloseQue(const Card& card) const;

    /// Removes card i of the stock; INVALID_CARD when out of range.
    Card removeCloseCard(int i) { return m_closeQueue.removeCardByMiddle(i); }
    int getCardsNum() const { return m_closeQueue.size() + m_openQueue.size(); }

private:
    CardQueue m_closeQueue;
    CardQueue m_openQueue;
};
