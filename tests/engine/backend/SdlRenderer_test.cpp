/*
 * Draws small scenes offscreen, reads the pixels back and compares them with colours worked out by
 * hand. Most tests build a TestHarness, run a scene in it and let an OffscreenCapture of the
 * frame's size fill an Image; the clip test drives an SdlRenderer directly. Scene points have y up
 * and image pixels y down, so a point at height y in a frame H pixels high is read at row H − y.
 * The later tests render one scene with a static switch of SdlSoftwareGeometry off and on, compare
 * the two, and leave that switch on.
 */
#include <gtest/gtest.h>

#include <string>

#include "../render/RenderTestSupport.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlSoftwareGeometry.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kGrey(128, 128, 128, 255);

// 2 × 2 texels: red top-left, green top-right, blue bottom-left, white bottom-right.
engine::Texture2D* quadrantTexture() {
    Image image;
    image.initWithColor(2, 2, kWhite);
    image.setPixel(0, 0, kRed);
    image.setPixel(1, 0, kGreen);
    image.setPixel(0, 1, kBlue);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // With smoothing off each magnified texel stays a flat block. Otherwise a sample half a pixel
    // off a texel's middle would pick up some of its neighbours' colour.
    texture->setAntiAliased(false);
    return texture;
}

// Allows each colour channel to be off by two levels, for rounding in tints and scaling. Alpha is
// not compared.
bool near(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Holds all four channels as numbers, so two equal strings mean two identical colours, alpha
// included. The opaque core test relies on that for its exact comparison.
std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// The base fixture supplies m_root, the folder the PNG test writes into.
class SdlRendererTest : public rendertest::ResourceFolder {};

}  // namespace

TEST_F(SdlRendererTest, RotatedAndFlippedSpritesLandTheirTexelsWhereTheTransformSays) {
    // A 40 × 40 sprite at the centre of a 100 × 100 frame; the four points sample the middle of
    // each screen quadrant of the sprite (pixels, y down).
    const struct {
        const char* what;
        float rotation;
        bool flipX;
        bool flipY;
        float scaleX;
        bool rotatedFrame;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"upright", 0, false, false, 1, false, kRed, kGreen, kBlue, kWhite},
        {"turned 90 clockwise", 90, false, false, 1, false, kBlue, kRed, kWhite, kGreen},
        {"flipped x", 0, true, false, 1, false, kGreen, kRed, kWhite, kBlue},
        {"flipped y", 0, false, true, 1, false, kBlue, kWhite, kRed, kGreen},
        {"mirrored by scale x -1", 0, false, false, -1, false, kGreen, kRed, kWhite, kBlue},
        {"turned 90 and flipped x", 90, true, false, 1, false, kWhite, kGreen, kBlue, kRed},
        // The same texels as a frame stored turned clockwise in its sheet: upright it shows
        // green, white / red, blue.
        {"frame stored rotated", 0, false, false, 1, true, kGreen, kWhite, kRed, kBlue},
        {"frame stored rotated, flipped x", 0, true, false, 1, true, kWhite, kGreen, kBlue, kRed},
    };
    for (const auto& c : cases) {
        engine::TestHarness harness(Size(100, 100), Size(100, 100));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kGrey));
        // The rect is square, so the frame has the same 2 × 2 size whether or not it is stored
        // turned, and one scale serves all cases.
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture(), Rect(0, 0, 2, 2), c.rotatedFrame);
        ASSERT_NE(sprite, nullptr);
        // 2 texels × 20 give 40 points, so the sprite covers pixels 30 to 70 each way and samples
        // at 40 and 60 fall mid-quadrant. A scaleX of -1 makes the factor -20, which mirrors
        // without changing the size.
        sprite->setScaleXY(20.0f * c.scaleX, 20.0f);
        sprite->setRotation(c.rotation);
        // Flips act on the picture before the turn, whatever the order of these calls. For "turned
        // 90 and flipped x" the flip gives green, red / white, blue, and the clockwise turn then
        // moves white to the top left and green to the top right. Turning first would put red at
        // the top left.
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setPosition(Vec2(50, 50));
        scene->addChild(sprite);
        harness.runScene(scene);
        harness.stepFrames(1);

        engine::OffscreenCapture capture(100, 100);
        // Ends the test here if there is no usable capture, since the pixel reads below need a
        // filled frame.
        ASSERT_TRUE(capture.isValid());
        Image frame;
        ASSERT_TRUE(capture.capture(frame));
        // Same order as the expected colours: top left, top right, bottom left, bottom right.
        const Color4B seen[4] = {frame.getPixel(40, 40), frame.getPixel(60, 40), frame.getPixel(40, 60),
                                 frame.getPixel(60, 60)};
        const Color4B want[4] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(near(seen[i], want[i])) << c.what << " point " << i << " " << describe(seen[i]);
        }
        EXPECT_TRUE(near(frame.getPixel(10, 10), kGrey)) << c.what;  // outside the sprite
    }
}

