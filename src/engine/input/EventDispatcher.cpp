#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

bool canHear(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

bool byPriority(const EventListener* a, const EventListener* b) {
    return a->getFixedPriority() < b->getFixedPriority();
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    cancelAllTouches();
    removeAllEventListeners();
}

// [SECTION] Registration

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->m_registered = true;
    listener->m_order = m_nextOrder++;
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        log("EventDispatcher: null %s ignored", listener == nullptr ? "listener" : "node");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    listener->m_paused = !node->isRunning() || node->isPaused();
    m_byNode[node].push_back(listener);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr) {
        log("EventDispatcher: null listener ignored");
        return;
    }
    if (listener->m_registered) {
        log("EventDispatcher: the listener is already registered");
        return;
    }
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is the scene graph's; 1 used");
        priority = 1;
    }
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority;
    listener->m_paused = false;
    addListener(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    // Snapshots of running dispatches hold their own reference, so releasing here is safe.
    listener->m_registered = false;
    if (listener->m_node != nullptr) {
        auto it = m_byNode.find(listener->m_node);
        if (it != m_byNode.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) {
                m_byNode.erase(it);
            }
        }
        listener->m_node = nullptr;
    }
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr && listener->m_registered) {
        unregister(listener);
    }
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    auto it = m_byNode.find(node);
    if (it != m_byNode.end()) {
        const std::vector<EventListener*> listeners = it->second;
        for (EventListener* listener : listeners) {
            unregister(listener);
        }
    }
    if (recursive && node != nullptr) {
        for (const Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    const std::vector<EventListener*> listeners = m_listeners;
    for (EventListener* listener : listeners) {
        unregister(listener);
    }
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    auto it = m_byNode.find(node);
    if (it != m_byNode.end()) {
        for (EventListener* listener : it->second) {
            listener->m_paused = true;
        }
    }
    if (recursive && node != nullptr) {
        for (const Node* child : node->getChildren()) {
            pauseEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    auto it = m_byNode.find(node);
    if (it != m_byNode.end()) {
        for (EventListener* listener : it->second) {
            listener->m_paused = false;
        }
    }
    if (recursive && node != nullptr) {
        for (const Node* child : node->getChildren()) {
            resumeEventListenersForTarget(child, true);
        }
    }
}

// [SECTION] Order

void EventDispatcher::collectSceneGraph(Node* node, int type, std::vector<EventListener*>& out) {
    // Reverse drawing order: children of z >= 0 from the last drawn, the node, then z < 0.
    const std::vector<Node*>& children = node->getChildren();
    std::size_t firstNonNegative = 0;
    while (firstNonNegative < children.size() && children[firstNonNegative]->getLocalZOrder() < 0) {
        ++firstNonNegative;
    }
    for (std::size_t i = children.size(); i > firstNonNegative; --i) {
        collectSceneGraph(children[i - 1], type, out);
    }
    auto it = m_byNode.find(node);
    if (it != m_byNode.end()) {
        for (EventListener* listener : it->second) {
            if (static_cast<int>(listener->getType()) == type) {
                out.push_back(listener);
            }
        }
    }
    for (std::size_t i = firstNonNegative; i > 0; --i) {
        collectSceneGraph(children[i - 1], type, out);
    }
}

void EventDispatcher::collectOrder(int type, std::vector<EventListener*>& out) {
    out.clear();
    const std::size_t fixedStart = out.size();
    for (EventListener* listener : m_listeners) {
        if (listener->m_node == nullptr && listener->m_fixedPriority < 0 &&
            static_cast<int>(listener->getType()) == type) {
            out.push_back(listener);
        }
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(fixedStart), out.end(), byPriority);
    if (m_root != nullptr && !m_byNode.empty()) {
        collectSceneGraph(m_root, type, out);
    }
    const std::size_t lateStart = out.size();
    for (EventListener* listener : m_listeners) {
        if (listener->m_node == nullptr && listener->m_fixedPriority > 0 &&
            static_cast<int>(listener->getType()) == type) {
            out.push_back(listener);
        }
    }
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(lateStart), out.end(), byPriority);
    for (EventListener* listener : out) {
        listener->retain();
    }
}

std::vector<EventListener*>& EventDispatcher::acquireSnapshot() {
    if (m_snapshots.size() <= m_depth) {
        m_snapshots.emplace_back();
    }
    return m_snapshots[m_depth++];
}

void EventDispatcher::releaseSnapshot() {
    std::vector<EventListener*>& snapshot = m_snapshots[--m_depth];
    for (EventListener* listener : snapshot) {
        listener->release();
    }
    snapshot.clear();
}

// [SECTION] Touches

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (auto& touch : m_touches) {
        if (touch->touch.getId() == id) {
            return touch.get();
        }
    }
    return nullptr;
}

void EventDispatcher::endTouch(int id) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [id](const std::unique_ptr<ActiveTouch>& t) { return t->touch.getId() == id; });
    if (it == m_touches.end()) {
        return;
    }
    std::unique_ptr<ActiveTouch> done = std::move(*it);
    m_touches.erase(it);
    for (TouchListener* listener : done->claimers) {
        listener->release();
    }
}

