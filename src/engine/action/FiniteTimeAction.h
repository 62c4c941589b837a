#pragma once

#include "engine/action/Action.h"

namespace engine {

/// An action with a known duration in seconds (0 for instant actions). Only these can be
/// composed into sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    void setDuration(float seconds) { m_duration = seconds > 0.0f ? seconds : 0.0f; }

private:
    float m_duration = 0.0f;
};

}  // namespace engine
