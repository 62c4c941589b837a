#pragma once

#include <cstdint>

/// The win animation numbers. Any value outside 0..5 builds the triangle.
using WinActionType = std::int32_t;

inline constexpr WinActionType WIN_ACTION_TRIGON = 0;     // cards circle a triangle
inline constexpr WinActionType WIN_ACTION_SQUARE = 1;     // cards circle a diamond
inline constexpr WinActionType WIN_ACTION_CIRCLE = 2;     // cards circle a circle, turning with it
inline constexpr WinActionType WIN_ACTION_FIVE_STAR = 3;  // cards draw a five-pointed star
inline constexpr WinActionType WIN_ACTION_SPADE = 4;      // cards follow the pre-loaded spade path
inline constexpr WinActionType WIN_ACTION_CLASSIC = 5;    // cards bounce out of the window with trails
inline constexpr int kWinActionCount = 6;
