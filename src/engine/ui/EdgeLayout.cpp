#include "engine/ui/EdgeLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// One axis: returns the new size (or the old one) and the new anchor coordinate (or the old).
struct Axis {
    float size;
    float position;
};

Axis layoutAxis(float parent, float size, float position, float anchor, float scale,
                const std::optional<float>& low, const std::optional<float>& high,
                const std::optional<float>& percentPosition, const std::optional<float>& percentSize) {
    const float absScale = std::fabs(scale) > 1e-6f ? std::fabs(scale) : 1.0f;
    if (percentSize) {
        size = *percentSize * parent / absScale;
    } else if (low && high) {
        size = std::max(0.0f, parent - *low - *high) / absScale;
    }
    const float extent = size * absScale;
    if (low) {
        position = *low + anchor * extent;
    } else if (high) {
        position = parent - *high - (1.0f - anchor) * extent;
    } else if (percentPosition) {
        position = *percentPosition * parent;
    }
    return {size, position};
}

}  // namespace

void EdgeLayout::apply(Node& node, const Size& parentSize) const {
    const Size& size = node.getContentSize();
    const Vec2& anchor = node.getAnchorPoint();
    const Vec2& position = node.getPosition();
    const Axis x = layoutAxis(parentSize.width, size.width, position.x, anchor.x, node.getScaleX(), left, right,
                              percentX, percentWidth);
    const Axis y = layoutAxis(parentSize.height, size.height, position.y, anchor.y, node.getScaleY(), bottom, top,
                              percentY, percentHeight);
    if (x.size != size.width || y.size != size.height) {
        if (auto* widget = dynamic_cast<Widget*>(&node)) {
            widget->ignoreContentAdaptWithSize(false);  // a laid-out size wins over the picture's
        }
        node.setContentSize(Size(x.size, y.size));
    }
    // Widgets whose size follows their picture may have kept another size: place what they have.
    const Size placed = node.getContentSize();
    const Axis px = layoutAxis(parentSize.width, placed.width, position.x, anchor.x, node.getScaleX(), left, right,
                               percentX, std::nullopt);
    const Axis py = layoutAxis(parentSize.height, placed.height, position.y, anchor.y, node.getScaleY(), bottom, top,
                               percentY, std::nullopt);
    node.setPosition(Vec2(px.position, py.position));
}

}  // namespace engine
