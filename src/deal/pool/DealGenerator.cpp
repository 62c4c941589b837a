/*
 * Fills pools of winnable deals and stores them. Worker threads take deal indices from a shared
 * counter, solve and play each deal, and hand the facts back through a map keyed by index; the
 * calling thread takes them out in index order and decides which pool, if any, gets the deal.
 * Results can thus arrive in any order without changing the outcome. The other two functions write
 * the chosen deals with their manifests, and collect the keys of stored deals, which a later run
 * can exclude.
 */
#include "deal/pool/DealGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "deal/DealManager.h"
#include "deal/pool/DealFileCodec.h"
#include "deal/pool/DealShuffle.h"
#include "deal/pool/PoolManifest.h"
#include "hint/GreedyPlayout.h"
#include "hint/TipManager.h"
#include "hint/solver/KlondikeSolver.h"
#include "hint/solver/SolutionReplay.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int modeOf(int drawCount) { return drawCount == 3 ? 1 : 0; }

/// What one draw mode says about a deal.
struct ModeFacts {
    // Stays false, with an Unknown verdict, for a mode the worker skipped.
    bool computed = false;
    SolverVerdict verdict = SolverVerdict::Unknown;
    bool replayed = false;  // the solution replays to a win
    bool greedyWon = false;
    double seconds = 0.0;
    std::vector<SolverStep> steps;
};

struct DealFacts {
    std::vector<std::string> codes;
    ModeFacts modes[2];  // draw one, draw three
};

/// The state shared by the workers and the grading thread.
class Shared {
public:
    explicit Shared(std::uint64_t window) : m_window(window) {}

    /// The next deal index for a worker, or false when the run is over. Waits while the worker
    /// would run too far ahead of the grading.
    bool take(std::uint64_t limit, std::uint64_t& index) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The window bounds how many finished deals can pile up behind a slow one. With 4 threads
        // it is 64, so index 64 is handed out only after the grading has taken deal 0.
        m_cv.wait(lock, [&] { return m_stop || m_nextIndex < m_graded + m_window; });
        if (m_stop || (limit != 0 && m_nextIndex >= limit)) {
            return false;
        }
        index = m_nextIndex++;
        return true;
    }

    void put(std::uint64_t index, DealFacts facts) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ready.emplace(index, std::move(facts));
        }
        // Workers and the grading thread wait on the same condition variable, so all are woken:
        // waking just one could pick a worker and leave the grading asleep.
        m_cv.notify_all();
    }

    /// Waits for the facts of `index` and takes them out.
    DealFacts get(std::uint64_t index) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [&] { return m_ready.count(index) != 0; });
        DealFacts facts = std::move(m_ready.at(index));
        m_ready.erase(index);
        m_graded = index + 1;
        lock.unlock();
        m_cv.notify_all();
        return facts;
    }

    void stop() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
    }

    /// Marks a draw mode whose pools are all full: later deals need no facts for it.
    void closeMode(int mode) { m_modeClosed[mode].store(true); }
    bool isModeClosed(int mode) const { return m_modeClosed[mode].load(); }

    /// Serialises the greedy play-outs (they use the deal manager's areas).
    std::mutex& greedyMutex() { return m_greedyMutex; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::map<std::uint64_t, DealFacts> m_ready;
    std::uint64_t m_nextIndex = 0;
    std::uint64_t m_graded = 0;
    std::uint64_t m_window;
    bool m_stop = false;
    // Atomic because workers read it without the mutex. A worker that sees the change late merely
    // solves a mode whose facts are then ignored.
    std::atomic<bool> m_modeClosed[2] = {false, false};
    std::mutex m_greedyMutex;
};

void worker(const GeneratorConfig& config, const bool (&modesWanted)[2], Shared& shared) {
    KlondikeSolver solver;
    std::uint64_t index = 0;
    while (shared.take(config.maxDeals, index)) {
        DealFacts facts;
        facts.codes = DealShuffle::dealCodes(config.seed, index);
        const SolverPosition start = SolverPosition::fromDealCodes(facts.codes);
        for (int mode = 0; mode < 2; ++mode) {
            // A closed mode was closed by an earlier deal, so the grading never asks this one.
            if (!modesWanted[mode] || shared.isModeClosed(mode)) {
                continue;
            }
            const int draw = mode == 0 ? 1 : 3;
            ModeFacts& modeFacts = facts.modes[mode];
            SolverOutcome outcome = solver.solve(start, draw, config.budget);
            modeFacts.computed = true;
            modeFacts.verdict = outcome.verdict;
            modeFacts.seconds = outcome.seconds;
            // Any other verdict leaves replayed false, and run accepts no deal without a replayed
            // solution.
            if (outcome.verdict == SolverVerdict::Winnable) {
                // The replay reads the steps, so it has to come before they are moved away.
                modeFacts.replayed = SolutionReplay::replay(start, draw, outcome.steps).won;
                modeFacts.steps = std::move(outcome.steps);
            }
            // Taken after the search and released at the end of this mode's pass, so searches run
            // in parallel and just the play-outs wait for each other.
            const std::lock_guard<std::mutex> lock(shared.greedyMutex());
            modeFacts.greedyWon = GreedyPlayout::play(start, draw).won;
        }
        shared.put(index, std::move(facts));
    }
}

