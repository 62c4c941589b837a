/*
 * Holds the fixed table of deal pools and maps deal numbers to file names and back.
 */
#include "deal/pool/DealPoolInfo.h"


#include "deal/DecimalText.h"

const char* poolGradeName(PoolGrade grade) {
    switch (grade) {
        case PoolGrade::GreedyWon: return "greedy-won";
        case PoolGrade::GreedyLost: return "greedy-lost";
        case PoolGrade::Proven: return "proven";
    }
    return "proven";
}

std::string DealPoolInfo::folder() const {
    return std::string("data/") + name;
}

// The pattern must contain "%d", whose two characters are replaced: number 7 in deal_three gives
// "data/deal_three/game_3_7.json".
std::string DealPoolInfo::filePath(int number) const {
    std::string path = filePattern;
    return path.replace(path.find("%d"), 2, std::to_string(number));
}

int DealPoolInfo::numberOfFileName(const std::string& fileName) const {
    // The pattern's file name is "<prefix>%d<suffix>".
    const std::string pattern = filePattern;
    const std::string file = pattern.substr(pattern.rfind('/') + 1);
    const std::size_t mark = file.find("%d");
    const std::string prefix = file.substr(0, mark);
    const std::string suffix = file.substr(mark + 2);
    // The size test leaves at least one character for the number, so the subtraction below cannot
    // wrap and digits[0] exists. For "game_1_17.json", 14 - 7 - 5 = 2 characters remain.
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    int number = -1;
    // Refusing a leading zero gives each number a single name, the one filePath builds.
    if (digits[0] == '0' || !parseDecimal(digits, number) || number < 1 || number > count) {
        return -1;
    }
    return number;
}

const std::vector<DealPoolInfo>& DealPoolInfo::all() {
    // Built once, on the first call, and never changed, so pointers into it, such as those from
    // find, stay valid. The order matters: run keeps the earlier pool on a tie when the targets
    // follow it.
    static const std::vector<DealPoolInfo> pools{
        {"deal_simple", "data/deal_simple/game_1_%d.json", 52, 1, PoolGrade::GreedyWon},
        {"daily_simple", "data/daily_simple/daily_simple_%d.json", 200, 1, PoolGrade::GreedyWon},
        {"daily_difficult", "data/daily_difficult/daily_difficult_%d.json", 200, 1, PoolGrade::GreedyLost},
        {"deal_one", "data/deal_one/game_1_%d.json", 1428, 1, PoolGrade::Proven},
        {"deal_three", "data/deal_three/game_3_%d.json", 751, 3, PoolGrade::Proven},
    };
    return pools;
}

const DealPoolInfo* DealPoolInfo::find(const std::string& name) {
    for (const DealPoolInfo& pool : all()) {
        if (name == pool.name) {
            return &pool;
        }
    }
    return nullptr;
}
