#pragma once

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;

constexpr float degreesToRadians(float degrees) {
    return degrees * (kPi / 180.0f);
}
constexpr float radiansToDegrees(float radians) {
    return radians * (180.0f / kPi);
}

/// a at t = 0, b at t = 1; t outside 0..1 extrapolates.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
