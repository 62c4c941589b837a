#pragma once

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The show-all mapping of the design area onto a render target: the whole design area is
/// visible, scaled uniformly and centred, with bars on the two sides that are left over.
/// Design points have y up; target pixels have y down from the top-left corner.
struct Viewport {
    Size design;
    Size target;
    float scale = 1.0f;
    float offsetX = 0.0f;  // target pixels left of the design area
    float offsetY = 0.0f;  // target pixels above the design area

    static Viewport showAll(const Size& designSize, const Size& targetSize) {
        Viewport v;
        v.design = designSize;
        v.target = targetSize;
        if (designSize.isEmpty() || targetSize.isEmpty()) {
            return v;
        }
        v.scale = std::min(targetSize.width / designSize.width, targetSize.height / designSize.height);
        v.offsetX = (targetSize.width - designSize.width * v.scale) * 0.5f;
        v.offsetY = (targetSize.height - designSize.height * v.scale) * 0.5f;
        return v;
    }

    Vec2 designToTarget(const Vec2& p) const {
        return {offsetX + p.x * scale, offsetY + (design.height - p.y) * scale};
    }
    Vec2 targetToDesign(const Vec2& p) const {
        return {(p.x - offsetX) / scale, design.height - (p.y - offsetY) / scale};
    }
    /// The design area in target pixels (x, y of the top-left corner, width, height).
    Rect designAreaInTarget() const {
        return Rect(offsetX, offsetY, design.width * scale, design.height * scale);
    }
};

}  // namespace engine
