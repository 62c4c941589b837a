#pragma once

#include <vector>

#include "hint/TipInfo.h"

/// Proposes moves on the live table (the model areas of DealManager) without changing it.
///
/// Design note. This is not a solver: newTip runs a fixed order of simple searches, each of which
/// scans the areas in index order and stops at the first acceptable move, with a few look-ahead
/// conditions (a king at the bottom of a pile is not moved again; a card comes down from a
/// foundation only when something can follow it or a face-down card would be reached).
///
/// Repeat hints. While the next-tip flag is set (the play controller sets it after showing a
/// tip and clears it on every touch of the table), each of the five searches tryToCollectBy*,
/// tryToPlaceBy* skips the candidate equal to lastTip, and when it ends without a result while
/// lastTip is of its own kind (same from and to areas) it returns lastTip again. So a second
/// request shows the next candidate of the kind that gave the first tip, a third the first one
/// again (only the last tip is skipped), a lone candidate is shown again, and the search never
/// falls through to a later kind while that kind has a candidate.
///
/// Also here: the automatic-collection step (which may take a card from anywhere in the waste
/// or the stock), the dead-end rule, and list operations that return every candidate of a kind
/// for the deal solver. Every operation reads the areas afresh; nothing is cached between calls.
/// Cost: a newTip on a mid-game table takes one to two microseconds (bench/deal_hint_bench).
///
/// Created on first use, never destroyed. Main thread only.
class TipManager {
public:
    static TipManager* getInstance();
    bool init() { return true; }

    virtual bool getIsNextTip() const { return m_isNextTip; }
    virtual void setIsNextTip(bool isNextTip) { m_isNextTip = isNextTip; }

    /// One tip by the full search order, stored as lastTip. preferPlace (after a move from a
    /// foundation to the tableau) searches the tableau moves before the collect moves.
    TipInfo newTip(bool preferPlace);
    static bool isInvalid(const TipInfo& tip) {
        return tip.fromArea == CARD_AREA_COLLECT && tip.toArea == CARD_AREA_COLLECT;
    }
    /// Same areas, queues and fromCardIdx as lastTip.
    bool isSameLastTip(const TipInfo& tip) const;
    const TipInfo& getLastTip() const { return m_lastTip; }
    /// Next-tip flag false, lastTip INVALID_TIP.
    void reset();

    // [SECTION] Single searches
    /// Tableau top to a foundation. With isAuto the lastTip fallback never applies.
    TipInfo tryToCollectByPlaceArea(bool isAuto);
    /// Waste top to a foundation.
    TipInfo tryToCollectByHandArea();
    /// Tableau to tableau: the whole face-up run (not a king already at the bottom of its pile),
    /// or part of it when the card under the moving part can go to a foundation.
    TipInfo tryToPlaceByPlaceArea();
    /// Waste top to a tableau pile.
    TipInfo tryToPlaceByHandArea();
    /// Foundation top down to the tableau, only when a card can follow it and that helps.
    TipInfo tryToPlaceByCollectArea();
    /// {2, 0, -1, 3, 0} when the stock is not empty.
    TipInfo tryToFlip();
    /// {3, 0, -1, 2, 0} when the stock is empty and the waste is not.
    TipInfo tryToShuffle();
    /// tryToPlaceByPlaceArea, else tryToPlaceByHandArea.
    TipInfo tryToPlace();
    /// tryToCollectByPlaceArea(false), else tryToCollectByHandArea.
    TipInfo tryToCollect();

    // [SECTION] Automatic collection and dead ends
    /// The next card to send to a foundation: a tableau top, else the needed card of lowest
    /// value in the waste, else in the stock (anywhere in them); INVALID_TIP when none.
    TipInfo newTipWithAutoCollect();
    TipInfo tryToAutoCollectByHandOpenArea();
    TipInfo tryToAutoCollectByHandCloseArea();
    /// With the stock empty: true when another pass through the waste cannot help (no reachable
    /// waste card fits a foundation or a pile, and no foundation card can usefully come down).
    /// Draw three (GameData::getIsThreeCardCurGame) reaches only every third waste card from the
    /// bottom and the top one.
    bool isFail();

    // [SECTION] List operations (no repeat-hint rule; real stock and waste indexes)
    std::vector<TipInfo> newTips();
    std::vector<TipInfo> getTipsByCollect();
    std::vector<TipInfo> getTipsByPlace();
    std::vector<TipInfo> getCollectTipsByPlace();
    std::vector<TipInfo> getCollectTipsByHand();
    std::vector<TipInfo> getPlaceTipsByPlace();
    std::vector<TipInfo> getPlaceTipsByHand();

private:
    TipManager() = default;
    ~TipManager() = default;  // never called: the singleton lives until the process ends

    bool m_isNextTip = false;
    TipInfo m_lastTip = INVALID_TIP;
};
