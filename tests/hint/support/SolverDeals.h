#pragma once

// Shuffled deals for the deal solver's tests: dealt as the developer loop deals them, and found
// by their play-out's outcome.

#include <string>

#include "deal/DealManager.h"
#include "engine/core/Random.h"
#include "hint/TreeNode.h"

namespace hinttest {

/// A shuffled deck from the seed, dealt, with the tableau's top cards turned up; the cards
/// string describes it.
inline void dealShuffled(unsigned seed) {
    DealManager& deal = *DealManager::getInstance();
    engine::Random::seed(seed);
    deal.reset();
    deal.startRandomGame();
    deal.openPlaceLastCards();
}

/// The first seed from `from` whose deal the greedy play-out wins (or loses); 0 when none of
/// the next 1000 does. Leaves the table played out.
inline unsigned findSeed(bool won, unsigned from = 1) {
    for (unsigned seed = from; seed < from + 1000; ++seed) {
        dealShuffled(seed);
        TreeNode root(0, 0);
        PraseResult result;
        root.start(result);
        if ((result.count > 0) == won) {
            return seed;
        }
    }
    return 0;
}

/// The card codes of suit s, values from..to, in the notation of dealtest::Table ("01 02 03"):
/// for positions that hold the whole deck.
inline std::string suitRun(int suit, int from, int to) {
    static const char kValues[] =
        "0123456789"
        "0JQK";
    std::string text;
    for (int v = from; v <= to; ++v) {
        if (!text.empty()) {
            text += ' ';
        }
        text += static_cast<char>('0' + suit);
        text += kValues[v];
    }
    return text;
}

}  // namespace hinttest
