/*
 * Converts a pool's manifest between entries in memory and text with one line of six
 * space-separated fields per deal. Writing goes through toText and reading through parse, so the
 * two must agree on field order. Parsing is all or nothing: the first bad line empties the entries
 * and is named in the error.
 */
#include "deal/pool/PoolManifest.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "deal/DecimalText.h"
#include "deal/pool/DealFileCodec.h"
#include "hint/solver/SolverStep.h"

namespace {

// The whole text must be digits: from_chars takes no sign or leading space here, reports overflow
// in ec, and stops at the first other character. "12x" therefore fails, although out may already
// hold 12.
bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

std::vector<std::string> splitSpaces(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // The <= keeps an empty last field, so "a " gives "a" and "". Two spaces in a row also give an
    // empty field, which makes the field count in parse wrong.
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string::npos ? line.size() : space;
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

}  // namespace

// The title must be a single line: only its first line gets the '#' that makes parse skip it.
std::string PoolManifest::toText(const std::string& title) const {
    std::ostringstream out;
    if (!title.empty()) {
        out << "# " << title << '\n';
    }
    out << "# number seed index grade length solution\n";
    for (const PoolManifestEntry& entry : entries) {
        out << entry.number << ' ' << entry.seed << ' ' << entry.dealIndex << ' ' << entry.grade << ' '
            << entry.solutionLength << ' ' << entry.solution << '\n';
    }
    return out.str();
}

bool PoolManifest::parse(const std::string& text, PoolManifest& out, std::string* error) {
    out.entries.clear();
    std::set<int> numbers;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Captures by reference, so the message carries the number of the line being read when it is
    // called.
    auto fail = [&](const std::string& why) {
        out.entries.clear();
        if (error != nullptr) {
            *error = "line " + std::to_string(lineNumber) + ": " + why;
        }
        return false;
    };
    while (std::getline(in, line)) {
        // Comments and blank lines are counted too, so the number matches what an editor shows.
        ++lineNumber;
        // getline removes only the '\n'; with Windows line ends the '\r' would otherwise stick to
        // the solution field.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> fields = splitSpaces(line);
        if (fields.size() != 6) {
            return fail(std::to_string(fields.size()) + " fields instead of 6");
        }
        PoolManifestEntry entry;
        if (!parseDecimal(fields[0], entry.number) || entry.number < 1) {
            return fail("bad deal number \"" + fields[0] + "\"");
        }
        if (!parseUnsigned(fields[1], entry.seed) || !parseUnsigned(fields[2], entry.dealIndex)) {
            return fail("bad seed or deal index");
        }
        entry.grade = fields[3];
        if (entry.grade != "greedy-won" && entry.grade != "greedy-lost") {
            return fail("unknown grade \"" + entry.grade + "\"");
        }
        if (!parseDecimal(fields[4], entry.solutionLength)) {
            return fail("bad solution length \"" + fields[4] + "\"");
        }
        entry.solution = fields[5];
        std::vector<SolverStep> steps;
        if (!solutionFromText(entry.solution, steps)) {
            return fail("malformed solution text");
        }
        // Cross-checks two fields that describe the same solution, so a shortened solution that
        // still parses is noticed.
        if (static_cast<int>(steps.size()) != entry.solutionLength) {
            return fail("solution length " + fields[4] + " but " + std::to_string(steps.size()) + " steps");
        }
        if (!numbers.insert(entry.number).second) {
            return fail("deal number " + fields[0] + " given twice");
        }
        // Reached only after all checks, so an entry in the list is complete. Text without entry
        // lines gives an empty manifest and true.
        out.entries.push_back(std::move(entry));
    }
    return true;
}

bool PoolManifest::readFile(const std::string& path, PoolManifest& out, std::string* error) {
    std::string text;
    if (!DealFileCodec::readBytes(path, text)) {
        // parse is not reached on this path, so old entries are cleared here as well.
        out.entries.clear();
        if (error != nullptr) {
            *error = "cannot read " + path;
        }
        return false;
    }
    return parse(text, out, error);
}

bool PoolManifest::writeFile(const std::string& path, const std::string& title, std::string* error) const {
    const std::string text = toText(title);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // As in DealFileCodec::writeFile, the stream is tested after close so that a failed flush is
    // seen.
    out.close();
    if (!out) {
        if (error != nullptr) {
            *error = "cannot write " + path;
        }
        return false;
    }
    return true;
}

// The pointer refers into entries and stays valid only until that vector is changed.
const PoolManifestEntry* PoolManifest::find(int number) const {
    for (const PoolManifestEntry& entry : entries) {
        if (entry.number == number) {
            return &entry;
        }
    }
    return nullptr;
}
