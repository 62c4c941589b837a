#pragma once

// Checked conversions for numbers read from files, settings and hosts.
//
// Casting a double to int (or to float) is undefined behaviour when the value does not fit:
// NaN, infinities and huge numbers from a damaged file must never reach a plain cast. Readers
// call these instead and give the field their usual fallback when a conversion is refused.

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

/// True when `value` is finite and a float holds it without overflow (|value| <= FLT_MAX).
/// False for NaN, +inf, -inf and finite doubles beyond float range (1e300).
inline bool isFiniteFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX);
}

/// Stores `value` in `out` when isFiniteFloat(value); otherwise returns false and leaves `out`.
inline bool toFloat(double value, float& out) {
    if (!isFiniteFloat(value)) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

/// Truncates `value` toward zero into `out` when the result is an int (-2147483648.9 gives
/// INT_MIN, 2147483647.9 gives INT_MAX); returns false and leaves `out` for NaN, +-inf and
/// values whose truncation lies outside INT_MIN..INT_MAX (2^31, 1e300).
inline bool toInt(double value, int& out) {
    // Both bounds are exact doubles; the comparisons are false for NaN.
    constexpr double kAbove = 2147483648.0;           // INT_MAX + 1
    constexpr double kBelow = -2147483649.0;          // INT_MIN - 1
    if (!(value > kBelow && value < kAbove)) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

/// Truncates toward zero like toInt, but values beyond the int range (and +-inf) give INT_MIN
/// or INT_MAX; NaN gives `fallback`.
inline int clampToInt(double value, int fallback) {
    if (std::isnan(value)) {
        return fallback;
    }
    int out = 0;
    if (toInt(value, out)) {
        return out;
    }
    return value > 0.0 ? INT_MAX : INT_MIN;
}

/// The integer a text starts with, as atoi reads it (leading white space, a sign, digits; the
/// rest ignored; 0 when no digit comes first), but defined for every text: a number beyond the
/// int range gives INT_MIN or INT_MAX.
inline int textToIntClamped(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const long long value = std::strtoll(text, nullptr, 10);  // saturates at LLONG_MIN/MAX
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

/// Reads a whole text as one base-10 integer that fits an int ("12", " -3 "; white space around
/// it is allowed). False, leaving `out`, for an empty text, trailing characters ("12px", "1.5")
/// and numbers beyond the int range.
inline bool parseInt(const char* text, int& out) {
    if (text == nullptr) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

/// Reads a whole text as one finite decimal number ("0.5", " 1e3 "; white space around it is
/// allowed). False, leaving `out`, for an empty text, trailing characters, "nan", "inf" and
/// numbers beyond double range ("1e400").
inline bool parseFiniteDouble(const char* text, double& out) {
    if (text == nullptr) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value)) {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') {
        ++end;
    }
    if (*end != '\0') {
        return false;
    }
    out = value;
    return true;
}

}  // namespace engine
