// The built "cards" sheet, read the way the game reads it: through the resource folder's search
// path, the data decode hook and the image decryption, into the engine's sprite-frame cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestHarness.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

/// "card_<a>_<part>.png", or "card_<a>_<part>_<b>.png" when b is given.
std::string name(int a, const std::string& part, int b = -1) {
    std::string text = "card_" + std::to_string(a) + "_" + part;
    // Zero is a real suit number, so "not given" has to be negative: name(3, "colorSmall", 0)
    // gives "card_3_colorSmall_0.png", while name(5, "0") gives "card_5_0.png".
    if (b >= 0) {
        text += "_" + std::to_string(b);
    }
    return text + ".png";
}

bool isRedSuit(int suit) {
    return suit == 1 || suit == 2;
}

// The court pictures share the "colorBig" part with the big suits and differ by the extra number:
// suit 2 alone is "card_1_colorBig_2.png", and with value 12 it is "card_1_colorBig_2_12.png".
std::string courtName(int face, int suit, int value) {
    return "card_" + std::to_string(face) + "_colorBig_" + std::to_string(suit) + "_" + std::to_string(value) + ".png";
}

/// Every frame the card sprite looks up: backs 1..24, and per face 1..6 its background, the
/// ranks in both colours, the small and big suits, and the court pictures of all faces but 2.
std::vector<std::string> cardFrameNames() {
    // The list comes to 294 names: 24 backs, 35 for each of six faces, and 12 court pictures for
    // each of five faces. It must stay free of duplicates, because the overlap test would report a
    // repeated name as overlapping itself.
    std::vector<std::string> names;
    for (int back = 1; back <= 24; ++back) {
        names.push_back(name(back, "0"));
    }
    for (int face = 1; face <= 6; ++face) {
        names.push_back(name(face, "1"));
        for (int value = 1; value <= 13; ++value) {
            names.push_back(name(face, "valueBlack", value));
            names.push_back(name(face, "valueRed", value));
        }
        for (int suit = 0; suit < 4; ++suit) {
            names.push_back(name(face, "colorSmall", suit));
            names.push_back(name(face, "colorBig", suit));
            // The face test sits in the loop condition, so for face 2 the loop body never runs.
            for (int value = 11; value <= 13 && face != 2; ++value) {
                names.push_back(courtName(face, suit, value));
            }
        }
    }
    return names;
}

// Tells which point of an element's untrimmed frame is pinned to its position on the card.
enum class Anchor { TopLeft, TopRight, BottomRight, Centre, MiddleBottom };

struct Placement {
    double x;
    double y;  // from the bottom of the card image
    Anchor anchor;
};

// The card sprite's element positions on a card image W × H (origin bottom-left).
Placement rankAt(int face, double W, double H) {
    if (face == 6) return {0.0654 * W, 0.9273 * H, Anchor::TopLeft};
    // Face 2 uses fixed point distances from the edges, while the other faces scale with the card
    // image. For a 92 × 146 image the rank's top-left corner is at (7, 136) here and at about
    // (9.8, 134.3) in the general case.
    if (face == 2) return {7.0, H - 10.0, Anchor::TopLeft};
    return {0.1065 * W, 0.9196 * H, Anchor::TopLeft};
}
Placement smallAt(int face, double W, double H) {
    if (face == 6) return {0.9439 * W, 0.9273 * H, Anchor::TopRight};
    // This is the one small suit placed at the bottom of the card, which is why the covered-card
    // check leaves it out.
    if (face == 2) return {W - 10.0, 15.0, Anchor::BottomRight};
    return {0.8704 * W, 0.9136 * H, Anchor::TopRight};
}
Placement bigAt(int face, double W, double H) {
    // Face 6 stands the big suit on a line near the bottom edge; the other faces centre it. At H =
    // 146 that is a bottom edge at about 13.3 against a centre at about 54.1.
    if (face == 6) return {W / 2, 0.0909 * H, Anchor::MiddleBottom};
    return {W / 2, 0.3704 * H, Anchor::Centre};
}
Placement courtAt(double W, double H) {
    return {W / 2, 0.0818 * H, Anchor::MiddleBottom};
}