bool meetsGrade(PoolGrade grade, bool greedyWon) {
    switch (grade) {
        case PoolGrade::GreedyWon: return greedyWon;
        case PoolGrade::GreedyLost: return !greedyWon;
        case PoolGrade::Proven: return true;
    }
    // Reached only by a value outside the enumerators; such a grade accepts nothing.
    return false;
}

}  // namespace

SolverBudget DealGenerator::defaultBudget() {
    SolverBudget budget;
    budget.maxNodes = 5'000'000;
    budget.maxSeconds = 3600.0;
    // 256 * 2^20 = 268,435,456 bytes.
    budget.maxTableBytes = 256u << 20;
    return budget;
}

GeneratorResult DealGenerator::run(const GeneratorConfig& config) {
    const Clock::time_point start = Clock::now();
    GeneratorResult result;
    const std::size_t targets = config.pools.size();
    // deals and stats run parallel to config.pools: index t means the same pool in all three.
    result.deals.resize(targets);
    result.stats.resize(targets);
    bool modesWanted[2] = {false, false};
    int totalTarget = 0;
    for (std::size_t t = 0; t < targets; ++t) {
        result.stats[t].pool = config.pools[t].info->name;
        result.stats[t].target = config.pools[t].count;
        totalTarget += config.pools[t].count;
        // A pool with a target of 0 does not cause its draw mode to be solved.
        if (config.pools[t].count > 0) {
            modesWanted[modeOf(config.pools[t].info->drawCount)] = true;
        }
    }
    // The singletons are created here, on this thread, before any worker plays a greedy game.
    DealManager::getInstance();
    TipManager::getInstance();

    // hardware_concurrency may return 0 when the number of cores is unknown; max keeps at least
    // one worker.
    const int threads = config.threads > 0 ? config.threads : std::max(1u, std::thread::hardware_concurrency());
    Shared shared(static_cast<std::uint64_t>(threads) * 16);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        // std::thread copies its arguments unless they are wrapped. The workers refer to locals of
        // this function, so they must be joined before it returns.
        workers.emplace_back(worker, std::cref(config), std::cref(modesWanted), std::ref(shared));
    }

    // Starts with the deals to avoid and grows with each accepted one, so a single lookup covers
    // both.
    std::set<std::string> taken = config.excluded;
    int filled = 0;
    // A target of 0 is full from the start. Pools never lose a deal, so a full pool stays full.
    auto isFull = [&](std::size_t t) {
        return static_cast<int>(result.deals[t].size()) >= config.pools[t].count;
    };
    // A mode stays open while at least one of its pools has room: with the shipped pools, draw one
    // closes after all four of its pools are full, draw three as soon as deal_three is.
    auto closeFullModes = [&] {
        for (int mode = 0; mode < 2; ++mode) {
            bool open = false;
            for (std::size_t t = 0; t < targets; ++t) {
                open = open || (modeOf(config.pools[t].info->drawCount) == mode && !isFull(t));
            }
            if (!open) {
                shared.closeMode(mode);
            }
        }
    };
    closeFullModes();

    for (std::uint64_t index = 0; filled < totalTarget && (config.maxDeals == 0 || index < config.maxDeals); ++index) {
        const DealFacts facts = shared.get(index);
        result.dealsDrawn = index + 1;
        const std::string key = DealFileCodec::dealKey(facts.codes);
        // A deal already taken still counts in the statistics below; it just cannot be chosen.
        const bool isTaken = taken.count(key) != 0;
        int chosen = -1;
        for (std::size_t t = 0; t < targets; ++t) {
            // Skipping full pools here also means that the facts of a closed mode are never read.
            if (isFull(t)) {
                continue;
            }
            const DealPoolInfo& info = *config.pools[t].info;
            const ModeFacts& mode = facts.modes[modeOf(info.drawCount)];
            PoolStats& stats = result.stats[t];
            ++stats.tried;
            stats.solverSeconds += mode.seconds;
            stats.greedyWon += mode.greedyWon ? 1 : 0;
            switch (mode.verdict) {
                case SolverVerdict::Winnable: ++stats.winnable; break;
                case SolverVerdict::NotWinnable: ++stats.notWinnable; break;
                case SolverVerdict::Unknown: ++stats.unknown; break;
            }
            if (mode.verdict == SolverVerdict::Winnable && !mode.replayed) {
                ++stats.replayFailures;
            }
            // replayed implies a Winnable verdict, so the verdict needs no test of its own.
            if (isTaken || !mode.replayed || !meetsGrade(info.grade, mode.greedyWon)) {
                continue;
            }
            if (chosen < 0) {
                chosen = static_cast<int>(t);
                continue;
            }
            // Greedy-graded pools first; then the least filled in proportion to its target.
            const std::size_t c = static_cast<std::size_t>(chosen);
            const bool provenNow = info.grade == PoolGrade::Proven;
            const bool provenChosen = config.pools[c].info->grade == PoolGrade::Proven;
            // Compares the two fill ratios by cross-multiplying, which avoids rounding. With 13 of
            // 52 in the chosen pool and 40 of 200 in this one, fillNow is 40 * 52 = 2080 and
            // fillChosen is 13 * 200 = 2600, so this pool, at 20% against 25%, takes over. On a
            // tie the strict comparison keeps the earlier pool.
            const long long fillNow = static_cast<long long>(result.deals[t].size()) * config.pools[c].count;
            const long long fillChosen = static_cast<long long>(result.deals[c].size()) * config.pools[t].count;
            if ((provenChosen && !provenNow) || (provenChosen == provenNow && fillNow < fillChosen)) {
                chosen = static_cast<int>(t);
            }
        }
        if (chosen >= 0) {
            const std::size_t c = static_cast<std::size_t>(chosen);
            const ModeFacts& mode = facts.modes[modeOf(config.pools[c].info->drawCount)];
            result.deals[c].push_back(GeneratedDeal{index, facts.codes, mode.greedyWon, mode.steps});
            ++result.stats[c].filled;
            ++filled;
            taken.insert(key);
            // Modes can close only when a pool has just become full, so the scan is not repeated
            // for other deals.
            if (isFull(c)) {
                closeFullModes();
            }
        }
        if (config.onProgress) {
            config.onProgress(GeneratorProgress{filled, totalTarget, index + 1, secondsSince(start)});
        }
    }
    // Workers may be waiting for the window to move, and no further get will move it. Without this
    // call the joins below could hang. A worker in the middle of a deal finishes it first, and its
    // facts are dropped.
    shared.stop();
    for (std::thread& thread : workers) {
        thread.join();
    }
    // False when maxDeals ended the loop before the targets were reached.
    result.complete = filled == totalTarget;
    result.seconds = secondsSince(start);
    return result;
}

