#pragma once

#include <cstdint>

#include "model/CardArea.h"

/// A proposed move: the cards from (fromArea, fromQueIdx, fromCardIdx) up to the top of that
/// pile go to (toArea, toQueIdx). A plain value, copied freely.
///
///   tableau to foundation   1 pile top-index      -> 0 foundation
///   waste to foundation     3 0 0 (the waste top; the lists give the real index) -> 0 foundation
///   stock to foundation     2 0 index (lists and automatic collection only) -> 0 foundation
///   tableau to tableau      1 pile lowest-moving-index -> 1 pile
///   waste to tableau        3 0 0 or index        -> 1 pile
///   stock to tableau        2 0 index (lists only) -> 1 pile
///   foundation to tableau   0 foundation top-index -> 1 pile
///   flip                    2 0 -1                -> 3 0
///   recycle                 3 0 -1                -> 2 0
struct TipInfo {
    CardArea fromArea = CARD_AREA_COLLECT;
    /// Foundation 0..3 or pile 0..6; 0 for the stock and the waste.
    std::int32_t fromQueIdx = -1;
    /// Index from the bottom of the lowest card that moves; -1 for flip and recycle.
    std::int32_t fromCardIdx = -1;
    CardArea toArea = CARD_AREA_COLLECT;
    std::int32_t toQueIdx = -1;
    /// The move uncovers a face-down card (set by the tableau-to-tableau search only).
    bool isRevealCard = false;
    /// Ordering weight for the deal solver's move generator; 0 from the hint search.
    std::int32_t priority = 0;

    constexpr bool operator==(const TipInfo& other) const {
        return fromArea == other.fromArea && fromQueIdx == other.fromQueIdx && fromCardIdx == other.fromCardIdx &&
               toArea == other.toArea && toQueIdx == other.toQueIdx && isRevealCard == other.isRevealCard &&
               priority == other.priority;
    }
    constexpr bool operator!=(const TipInfo& other) const { return !(*this == other); }
};

/// No move: {0, -1, -1, 0, -1, false, 0}. A tip is invalid exactly when both areas are 0.
inline constexpr TipInfo INVALID_TIP{};
