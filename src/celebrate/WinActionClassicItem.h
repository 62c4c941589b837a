#pragma once

#include <deque>
#include <functional>

#include "celebrate/WinActionClassicPath.h"
#include "engine/scene/Node.h"
#include "model/Card.h"

class CardNode;

/// One bouncing card of the classic win animation: a node holding a pooled CardNode at its
/// origin. After its path's delay it rises to z-order 1000 and steps once per frame: it leaves
/// a trail card (a pooled copy of itself at z-order 999 on the item's parent, fading out after
/// shadowTime), moves by its speeds, falls, bounces maxBounce times on the bottom edge, and once
/// out of the window waits for its trail to fade before it hides and calls its end callback.
///
/// Trail cards go back to CardNodePool as soon as their fade has ended, so the live trail of
/// one card is bounded by (shadowTime + 0.2 s) × 60 nodes whatever the length of the flight.
class WinActionClassicItem : public engine::Node {
public:
    using EndCallback = std::function<void(engine::Ref* sender)>;

    static constexpr const char* kRunTimerKey = "delay_run";
    static constexpr int kFlyingZOrder = 1000;
    static constexpr int kTrailZOrder = 999;
    static constexpr float kTrailFadeSeconds = 0.2f;

    /// Null when the pool gives no card node.
    static WinActionClassicItem* create(const Card& card);

    using engine::Node::init;
    virtual bool init(const Card& card);
    virtual EndCallback getEndCallback() const { return m_endCallback; }
    virtual void setEndCallback(EndCallback callback) { m_endCallback = std::move(callback); }
    virtual const WinActionClassicPath& getSelfPath() const { return m_path; }
    virtual void setSelfPath(const WinActionClassicPath& path) { m_path = path; }

    /// Departs after the path's delay.
    void run();
    /// The per-frame step (the frame time is not used: speeds are per frame).
    void update(float dt) override;

    /// Stops the item and returns its card node and every trail card to the pool.
    void releaseCards();
    CardNode* getCardNode() const { return m_card; }
    int getBounceCount() const { return m_bounceCount; }
    /// Trail cards still held (on the layer, fading or about to).
    std::size_t getTrailSize() const { return m_trail.size(); }
    /// True once the card has left the window and its trail has faded.
    bool isFinished() const { return m_finished; }

private:
    void createShadow();
    void recycleFadedShadows();
    void finish();

    CardNode* m_card = nullptr;    // a child while held
    std::deque<CardNode*> m_trail;  // children of the item's parent, oldest first
    WinActionClassicPath m_path;
    int m_bounceCount = 0;
    bool m_finished = false;
    EndCallback m_endCallback;
};
