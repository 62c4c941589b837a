#pragma once

#include <string>

#include "engine/render/Value.h"

namespace engine {

/// Reads Apple XML property lists into Values: <dict> → ValueMap, <array> → ValueVector,
/// <string>/<date>/<data> → string (data stays Base64 text), <integer> → int, <real> → double,
/// <true/>/<false/> → bool. The root is the single element inside <plist> (or the document's
/// root element when there is no <plist> wrapper).
///
/// Files are found through the search paths and read through the data-decode hook. A missing
/// file, malformed XML or an unknown element gives a null Value and one log line with the file
/// and the reason; an unknown element inside a container is skipped with a log line.
class PlistParser {
public:
    static Value parseFile(const std::string& name);
    static Value parseString(const std::string& xml, const std::string& sourceName = "(memory)");

    /// The root dictionary of the file; empty when missing, malformed or not a dictionary.
    static ValueMap getValueMapFromFile(const std::string& name);
    /// The root array of the file; empty when missing, malformed or not an array.
    static ValueVector getValueVectorFromFile(const std::string& name);
};

}  // namespace engine