/// Where the visible (trimmed) picture of a frame lands on the card image, y down from the top.
struct InkBox {
    double left;
    double top;
    double right;
    double bottom;
};

// Places the full frame by its anchor, then finds the trimmed picture inside it. Example: a 40 ×
// 50 frame with a 30 × 40 picture and offset (2, -3), TopLeft at (10, 130) on an image 146 high.
// The frame starts at (10, 80) and the picture at (17, 82), so the box is left 17, top 24, right
// 47, bottom 64.
InkBox inkOnCard(const SpriteFrame* frame, const Placement& p, double imageHeight) {
    const double w = frame->getOriginalSize().width;
    const double h = frame->getOriginalSize().height;
    double ax = 0.5;
    double ay = 0.5;
    switch (p.anchor) {
    case Anchor::TopLeft: ax = 0; ay = 1; break;
    case Anchor::TopRight: ax = 1; ay = 1; break;
    case Anchor::BottomRight: ax = 1; ay = 0; break;
    case Anchor::Centre: break;
    case Anchor::MiddleBottom: ay = 0; break;
    }
    const double frameLeft = p.x - ax * w;
    const double frameBottom = p.y - ay * h;  // y up
    const double inkW = frame->getRect().size.width;
    const double inkH = frame->getRect().size.height;
    // The offset runs from the centre of the untrimmed frame to the centre of the trimmed picture,
    // so half the trimmed margin is added first; with offset 0 the picture sits centred.
    const double inkLeft = frameLeft + (w - inkW) / 2 + frame->getOffset().x;
    const double inkBottom = frameBottom + (h - inkH) / 2 + frame->getOffset().y;
    // Flips to y down: the upper edge is the bottom plus the height before the subtraction, which
    // keeps top smaller than bottom.
    return InkBox{inkLeft, imageHeight - (inkBottom + inkH), inkLeft + inkW, imageHeight - inkBottom};
}

class CardsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist"))
            << "build the resources first: cards.plist in " << BRAMBLETON_RESOURCE_DIR;
    }
    // Runs before the members are destroyed, so the sheet is released while the resource setup is
    // still in place.
    void TearDown() override { SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("cards.plist"); }

    static const SpriteFrame* frame(const std::string& frameName) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // Asking first turns an absent frame into null, which lets tests report the missing name
        // themselves.
        return cache->hasSpriteFrame(frameName) ? cache->getSpriteFrameByName(frameName) : nullptr;
    }

    /// The mean colour of the frame's nearly opaque pixels, channels 0..1.
    static void meanColour(const SpriteFrame* f, double& r, double& g, double& b) {
        const engine::Image& image = f->getTexture()->getImage();
        const engine::Rect& rect = f->getRect();
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = static_cast<int>(rect.origin.y); y < static_cast<int>(rect.origin.y + rect.size.height); ++y) {
            for (int x = static_cast<int>(rect.origin.x); x < static_cast<int>(rect.origin.x + rect.size.width); ++x) {
                const engine::Color4B p = image.getPixel(x, y);
                // Leaves out transparent and soft edge pixels, whose colour would pull the mean
                // away from the ink itself.
                if (p.a > 200) {
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    ++count;
                }
            }
        }
        // Guards the divisions below. ASSERT macros need a function returning void, which is why
        // the colour comes back through reference parameters.
        ASSERT_GT(count, 0) << "frame has no opaque pixels";
        r = sum[0] / count / 255.0;
        g = sum[1] / count / 255.0;
        b = sum[2] / count / 255.0;
    }

    engine::TestHarness m_harness;  // drains the autorelease pool when the test ends
    assettest::BuiltResources m_resources;
};

}  // namespace

