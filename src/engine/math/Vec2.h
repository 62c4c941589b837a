/*
 * Provides the arithmetic for positions and offsets: component-wise operators, lengths and
 * rotation. Operations return new values, except the compound assignments, which change the vector
 * in place. Clockwise rotation in degrees is reduced to the counter-clockwise one in radians, so
 * the trigonometry exists once.
 */
#pragma once

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

/// A point or vector in points (design-resolution units), y up.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact float comparison; use fuzzyEquals for computed positions that may carry rounding
    // error.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::hypot(x, y); }
    // Avoids the square root; enough for comparing lengths, provided the other side is squared
    // too.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        const float len = length();
        // A zero vector has no direction and stays zero instead of dividing by zero.
        return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
    }
    /// This point turned about `center` by `radians`, counter-clockwise for positive angles.
    Vec2 rotatedAround(const Vec2& center, float radians) const {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        // Rotate the offset from the centre, then add the centre back: (2, 1) about (1, 1) by a
        // quarter turn has offset (1, 0), which turns to (0, 1) and lands on (1, 2).
        const Vec2 d = *this - center;
        return {center.x + d.x * c - d.y * s, center.y + d.x * s + d.y * c};
    }
    /// This point turned about `center` by `degrees` clockwise on screen (y up), the sense of
    /// Node::setRotation.
    Vec2 rotatedClockwise(const Vec2& center, float degrees) const {
        // The minus flips the sense: 90 degrees takes (2, 1) about (1, 1) to (1, 0).
        return rotatedAround(center, -degreesToRadians(degrees));
    }
    bool fuzzyEquals(const Vec2& o, float epsilon) const {
        // Tolerance applies per axis, limit included, so the diagonal distance may exceed epsilon.
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
};

constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
