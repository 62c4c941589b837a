#pragma once

#include <string>

#include "hint/TipInfo.h"
#include "hint/solver/SolverPosition.h"

/// The outcome of one greedy play-out.
struct GreedyResult {
    bool won = false;     // all 52 cards reached the foundations
    int steps = 0;        // tips played, flips and recycles included
    bool looped = false;  // lost because a position came back (the hints would go round for ever)
    bool capped = false;  // lost because the step cap was reached
    std::string fault;    // a tip the rules do not allow (a fault of the hint search); empty when none
};

/// Plays a deal the way a player who always presses the hint button would: the first tip of
/// TipManager::newTip is played, flips and recycles included, until the game is won or no tip
/// is left. As the play controller does, the search prefers tableau moves right after a card came
/// down from a foundation. A position seen again (with the same preference) means the hints go
/// round in a circle, which counts as lost; so does reaching the step cap.
///
/// Works on the DealManager singleton's areas and on TipManager (whose state it resets), so it
/// is single-threaded by nature: callers serialise it. The table is left as the play-out ended.
class GreedyPlayout {
public:
    static constexpr int kDefaultStepCap = 5000;

    /// Deals `start` into the deal manager's areas (the top card of every pile face up) and
    /// plays it out under draw `drawCount` (1 or 3; anything else is read as 1).
    static GreedyResult play(const SolverPosition& start, int drawCount, int stepCap = kDefaultStepCap);
    /// Plays out the table as it is now.
    static GreedyResult playTable(int drawCount, int stepCap = kDefaultStepCap);

    /// Plays one tip on the deal manager's areas under the card rules: a flip turns `drawCount`
    /// cards (fewer when fewer remain), a recycle turns the waste back, every other tip moves the
    /// cards from its from-position to the top onto its destination and turns up the card left
    /// on top of a pile. A tip the rules do not allow changes nothing, returns false and says why.
    static bool applyTip(const TipInfo& tip, int drawCount, std::string* why = nullptr);
};
