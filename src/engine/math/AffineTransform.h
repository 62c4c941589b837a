#pragma once

#include <cmath>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The transform that applies `first`, then this one.
    constexpr AffineTransform operator*(const AffineTransform& first) const {
        AffineTransform r;
        r.a = a * first.a + c * first.b;
        r.b = b * first.a + d * first.b;
        r.c = a * first.c + c * first.d;
        r.d = b * first.c + d * first.d;
        r.tx = a * first.tx + c * first.ty + tx;
        r.ty = b * first.tx + d * first.ty + ty;
        return r;
    }

    /// The inverse; identity when the transform is singular (a zero scale).
    AffineTransform inverted() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            return identity();
        }
        const float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }

    /// The bounding box of the transformed rectangle.
    Rect applyToRect(const Rect& rect) const {
        const Vec2 p1 = apply({rect.getMinX(), rect.getMinY()});
        const Vec2 p2 = apply({rect.getMaxX(), rect.getMinY()});
        const Vec2 p3 = apply({rect.getMinX(), rect.getMaxY()});
        const Vec2 p4 = apply({rect.getMaxX(), rect.getMaxY()});
        const float minX = std::fmin(std::fmin(p1.x, p2.x), std::fmin(p3.x, p4.x));
        const float maxX = std::fmax(std::fmax(p1.x, p2.x), std::fmax(p3.x, p4.x));
        const float minY = std::fmin(std::fmin(p1.y, p2.y), std::fmin(p3.y, p4.y));
        const float maxY = std::fmax(std::fmax(p1.y, p2.y), std::fmax(p3.y, p4.y));
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
};

}  // namespace engine
