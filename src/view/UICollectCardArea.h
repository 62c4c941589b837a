#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "model/CollectCardArea.h"

namespace engine {
class Armature;
}
class CardNode;
class UICollectCardQueue;
class UIMoveCardQueue;

/// The four foundations on screen, built from the model's CollectCardArea, each with its
/// "CardCollect" effect. Foundation j sits 172 points above tableau column j (P[j] of
/// getTablePlacePositions); in left-hand mode the row is mirrored (x = screen width - P[j].x),
/// foundation 0 at the far right. Expects to sit at the world origin, as the play layer puts it.
///
/// Between saves the piles hold the foundations; syncData() copies them into the model area.
/// Foundation indexes outside 0..3 give neutral results and are ignored.
class UICollectCardArea : public engine::Node {
public:
    static constexpr int kQueueCount = 4;

    /// Null area: an empty table (logged). Autoreleased.
    static UICollectCardArea* create(CollectCardArea* area);

    using engine::Node::init;
    /// Keeps the model area (retained) and lays out the piles.
    virtual bool init(CollectCardArea* area);
    virtual CollectCardArea* getAreaData() const { return m_areaData.get(); }
    virtual void setAreaData(CollectCardArea* area) { m_areaData = engine::RefPtr<CollectCardArea>(area); }

    void initQueues();
    /// Places the foundations (and their effects) for the current hand setting.
    void resetQueuesByMode();

    /// The first foundation whose card rectangle holds the world point lends its top card as a
    /// moving stack with PreQueIdx j; null when none (or that foundation is empty).
    UIMoveCardQueue* searchTouchQue(const engine::Vec2& worldPoint);
    /// The stack holds exactly one card and foundation j accepts it.
    bool canCollectCard(UIMoveCardQueue* stack, int j) const;
    /// Drop test: the first foundation under a card centred on the world point that accepts the
    /// one-card stack; -1 otherwise.
    int canCollectCard(UIMoveCardQueue* stack, const engine::Vec2& worldPoint) const;
    /// Tap test: the first foundation that accepts the one-card stack, never the one it came
    /// from; -1 otherwise.
    int canCollectCard(UIMoveCardQueue* stack) const;

    /// Foundation j's origin in world points; (0, 0) for a bad index.
    engine::Vec2 getCardPosW(int j) const;
    /// Appends to foundation j, then syncData(); nothing for a bad index or an empty list.
    void addCards(const CardQueue& queue, int j);
    /// n cards off foundation j, top card first.
    CardQueue removeLastCards(int j, int n);
    int getQueueSize(int j) const;
    CardNode* getLastCard(int j) const;
    int getAllCardsSize() const;
    /// The cards the foundations need at the lowest needed rank: four entries (the ace wildcard
    /// for the first empty foundation when one is empty, else the next card of each foundation
    /// at that rank, INVALID_CARD for the others); empty when all four are complete.
    std::vector<Card> getNextCardsOfMinValue() const;
    /// Suit of foundation j's top card; 1 when empty or for a bad index.
    CardColor getColor(int j) const;
    /// Shows foundation j's "CardCollect" effect and plays "Animation1" once; nothing when the
    /// armature is not registered.
    void playCollectEffect(int j);
    void addTip(int j, int i);
    void removeTip();
    void setVisibleAllCards(bool visible);
    void stopShake();
    /// Copies each pile's cards into the model area.
    void syncData();
    /// syncData() when asked, then the model area's saved-game section; "" without a model area.
    std::string saveAllCards(bool sync);
    void removeSelf();

    /// Null for a bad index. Valid while the area lives.
    UICollectCardQueue* getQueue(int j) const;
    /// Null when the armature data is not registered.
    engine::Armature* getCollectEffect(int j) const;

private:
    static bool isIndex(int j) { return j >= 0 && j < kQueueCount; }

    engine::RefPtr<CollectCardArea> m_areaData;
    std::array<engine::RefPtr<UICollectCardQueue>, kQueueCount> m_queues;  // children; kept after removeSelf
    std::array<engine::Armature*, kQueueCount> m_effects{};   // children, or null
    std::vector<engine::Vec2> m_places;
};
