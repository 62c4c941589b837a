#pragma once

#include <string>
#include <vector>

#include "hint/solver/SolverPosition.h"
#include "hint/solver/SolverStep.h"

class CollectCardArea;
class HandCardArea;
class PlaceCardArea;

struct ReplayResult {
    bool won = false;      // every step was legal and all 52 cards ended on the foundations
    int failedStep = -1;   // index of the first illegal step; -1 when none was illegal
    std::string reason;    // why the replay failed, for logs and test messages
};

/// Replays solver steps on the game's own model areas (`PlaceCardArea`, `HandCardArea`,
/// `CollectCardArea`) under the game's own rules (`CardQueue::canCollectCard`,
/// `CardQueue::canPlaceCard`, `HandCardArea::canFlip` and `canShuffle`), independently of the
/// solver's internal position. A solution counts only when this replay wins.
class SolutionReplay {
public:
    static ReplayResult replay(const SolverPosition& start, int drawCount, const std::vector<SolverStep>& steps);

    /// Fills the three areas with `position`: face-down flags as given, every pile's top face up,
    /// stock face down, waste and foundations face up.
    static void fillAreas(const SolverPosition& position, PlaceCardArea& place, HandCardArea& hand,
                          CollectCardArea& collect);
    /// The solver position of the three areas (for example the deal manager's, mid-game).
    static SolverPosition positionFromAreas(const PlaceCardArea& place, const HandCardArea& hand,
                                            const CollectCardArea& collect);
};
