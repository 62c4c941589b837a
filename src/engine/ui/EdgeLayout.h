#pragma once

#include <optional>

#include "engine/math/Size.h"

namespace engine {

class Node;

/// Places and sizes a node relative to its parent's content size, per axis:
/// - size: percentWidth × parent width; or, with both `left` and `right` set, the parent width
///   minus the two margins (stretch). Otherwise the node keeps its width. Heights alike with
///   percentHeight, `top` and `bottom`.
/// - position: with `left` the node's left edge is `left` points from the parent's left edge;
///   else with `right` its right edge is `right` points from the parent's right edge; else with
///   percentX its anchor point sits at percentX × parent width; otherwise x is kept. Vertically
///   alike with `bottom`, `top` and percentY (y up: `top` counts down from the parent's top).
/// Edges are those of the node's box scaled by its scale (rotation is not taken into account).
struct EdgeLayout {
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> top;
    std::optional<float> bottom;
    std::optional<float> percentX;
    std::optional<float> percentY;
    std::optional<float> percentWidth;
    std::optional<float> percentHeight;

    bool isEmpty() const {
        return !left && !right && !top && !bottom && !percentX && !percentY && !percentWidth && !percentHeight;
    }
    /// Sets the node's size (when the layout gives one) and then its position.
    void apply(Node& node, const Size& parentSize) const;
};

}  // namespace engine
