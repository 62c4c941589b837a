#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class ProgressTarget;

/// Sets the percentage of a ProgressTarget node from `fromPercent` to `toPercent`. On a node
/// that is no ProgressTarget it logs once at the start and changes nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    float m_from = 0.0f;
    float m_to = 100.0f;
    ProgressTarget* m_progress = nullptr;
};

}  // namespace engine
