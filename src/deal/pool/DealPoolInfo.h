#pragma once

#include <string>
#include <vector>

/// Which deals a pool takes, beyond being proven winnable in its draw mode (a solver solution
/// that replays to a win on the game's own areas).
enum class PoolGrade {
    GreedyWon,   // the greedy hint player (GreedyPlayout) wins it: the simple pools
    GreedyLost,  // the greedy hint player loses it: the difficult daily pool
    Proven,      // any proven deal
};

/// "greedy-won", "greedy-lost" or "proven".
const char* poolGradeName(PoolGrade grade);

/// One of the five shipped pools of winnable deals: its files, size and draw mode.
struct DealPoolInfo {
    const char* name;         // "deal_one": the folder under "data/" and the manifest's name
    const char* filePattern;  // printf pattern of a file's resource path, the number as %d
    int count;                // files numbered 1..count
    int drawCount;            // 1 or 3
    PoolGrade grade;

    /// "data/<name>".
    std::string folder() const;
    /// The resource path of deal `number` ("data/deal_one/game_1_17.json").
    std::string filePath(int number) const;
    /// The number of a file name of this pool ("game_1_17.json" gives 17); -1 for any other
    /// name, a number outside 1..count or one written with a leading zero.
    int numberOfFileName(const std::string& fileName) const;

    /// The five pools, in the order the generator offers a deal to them: deal_simple,
    /// daily_simple, daily_difficult, deal_one, deal_three.
    static const std::vector<DealPoolInfo>& all();
    /// The pool of this name; null when there is none.
    static const DealPoolInfo* find(const std::string& name);
};
