#pragma once

namespace engine {

class Node;

/// What a listener gets besides the touch or key: the node it is attached to (null for
/// fixed-priority listeners) and a way to stop the event from reaching later listeners.
class Event {
public:
    Node* getCurrentTarget() const { return m_currentTarget; }
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Node* m_currentTarget = nullptr;
    bool m_stopped = false;
};

}  // namespace engine
