/*
 * Converts a deal between its list of card codes and the bytes of its file. Encoding builds JSON
 * text, passes it through wirkSaveData, XORs the bytes and appends a tag; decoding undoes these
 * layers, parses the array and checks each card before it reports success. The file functions wrap
 * stream handling around these two, and nothing is kept between calls.
 */
#include "deal/pool/DealFileCodec.h"

#include <array>
#include <fstream>

#include <rapidjson/document.h>

#include "hint/solver/SolverPosition.h"
#include "util/Base64.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace {

constexpr std::size_t kDealCards = 52;

// Empties codes so that a caller never sees a half-filled deal, and returns false so that a check
// can report and leave in one statement.
bool fail(std::vector<std::string>& codes, std::string* error, const std::string& why) {
    codes.clear();
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string DealFileCodec::jsonText(const std::vector<std::string>& codes) {
    std::string text = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        text += i == 0 ? "\"" : ",\"";
        text += codes[i];
        text += '"';
    }
    return text + "]";
}

std::string DealFileCodec::encode(const std::vector<std::string>& codes) {
    std::string bytes = wirkSaveData(jsonText(codes));
    for (char& byte : bytes) {
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ kDataScrambleKey);
    }
    // The tag goes on after the XOR loop, so its own bytes stay unscrambled.
    return bytes.append(kDataScrambleTag, kDataScrambleTagLength);
}

bool DealFileCodec::decode(const std::string& bytes, std::vector<std::string>& codes, std::string* error) {
    std::string text = bytes;
    std::size_t length = text.size();
    DataDecodeFunc(std::string(), reinterpret_cast<unsigned char*>(text.data()), length, kDataScrambleKey);
    text.resize(length);
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        return fail(codes, error, "the file is empty");
    }
    // '[' is not in the Base64 alphabet, so finding it first means that the text is already JSON.
    const std::string json = text[first] == '[' ? text.substr(first) : wirkParseData(text.substr(first));

    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsArray()) {
        return fail(codes, error, "the text is not a JSON array");
    }
    codes.clear();
    // Sized for card numbers of the form suit * 16 + value, as DealShuffle builds them: the
    // highest is 3 * 16 + 13 = 61, which fits in 64 slots.
    std::array<bool, 64> seen{};
    for (const rapidjson::Value& element : document.GetArray()) {
        if (!element.IsString()) {
            return fail(codes, error, "an element of the array is not a string");
        }
        const std::string code(element.GetString(), element.GetStringLength());
        const int hex = SolverPosition::parseCode(code);
        if (hex == 0) {
            return fail(codes, error, "\"" + code + "\" is not a card code");
        }
        if (seen[static_cast<std::size_t>(hex)]) {
            return fail(codes, error, "card " + code + " appears twice");
        }
        seen[static_cast<std::size_t>(hex)] = true;
        codes.push_back(code);
    }
    // Repeats were refused above, so a count of 52 means 52 different cards.
    if (codes.size() != kDealCards) {
        return fail(codes, error, std::to_string(codes.size()) + " cards instead of 52");
    }
    return true;
}

bool DealFileCodec::readFile(const std::string& path, std::vector<std::string>& codes, std::string* error) {
    std::string bytes;
    if (!readBytes(path, bytes)) {
        return fail(codes, error, "cannot read " + path);
    }
    return decode(bytes, codes, error);
}

bool DealFileCodec::writeFile(const std::string& path, const std::vector<std::string>& codes, std::string* error) {
    const std::string bytes = encode(codes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test below catches a failed open, write
    // or flush.
    out.close();
    if (!out) {
        if (error != nullptr) {
            *error = "cannot write " + path;
        }
        return false;
    }
    return true;
}

bool DealFileCodec::readBytes(const std::string& path, std::string& bytes) {
    // Opening at the end makes tellg give the file's size. An empty file has size 0 and still
    // counts as read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

// The order of the codes is part of the key: the same cards in another order are another deal.
std::string DealFileCodec::dealKey(const std::vector<std::string>& codes) {
    std::string key;
    for (const std::string& code : codes) {
        if (!key.empty()) {
            key += ',';
        }
        key += code;
    }
    return key;
}