TEST_F(SdlRendererTest, SkewFromATurnedChildOfAStretchedParentIsDrawnAsTriangles) {
    // Parent scaled (2, 1); child turned 45°: the 40 × 40 square becomes a rhombus 113 wide and
    // 57 high. Its quadrant centres land at (0, ±14.1) and (±28.3, 0) from the middle.
    engine::TestHarness harness(Size(100, 100), Size(100, 100));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kGrey));
    engine::Node* parent = engine::Node::create();
    parent->setPosition(Vec2(50, 50));
    // Unequal scales above a turned child shear it, and no single turn plus scale can express
    // that, so a plain rotated copy of a rectangle could not draw this sprite.
    parent->setScaleXY(2.0f, 1.0f);
    scene->addChild(parent);
    Sprite* child = Sprite::createWithTexture(quadrantTexture());
    child->setScale(20.0f);
    child->setRotation(45.0f);
    parent->addChild(child);
    harness.runScene(scene);

    engine::OffscreenCapture capture(100, 100);
    Image frame;
    ASSERT_TRUE(capture.capture(frame));
    // The 45° turn carries the top-left texel to the top: its centre, 10 left and 10 up, goes to
    // (0, 14.1), which is pixel (50, 36). The green one goes to (14.1, 0), doubled by the parent
    // to 28.3, hence x 78. The two grey points lie inside the rhombus's bounding box but outside
    // its edges: for (80, 30), 30 / 56.6 + 20 / 28.3 is about 1.24, above 1.
    const struct {
        int x, y;
        Color4B color;
    } points[] = {{50, 36, kRed}, {78, 50, kGreen}, {22, 50, kBlue}, {50, 64, kWhite}, {80, 30, kGrey}, {20, 72, kGrey}};
    for (const auto& p : points) {
        EXPECT_TRUE(near(frame.getPixel(p.x, p.y), p.color)) << p.x << "," << p.y << " " << describe(frame.getPixel(p.x, p.y));
    }
}

TEST_F(SdlRendererTest, LargeSkewedPicturesKeepTheirTexels) {
    // A 1024 × 1024 picture, red left half and blue right half, skewed over the whole frame: its
    // triangles are past the size at which they are cut up before they reach SDL, and the
    // pieces must keep the mapping.
    engine::TestHarness harness(Size(720, 1280), Size(720, 1280));
    Image image;
    image.initWithColor(1024, 1024, kBlue);
    image.fillRect(0, 0, 512, 1024, kRed);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    texture->setAntiAliased(false);
    engine::Scene* scene = engine::Scene::create();
    engine::Node* parent = engine::Node::create();
    parent->setPosition(Vec2(360, 640));
    // Stretching y above the child's 10° turn is what skews the picture. At 1024 × 2048 points
    // before the turn it still covers all four corners of the frame.
    parent->setScaleXY(1.0f, 2.0f);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setRotation(10.0f);
    parent->addChild(sprite);
    harness.runScene(scene);

    engine::OffscreenCapture capture(720, 1280);
    Image frame;
    ASSERT_TRUE(capture.capture(frame));
    // Points well inside each half (the picture's centre is at the frame's centre).
    EXPECT_TRUE(near(frame.getPixel(200, 640), kRed)) << describe(frame.getPixel(200, 640));
    EXPECT_TRUE(near(frame.getPixel(520, 640), kBlue)) << describe(frame.getPixel(520, 640));
    // The seam between red and blue leans with the turn. At row 300, 340 pixels above the middle,
    // it sits at about 360 + 340 / 2 × tan 10° = 390, so x 300 is 90 pixels inside the red half.
    // Row 980 mirrors this with the seam near 330.
    EXPECT_TRUE(near(frame.getPixel(300, 300), kRed)) << describe(frame.getPixel(300, 300));
    EXPECT_TRUE(near(frame.getPixel(420, 980), kBlue)) << describe(frame.getPixel(420, 980));
}

