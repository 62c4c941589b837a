#pragma once

#include "celebrate/WinActionLayer.h"

/// Win animation 1: the cards circle a diamond around a point a/4 above the window centre twice,
/// spread evenly over one circuit, then fly to the stock.
class WinActionSquare : public WinActionLayer {
public:
    static WinActionSquare* create();

    void playWinAction() override;
};
