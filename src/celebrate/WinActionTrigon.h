#pragma once

#include "celebrate/WinActionLayer.h"

/// Win animation 0: the cards circle a triangle twice (apex on top, side 2a), one after the other
/// so that the 52 cards fill one circuit evenly, then fly to the stock.
class WinActionTrigon : public WinActionLayer {
public:
    static WinActionTrigon* create();

    void playWinAction() override;
};
