#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "model/Card.h"

class CardNode;

/// One card of the spade path animation: a node holding a pooled CardNode at its origin that
/// waits, flies to the first path point (scaling to 0.8), runs two laps of the path stepping
/// three points per frame, then flies to its end position (scaling back to 1.0) and calls its
/// end callback.
///
/// The path is WinActionFactory::getPath(WIN_ACTION_SPADE), read when run() starts; with an
/// empty path the card stays where it is. The card node belongs to the item until
/// releaseCard() hands it back to CardNodePool.
class WinActionSpadeItem : public engine::Node {
public:
    using EndCallback = std::function<void(engine::Ref* sender)>;

    static constexpr int kPointsPerFrame = 3;
    static constexpr int kLaps = 2;
    static constexpr float kFlySeconds = 0.25f;
    static constexpr float kPathScale = 0.8f;

    /// Null when the pool gives no card node.
    static WinActionSpadeItem* create(const Card& card);

    using engine::Node::init;
    virtual bool init(const Card& card);
    virtual engine::Vec2 getEndPos() const { return m_endPos; }
    virtual void setEndPos(const engine::Vec2& position) { m_endPos = position; }
    virtual EndCallback getEndCallback() const { return m_endCallback; }
    virtual void setEndCallback(EndCallback callback) { m_endCallback = std::move(callback); }

    /// Starts after `delay` seconds.
    void run(float delay);
    /// Stops the path and flies to the end position, then the end callback.
    void runEnd();
    void update(float dt) override;

    /// Stops the item and returns its card node to the pool.
    void releaseCard();
    CardNode* getCardNode() const { return m_card; }
    int getPathIdx() const { return m_pathIdx; }
    int getLapCount() const { return m_lapCount; }

private:
    CardNode* m_card = nullptr;  // a child while held
    int m_pathIdx = 0;
    int m_lapCount = 0;
    engine::Vec2 m_endPos;
    EndCallback m_endCallback;
};
