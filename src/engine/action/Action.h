// Actions: timed changes of a node (move, scale, fade, ...), composed into sequences, spawns and
// repeats.
//
// Design note
// - What it does: an action is started on a target node, then stepped once per frame with the
//   frame's dt until it is done. Timed actions turn their elapsed time into a progress t in 0..1
//   and call update(t); composites map their t onto their children, so a whole tree of actions
//   advances by exactly the frame's time. Eases remap t (and may leave 0..1 to overshoot).
// - Exact timing: progress that comes within kTimeEpsilon of the end counts as the end, and the
//   end is applied with t = 1 exactly (a 0.15 s MoveTo lands on its end value on frame 9 at
//   60 fps). A Sequence that is moved past the end of a child first finishes that child with
//   update(1); a Repeat finishes as many iterations as the time covers, so a Repeat of a
//   0.0024 s step runs its step six or seven times in a 1/60 s frame, instant actions included.
// - Stopping: stop() detaches an action from its target (getTarget() becomes null). Composites
//   check their own target after each child call and return at once when a callback inside
//   stopped them (stopAllActions, removeFromParent in a CallFunc), so nothing runs on a node
//   whose actions were stopped.
// - Data: composites own their children (retained Refs). Actions are Refs: create() returns an
//   autoreleased action; Node::runAction hands it to the ActionManager, which retains it while it
//   runs. An action runs on one target at a time; run a clone() to run it on a second node.
// - Rejected: passing absolute time down the tree instead of a progress (eases need a progress
//   they can bend); a "first step with dt 0" as some engines do (it shifts every end by a frame).
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    /// Tag of an action that has none.
    static constexpr int kInvalidTag = -1;
    /// Seconds of slack when deciding that a time has been reached (well below one frame).
    static constexpr double kTimeEpsilon = 1e-5;

    ~Action() override;

    /// A fresh copy, not started (autoreleased).
    virtual Action* clone() const = 0;
    /// The action that undoes this one (autoreleased), or null with a log line when there is
    /// none (absolute actions such as MoveTo).
    virtual Action* reverse() const;

    /// Binds the action to the node and reads its start values. The node is not retained.
    virtual void startWithTarget(Node* target);
    /// Detaches the action from its target; called when it is done or stopped.
    virtual void stop();
    /// Advances by dt seconds (called by the ActionManager once per frame).
    virtual void step(float dt) = 0;
    /// Applies progress t: 0 is the start, 1 the end; eases may pass values outside 0..1.
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;

private:
    int m_tag = kInvalidTag;
};

}  // namespace engine
