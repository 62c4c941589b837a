#pragma once

#include <charconv>
#include <string_view>

/// Reads the whole text as a decimal int ("-12", "7"). False for an empty text, any other
/// character (a sign "+", a space) or a value outside the int range; out is then untouched.
/// The readers of the stored texts (saved layout, undo history, recent deal lists) use it so
/// that a field that is not a number is rejected instead of silently read as 0.
inline bool parseDecimal(std::string_view text, int& out) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    out = value;
    return true;
}
