#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Touch;

/// The element of the scene graph: a transform, a colour and a list of children.
///
/// Coordinates are points of the design resolution, y up. A node's own space has its origin at
/// the lower-left corner of its content rectangle (0, 0, width, height); the anchor point (0..1
/// of the content size) is the point placed at `position` in the parent's space and the pivot
/// of scale and rotation. Rotation is in degrees, clockwise positive on screen (the screen's y
/// axis points up, so +90 turns the node's x axis to point down). Negative scales mirror.
///
/// Ownership: `addChild` retains the child, removal releases it. `create()` returns an
/// autoreleased node (see Ref). A node keeps a raw pointer to its parent, valid while it is a
/// child.
///
/// Running: a node is running while it is part of the running scene. Actions, timers and touch
/// listeners of a node that is not running wait (paused) until it enters; `pause()` holds them
/// while it runs. Leaving the running scene pauses them again; `cleanup()` (removal with
/// cleanup, the default) stops them for good. Destroying a node cancels its actions, timers and
/// listeners.
///
/// Opacity and colour apply to the node itself only; nothing cascades to children.
///
/// Cheap frames: setters return early when nothing changes, the transforms are recomputed only
/// behind dirty flags, and only nodes that called `scheduleUpdate()` are updated each frame.
/// All calls on the main thread.
class Node : public Ref {
public:
    /// Tag of a node that has none.
    static constexpr int kInvalidTag = -1;
    /// Bit of the `flags` handed to visit/draw: the world transform changed since the last visit.
    static constexpr std::uint32_t kFlagTransformDirty = 1u;

    static Node* create();

    Node();
    ~Node() override;
    virtual bool init();

    // --- Transform (values in the parent's space unless said otherwise)
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    /// 0..1 of the content size; (0.5, 0.5) is the centre. Default (0, 0) for plain nodes.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// The anchor in the node's own points (anchor × content size).
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale) { setScaleXY(scale, scale); }
    void setScale(float scaleX, float scaleY) { setScaleXY(scaleX, scaleY); }
    void setScaleX(float scaleX) { setScaleXY(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScaleXY(m_scaleX, scaleY); }
    virtual void setScaleXY(float scaleX, float scaleY);
    /// The X scale (the uniform scale when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    /// Degrees, clockwise positive on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    // --- Appearance (this node only; no cascade)
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    /// True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }

    // --- Identity
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- Children
    /// Adds at the child's current local z-order. A child that already has a parent, null, this
    /// node or one of its ancestors is refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Children in drawing order: ascending z-order, equal z in order of arrival (addChild or the
    /// latest setLocalZOrder).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    /// The first child with this name / tag, or null. Direct children only.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return m_parent; }

    /// Detaches the child (exit callbacks first when running). With cleanup its actions and
    /// timers (and those of its subtree) are stopped. Releases the child.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    /// Changes the drawing and touch order among siblings; the node moves behind siblings of the
    /// same z (its order of arrival is renewed).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }

    // --- Lifecycle
    bool isRunning() const { return m_running; }
    /// Called when the node becomes part of the running scene, parent before children. Overrides
    /// call the base version.
    virtual void onEnter();
    /// Called after onEnter once the scene's entry has finished (at once without transitions).
    virtual void onEnterTransitionDidFinish();
    /// Called before onExit when the node is about to leave the running scene.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene, parent before children.
    virtual void onExit();
    /// Stops this node's actions and timers and those of its subtree. Listeners stay.
    virtual void cleanup();

    // --- Actions (see ActionManager)
    /// Runs the action on this node (retained by the action manager until it is done or
    /// stopped); returns it. It gets its first step in the next action phase of the main loop,
    /// or when the node enters the running scene.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    /// The first running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    std::size_t getNumberOfRunningActionsByTag(int tag) const;

    // --- Timers (see Scheduler). Callbacks get the time in seconds since their previous run.
    using TimerCallback = std::function<void(float)>;
    /// Turns on the per-frame `update(dt)` of this node: once per frame, dt in seconds.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    /// Called once per frame while the update is scheduled and the node is not paused.
    virtual void update(float dt);
    /// Repeats every `interval` seconds until unscheduled (0 = every frame); first run after one
    /// interval. Scheduling a key that is pending replaces it.
    void schedule(const TimerCallback& callback, float interval, const std::string& key);
    /// Runs 1 + `repeat` times (Scheduler::kRepeatForever for no end), the first after `delay`.
    void schedule(const TimerCallback& callback, float interval, unsigned repeat, float delay, const std::string& key);
    /// One run after `delay` seconds.
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    /// Every timer and the per-frame update of this node.
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    /// Holds this node's actions, timers, per-frame update and touch listeners (not the
    /// children's) until resume().
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- Coordinates
    /// Node space → parent space (includes position, rotation, scale and anchor).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    /// Node space → the space of the topmost ancestor (the scene's space: world, design points).
    const AffineTransform& getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// As above, with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// The touch location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The content rectangle in the parent's space (the box around it when rotated).
    Rect getBoundingBox() const;
    /// The content rectangle in world space (the box around it when rotated).
    Rect getWorldBoundingBox() const;

    // --- Drawing
    /// Draws this node and its subtree: children with z < 0, then draw(), then the rest; nothing
    /// when invisible. `parentTransform` maps the parent's space to the render target's world.
    /// Must not change the tree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags);
    /// Draws this node alone with its world transform. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags);

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

protected:
    /// True while actions and timers of this node must wait (not running, or paused).
    bool isHeld() const { return !m_running || m_paused; }
    void markTransformDirty();

private:
    TimerCallback keepAliveWhileRunning(const TimerCallback& callback);
    void addChildInternal(Node* child, int localZOrder, int tag, const std::string* name);
    void sortChildrenIfNeeded() const;
    void invalidateWorldTransform();
    bool isAncestorOrSelf(const Node* node) const;
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    Color3B m_color;
    std::uint8_t m_opacity = 255;
    bool m_visible = true;

    int m_tag = kInvalidTag;
    std::string m_name;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenOrderDirty = false;

    mutable AffineTransform m_localTransform;
    mutable AffineTransform m_worldTransform;
    mutable bool m_localDirty = true;
    mutable bool m_worldDirty = true;
    bool m_visitDirty = true;

    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_paused = false;
    bool m_detaching = false;  // exit hooks of its removal are running

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;
};

}  // namespace engine