TEST_F(SdlRendererTest, DesignAreaIsLetterboxedAndNestedTransformsCompose) {
    // A 100 × 100 design fits a 200 × 100 frame at scale 1, which leaves a bar 50 pixels wide on
    // each side.
    engine::TestHarness harness(Size(200, 100), Size(100, 100));
    // The clear colour fills the design area only; the bars stay black, and the checks below tell
    // the two apart.
    engine::Director::getInstance()->setClearColor(kGrey);
    engine::Scene* scene = engine::Scene::create();
    // A parent turned 90° and scaled 2 holds a child 5 points along its x axis: on screen the
    // child lies 10 points below the parent.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(Vec2(50, 50));
    parent->setRotation(90.0f);
    parent->setScale(2.0f);
    scene->addChild(parent);
    Sprite* child = Sprite::createWithTexture(quadrantTexture());
    // The tint multiplies each texel by channel: white becomes magenta, while red stays red
    // because its red channel is multiplied by 255 / 255 and the others are already 0.
    child->setColor(engine::Color3B(255, 0, 255));
    child->setPosition(Vec2(5, 0));
    child->setScale(2.0f);  // 4 × 4 points, 8 × 8 on screen
    parent->addChild(child);
    harness.runScene(scene);

    engine::OffscreenCapture capture(200, 100);
    Image frame;
    ASSERT_TRUE(capture.capture(frame));
    EXPECT_TRUE(near(frame.getPixel(20, 50), kBlack));    // bar on the left
    EXPECT_TRUE(near(frame.getPixel(180, 50), kBlack));   // bar on the right
    EXPECT_TRUE(near(frame.getPixel(55, 5), kGrey));      // design area starts at x 50
    // The child's centre: design (50, 40) → frame (100, 60). Its white texel turned magenta by
    // the tint sits in the bottom-right quadrant before the 90° turn, the bottom-left after.
    EXPECT_TRUE(near(frame.getPixel(97, 63), Color4B(255, 0, 255, 255))) << describe(frame.getPixel(97, 63));
    // The red texel was top left before the turn and is top right after it.
    EXPECT_TRUE(near(frame.getPixel(103, 57), Color4B(255, 0, 0, 255))) << describe(frame.getPixel(103, 57));
    // The child covers rows 56 to 64, so row 75 must show the background. A child drawn too large
    // or too far from its parent would reach it.
    EXPECT_TRUE(near(frame.getPixel(100, 75), kGrey));
}

TEST_F(SdlRendererTest, ClipRectsLimitDrawingAndNestByIntersection) {
    auto renderer = engine::SdlRenderer::createOffscreen(50, 50);
    ASSERT_NE(renderer, nullptr);
    renderer->beginFrame(Size(50, 50), kBlack);
    renderer->pushClipRect(Rect(0, 0, 30, 50));
    // This rect reaches x 50, past the outer limit of 30. If it replaced the outer clip instead of
    // being intersected with it, the check at (40, 40) would find red.
    renderer->pushClipRect(Rect(10, 0, 40, 20));  // together: x 10..30, y 0..20 (design, y up)
    // The quad covers the whole frame and is drawn without a texture, so its vertex colours alone
    // decide the result and any black pixel is due to clipping.
    const engine::Vertex quad[4] = {{Vec2(0, 0), 0, 0, kRed}, {Vec2(50, 0), 0, 0, kRed},
                                    {Vec2(0, 50), 0, 0, kRed}, {Vec2(50, 50), 0, 0, kRed}};
    // Vertices 1 and 2 are shared: they span the diagonal where the two triangles meet, and both
    // triangles wind the same way.
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    renderer->drawTriangles(nullptr, quad, 4, indices, 6, engine::BlendMode::Alpha);
    renderer->popClipRect();
    renderer->popClipRect();
    renderer->endFrame();
    // Six indices make two triangles. The count is still 2 although the clips cut away most of
    // their area.
    EXPECT_EQ(renderer->trianglesThisFrame(), 2u);
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_TRUE(near(frame.getPixel(20, 40), kRed));    // design (20, 10)
    EXPECT_TRUE(near(frame.getPixel(5, 40), kBlack));   // left of the inner clip
    EXPECT_TRUE(near(frame.getPixel(40, 40), kBlack));  // right of the outer clip
    // Design height 40: inside the outer clip and above the inner one, so it also proves that y is
    // measured upwards.
    EXPECT_TRUE(near(frame.getPixel(20, 10), kBlack));  // above y 20
}

