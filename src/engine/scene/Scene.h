#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a screen: sized to the window (design resolution) at creation, anchor (0, 0) at
/// the origin. The Director runs one scene at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
