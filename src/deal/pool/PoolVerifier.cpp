/*
 * Checks the deal files of a pool against its manifest and collects each fault as one line of a
 * report. verify() looks at the folder and the manifest first, then takes the deals in number
 * order through a chain of steps: file present, parsed, cards valid, deal not seen before, seed
 * matches, solution wins. Most faults end the chain for that deal, so each counter of the report,
 * from present down to replayed, is at most the one before it. The deals seen stay in the object
 * between calls, so one verifier has to check all pools for a deal shared by two of them to be
 * noticed.
 */
#include "deal/pool/PoolVerifier.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "deal/DealManager.h"
#include "deal/pool/DealFileCodec.h"
#include "deal/pool/DealShuffle.h"
#include "deal/pool/PoolManifest.h"
#include "engine/core/FileUtils.h"
#include "hint/solver/SolutionReplay.h"
#include "util/DataDecodeFunc.h"
#include "util/DataKeys.h"

namespace fs = std::filesystem;

namespace {

/// Installs the data decode hook while no other is set, and puts the old state back.
class DecodeHookScope {
public:
    // The old hook and key are saved even when nothing is installed, so the destructor can put
    // them back without a condition.
    DecodeHookScope() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_hook = files->getDecodeHook();
        m_key = files->getDecodeKey();
        if (m_hook == nullptr) {
            files->setDecodeHook(DataDecodeFunc, kDataScrambleKey);
        }
    }
    ~DecodeHookScope() { engine::FileUtils::getInstance()->setDecodeHook(m_hook, m_key); }
    DecodeHookScope(const DecodeHookScope&) = delete;
    DecodeHookScope& operator=(const DecodeHookScope&) = delete;

private:
    engine::FileUtils::DecodeHook m_hook;
    unsigned char m_key;
};

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
std::string fileNameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

// The root is made absolute once, so a later change of the working directory does not move it. The
// manifest folder stays as given.
PoolVerifier::PoolVerifier(std::string resourcesRoot, std::string manifestFolder)
    : m_resourcesRoot(fs::absolute(resourcesRoot).lexically_normal().string()),
      m_manifestFolder(std::move(manifestFolder)) {}

std::vector<int> PoolVerifier::sampleNumbers(int count, int n) {
    std::vector<int> numbers;
    if (count <= 0) {
        return numbers;
    }
    // This case is how a replaySample of 0 comes to mean every deal.
    if (n <= 0 || n >= count) {
        for (int i = 1; i <= count; ++i) {
            numbers.push_back(i);
        }
        return numbers;
    }
    for (int i = 0; i < n; ++i) {
        // Integer division spreads the numbers: count 10 and n 3 give 1 + 0, 1 + 9 / 2 and 1 + 18
        // / 2, so 1, 5 and 10. A sample of one is handled apart because n - 1 would divide by
        // zero, and the product is taken in long long because it can exceed an int.
        numbers.push_back(n == 1 ? 1 : 1 + static_cast<int>(static_cast<long long>(i) * (count - 1) / (n - 1)));
    }
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

PoolReport PoolVerifier::verify(const DealPoolInfo& pool, int replaySample) {
    const DecodeHookScope hook;
    PoolReport report;
    report.pool = pool.name;
    report.expected = pool.count;

    const fs::path folder = fs::path(m_resourcesRoot) / pool.folder();
    std::error_code ec;
    // The error_code overload turns an unreadable path into false instead of an exception.
    if (!fs::is_directory(folder, ec)) {
        report.errors.push_back("no folder " + folder.string());
        return report;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || pool.numberOfFileName(name) < 0) {
            report.errors.push_back(name + ": not a file of this pool");
        }
    }

    PoolManifest manifest;
    std::string manifestError;
    const std::string manifestPath = (fs::path(m_manifestFolder) / (std::string(pool.name) + ".manifest")).string();
    const bool hasManifest = PoolManifest::readFile(manifestPath, manifest, &manifestError);
    // A manifest that cannot be read is reported once. The files are still parsed and compared
    // with each other, but the steps that need an entry are skipped.
    if (!hasManifest) {
        report.errors.push_back(std::string(pool.name) + ".manifest: " + manifestError);
    }
    // The loop over the deals stops at the pool's count and would never look these entries up, so
    // they are reported here.
    for (const PoolManifestEntry& entry : manifest.entries) {
        if (entry.number > pool.count) {
            report.errors.push_back(std::string(pool.name) + ".manifest: deal " + std::to_string(entry.number) +
                                    " beyond the pool's " + std::to_string(pool.count));
        }
    }

    const std::vector<int> sample = sampleNumbers(pool.count, replaySample);
    const std::set<int> replayNumbers(sample.begin(), sample.end());
    DealManager& deal = *DealManager::getInstance();
    for (int number = 1; number <= pool.count; ++number) {
        const std::string path = m_resourcesRoot + "/" + pool.filePath(number);
        const std::string name = fileNameOf(path);
        if (!fs::is_regular_file(path, ec)) {
            report.errors.push_back(name + ": missing");
            continue;
        }
        ++report.present;
        if (!deal.parseJson(path)) {
            report.errors.push_back(name + ": DealManager::parseJson rejects it");
            continue;
        }
        const std::vector<Card>& deck = deal.getDeckCards();
        std::vector<std::string> codes;
        // The deck is read from back to front because its order is the reverse of the deal order
        // that fromDealCodes and dealCodes use.
        for (auto card = deck.rbegin(); card != deck.rend(); ++card) {
            codes.push_back(DealManager::getCardString(*card));
        }
        const SolverPosition start = SolverPosition::fromDealCodes(codes);
        std::string invalid;
        if (!start.isValid(&invalid)) {
            report.errors.push_back(name + ": " + invalid);
            continue;
        }
        ++report.loaded;

        const std::string key = DealFileCodec::dealKey(codes);
        const std::string here = std::string(pool.name) + " #" + std::to_string(number);
        // emplace leaves an existing key alone, so the message names the first holder of the deal.
        // A duplicate still goes on to the manifest steps.
        const auto [seen, isNew] = m_seen.emplace(key, here);
        if (!isNew) {
            report.errors.push_back(name + ": the same deal as " + seen->second);
        }

        if (!hasManifest) {
            continue;
        }
        const PoolManifestEntry* entry = manifest.find(number);
        if (entry == nullptr) {
            report.errors.push_back(name + ": no manifest entry");
            continue;
        }
        // The deal is generated again from seed and index and compared card by card, order
        // included.
        if (DealShuffle::dealCodes(entry->seed, entry->dealIndex) != codes) {
            report.errors.push_back(name + ": not the deal of seed " + std::to_string(entry->seed) + " index " +
                                    std::to_string(entry->dealIndex));
            continue;
        }
        ++report.matched;

        // Deals outside the sample have passed every other step by now; only the replay is left
        // out.
        if (replayNumbers.count(number) == 0) {
            continue;
        }
        ++report.replayChecked;
        std::vector<SolverStep> steps;
        solutionFromText(entry->solution, steps);  // parse checked the text already
        // The replay starts from the cards read from the file, so it tests the file itself and not
        // just the manifest.
        const ReplayResult replay = SolutionReplay::replay(start, pool.drawCount, steps);
        if (replay.won) {
            ++report.replayed;
        } else {
            report.errors.push_back(name + ": the solution does not win (step " + std::to_string(replay.failedStep) +
                                    ": " + replay.reason + ")");
        }
    }
    return report;
}
