#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the node from its rotation at the start to `degrees` (clockwise positive), through the
/// plain difference (from 350 to 10 it turns back 340 degrees; no wrap-around), ending exactly
/// on `degrees`.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_start = 0.0f;
    float m_end = 0.0f;
};

}  // namespace engine
