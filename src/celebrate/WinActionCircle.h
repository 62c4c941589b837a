#pragma once

#include "celebrate/WinActionLayer.h"

/// Win animation 2: the cards circle a circle of radius a four times clockwise in 3.5 s, each
/// turning with the circle, spread evenly over one turn, then fly to the stock.
class WinActionCircle : public WinActionLayer {
public:
    static WinActionCircle* create();

    void playWinAction() override;
};
