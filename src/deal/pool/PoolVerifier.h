#pragma once

#include <map>
#include <string>
#include <vector>

#include "deal/pool/DealPoolInfo.h"

/// What the verification of one pool found.
struct PoolReport {
    std::string pool;
    int expected = 0;       // files the pool must hold (its count)
    int present = 0;        // of them found
    int loaded = 0;         // read by DealManager::parseJson into 52 distinct valid cards
    int matched = 0;        // the deal its manifest entry's seed and index give
    int replayChecked = 0;  // manifest solutions replayed
    int replayed = 0;       // of them won on the game's own areas in the pool's draw mode
    std::vector<std::string> errors;  // one line per fault, "game_1_17.json: ..."

    bool passed() const { return errors.empty(); }
};

/// Checks shipped pools: every file numbered 1..count exists and nothing else is in the pool's
/// folder; each loads through DealManager::parseJson (with the data decode hook) into 52
/// distinct valid cards; equals the deal its manifest entry names (DealShuffle of the entry's
/// seed and index); appears nowhere else in the library (across every pool this verifier has
/// seen); and its manifest solution replays to a win (SolutionReplay) in the pool's draw mode.
///
/// Uses the DealManager singleton's deck (so main thread only) and leaves the deck holding the
/// last deal read. Installs DataDecodeFunc for the duration of a verification when no decode
/// hook is set.
class PoolVerifier {
public:
    /// resourcesRoot holds "data/<pool>/..."; manifestFolder holds "<pool>.manifest".
    PoolVerifier(std::string resourcesRoot, std::string manifestFolder);

    /// Verifies one pool. replaySample 0 replays every solution; n > 0 replays n deals spread
    /// evenly over the numbers (the first and the last included).
    PoolReport verify(const DealPoolInfo& pool, int replaySample = 0);

    /// The numbers of a sample of n of count deals, ascending.
    static std::vector<int> sampleNumbers(int count, int n);

private:
    std::string m_resourcesRoot;
    std::string m_manifestFolder;
    std::map<std::string, std::string> m_seen;  // deal key -> "pool #number"
};
