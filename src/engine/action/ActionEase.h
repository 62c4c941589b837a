#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Base of the eases: runs an inner action over the same duration with its progress remapped by
/// ease(). The end is always applied with progress exactly 1.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionEase* clone() const override = 0;
    FiniteTimeAction* getInnerAction() const { return m_inner; }

    /// The remapping: 0 → 0 and 1 → 1, values between may leave 0..1.
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    /// Null inner action → false (create gives null) with a log line.
    bool initWithAction(FiniteTimeAction* action);

private:
    FiniteTimeAction* m_inner = nullptr;  // retained
};

}  // namespace engine
