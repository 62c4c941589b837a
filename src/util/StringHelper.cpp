#include "util/StringHelper.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/math/NumberConvert.h"

std::vector<std::string> Split2String(const std::string& text, const std::string& sep) {
    if (sep.empty()) {
        engine::log("Korrath Error: Split2String with an empty separator");
        return {text};
    }
    std::vector<std::string> fields;
    const std::string s = text + sep;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t p = s.find(sep, i);
        if (p == std::string::npos) {
            break;
        }
        fields.push_back(s.substr(i, p - i));
        i = p + sep.size();
    }
    return fields;
}

void Split2Int(const std::string& text, std::vector<int>& out, const std::string& sep) {
    if (sep.empty()) {
        engine::log("Korrath Error: Split2Int with an empty separator");
        return;
    }
    std::size_t pos = text.find_first_not_of(sep);
    while (pos != std::string::npos && pos < text.size()) {
        const std::size_t p = text.find(sep, pos);
        const std::string piece = text.substr(pos, p == std::string::npos ? std::string::npos : p - pos);
        if (!piece.empty()) {
            out.push_back(engine::textToIntClamped(piece.c_str()));
        }
        if (p == std::string::npos) {
            break;
        }
        pos = p + sep.size();
    }
}

std::string Int2String(int value) { return std::to_string(value); }

std::string StringVectorAppend(const std::vector<std::string>& list, const std::string& sep) {
    std::string text;
    for (const std::string& item : list) {
        text += item;
        text += sep;
    }
    // With an empty sep there is no separator to drop; the last character is data.
    if (!text.empty() && !sep.empty()) {
        text.pop_back();
    }
    return text;
}
