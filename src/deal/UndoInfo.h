#pragma once

#include <cstdint>
#include <string>

#include "model/CardArea.h"

/// One completed move, as the undo history keeps it. A plain value, copied freely.
///
/// Stored text: the eight fields fromArea, fromQueIdx, fromCardIdx, toArea, toQueIdx, cardsNum,
/// undoScore, isOpenLastCard (0 or 1) joined by ","; the move record adds isUndo as a ninth.
/// A flip of one card from the stock is "2,0,-1,3,0,1,0,0".
struct UndoInfo {
    CardArea fromArea = CARD_AREA_COLLECT;
    /// Pile in fromArea; 0 for the stock and the waste.
    std::int32_t fromQueIdx = 0;
    /// -1 when the cards came off the top of the source pile (every ordinary move, flip and
    /// recycle); else the index they were taken out of the middle at (the booster), where undo
    /// puts them back.
    std::int32_t fromCardIdx = 0;
    CardArea toArea = CARD_AREA_COLLECT;
    /// Pile in toArea; 0 for the stock and the waste.
    std::int32_t toQueIdx = 0;
    /// Cards the move carried; 0 marks an invalid record.
    std::int32_t cardsNum = 0;
    /// What the move passed to the score (+1 into a foundation, -1 out of one, else 0).
    std::int32_t undoScore = 0;
    /// The move turned up the card left on top of the source tableau pile.
    bool isOpenLastCard = false;
    /// Move record only: the entry is an undo.
    bool isUndo = false;

    constexpr bool operator==(const UndoInfo& other) const {
        return fromArea == other.fromArea && fromQueIdx == other.fromQueIdx && fromCardIdx == other.fromCardIdx &&
               toArea == other.toArea && toQueIdx == other.toQueIdx && cardsNum == other.cardsNum &&
               undoScore == other.undoScore && isOpenLastCard == other.isOpenLastCard && isUndo == other.isUndo;
    }
    constexpr bool operator!=(const UndoInfo& other) const { return !(*this == other); }

    /// The eight-field text of the undo stack.
    std::string convertToString() const;
    /// The nine-field text of the move record (the eight, then isUndo).
    std::string convertToRecordString() const;
};

/// Every field 0: what pop and getBack give for an empty history.
inline constexpr UndoInfo INVALID_UNDO{};
