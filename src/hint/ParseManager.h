#pragma once

#include <vector>

#include "hint/TipInfo.h"

/// The move generator of the developer deal solver (ParseGame): TipManager's searches without
/// its repeat-hint state, and list operations that give every candidate a priority, the highest
/// of which the solver plays.
///
/// Priorities, v being the value of the card that moves (of the lowest card of a run):
///   stock or waste card (any position) onto a tableau pile   7113 - v
///   stock or waste card (any position) onto a foundation     6213 - v
///   tableau top onto a foundation, a face-up card under it   4413 - v
///   the same, a face-down card under it                      2613 - v
///   the same, the pile's only card                           1713 - v
///   a pile's whole face-up run onto another pile             3513 - v
/// The kinds never tie with each other; within a kind the candidate listed first wins.
///
/// Differences from TipManager: no next-tip flag and no last tip (the single searches never
/// skip a candidate or fall back to an earlier tip); getTipsByCollect and getTipsByPlace list
/// the stock and waste candidates as well, not only when the tableau has none; and
/// getPlaceTipsByPlace moves only whole face-up runs, never part of one. The single searches,
/// flip, recycle, automatic collection and isFail answer as TipManager does on a table without
/// hint history; the solver itself uses only newTips.
///
/// Every operation reads DealManager's live areas and changes nothing. Created on first use,
/// never destroyed. Main thread only.
class ParseManager {
public:
    static ParseManager* getInstance();
    bool init() { return true; }

    /// One tip by TipManager::newTip's search order (priority 0).
    TipInfo newTip(bool preferPlace) const;
    static bool isInvalid(const TipInfo& tip) {
        return tip.fromArea == CARD_AREA_COLLECT && tip.toArea == CARD_AREA_COLLECT;
    }

    // [SECTION] Single searches (priority 0, the waste's top card given as index 0)
    /// The lowest tableau pile whose top a foundation accepts. isAuto changes nothing here:
    /// there is no last tip to fall back to.
    TipInfo tryToCollectByPlaceArea(bool isAuto) const;
    TipInfo tryToCollectByHandArea() const;
    TipInfo tryToPlaceByPlaceArea() const;
    TipInfo tryToPlaceByHandArea() const;
    TipInfo tryToPlaceByCollectArea() const;
    TipInfo tryToFlip() const;
    TipInfo tryToShuffle() const;
    TipInfo tryToPlace() const;
    TipInfo tryToCollect() const;

    // [SECTION] Automatic collection and dead ends
    TipInfo newTipWithAutoCollect() const;
    TipInfo tryToAutoCollectByHandOpenArea() const;
    TipInfo tryToAutoCollectByHandCloseArea() const;
    bool isFail() const;

    // [SECTION] List operations (real stock and waste indexes, priorities set)
    /// Empty when there is no candidate; otherwise only the candidate of highest priority among
    /// getTipsByCollect() then getTipsByPlace(), the earliest one winning ties.
    std::vector<TipInfo> newTips() const;
    /// getCollectTipsByPlace() followed by getCollectTipsByHand().
    std::vector<TipInfo> getTipsByCollect() const;
    /// getPlaceTipsByPlace() followed by getPlaceTipsByHand().
    std::vector<TipInfo> getTipsByPlace() const;
    /// For piles 0..6 whose top card a foundation accepts: {1, pile, top index, 0, foundation}.
    std::vector<TipInfo> getCollectTipsByPlace() const;
    /// Every stock card from the top down, then every waste card from the bottom up, that a
    /// foundation accepts: {2 or 3, 0, its index, 0, foundation}.
    std::vector<TipInfo> getCollectTipsByHand() const;
    /// For piles 0..6: the whole face-up run, onto the first other pile that takes its lowest
    /// card, unless that card is a king at the bottom of a pile without face-down cards.
    std::vector<TipInfo> getPlaceTipsByPlace() const;
    /// As getCollectTipsByHand, onto the first pile that takes the card.
    std::vector<TipInfo> getPlaceTipsByHand() const;

private:
    ParseManager() = default;
    ~ParseManager() = default;  // never called: the singleton lives until the process ends
};