bool DealGenerator::writeLibrary(const GeneratorConfig& config, const GeneratorResult& result,
                                 const std::string& assetsFolder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    // The error code keeps these calls from throwing; whether the pool's folder exists is tested
    // explicitly below.
    std::error_code ec;
    const fs::path manifests = fs::path(assetsFolder) / "deals";
    fs::create_directories(manifests, ec);
    for (std::size_t t = 0; t < config.pools.size() && t < result.deals.size(); ++t) {
        const DealPoolInfo& info = *config.pools[t].info;
        const fs::path folder = fs::path(assetsFolder) / "resources" / info.folder();
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            return fail("cannot create " + folder.string());
        }
        // The paths are collected first because removing files during the iteration leaves it
        // unspecified what the iterator still visits. Every regular .json file in the folder goes,
        // whatever its number, so a smaller pool leaves no old deals behind.
        std::vector<fs::path> old;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                old.push_back(entry.path());
            }
        }
        for (const fs::path& path : old) {
            fs::remove(path, ec);
        }
        PoolManifest manifest;
        const std::vector<GeneratedDeal>& deals = result.deals[t];
        for (std::size_t i = 0; i < deals.size(); ++i) {
            // File numbers start at 1: the deal at position 0 becomes number 1.
            const int number = static_cast<int>(i) + 1;
            const std::string path = (fs::path(assetsFolder) / "resources" / info.filePath(number)).string();
            std::string why;
            if (!DealFileCodec::writeFile(path, deals[i].codes, &why)) {
                return fail(why);
            }
            // The grade records how the greedy game went, even for a Proven pool.
            // PoolManifest::parse accepts just these two words, and it checks the length against
            // the steps in the solution text.
            manifest.entries.push_back(PoolManifestEntry{number, config.seed, deals[i].dealIndex,
                                                         deals[i].greedyWon ? "greedy-won" : "greedy-lost",
                                                         static_cast<int>(deals[i].steps.size()),
                                                         solutionToText(deals[i].steps)});
        }
        const std::string title = std::string(info.name) + ": draw " + std::to_string(info.drawCount) + ", " +
                                  std::to_string(deals.size()) + " deals, grade " + poolGradeName(info.grade) +
                                  ", seed " + std::to_string(config.seed);
        std::string why;
        if (!manifest.writeFile((manifests / (std::string(info.name) + ".manifest")).string(), title, &why)) {
            return fail(why);
        }
    }
    return true;
}

std::set<std::string> DealGenerator::libraryDeals(const std::string& resourcesRoot,
                                                  const std::vector<const DealPoolInfo*>& pools) {
    std::set<std::string> keys;
    std::error_code ec;
    for (const DealPoolInfo* info : pools) {
        const fs::path folder = fs::path(resourcesRoot) / info->folder();
        if (!fs::is_directory(folder, ec)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            std::vector<std::string> codes;
            // The name is tested first, so files that do not belong to the pool are not decoded. A
            // file that fails to decode is passed over and adds no key.
            if (entry.is_regular_file() && info->numberOfFileName(entry.path().filename().string()) > 0 &&
                DealFileCodec::readFile(entry.path().string(), codes)) {
                keys.insert(DealFileCodec::dealKey(codes));
            }
        }
    }
    return keys;
}
