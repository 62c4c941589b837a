#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "deal/pool/DealPoolInfo.h"
#include "hint/solver/SolverStep.h"

/// A pool to fill and how many deals it takes (the pool's count for the shipped library).
struct PoolTarget {
    const DealPoolInfo* info = nullptr;
    int count = 0;
};

/// A deal that entered a pool.
struct GeneratedDeal {
    std::uint64_t dealIndex = 0;     // DealShuffle::dealCodes(seed, dealIndex)
    std::vector<std::string> codes;  // deal-file order
    bool greedyWon = false;          // in the pool's draw mode
    std::vector<SolverStep> steps;   // the solver's solution in the pool's draw mode, replayed to a win
};

/// What the generator saw for one pool: the deals offered to it while it had room.
struct PoolStats {
    std::string pool;
    int target = 0;
    int filled = 0;
    std::uint64_t tried = 0;
    std::uint64_t greedyWon = 0;  // tried deals the greedy hint player won in the pool's draw mode
    std::uint64_t winnable = 0;   // the solver's verdicts on the tried deals, in the pool's draw mode
    std::uint64_t notWinnable = 0;
    std::uint64_t unknown = 0;
    std::uint64_t replayFailures = 0;  // Winnable verdicts whose solution did not replay (solver faults)
    double solverSeconds = 0.0;        // solver time on the tried deals (all threads together)
};

struct GeneratorProgress {
    int filled = 0;
    int target = 0;
    std::uint64_t dealsDone = 0;  // deals graded, in index order
    double seconds = 0.0;         // since the start
};

struct GeneratorConfig {
    std::uint64_t seed = 1;
    int threads = 0;  // 0: one per core
    std::vector<PoolTarget> pools;
    /// Limits of one search. Only the node limit should ever bind: the phases of a search are
    /// cut by moves, so a search that ends by its node limit gives the same answer on every
    /// machine, while one ended by the clock would not. defaultBudget() keeps to that.
    SolverBudget budget;
    std::set<std::string> excluded;  // deal keys (DealFileCodec::dealKey) already in the library
    std::uint64_t maxDeals = 0;      // stop after this many deals (0: as many as it takes)
    /// Called on the calling thread after every graded deal.
    std::function<void(const GeneratorProgress&)> onProgress;
};

struct GeneratorResult {
    std::vector<std::vector<GeneratedDeal>> deals;  // by target, in number order (deal 1 first)
    std::vector<PoolStats> stats;                   // by target
    std::uint64_t dealsDrawn = 0;                   // deals graded
    double seconds = 0.0;
    bool complete = false;  // every target was filled
};

/// The generator of the deal pools. Deal i of the seed (DealShuffle) is solved in each draw
/// mode a target pool uses, every solution is replayed on the game's own areas
/// (SolutionReplay), and the greedy hint player (GreedyPlayout) plays it; worker threads do
/// this for many deals at once, one KlondikeSolver each, and the greedy play-outs take turns.
///
/// Grading happens on the calling thread, strictly in deal-index order, so the result depends
/// on the seed alone and not on the number of threads or on which search ends first. Deal i is
/// offered to the pools that still have room; it is accepted by those whose grade it meets
/// (PoolGrade) with a replayed solution in their draw mode, and is never accepted twice or when
/// it is in `excluded`. Among the accepting pools it goes to a greedy-graded pool before a
/// proven one (the rarer deals first), then to the pool least filled in proportion to its
/// target, then to the first in target order.
///
/// Uses the DealManager and TipManager singletons (the greedy play-outs); nothing else may use
/// them while a run lasts.
class DealGenerator {
public:
    /// 5 million moves a search and a clock limit far beyond what they take.
    static SolverBudget defaultBudget();

    static GeneratorResult run(const GeneratorConfig& config);

    /// Writes the deals of `result` under `assetsFolder`: the files of each pool to
    /// "resources/data/<pool>/" (after removing the pool files already there) and the manifests
    /// to "deals/<pool>.manifest". False (and `error`) when a file cannot be written.
    static bool writeLibrary(const GeneratorConfig& config, const GeneratorResult& result,
                             const std::string& assetsFolder, std::string* error = nullptr);

    /// The deal keys of every readable file of the pools under resourcesRoot ("data/<pool>/").
    static std::set<std::string> libraryDeals(const std::string& resourcesRoot,
                                              const std::vector<const DealPoolInfo*>& pools);
};
