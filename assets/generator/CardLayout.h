#pragma once

namespace assetgen {

/// Where the card sprite puts its elements: the game's table of element positions, and the
/// size of the card images. Positions are in the card image's coordinates, origin bottom-left,
/// y up, as the game places them; `topLeftOf` converts to the y-down pixels the painters use.
///
/// Every card image (backs "card_%d_0.png", face backgrounds "card_%d_1.png") is
/// kImageWidth × kImageHeight: the playing card (kCardHeight tall) with a margin of
/// kImageMargin / 2 above and below for the shadow. The game reads the card size as the back's
/// size less 16 in height, and seven columns of kImageWidth leave (720 - 7 × 92) / 8 = 9.5
/// points for each of the eight gaps.
class CardLayout {
public:
    static constexpr int kImageWidth = 92;
    static constexpr int kCardHeight = 130;
    static constexpr int kImageMargin = 16;
    static constexpr int kImageHeight = kCardHeight + kImageMargin;
    /// The card body inside the image, y down.
    static constexpr double kBodyTop = kImageMargin / 2.0;
    static constexpr double kBodyBottom = kBodyTop + kCardHeight;
    /// The part of a covered tableau card that stays visible, from its top edge: the smallest
    /// tableau step, 0.307 of the card height. Indexes must fit in it.
    static constexpr double kCoveredStripBottom = kBodyTop + 0.307 * kCardHeight;
    /// The court picture's box (y down), below the index row: a rank's tail stays above it.
    static constexpr double kCourtLeft = 9.0;
    static constexpr double kCourtRight = 83.0;
    static constexpr double kCourtTop = 49.0;
    static constexpr double kCourtBottom = 133.0;
    static constexpr int kFaceCount = 6;
    static constexpr int kBackCount = 24;

    enum class Anchor { TopLeft, TopRight, BottomRight, Centre, MiddleBottom };

    struct Placement {
        double x = 0.0;
        double y = 0.0;  // from the bottom, y up
        Anchor anchor = Anchor::Centre;
    };

    static Placement rank(int face, double width, double height);
    static Placement smallSuit(int face, double width, double height);
    /// The big suit of values 1..10 (and of every value in face 2).
    static Placement bigSuit(int face, double width, double height);
    /// The court picture of values 11..13.
    static Placement court(int face, double width, double height);
    static bool hasCourtPictures(int face) { return face != 2; }

    /// The top-left corner, in y-down pixels of an image `imageHeight` tall, of a frame of
    /// frameWidth × frameHeight placed by `p`.
    static void topLeftOf(const Placement& p, double frameWidth, double frameHeight, double imageHeight, double& x,
                          double& y);
};

}  // namespace assetgen