TEST_F(CardsSheetTest, HasEveryFrameTheCardSpriteLooksUp) {
    for (const std::string& frameName : cardFrameNames()) {
        // Not fatal, so one run lists every missing frame.
        EXPECT_NE(frame(frameName), nullptr) << frameName;
    }
}

TEST_F(CardsSheetTest, BacksAndFaceBackgroundsShareOneSizeSixteenTallerThanTheCard) {
    const SpriteFrame* reference = frame("card_1_0.png");
    ASSERT_NE(reference, nullptr);
    const engine::Size size = reference->getOriginalSize();
    // The card is the back's size less 16 in height, and seven columns of it fit 720 points.
    EXPECT_GT(size.height - 16, size.width);
    // Limits the width to about 102.8 points; a 92-point card takes 644 for its seven columns.
    EXPECT_LE(7 * size.width, 720.0f);
    std::vector<std::string> images;
    for (int back = 1; back <= 24; ++back) {
        images.push_back(name(back, "0"));
    }
    for (int face = 1; face <= 6; ++face) {
        images.push_back(name(face, "1"));
    }
    for (const std::string& image : images) {
        const SpriteFrame* f = frame(image);
        ASSERT_NE(f, nullptr) << image;
        // Untrimmed sizes are compared, so pictures may be trimmed differently in the sheet and
        // still pass.
        EXPECT_EQ(f->getOriginalSize().width, size.width) << image;
        EXPECT_EQ(f->getOriginalSize().height, size.height) << image;
    }
}

TEST_F(CardsSheetTest, ElementsSitInsideTheCardAndIndexesShowOnCoveredCards) {
    const SpriteFrame* back = frame("card_1_0.png");
    ASSERT_NE(back, nullptr);
    const engine::Size size = back->getOriginalSize();
    const double W = size.width;
    const double H = size.height;
    const double bodyTop = 8.0;  // the 16-point margin is split above and below the card
    const double bodyBottom = H - 8.0;
    // A covered tableau card shows at least 0.307 of the card height from its top edge.
    const double stripBottom = bodyTop + 0.307 * (H - 16);
    for (int face = 1; face <= 6; ++face) {
        struct Element {
            std::string frameName;
            Placement place;
            bool index;  // must show on a covered card
        };
        std::vector<Element> elements;
        for (int value = 1; value <= 13; ++value) {
            elements.push_back({name(face, "valueBlack", value), rankAt(face, W, H), true});
            elements.push_back({name(face, "valueRed", value), rankAt(face, W, H), true});
        }
        for (int suit = 0; suit < 4; ++suit) {
            // Face 2 anchors its small suit low, yet a covered card must still show its suit.
            elements.push_back({name(face, "colorSmall", suit), smallAt(face, W, H), true});
            elements.push_back({name(face, "colorBig", suit), bigAt(face, W, H), false});
            for (int value = 11; value <= 13 && face != 2; ++value) {
                elements.push_back({courtName(face, suit, value), courtAt(W, H), false});
            }
        }
        for (const Element& e : elements) {
            const SpriteFrame* f = frame(e.frameName);
            ASSERT_NE(f, nullptr) << e.frameName;
            const InkBox ink = inkOnCard(f, e.place, H);
            EXPECT_GE(ink.left, 1.0) << e.frameName;
            EXPECT_LE(ink.right, W - 1.0) << e.frameName;
            EXPECT_GE(ink.top, bodyTop + 1.0) << e.frameName;
            EXPECT_LE(ink.bottom, bodyBottom - 1.0) << e.frameName;
            if (e.index) {
                EXPECT_LE(ink.bottom, stripBottom) << e.frameName << " is hidden on a covered card";
            }
        }
    }
}

