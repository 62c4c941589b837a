#pragma once

#include <string>
#include <vector>

// Text helpers for the game's stored lists (saved game, undo history, statistics, challenge and
// deal records). Lists are written with StringVectorAppend / Int2String and read back with
// Split2String / Split2Int; their splitting rules decide how empty fields survive a round trip.

/// Splits at every sep. Empty fields are kept: "1&2&&3" gives 1, 2, "", 3; "1&2&" gives 1, 2, "";
/// "" gives one empty field. An empty sep gives the whole text as one field (with a log line).
std::vector<std::string> Split2String(const std::string& text, const std::string& sep);

/// Appends the fields of text, split at sep and converted with atoi, to out (out is not cleared).
/// Leading characters that occur in sep are skipped and empty fields are dropped; a field that
/// is not a number becomes 0: "&&4&x&&7" appends 4, 0, 7. An empty sep appends nothing.
void Split2Int(const std::string& text, std::vector<int>& out, const std::string& sep);

/// Decimal text ("%d").
std::string Int2String(int value);

/// Each element followed by sep, concatenated, minus the last character: with a one-character
/// sep, a join ("a&b&c"). An empty list gives ""; an empty sep a plain concatenation.
std::string StringVectorAppend(const std::vector<std::string>& list, const std::string& sep);

/// low <= value <= high.
inline bool IntValueInRange(int value, int low, int high) { return low <= value && value <= high; }
