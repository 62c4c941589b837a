#include "CardLayout.h"

namespace assetgen {

CardLayout::Placement CardLayout::rank(int face, double width, double height) {
    if (face == 6) {
        return Placement{0.0654 * width, 0.9273 * height, Anchor::TopLeft};
    }
    if (face == 2) {
        return Placement{7.0, height - 10.0, Anchor::TopLeft};
    }
    return Placement{0.1065 * width, 0.9196 * height, Anchor::TopLeft};
}

CardLayout::Placement CardLayout::smallSuit(int face, double width, double height) {
    if (face == 6) {
        return Placement{0.9439 * width, 0.9273 * height, Anchor::TopRight};
    }
    if (face == 2) {
        return Placement{width - 10.0, 15.0, Anchor::BottomRight};
    }
    return Placement{0.8704 * width, 0.9136 * height, Anchor::TopRight};
}

CardLayout::Placement CardLayout::bigSuit(int face, double width, double height) {
    if (face == 6) {
        return Placement{width / 2.0, 0.0909 * height, Anchor::MiddleBottom};
    }
    return Placement{width / 2.0, 0.3704 * height, Anchor::Centre};
}

CardLayout::Placement CardLayout::court(int /*face*/, double width, double height) {
    return Placement{width / 2.0, 0.0818 * height, Anchor::MiddleBottom};
}

void CardLayout::topLeftOf(const Placement& p, double frameWidth, double frameHeight, double imageHeight, double& x,
                           double& y) {
    double ax = 0.0;  // anchor as a fraction of the frame, from the left and from the bottom
    double ay = 0.0;
    switch (p.anchor) {
    case Anchor::TopLeft: ax = 0.0; ay = 1.0; break;
    case Anchor::TopRight: ax = 1.0; ay = 1.0; break;
    case Anchor::BottomRight: ax = 1.0; ay = 0.0; break;
    case Anchor::Centre: ax = 0.5; ay = 0.5; break;
    case Anchor::MiddleBottom: ax = 0.5; ay = 0.0; break;
    }
    x = p.x - ax * frameWidth;
    const double bottomUp = p.y - ay * frameHeight;       // frame's bottom edge, y up
    y = imageHeight - (bottomUp + frameHeight);           // frame's top edge, y down
}

}  // namespace assetgen
