#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "model/CardQueue.h"

/// The four foundations, 0 to 3. Each is built up by one suit from ace to king; a foundation
/// takes the suit of the ace put on it. A plain holder: no messages, views or persistence.
/// Foundation indexes outside 0..3 give empty results and are ignored by setters.
class CollectCardArea : public engine::Ref {
public:
    static constexpr int kQueueCount = 4;

    /// Autoreleased.
    static CollectCardArea* create() { return engine::createObject<CollectCardArea>(); }

    CollectCardArea() = default;
    bool init() { return true; }

    void initQueueCards(int i, const std::vector<Card>& cards);
    CardQueue operator[](int i) const { return getQueue(i); }
    CardQueue getQueue(int i) const;
    void setQueue(const CardQueue& queue, int i);
    void addCards(int i, const std::vector<Card>& cards);
    void clear();
    int getCardsNum() const;

    /// The lowest foundation that accepts the card; -1 when none.
    int tryToCollectCard(const Card& card) const;
    Card getLastCard(int i) const;
    Card removeLastCard(int i);
    /// Exactly four cards: the card each foundation expects next (INVALID_CARD when it is empty).
    std::vector<Card> getNextCards() const;

private:
    static bool isIndex(int i) { return i >= 0 && i < kQueueCount; }

    std::array<CardQueue, kQueueCount> m_queues;
};
