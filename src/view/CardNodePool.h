#pragma once

#include <cstddef>
#include <deque>
#include <vector>

class CardNode;

/// The idle card nodes, first in first out. Piles take their nodes with get() and hand them
/// back with put() when cards leave them, so moving cards between piles creates no node: new
/// nodes are made only while the pool is empty (the first deal).
///
/// Ownership: the pool holds one reference to each idle node. get() hands that reference to the
/// autorelease pool, so the caller must add the node to a parent (or retain it) in the same frame.
/// Created on first use, never destroyed. Main thread only.
class CardNodePool {
public:
    static CardNodePool* getInstance();

    /// The oldest idle node, reset (CardNode::reset); a new visible node when the pool is empty.
    /// Autoreleased.
    CardNode* get();
    /// Stops the node's actions, hides it, detaches it from its parent without cleanup and keeps
    /// it. Null, and a node that is already idle, are ignored.
    void put(CardNode* node);
    void putAll(const std::vector<CardNode*>& nodes);
    /// Releases every idle node.
    void clear();
    std::size_t size() const { return m_nodes.size(); }

private:
    CardNodePool() = default;
    ~CardNodePool() = default;  // never called: the singleton lives until the process ends

    std::deque<CardNode*> m_nodes;  // retained
};
