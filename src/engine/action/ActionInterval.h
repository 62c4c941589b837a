#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// Base of timed actions: accumulates the frame deltas and calls update() with the progress,
/// exactly 1 once the elapsed time reaches the duration (within kTimeEpsilon).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    /// Seconds since the start.
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;

private:
    double m_elapsed = 0.0;
};

}  // namespace engine
