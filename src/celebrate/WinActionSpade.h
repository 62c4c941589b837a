#pragma once

#include <vector>

#include "celebrate/WinActionLayer.h"

class WinActionSpadeItem;

/// Win animation 4: the 52 cards leave 0.144 s apart, fly to the pre-loaded spade path
/// (WinActionFactory::getPath(WIN_ACTION_SPADE)), run two laps of it and fly to the stock; the
/// King of foundation 3 ends the layer when it arrives. The win sound loops until then. With
/// no path loaded the cards stay at the foundations until the player taps.
class WinActionSpade : public WinActionLayer {
public:
    static constexpr float kCardInterval = 0.144f;  // seconds between two departures

    static WinActionSpade* create();

    void setData(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                 const engine::Vec2& stock) override;
    void playWinAction() override;
    void ended(engine::Ref* sender) override;
    void clear() override;

    /// One list per foundation. Valid while the layer holds them.
    const std::vector<std::vector<WinActionSpadeItem*>>& getItemColumns() const { return m_itemColumns; }

private:
    std::vector<std::vector<WinActionSpadeItem*>> m_itemColumns;  // children of this layer while held
};
