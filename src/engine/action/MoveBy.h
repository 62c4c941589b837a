#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Moves the node by `delta` (points). Relative: moves made meanwhile by other actions or by
/// code add up with it (two MoveBy of (10, 0) running together move the node by 20).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

}  // namespace engine