TEST_F(SdlRendererTest, CaptureWritesAPngOfTheFrame) {
    engine::TestHarness harness(Size(64, 32), Size(64, 32));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBlue));
    harness.runScene(scene);
    engine::OffscreenCapture capture(64, 32);
    // The file name is appended directly, so m_root has to end with a slash.
    const std::string path = m_root + "frame.png";
    ASSERT_TRUE(capture.captureToPNG(path));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getWidth(), 64);
    // Blue also checks the channel order through writing and loading: with red and blue swapped on
    // the way, this pixel would come back red.
    EXPECT_TRUE(near(image.getPixel(32, 16), kBlue));
}

TEST_F(SdlRendererTest, AnOpaqueCoreDrawnWithoutBlendingGivesTheSamePixelsAsOneBlendedCopy) {
    // A card-like picture: transparent margins, translucent edge rows, rounded-off corners.
    Image card;
    card.initWithColor(20, 30, Color4B(240, 230, 200, 255));
    for (int x = 0; x < 20; ++x) {
        for (int y : {0, 1, 28, 29}) card.setPixel(x, y, Color4B(0, 0, 0, 0));
        for (int y : {2, 27}) card.setPixel(x, y, Color4B(40, 40, 40, 100));
    }
    // Runs after the edge rows, because it clears corner texels in rows 2 and 27 that were just
    // made translucent.
    for (int y : {2, 3, 26, 27}) {
        card.setPixel(0, y, Color4B(0, 0, 0, 0));
        card.setPixel(19, y, Color4B(0, 0, 0, 0));
    }
    card.setPixel(7, 12, Color4B(200, 0, 0, 180));  // a translucent texel inside trims the core
    const engine::SdlSoftwareGeometry::TexelRect core =
        engine::SdlSoftwareGeometry::opaqueCore(card, engine::SdlSoftwareGeometry::TexelRect{0, 0, 20, 30});
    // Keeps the loop below from passing on an empty rectangle. The bound is 150 texels, and the
    // block right of the translucent texel alone, columns 8 to 19 by rows 4 to 25, has 12 × 22 =
    // 264.
    EXPECT_GT(core.w * core.h, 20 * 30 / 4);
    // A core is drawn without blending, so a single texel in it with alpha below 255 would come
    // out wrong.
    for (int y = core.y; y < core.y + core.h; ++y) {
        for (int x = core.x; x < core.x + core.w; ++x) {
            ASSERT_EQ(card.getPixel(x, y).a, 255) << x << "," << y;
        }
    }
    // Renders the scene with cores on or off. The switch is set first, and harness, scene and
    // textures are then built anew, so the two renderings share no objects.
    auto render = [&](bool cores) {
        engine::SdlSoftwareGeometry::setOpaqueCoresEnabled(cores);
        engine::TestHarness harness(Size(48, 48), Size(48, 48));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(20, 90, 50, 255)));
        // The card is 20 × 30, so x 12.5 puts its left edge at 2.5 and y 24.5 puts its lower edge
        // at 9.5, both between pixels. The cards overlap from x 20 to 22.5, so the second is also
        // blended over the first.
        for (const Vec2& at : {Vec2(12.5f, 20.0f), Vec2(30.0f, 24.5f)}) {  // whole and half points
            Sprite* sprite = Sprite::createWithTexture(engine::Texture2D::createWithImage(card));
            sprite->setPosition(at);
            scene->addChild(sprite);
        }
        harness.runScene(scene);
        engine::OffscreenCapture capture(48, 48);
        Image frame;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used where an Image is returned.
        EXPECT_TRUE(capture.capture(frame));
        return frame;
    };
    const Image blended = render(false);
    const Image split = render(true);
    // Set before the assertions, which may end the test early, so that later tests find the cores
    // switched on.
    engine::SdlSoftwareGeometry::setOpaqueCoresEnabled(true);
    ASSERT_EQ(blended.getWidth(), split.getWidth());
    for (int y = 0; y < blended.getHeight(); ++y) {
        for (int x = 0; x < blended.getWidth(); ++x) {
            // Exact comparison with no tolerance, and a mismatch prints both colours.
            ASSERT_EQ(describe(blended.getPixel(x, y)), describe(split.getPixel(x, y))) << x << "," << y;
        }
    }
}

namespace {

// The edge tests compare these two colours exactly, so a pixel that equals neither counts as
// blended.
const Color4B kFelt(20, 90, 50, 255);
const Color4B kCard(250, 250, 245, 255);

// A 40 × 60 card on felt at the centre of a 100 × 100 frame, turned by `degrees`.
Image turnedCard(float degrees) {
    engine::TestHarness harness(Size(100, 100), Size(100, 100));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kFelt));
    Image card;
    // One flat colour: a pixel that is neither felt nor card can then only come from the card's
    // edge.
    card.initWithColor(40, 60, kCard);
    Sprite* sprite = Sprite::createWithTexture(engine::Texture2D::createWithImage(card));
    sprite->setPosition(Vec2(50, 50));
    sprite->setRotation(degrees);
    scene->addChild(sprite);
    harness.runScene(scene);
    engine::OffscreenCapture capture(100, 100);
    Image frame;
    EXPECT_TRUE(capture.capture(frame));
    return frame;
}

