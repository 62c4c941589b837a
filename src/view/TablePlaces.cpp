/*
 * Returns the positions of the seven columns, taken from GameData when it holds enough of them and
 * computed from card size and gap otherwise.
 */
#include "view/TablePlaces.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "player/GameData.h"
#include "view/CardNode.h"

std::vector<engine::Vec2> getTablePlacePositions() {
    constexpr std::size_t kColumns = 7;
    std::vector<engine::Vec2> positions = GameData::getInstance()->getPlacePosVec();
    if (positions.size() >= kColumns) {
        positions.resize(kColumns);
        return positions;
    }
    engine::log("Korrath Error: %d place positions instead of 7, the default columns are used",
                static_cast<int>(positions.size()));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float w = CardNode::getCardSize().width;
    const float gap = CardNode::getCardGap();
    positions.clear();
    for (std::size_t k = 0; k < kColumns; ++k) {
        // At 92 wide with a 9.5 gap, the centres run from 55.5 in steps of 101.5 to 664.5.
        positions.emplace_back(gap + w / 2.0f + static_cast<float>(k) * (gap + w), win.height * 0.7f);
    }
    return positions;
}
