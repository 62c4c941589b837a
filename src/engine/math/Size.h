/*
 * Stores a width and height that may be zero or negative; nothing here clamps them.
 */
#pragma once

namespace engine {

/// A width and height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // One flat dimension is enough: 0 by 50 is empty, and so is a negative width.
    constexpr bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }
};

}  // namespace engine
