#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

/// Base of instant actions (duration 0): the first update after a start performs the action,
/// later ones do nothing until it is started again. Subclasses implement perform().
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return m_done; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;
    virtual void perform() = 0;

private:
    bool m_done = false;
};

}  // namespace engine