// Neighbours (across and down) where one is exactly felt and the other exactly card.
int hardSteps(const Image& frame) {
    int steps = 0;
    // Stopping one short of the last row and column keeps the reads at x + 1 and y + 1 inside the
    // image. Nothing is lost there: the card's corners reach only about 36 pixels from the middle,
    // so they stay within 14 to 86.
    for (int y = 0; y + 1 < frame.getHeight(); ++y) {
        for (int x = 0; x + 1 < frame.getWidth(); ++x) {
            const Color4B here = frame.getPixel(x, y);
            for (const Color4B& next : {frame.getPixel(x + 1, y), frame.getPixel(x, y + 1)}) {
                // Felt directly beside card adds one step. Felt, a mixed pixel, then card adds
                // none, since neither pair matches both colours exactly.
                steps += (here == kFelt && next == kCard) || (here == kCard && next == kFelt) ? 1 : 0;
            }
        }
    }
    return steps;
}

}  // namespace

TEST_F(SdlRendererTest, ATurnedCardsEdgesBlendIntoTheTable) {
    for (float degrees : {17.0f, -8.0f, 33.0f}) {
        // The hard rendering comes first, so each round ends with smoothing switched on again.
        engine::SdlSoftwareGeometry::setSmoothTurnsEnabled(false);
        const Image hard = turnedCard(degrees);
        engine::SdlSoftwareGeometry::setSmoothTurnsEnabled(true);
        const Image smooth = turnedCard(degrees);
        // The control: if the unsmoothed card had no hard steps either, the zero expected from the
        // smooth one would prove nothing.
        EXPECT_GT(hardSteps(hard), 0) << degrees << "°: SDL's own turn is hard-edged";
        EXPECT_EQ(hardSteps(smooth), 0) << degrees << "°";
        // Still the card: its middle is card, the corners of the frame felt.
        EXPECT_EQ(smooth.getPixel(50, 50), kCard) << degrees << "°";
        EXPECT_EQ(smooth.getPixel(2, 2), kFelt) << degrees << "°";
        EXPECT_EQ(smooth.getPixel(97, 97), kFelt) << degrees << "°";
    }
}

TEST_F(SdlRendererTest, UnturnedAndQuarterTurnedSpritesDrawAsBeforeTheSmoothTurns) {
    // Draws the same six sprites with smoothing off or on. None of them is at a slanted angle, so
    // the switch must make no difference.
    auto draw = [](bool smoothTurns) {
        engine::SdlSoftwareGeometry::setSmoothTurnsEnabled(smoothTurns);
        engine::TestHarness harness(Size(100, 100), Size(100, 100));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kGrey));
        // Covers quarter turns in both directions, flips and frames stored turned. Scale 13.5
        // makes a 27-pixel sprite, which at x 20 spans 6.5 to 33.5, so edges that fall between
        // pixels are covered too.
        const struct {
            float rotation;
            float scale;
            bool flipX;
            bool rotatedFrame;
            Vec2 at;
        } sprites[] = {
            {0, 10, false, false, Vec2(15, 15)},  {90, 10, false, false, Vec2(40, 15)},
            {180, 7, true, false, Vec2(65, 15)},  {270, 10, false, true, Vec2(85, 15)},
            {0, 13.5f, false, true, Vec2(20, 60)}, {-90, 9, true, false, Vec2(70, 60)},
        };
        for (const auto& s : sprites) {
            Sprite* sprite = Sprite::createWithTexture(quadrantTexture(), Rect(0, 0, 2, 2), s.rotatedFrame);
            sprite->setScale(s.scale);
            sprite->setRotation(s.rotation);
            sprite->setFlippedX(s.flipX);
            sprite->setPosition(s.at);
            scene->addChild(sprite);
        }
        harness.runScene(scene);
        engine::OffscreenCapture capture(100, 100);
        Image frame;
        EXPECT_TRUE(capture.capture(frame));
        return frame;
    };
    const Image before = draw(false);
    const Image after = draw(true);
    // Compares the whole pixel buffers, so a one-level difference in a single channel fails.
    EXPECT_EQ(after.getData(), before.getData());
}
