#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Base of touch and keyboard listeners. A listener is registered with the EventDispatcher
/// either for a node (scene-graph priority: the node's place on screen decides the order, and it
/// hears events only while the node is running and not paused) or with a fixed priority.
/// The dispatcher retains registered listeners; the node is not retained.
class EventListener : public Ref {
public:
    enum class Type { Touch, Keyboard };

    Type getType() const { return m_type; }
    /// A disabled listener is skipped (it stays registered).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    /// The node of a scene-graph listener, null for a fixed-priority one.
    Node* getNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    std::uint64_t m_order = 0;  // registration order
};

}  // namespace engine
