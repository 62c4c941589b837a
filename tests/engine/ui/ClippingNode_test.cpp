#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "UiTestSupport.h"

using engine::Color4B;
using engine::Image;
using engine::Sprite;
using engine::Vec2;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlack(0, 0, 0, 255);

bool near(const Color4B& a, const Color4B& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Renders the running 720 × 1280 scene off screen, pixel for point, over black.
class ClippingNodeTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        scene()->addChild(engine::LayerColor::create(kBlack), -100);
    }
    Image capture() {
        engine::OffscreenCapture target(720, 1280);
        Image image;
        EXPECT_TRUE(target.isValid());
        EXPECT_TRUE(target.capture(image));
        return image;
    }
    // The pixel at a world point.
    static Color4B at(const Image& image, float x, float y) {
        return image.getPixel(static_cast<int>(x), static_cast<int>(1280.0f - y));
    }
    Sprite* solidSprite(int w, int h, const Color4B& color) {
        return Sprite::createWithTexture(engine::Texture2D::createWithImage(solid(w, h, color)));
    }
};

}  // namespace

TEST_F(ClippingNodeTest, ChildrenShowOnlyWhereTheStencilPictureIsOpaque) {
    // Stencil: a 100 × 100 picture, opaque in a disc of radius 40, transparent elsewhere.
    Image mask;
    mask.initWithColor(100, 100, Color4B(0, 0, 0, 0));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int dx = x - 50;
            const int dy = y - 50;
            if (dx * dx + dy * dy <= 40 * 40) mask.setPixel(x, y, Color4B(255, 255, 255, 255));
        }
    }
    Sprite* stencil = Sprite::createWithTexture(engine::Texture2D::createWithImage(mask));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(Vec2(200, 300));  // stencil centred on the node's origin
    scene()->addChild(clip);
    Sprite* photo = solidSprite(200, 200, kRed);  // much larger than the disc
    photo->setRotation(30.0f);
    clip->addChild(photo);

    const Image image = capture();
    const struct {
        const char* what;
        Vec2 point;
        Color4B expected;
    } cases[] = {
        {"centre of the disc", Vec2(200, 300), kRed},
        {"inside the disc near its edge", Vec2(200 + 35, 300), kRed},
        {"corner of the stencil box", Vec2(200 - 45, 300 + 45), kBlack},
        {"just outside the disc", Vec2(200, 300 - 45), kBlack},
        {"photo outside the stencil box", Vec2(200 + 80, 300), kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Color4B pixel = at(image, c.point.x, c.point.y);
        EXPECT_TRUE(near(pixel, c.expected)) << describe(pixel);
    }

    // Inverted: the photo shows around the disc instead.
    clip->setInverted(true);
    const Image inverted = capture();
    EXPECT_TRUE(near(at(inverted, 200, 300), kBlack)) << describe(at(inverted, 200, 300));
    EXPECT_TRUE(near(at(inverted, 200 - 45, 300 + 45), kRed)) << describe(at(inverted, 200 - 45, 300 + 45));
}

TEST_F(ClippingNodeTest, SemiTransparentChildrenAreBlendedOnceAcrossTriangleEdges) {
    Sprite* stencil = solidSprite(100, 100, Color4B(255, 255, 255, 255));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(Vec2(300, 300));
    scene()->addChild(clip);
    Sprite* glass = solidSprite(100, 100, kRed);
    glass->setOpacity(128);
    clip->addChild(glass);
    const Image image = capture();
    // Every pixel of the quad is half red, also those on either diagonal (one of them is the
    // edge its two triangles share: pixel centres lie exactly on it).
    for (int i = -45; i <= 45; i += 5) {
        const float d = static_cast<float>(i) + 0.5f;
        for (const Color4B& pixel : {at(image, 300.0f + d, 300.0f + d), at(image, 300.0f + d, 300.0f - d)}) {
            EXPECT_TRUE(near(pixel, Color4B(128, 0, 0, 255), 3)) << i << " " << describe(pixel);
        }
    }
}

TEST_F(ClippingNodeTest, TheMaskedImageIsRebuiltOnlyWhenTheDrawingChanges) {
    engine::ClippingNode* clip = engine::ClippingNode::create(solidSprite(50, 50, Color4B()));
    clip->setPosition(Vec2(100, 100));
    scene()->addChild(clip);
    Sprite* child = solidSprite(20, 20, kRed);
    clip->addChild(child);
    capture();
    capture();
    EXPECT_EQ(clip->getRebuildCount(), 1u);
    child->setPosition(Vec2(5, 0));
    capture();
    EXPECT_EQ(clip->getRebuildCount(), 2u);
}

TEST_F(ClippingNodeTest, AClippingPanelCutsItsChildrenToItsRectangle) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(engine::Size(100, 100));
    panel->setPosition(Vec2(400, 600));
    panel->setClippingEnabled(true);
    scene()->addChild(panel);
    Sprite* big = solidSprite(300, 300, kRed);
    big->setPosition(Vec2(50, 50));
    panel->addChild(big);
    const Image image = capture();
    EXPECT_TRUE(near(at(image, 450, 650), kRed));
    EXPECT_TRUE(near(at(image, 405, 695), kRed));
    EXPECT_TRUE(near(at(image, 395, 650), kBlack));
    EXPECT_TRUE(near(at(image, 450, 705), kBlack));
    panel->setClippingEnabled(false);
    EXPECT_TRUE(near(at(capture(), 395, 650), kRed));
}

TEST_F(ClippingNodeTest, ClippingNestedPastTheLimitDrawsItsChildrenUnclipped) {
    // 30 inverted levels, each composing the whole screen for every level around it.
    engine::Node* parent = scene();
    std::vector<engine::ClippingNode*> levels;
    for (int i = 0; i < 30; ++i) {
        engine::ClippingNode* clip = engine::ClippingNode::create(solidSprite(10, 10, kRed));
        clip->setInverted(true);
        parent->addChild(clip);
        levels.push_back(clip);
        parent = clip;
    }
    parent->addChild(solidSprite(20, 20, kRed));
    engine::LogCapture log;
    capture();
    EXPECT_TRUE(log.contains("nested deeper than 4 clipping levels"));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->getRebuildCount() > 0, i < static_cast<std::size_t>(engine::ClippingNode::kMaxDepth)) << i;
    }
}

TEST_F(ClippingNodeTest, AStencilWhoseScaleOverflowsToNaNClipsEverythingAway) {
    // 3e38 twice overflows to infinity; infinity times the zero of a turn gives NaN corners.
    const struct {
        float outer;
        float inner;
        float rotation;
    } cases[] = {
        {3e38f, 3e38f, 30.0f},
        {3e38f, -3e38f, 0.0f},
        {-3e38f, 3e38f, 90.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outer) + " " + std::to_string(c.inner) + " " + std::to_string(c.rotation));
        scene()->removeChildByName("clip");
        Sprite* stencil = solidSprite(100, 100, kRed);
        stencil->setScale(c.inner);
        stencil->setRotation(c.rotation);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setName("clip");
        clip->setScale(c.outer);
        clip->setPosition(Vec2(200, 300));
        clip->addChild(solidSprite(720, 1280, kRed));
        scene()->addChild(clip);

        const Image image = capture();
        for (const Vec2 p : {Vec2(10, 10), Vec2(200, 300), Vec2(700, 1270)}) {
            EXPECT_TRUE(near(at(image, p.x, p.y), kBlack)) << describe(at(image, p.x, p.y));
        }
    }
}
