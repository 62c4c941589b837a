#pragma once

#include <cstdint>

/// The places on the table, as every move, hint and undo record names them. A table position is
/// (area, queue index, card index from the bottom); the two hand areas ignore the queue index.
enum CardArea : std::int32_t {
    CARD_AREA_COLLECT = 0,     ///< a foundation, queue 0..3
    CARD_AREA_PLACE = 1,       ///< a tableau pile, queue 0..6
    CARD_AREA_HAND_CLOSE = 2,  ///< the stock
    CARD_AREA_HAND_OPEN = 3,   ///< the waste
};
