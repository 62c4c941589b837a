#pragma once

#include "celebrate/WinActionLayer.h"

/// Win animation 3: 65 cards (the fourth foundation twice: a fifth column of copies tagged
/// 400 + i) draw a five-pointed star in one stroke twice, spread evenly over one star, then
/// fly to the stock. The copies come from the pool and go back with the rest.
class WinActionFiveStar : public WinActionLayer {
public:
    static WinActionFiveStar* create();

    void playWinAction() override;
};