bool EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
    if (phase == TouchPhase::Began) {
        if (const ActiveTouch* stale = findTouch(id)) {
            dispatchTouch(TouchPhase::Cancelled, id, stale->touch.getLocation());
        }
        m_touches.push_back(std::make_unique<ActiveTouch>(ActiveTouch{Touch(id, location), {}}));
        const Touch touch(id, location);
        std::vector<EventListener*>& order = acquireSnapshot();
        collectOrder(static_cast<int>(EventListener::Type::Touch), order);
        bool claimed = false;
        for (EventListener* base : order) {
            if (!canHear(base)) {
                continue;  // removed, paused or disabled by an earlier handler
            }
            auto* listener = static_cast<TouchListener*>(base);
            Event event;
            event.setCurrentTarget(listener->getNode());
            Touch copy = touch;
            const RefPtr<Node> keep(listener->getNode());  // a handler may remove its own node
            const bool claims = listener->onTouchBegan && listener->onTouchBegan(&copy, &event);
            ActiveTouch* active = findTouch(id);  // a nested dispatch may have ended it
            if (active == nullptr) {
                break;
            }
            if (claims) {
                claimed = true;
                listener->retain();
                active->claimers.push_back(listener);
                if (listener->isSwallowTouches()) {
                    break;
                }
            }
            if (event.isStopped()) {
                break;
            }
        }
        releaseSnapshot();
        return claimed;
    }

    ActiveTouch* active = findTouch(id);
    if (active == nullptr) {
        return false;
    }
    active->touch.moveTo(location);
    std::vector<EventListener*>& claimers = acquireSnapshot();
    for (TouchListener* listener : active->claimers) {
        listener->retain();
        claimers.push_back(listener);
    }
    // A handler may end this touch (a nested dispatch); keep the Touch alive until the walk ends.
    Touch touch = active->touch;
    for (EventListener* base : claimers) {
        if (!canHear(base)) {
            continue;
        }
        auto* listener = static_cast<TouchListener*>(base);
        Event event;
        event.setCurrentTarget(listener->getNode());
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        const RefPtr<Node> keep(listener->getNode());
        if (handler) {
            handler(&touch, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    releaseSnapshot();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        endTouch(id);
    }
    return true;
}

void EventDispatcher::cancelAllTouches() {
    while (!m_touches.empty()) {
        const int id = m_touches.front()->touch.getId();
        dispatchTouch(TouchPhase::Cancelled, id, m_touches.front()->touch.getLocation());
        endTouch(id);  // in case a handler began it again
    }
}

// [SECTION] Keys

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    std::vector<EventListener*>& order = acquireSnapshot();
    collectOrder(static_cast<int>(EventListener::Type::Keyboard), order);
    for (EventListener* base : order) {
        if (!canHear(base)) {
            continue;
        }
        auto* listener = static_cast<KeyboardListener*>(base);
        Event event;
        event.setCurrentTarget(listener->getNode());
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        const RefPtr<Node> keep(listener->getNode());
        if (handler) {
            handler(code, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    releaseSnapshot();
}

}  // namespace engine
