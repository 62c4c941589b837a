#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

/// Multiplies the node's X and Y scales by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    /// Scales by the inverse factors; null with a log line when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
};

}  // namespace engine
