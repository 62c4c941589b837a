#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One deal of a pool as the generator made it.
struct PoolManifestEntry {
    int number = 0;              // the file's number, 1..count
    std::uint64_t seed = 0;      // with dealIndex: the deal, DealShuffle::dealCodes(seed, dealIndex)
    std::uint64_t dealIndex = 0;
    std::string grade;           // "greedy-won" or "greedy-lost": the greedy hint player's result
    int solutionLength = 0;      // steps of the solution
    std::string solution;        // the solution as solutionToText writes it
};

/// The manifest of one pool (not read by the game): a text file, one line per deal,
///   <number> <seed> <deal index> <grade> <solution length> <solution text>
/// separated by single spaces, in number order. Lines that start with "#" and empty lines are
/// comments. The solution text is that of solutionToText, so the deal can be re-verified
/// without searching again.
class PoolManifest {
public:
    std::vector<PoolManifestEntry> entries;

    /// The whole file: `title` as a comment line (when not empty), a comment naming the fields,
    /// then the entries.
    std::string toText(const std::string& title = std::string()) const;
    /// Reads a manifest. False on the first malformed line, with `error` (when given) naming
    /// the line and the fault: a wrong field count, a field that is not a number, an unknown
    /// grade, a solution text solutionFromText rejects, a length that differs from the
    /// solution's steps, a number below 1 or given twice. `out` is emptied on failure.
    static bool parse(const std::string& text, PoolManifest& out, std::string* error = nullptr);

    static bool readFile(const std::string& path, PoolManifest& out, std::string* error = nullptr);
    bool writeFile(const std::string& path, const std::string& title, std::string* error = nullptr) const;

    /// The entry of deal `number`; null when there is none.
    const PoolManifestEntry* find(int number) const;
};
