// Node: transform, children, lifecycle, and the node-side faces of actions, timers and listeners.
//
// Index
// - [SECTION] Construction
// - [SECTION] Transform and appearance setters
// - [SECTION] Children
// - [SECTION] Lifecycle
// - [SECTION] Actions and timers
// - [SECTION] Coordinates
// - [SECTION] Drawing
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Retained copy of a child list, for walks during which children may add or remove siblings.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children) : m_children(children) {
        for (Node* child : m_children) {
            child->retain();
        }
    }
    ~ChildSnapshot() {
        for (Node* child : m_children) {
            child->release();
        }
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return m_children; }

private:
    std::vector<Node*> m_children;
};

}  // namespace

// [SECTION] Construction

Node* Node::create() {
    return createObject<Node>();
}

Node::Node()
    : m_scheduler(Director::getInstance()->getScheduler()),
      m_actionManager(Director::getInstance()->getActionManager()),
      m_eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    m_scheduler->unscheduleAllForTarget(this);
    m_actionManager->removeAllActionsFromTarget(this);
    m_eventDispatcher->removeEventListenersForTarget(this);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->invalidateWorldTransform();
        child->release();
    }
}

bool Node::init() {
    return true;
}

// [SECTION] Transform and appearance setters

void Node::markTransformDirty() {
    m_localDirty = true;
    m_visitDirty = true;
    invalidateWorldTransform();
}

void Node::invalidateWorldTransform() {
    // Invariant: a node whose world transform is dirty has only dirty descendants, so the walk
    // stops at the first dirty node.
    if (m_worldDirty) {
        return;
    }
    m_worldDirty = true;
    for (Node* child : m_children) {
        child->invalidateWorldTransform();
    }
}

void Node::setPosition(const Vec2& position) {
    if (position == m_position) {
        return;
    }
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == m_anchorPoint) {
        return;
    }
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) {
        return;
    }
    m_contentSize = size;
    markTransformDirty();  // the anchor in points moves with the size
}

void Node::setScaleXY(float scaleX, float scaleY) {
    if (scaleX == m_scaleX && scaleY == m_scaleY) {
        return;
    }
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (degrees == m_rotation) {
        return;
    }
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    m_visible = visible;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->m_parent) {
        if (!node->m_visible) {
            return false;
        }
    }
    return true;
}

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
}

void Node::setColor(const Color3B& color) {
    m_color = color;
}

// [SECTION] Children

void Node::addChild(Node* child) {
    addChildInternal(child, child != nullptr ? child->m_localZOrder : 0, child != nullptr ? child->m_tag : kInvalidTag,
                     nullptr);
}

void Node::addChild(Node* child, int localZOrder) {
    addChildInternal(child, localZOrder, child != nullptr ? child->m_tag : kInvalidTag, nullptr);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChildInternal(child, localZOrder, tag, nullptr);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChildInternal(child, localZOrder, child != nullptr ? child->m_tag : kInvalidTag, &name);
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = this; n != nullptr; n = n->m_parent) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

void Node::addChildInternal(Node* child, int localZOrder, int tag, const std::string* name) {
    if (child == nullptr) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->m_parent != nullptr) {
        log("Node::addChild: the child \"%s\" already has a parent", child->m_name.c_str());
        return;
    }
    if (isAncestorOrSelf(child)) {
        log("Node::addChild: \"%s\" cannot be added to itself or its own subtree", child->m_name.c_str());
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->m_tag = tag;
    if (name != nullptr) {
        child->m_name = *name;
    }
    child->m_worldDirty = false;  // force the walk: the child may be clean from an earlier parent
    child->invalidateWorldTransform();
    child->m_visitDirty = true;
    if (!m_children.empty() && !m_childrenOrderDirty) {
        const Node* last = m_children.back();
        m_childrenOrderDirty = last->m_localZOrder > localZOrder;
    }
    m_children.push_back(child);
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenOrderDirty) {
        return;
    }
    // Order of arrival is unique, so this is a strict total order and std::sort keeps ties stable.
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_localZOrder != b->m_localZOrder ? a->m_localZOrder < b->m_localZOrder
                                                    : a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenOrderDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // A hook that removes the child again (removeFromParent in onExit) must not re-run the hooks.
    child->m_detaching = true;
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->m_detaching = false;
    // The exit hooks may have changed the list; find the child again.
    if (index >= m_children.size() || m_children[index] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) {
            return;  // already removed by a hook
        }
        index = static_cast<std::size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
    child->invalidateWorldTransform();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->m_parent != this || child->m_detaching) {
        return;
    }
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        detachChild(child, static_cast<std::size_t>(it - m_children.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    if (m_children.empty()) {
        return;
    }
    ChildSnapshot snapshot(m_children);
    const auto& nodes = snapshot.nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* child = *it;
        if (child->m_parent == this && !child->m_detaching && !m_children.empty()) {
            detachChild(child, m_children.size() - 1, cleanup);  // usually the last one
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::setLocalZOrder(int z) {
    if (z == m_localZOrder) {
        return;
    }
    m_localZOrder = z;
    m_orderOfArrival = nextOrderOfArrival();
    if (m_parent != nullptr) {
        m_parent->m_childrenOrderDirty = true;
    }
}

// [SECTION] Lifecycle

void Node::onEnter() {
    m_running = true;
    m_transitionFinished = false;
    resume();
    if (m_children.empty()) {
        return;
    }
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.nodes()) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    if (m_children.empty()) {
        return;
    }
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.nodes()) {
        if (child->m_parent == this && child->m_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    if (m_children.empty()) {
        return;
    }
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.nodes()) {
        if (child->m_parent == this && child->m_running) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    m_running = false;
    m_transitionFinished = false;
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
    m_eventDispatcher->pauseEventListenersForTarget(this);
    if (m_children.empty()) {
        return;
    }
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.nodes()) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (m_children.empty()) {
        return;
    }
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.nodes()) {
        child->cleanup();
    }
}

void Node::pause() {
    m_paused = true;
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
    m_eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    m_paused = false;
    if (!m_running) {
        return;  // still held until the node enters
    }
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
    m_eventDispatcher->resumeEventListenersForTarget(this);
}

// [SECTION] Actions and timers

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        log("Node::runAction: null action ignored (node \"%s\")", m_name.c_str());
        return nullptr;
    }
    m_actionManager->addAction(action, this, isHeld());
    return action;
}

