#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Turns the node by `degrees` (clockwise positive) over the duration.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_delta = 0.0f;
    float m_start = 0.0f;
};

}  // namespace engine