TEST_F(CardsSheetTest, CornerIndexesStayClearOfTheCourtPictures) {
    const SpriteFrame* back = frame("card_1_0.png");
    ASSERT_NE(back, nullptr);
    const double W = back->getOriginalSize().width;
    const double H = back->getOriginalSize().height;
    for (int face = 1; face <= 6; ++face) {
        if (face == 2) {
            continue;  // no court pictures
        }
        std::vector<std::pair<std::string, InkBox>> corners;
        for (int value = 1; value <= 13; ++value) {
            for (const char* colour : {"valueBlack", "valueRed"}) {
                const SpriteFrame* f = frame(name(face, colour, value));
                ASSERT_NE(f, nullptr) << name(face, colour, value);
                corners.emplace_back(name(face, colour, value), inkOnCard(f, rankAt(face, W, H), H));
            }
        }
        for (int suit = 0; suit < 4; ++suit) {
            const SpriteFrame* f = frame(name(face, "colorSmall", suit));
            ASSERT_NE(f, nullptr) << name(face, "colorSmall", suit);
            corners.emplace_back(name(face, "colorSmall", suit), inkOnCard(f, smallAt(face, W, H), H));
        }
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 11; value <= 13; ++value) {
                const SpriteFrame* court = frame(courtName(face, suit, value));
                ASSERT_NE(court, nullptr) << courtName(face, suit, value);
                const InkBox picture = inkOnCard(court, courtAt(W, H), H);
                for (const auto& corner : corners) {
                    const InkBox& c = corner.second;
                    // At least a pixel of paper between a corner glyph (a Q's tail too) and the picture.
                    const bool apart = c.right + 1.0 <= picture.left || picture.right + 1.0 <= c.left ||
                                       c.bottom + 1.0 <= picture.top || picture.bottom + 1.0 <= c.top;
                    EXPECT_TRUE(apart) << corner.first << " touches " << courtName(face, suit, value);
                }
            }
        }
    }
}

TEST_F(CardsSheetTest, RanksKeepClearOfTheSmallSuitBesideThem) {
    const SpriteFrame* back = frame("card_1_0.png");
    ASSERT_NE(back, nullptr);
    const double W = back->getOriginalSize().width;
    const double H = back->getOriginalSize().height;
    for (int face = 1; face <= 6; ++face) {
        for (int suit = 0; suit < 4; ++suit) {
            const SpriteFrame* small = frame(name(face, "colorSmall", suit));
            ASSERT_NE(small, nullptr) << name(face, "colorSmall", suit);
            const InkBox s = inkOnCard(small, smallAt(face, W, H), H);
            for (int value = 1; value <= 13; ++value) {
                const std::string rankName = name(face, isRedSuit(suit) ? "valueRed" : "valueBlack", value);
                const SpriteFrame* rank = frame(rankName);
                ASSERT_NE(rank, nullptr) << rankName;
                const InkBox r = inkOnCard(rank, rankAt(face, W, H), H);
                const bool apart = r.right + 2.0 <= s.left || r.bottom + 2.0 <= s.top || s.bottom + 2.0 <= r.top;
                EXPECT_TRUE(apart) << rankName << " crowds " << name(face, "colorSmall", suit);
            }
        }
    }
}

TEST_F(CardsSheetTest, BacksLaidOutAboutTheCentreReadTheSameBothWaysUp) {
    // Inside the border band such a back turned by 180 degrees about the card's centre matches
    // itself: the card image is 92 × 146, so pixel (x, y) lands on (91 - x, 145 - y). The backs
    // with a centre picture, and the patterns drawn outwards from the centre (the others repeat
    // from the panel's corner, so a turned one differs only in the pattern's phase).
    for (int back : {4, 6, 8, 9, 10, 13, 14, 15, 17, 18, 20, 24}) {
        const SpriteFrame* f = frame(name(back, "0"));
        ASSERT_NE(f, nullptr) << name(back, "0");
        ASSERT_EQ(f->getOriginalSize().width, 92.0f);
        ASSERT_EQ(f->getOriginalSize().height, 146.0f);
        const engine::Image& image = f->getTexture()->getImage();
        const engine::Rect& rect = f->getRect();
        // The trimmed rectangle's top-left corner on the card image (the offset is y up).
        const int left = static_cast<int>(std::lround((92.0 - rect.size.width) / 2 + f->getOffset().x));
        const int top = static_cast<int>(std::lround((146.0 - rect.size.height) / 2 - f->getOffset().y));
        auto at = [&](int x, int y) {
            return image.getPixel(static_cast<int>(rect.origin.x) + x - left, static_cast<int>(rect.origin.y) + y - top);
        };
        double difference = 0;
        int pixels = 0;
        for (int y = 15; y <= 130; ++y) {
            for (int x = 7; x <= 84; ++x) {
                const engine::Color4B a = at(x, y);
                const engine::Color4B b = at(91 - x, 145 - y);
                difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                pixels += 3;
            }
        }
        EXPECT_LT(difference / pixels, 3.0) << name(back, "0") << " changes when turned";
    }
}

