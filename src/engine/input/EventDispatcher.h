// Touch and keyboard dispatch.
//
// Design note
// - What it does: hands each touch to the listeners in priority order. A touch-began goes to
//   the fixed-priority listeners with priority < 0 (lowest first), then to the scene-graph
//   listeners from the topmost node down, then to the fixed-priority listeners with priority > 0.
//   A listener claims the touch by returning true from onTouchBegan; moved, ended and cancelled
//   go to the claimers only, in the order they claimed. A swallowing claimer ends the walk.
//   Key events walk the same order; any listener may stop them with Event::stopPropagation().
// - Scene-graph order is the reverse of drawing order in the running scene: higher z first,
//   later arrival first among equal z, a child (z >= 0) before its parent, a parent before its
//   children of negative z. Visibility does not filter: a listener decides that itself (widgets
//   check their own and their ancestors' visibility), so hidden touch areas keep working.
//   A node's listeners hear events only while the node is running and not paused.
// - Data: the registered listeners (retained) in registration order, plus a map node → its
//   listeners. The order is computed when a touch begins by one walk over the running scene
//   (touches begin at human rates; per-frame bookkeeping for every z change would cost more).
// - Changes during dispatch are safe: each dispatch walks a retained snapshot and skips listeners
//   removed, paused or disabled meanwhile; listeners added meanwhile hear the next touch.
// - Rejected: a cached, dirty-flagged order (every addChild, z change and removal anywhere in the
//   tree would have to tell the dispatcher); multi-touch listeners (the game never uses them: a
//   second finger arrives as another single touch).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListener;
class Node;
class TouchListener;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers the listener for the node (retains the listener, not the node). A listener can
    /// be registered once; again is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Priority must not be 0 (that place belongs to the scene graph): < 0 before the scene's
    /// listeners, > 0 after them; 0 is logged and taken as 1.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    /// The tree whose nodes' listeners hear events (the running scene; the Director sets it).
    void setSceneRoot(Node* root) { m_root = root; }
    Node* getSceneRoot() const { return m_root; }

    /// Dispatches one touch event; `location` in design points. For Began, returns whether a
    /// listener claimed the touch; otherwise whether the touch was known. A Began for an id
    /// that is still down cancels the old touch first.
    bool dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    /// Cancels every touch that is down (claimers get onTouchCancelled).
    void cancelAllTouches();
    void dispatchKey(KeyCode code, bool pressed);

    std::size_t getListenerCount() const { return m_listeners.size(); }
    std::size_t getActiveTouchCount() const { return m_touches.size(); }

private:
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListener*> claimers;  // retained
    };

    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    void collectOrder(int type, std::vector<EventListener*>& out);
    void collectSceneGraph(Node* node, int type, std::vector<EventListener*>& out);
    std::vector<EventListener*>& acquireSnapshot();
    void releaseSnapshot();
    ActiveTouch* findTouch(int id);
    void endTouch(int id);

    std::vector<EventListener*> m_listeners;  // retained, registration order
    std::unordered_map<const Node*, std::vector<EventListener*>> m_byNode;
    std::vector<std::unique_ptr<ActiveTouch>> m_touches;
    std::deque<std::vector<EventListener*>> m_snapshots;  // one per dispatch depth, reused; stable
    std::size_t m_depth = 0;
    std::uint64_t m_nextOrder = 1;
    Node* m_root = nullptr;
};

}  // namespace engine
