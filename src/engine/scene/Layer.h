#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-window node: sized to the window (design resolution) at creation, anchor (0, 0).
/// Layers take no touches by themselves; add a TouchListener for the layer to get them.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
