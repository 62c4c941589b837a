#pragma once

#include "engine/action/Action.h"

namespace engine {

class FiniteTimeAction;

/// Runs an action again and again until stopped; never done. Catches up several iterations in
/// one frame when the action is shorter than a frame (instant actions run once per frame).
class RepeatForever : public Action {
public:
    /// Iterations run at most in one step; the rest of a backlog is dropped.
    static constexpr int kMaxIterationsPerStep = 10000;

    /// Null for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    void restartInner();

    FiniteTimeAction* m_inner = nullptr;  // retained
    double m_elapsed = 0.0;               // seconds into the current iteration
    bool m_innerRunning = false;
};

}  // namespace engine
