#include "CardsSheet.h"

#include <cmath>
#include <functional>

#include "BackPainter.h"
#include "CardLayout.h"
#include "FrameNames.h"
#include "CourtPainter.h"
#include "FacePainter.h"
#include "FaceStyle.h"
#include "SheetPacker.h"
#include "Surface.h"

namespace assetgen {
namespace {

/// A frame of frameWidth × frameHeight placed at `p` on the card; `draw` paints in card-image
/// coordinates and lands in the frame where the card sprite will show it.
Surface element(const CardLayout::Placement& p, int frameWidth, int frameHeight,
                const std::function<void(cairo_t*)>& draw) {
    double x = 0.0;
    double y = 0.0;
    CardLayout::topLeftOf(p, frameWidth, frameHeight, CardLayout::kImageHeight, x, y);
    Surface frame(frameWidth, frameHeight);
    Context cr(frame);
    cairo_translate(cr, -x, -y);
    draw(cr);
    return frame;
}

Surface cardImage(const std::function<void(cairo_t*)>& draw) {
    Surface image(CardLayout::kImageWidth, CardLayout::kImageHeight);
    Context cr(image);
    draw(cr);
    return image;
}

// Frame sizes of the elements (their sprites' content sizes). The drawings sit inside them at
// the anchor; the packer trims what stays empty.
constexpr int kRankFrame[2] = {48, 44};
constexpr int kSmallFrame[2] = {32, 32};
// Face 2 anchors its small suit at the bottom right, yet a covered card must show the suit: the
// frame reaches up to the top strip, where the suit is drawn beside the large rank.
constexpr int kSmallFrameTall[2] = {40, 124};
constexpr int kBigFrame[2] = {72, 72};
constexpr int kCourtFrame[2] = {84, 92};

}  // namespace

std::vector<std::string> CardsSheet::frameNames() {
    std::vector<std::string> names;
    for (int back = 1; back <= CardLayout::kBackCount; ++back) {
        names.push_back(frames::back(back));
    }
    for (int face = 1; face <= CardLayout::kFaceCount; ++face) {
        names.push_back(frames::faceBackground(face));
        for (int value = 1; value <= 13; ++value) {
            names.push_back(frames::rank(face, value, false));
            names.push_back(frames::rank(face, value, true));
        }
        for (int suit = 0; suit < 4; ++suit) {
            names.push_back(frames::smallSuit(face, suit));
            names.push_back(frames::bigSuit(face, suit));
            if (CardLayout::hasCourtPictures(face)) {
                for (int value = 11; value <= 13; ++value) {
                    names.push_back(frames::court(face, suit, value));
                }
            }
        }
    }
    return names;
}

void CardsSheet::build(SheetPacker& packer) const {
    const double W = CardLayout::kImageWidth;
    const double H = CardLayout::kImageHeight;

    const BackPainter backs;
    for (int back = 1; back <= CardLayout::kBackCount; ++back) {
        packer.add(frames::back(back), cardImage([&](cairo_t* cr) { backs.paint(cr, back); }));
    }

    const FacePainter faces(m_fonts);
    const CourtPainter courts;
    for (int face = 1; face <= CardLayout::kFaceCount; ++face) {
        const FaceStyle& style = FaceStyle::get(face);
        packer.add(frames::faceBackground(face), cardImage([&](cairo_t* cr) { faces.background(cr, style); }));
        for (int value = 1; value <= 13; ++value) {
            for (int red = 0; red < 2; ++red) {
                packer.add(frames::rank(face, value, red != 0),
                           element(CardLayout::rank(face, W, H), kRankFrame[0], kRankFrame[1],
                                   [&](cairo_t* cr) { faces.rank(cr, style, value, red != 0); }));
            }
        }
        for (int suit = 0; suit < 4; ++suit) {
            const CardLayout::Placement smallAt = CardLayout::smallSuit(face, W, H);
            const int* smallFrame = smallAt.anchor == CardLayout::Anchor::BottomRight ? kSmallFrameTall : kSmallFrame;
            packer.add(frames::smallSuit(face, suit),
                       element(smallAt, smallFrame[0], smallFrame[1],
                               [&](cairo_t* cr) { faces.smallSuit(cr, style, suit); }));
            packer.add(frames::bigSuit(face, suit),
                       element(CardLayout::bigSuit(face, W, H), kBigFrame[0], kBigFrame[1],
                               [&](cairo_t* cr) { faces.bigSuit(cr, style, suit); }));
            if (!CardLayout::hasCourtPictures(face)) {
                continue;
            }
            for (int value = 11; value <= 13; ++value) {
                packer.add(frames::court(face, suit, value),
                           element(CardLayout::court(face, W, H), kCourtFrame[0], kCourtFrame[1],
                                   [&](cairo_t* cr) { courts.paint(cr, style, faces, suit, value); }));
            }
        }
    }
}

}  // namespace assetgen
