/*
 * Keeps card nodes that are not in use in a queue, so that put adds at the back and get takes from
 * the front, with one reference held per queued node.
 */
#include "view/CardNodePool.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "view/CardNode.h"

CardNodePool* CardNodePool::getInstance() {
    static CardNodePool* instance = new CardNodePool();
    return instance;
}

CardNode* CardNodePool::get() {
    if (m_nodes.empty()) {
        CardNode* node = CardNode::create();
        node->setVisible(true);
        return node;
    }
    CardNode* node = m_nodes.front();
    m_nodes.pop_front();
    node->reset();
    node->autorelease();  // the pool's reference
    return node;
}

void CardNodePool::put(CardNode* node) {
    if (node == nullptr || std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end()) {
        return;
    }
    // Must precede the detach, since the parent may hold the last other reference.
    node->retain();
    node->stopAllActions();
    if (node->getCardSprite() != nullptr) {
        node->getCardSprite()->stopAllActions();
    }
    node->setVisible(false);
    node->removeFromParentAndCleanup(false);
    m_nodes.push_back(node);
}

void CardNodePool::putAll(const std::vector<CardNode*>& nodes) {
    for (CardNode* node : nodes) {
        put(node);
    }
}

void CardNodePool::clear() {
    std::deque<CardNode*> nodes;
    // Swapped out first, so the pool is already empty while the nodes are released.
    nodes.swap(m_nodes);
    for (CardNode* node : nodes) {
        node->release();
    }
}
