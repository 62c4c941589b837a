/*
 * Holds 8-bit-per-channel colours that compare channel by channel and can be built in constant
 * expressions. The three-channel type has no opacity; it becomes a four-channel colour once an
 * alpha is supplied.
 */
#pragma once

#include <cstdint>

namespace engine {

/// An RGB colour, 0..255 per channel; multiplies the node's pixels (white leaves them as drawn).
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    // Starts as white, the neutral tint, so an unset colour changes no pixels.
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

/// An RGBA colour, 0..255 per channel.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Alpha must be given because Color3B has none: black with alpha 128 becomes (0, 0, 0, 128).
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    // Alpha counts too, so two colours differing only in opacity are unequal.
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

}  // namespace engine
