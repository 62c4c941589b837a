#pragma once

#include <string>
#include <vector>

/// The deal files' encoding. A deal is 52 card codes ("01".."3K") in deal-file order; its file
/// is the JSON array of the codes (["3K","1Q",...], no spaces), as Base64 text on one line with
/// no line break, scrambled with the data key (every byte XOR kDataScrambleKey, then the tag
/// "dataencrypto"). DealManager::parseJson reads such a file through the decode hook.
class DealFileCodec {
public:
    /// ["3K","1Q",...]: the codes as given.
    static std::string jsonText(const std::vector<std::string>& codes);
    /// The bytes of the shipped file: scrambled Base64 of jsonText.
    static std::string encode(const std::vector<std::string>& codes);

    /// Reads a file's bytes in any of the forms a deal may come in: scrambled or plain, Base64
    /// or a JSON array as text. True when they hold 52 valid, distinct card codes; otherwise
    /// false, `codes` emptied and `error` (when given) says what was wrong.
    static bool decode(const std::string& bytes, std::vector<std::string>& codes, std::string* error = nullptr);

    /// decode of a file read as stored (a full path). False when it cannot be read.
    static bool readFile(const std::string& path, std::vector<std::string>& codes, std::string* error = nullptr);
    /// Writes encode(codes) to the full path, replacing the file. False (and `error`) on failure.
    static bool writeFile(const std::string& path, const std::vector<std::string>& codes,
                          std::string* error = nullptr);

    /// The whole file at a full path, as stored. False when it cannot be read.
    static bool readBytes(const std::string& path, std::string& bytes);

    /// The codes joined by ",": the key under which the generator and the verifier tell deals apart.
    static std::string dealKey(const std::vector<std::string>& codes);
};
