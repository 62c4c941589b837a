#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Runs an action `times` times in a row; its duration is times × the action's. In one frame it
/// completes as many iterations as the frame's time covers (each one ends with update(1), so a
/// CallFunc inside runs once per iteration), then advances the current one.
class Repeat : public ActionInterval {
public:
    /// Null for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    unsigned getTimes() const { return m_times; }
    /// Iterations finished since the start.
    unsigned getCompletedIterations() const { return m_completed; }

private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 0;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

}  // namespace engine