TEST_F(CardsSheetTest, RedSuitsAndRanksAreRedAndBlackOnesAreDark) {
    // Suits 1 (heart) and 2 (diamond) are red, 0 (spade) and 3 (club) black.
    for (int face = 1; face <= 6; ++face) {
        std::vector<std::pair<std::string, bool>> cases;
        for (int value = 1; value <= 13; ++value) {
            cases.emplace_back(name(face, "valueRed", value), true);
            cases.emplace_back(name(face, "valueBlack", value), false);
        }
        for (int suit = 0; suit < 4; ++suit) {
            cases.emplace_back(name(face, "colorSmall", suit), suit == 1 || suit == 2);
        }
        for (const auto& c : cases) {
            const SpriteFrame* f = frame(c.first);
            ASSERT_NE(f, nullptr) << c.first;
            double r = 0;
            double g = 0;
            double b = 0;
            meanColour(f, r, g, b);
            if (c.second) {
                EXPECT_GT(r - std::max(g, b), 0.35) << c.first << " is not red";
            } else {
                EXPECT_LT(std::max(r, std::max(g, b)), 0.4) << c.first << " is not dark";
            }
        }
        // Told apart at a glance: the red index is far lighter in red than the black one, not a
        // dark red beside a brown black.
        const SpriteFrame* redEight = frame(name(face, "valueRed", 8));
        const SpriteFrame* blackEight = frame(name(face, "valueBlack", 8));
        ASSERT_NE(redEight, nullptr);
        ASSERT_NE(blackEight, nullptr);
        double red[3] = {0, 0, 0};
        double black[3] = {0, 0, 0};
        meanColour(redEight, red[0], red[1], red[2]);
        meanColour(blackEight, black[0], black[1], black[2]);
        EXPECT_GT(red[0] - black[0], 0.5) << "face " << face << ": red and black indexes look alike";
    }
}

TEST_F(CardsSheetTest, FramesDoNotOverlapInTheTexture) {
    const std::vector<std::string> names = cardFrameNames();
    std::vector<engine::Rect> rects;
    for (const std::string& frameName : names) {
        const SpriteFrame* f = frame(frameName);
        ASSERT_NE(f, nullptr) << frameName;
        engine::Rect r = f->getRect();
        // The rectangle keeps the unrotated width and height, so a rotated frame covers the
        // swapped size in the texture. Only the local copy is changed.
        if (f->isRotated()) {
            std::swap(r.size.width, r.size.height);
        }
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 checks each pair once and never a frame against itself.
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::Rect& a = rects[i];
            const engine::Rect& b = rects[j];
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching edges are allowed: x from 0 to 10 and x from 10 to 20 do not overlap.
            const bool apart = a.origin.x + a.size.width <= b.origin.x || b.origin.x + b.size.width <= a.origin.x ||
                               a.origin.y + a.size.height <= b.origin.y || b.origin.y + b.size.height <= a.origin.y;
            // Indexes match between the two lists because the rectangles were added in name order
            // and a missing frame ends the test earlier.
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
    }
}