void Node::stopAllActions() {
    m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action != nullptr && action->getTarget() == this) {
        m_actionManager->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    m_actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    m_actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return m_actionManager->getNumberOfRunningActions(this);
}

std::size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return m_actionManager->getNumberOfRunningActionsByTag(this, tag);
}

void Node::scheduleUpdate(int priority) {
    m_scheduler->scheduleUpdate(this, priority, isHeld(), [this](float dt) {
        retain();  // an update that removes its own node finishes on a live node
        update(dt);
        release();
    });
}

Node::TimerCallback Node::keepAliveWhileRunning(const TimerCallback& callback) {
    return [this, callback](float dt) {
        retain();  // a callback that removes its own node finishes on a live node
        callback(dt);
        release();
    };
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
    return m_scheduler->isUpdateScheduled(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(const TimerCallback& callback, float interval, const std::string& key) {
    m_scheduler->schedule(keepAliveWhileRunning(callback), this, interval, key, isHeld());
}

void Node::schedule(const TimerCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    m_scheduler->schedule(keepAliveWhileRunning(callback), this, interval, repeat, delay, key, isHeld());
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key) {
    m_scheduler->scheduleOnce(keepAliveWhileRunning(callback), this, delay, key, isHeld());
}

void Node::unschedule(const std::string& key) {
    m_scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    m_scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler->isScheduled(key, this);
}

// [SECTION] Coordinates

const AffineTransform& Node::getNodeToParentTransform() const {
    if (m_localDirty) {
        // Scale, then turn clockwise (y up), then place the anchor at the position.
        const float radians = degreesToRadians(m_rotation);
        const float c = m_rotation == 0.0f ? 1.0f : std::cos(radians);
        const float s = m_rotation == 0.0f ? 0.0f : std::sin(radians);
        AffineTransform& t = m_localTransform;
        t.a = c * m_scaleX;
        t.b = -s * m_scaleX;
        t.c = s * m_scaleY;
        t.d = c * m_scaleY;
        const Vec2 anchor = getAnchorPointInPoints();
        t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
        m_localDirty = false;
    }
    return m_localTransform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

const AffineTransform& Node::getNodeToWorldTransform() const {
    if (m_worldDirty) {
        m_worldTransform = m_parent != nullptr ? m_parent->getNodeToWorldTransform() * getNodeToParentTransform()
                                               : getNodeToParentTransform();
        m_worldDirty = false;
    }
    return m_worldTransform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch != nullptr ? convertToNodeSpace(touch->getLocation()) : Vec2::zero();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

// [SECTION] Drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!m_visible) {
        return;
    }
    const std::uint32_t flags = parentFlags | (m_visitDirty ? kFlagTransformDirty : 0u);
    m_visitDirty = false;
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    sortChildrenIfNeeded();
    std::size_t i = 0;
    const std::size_t count = m_children.size();
    for (; i < count && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, world, flags);
    }
    draw(renderer, world, flags);
    for (; i < count; ++i) {
        m_children[i]->visit(renderer, world, flags);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*worldTransform*/, std::uint32_t /*flags*/) {}

}  // namespace engine
