/*
 * Checks that SdlCopyQueue saves work without changing the picture. One test draws the same
 * crowded scene with hidden-copy removal off and on and compares the results pixel by pixel; the
 * other queues pairs of copies directly and counts how many flush() submits. Removal and opaque
 * cores are static switches that apply to whatever is drawn next, so they are set before drawing
 * and turned on again at the end.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <SDL.h>

#include "../render/RenderTestSupport.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlCopyQueue.h"
#include "engine/backend/sdl/SdlSoftwareGeometry.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Color4B;
using engine::Image;
using engine::SdlCopyQueue;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// A card-like picture: transparent corners, translucent shadow rows, an opaque body.
Image cardImage(const Color4B& body) {
    // Later writes win, so column 0 ends with alpha 120 even in the shadow rows. The largest fully
    // opaque rectangle is columns 1 to 21 by rows 2 to 28, because row 1 has two transparent
    // pixels. Only such a part of a card can hide what lies below it.
    Image card;
    card.initWithColor(22, 31, body);
    for (int x = 0; x < 22; ++x) {
        card.setPixel(x, 0, Color4B(0, 0, 0, 40));
        card.setPixel(x, 30, Color4B(0, 0, 0, 90));
        card.setPixel(x, 29, Color4B(10, 10, 10, 160));
    }
    for (int y = 0; y < 31; ++y) {
        card.setPixel(0, y, Color4B(body.r, body.g, body.b, 120));
    }
    card.setPixel(1, 1, Color4B(0, 0, 0, 0));
    card.setPixel(20, 1, Color4B(0, 0, 0, 0));
    return card;
}

// A small element drawn on a card: a translucent blob.
Image elementImage() {
    // Alpha runs from 110 at x = 1 to 190 at x = 5, so an element is never opaque and whatever is
    // under it has to be drawn.
    Image element;
    element.initWithColor(7, 9, Color4B(0, 0, 0, 0));
    for (int y = 2; y < 8; ++y) {
        for (int x = 1; x < 6; ++x) element.setPixel(x, y, Color4B(180, 20, 30, static_cast<std::uint8_t>(90 + 20 * x)));
    }
    return element;
}

// Gives a failed comparison readable channel values instead of raw bytes.
std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

class SdlCopyQueueTest : public rendertest::ResourceFolder {};

}  // namespace

TEST_F(SdlCopyQueueTest, LeavingOutHiddenCopiesKeepsEveryPixelOfAStackOfCards) {
    // Trails of cards at whole, half and negative positions (partly off the target), with
    // elements, faded and tinted copies, an additive one, scaled ones and opaque pictures.
    const auto render = [](bool occlusion, bool cores) {
        SdlCopyQueue::setOcclusionEnabled(occlusion);
        engine::SdlSoftwareGeometry::setOpaqueCoresEnabled(cores);
        engine::TestHarness harness(Size(120, 120), Size(120, 120));
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(20, 90, 50, 255)));
        // The generator is seeded anew in every call, so all renders build the same scene and
        // differ only in the two switches.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        Image solid;
        solid.initWithColor(13, 11, Color4B(60, 70, 200, 255));
        for (int trail = 0; trail < 6; ++trail) {
            // Starts between -10 and 130 on a 120-pixel target, and each step moves up to 4.5
            // pixels per axis, so neighbouring cards overlap heavily and some hang over the edge.
            Vec2 at(unit(random) * 140.0f - 10.0f, unit(random) * 140.0f - 10.0f);
            const Vec2 step((unit(random) - 0.5f) * 9.0f, (unit(random) - 0.5f) * 9.0f);
            const Color4B body(static_cast<std::uint8_t>(200 + trail * 9), 230, 190, 255);
            for (int i = 0; i < 30; ++i) {
                Sprite* card = Sprite::createWithTexture(engine::Texture2D::createWithImage(cardImage(body)));
                card->setPosition(at);
                // A number from 0 to 19, of which 0 to 3 pick a variation, so about one card in
                // five differs from the plain ones.
                const int kind = static_cast<int>(unit(random) * 20.0f);
                if (kind == 0) card->setOpacity(140);
                if (kind == 1) card->setColor(engine::Color3B(200, 120, 120));
                if (kind == 2) card->setScale(1.5f);
                if (kind == 3) card->setBlendMode(engine::BlendMode::Additive);
                Sprite* element = Sprite::createWithTexture(engine::Texture2D::createWithImage(elementImage()));
                element->setPosition(Vec2(6.0f, 20.5f));
                card->addChild(element);
                scene->addChild(card);
                // True for i = 4, 13 and 22. Only 13 is odd, so each trail gets two pictures at
                // their own size and one scaled.
                if (i % 9 == 4) {
                    Sprite* picture = Sprite::createWithTexture(engine::Texture2D::createWithImage(solid));
                    picture->setPosition(at + Vec2(3.5f, -4.0f));
                    if (i % 2 == 1) picture->setScale(1.3f);
                    scene->addChild(picture);
                }
                at = at + step;
            }
        }
        harness.runScene(scene);
        engine::OffscreenCapture capture(120, 120);
        Image frame;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns an Image.
        EXPECT_TRUE(capture.capture(frame));
        return frame;
    };
    // The reference has both switches off; the loop then turns removal on, first without and then
    // with opaque cores.
    const Image plain = render(false, false);
    for (const bool cores : {false, true}) {
        const Image culled = render(true, cores);
        ASSERT_EQ(plain.getWidth(), culled.getWidth());
        for (int y = 0; y < plain.getHeight(); ++y) {
            for (int x = 0; x < plain.getWidth(); ++x) {
                ASSERT_EQ(describe(plain.getPixel(x, y)), describe(culled.getPixel(x, y)))
                    << x << "," << y << " opaque cores " << cores;
            }
        }
    }
    SdlCopyQueue::setOcclusionEnabled(true);
    engine::SdlSoftwareGeometry::setOpaqueCoresEnabled(true);
}

TEST(SdlCopyQueue, DropsOrCutsOnlyWhatLaterOpaqueCopiesHide) {
    // The software renderer draws into this surface, so no window is needed and the target is 64
    // by 64.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    ASSERT_NE(texture, nullptr);
    // The source is always 16 by 16, so a copy with any other target size is a scaled one.
    const auto copy = [&](float x, float y, float w, float h, bool opaque) {
        SdlCopyQueue::Copy c;
        c.texture = texture;
        c.srcW = 16;
        c.srcH = 16;
        c.dstX = x;
        c.dstY = y;
        c.dstW = w;
        c.dstH = h;
        c.blendMode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        c.opaque = opaque;
        return c;
    };
    struct Case {
        const char* what;
        SdlCopyQueue::Copy below;
        SdlCopyQueue::Copy above;
        // Copies expected from flush(), the upper one included. In the L case the lower square
        // spans 8 to 24 and the upper 12 to 28, so what shows is a strip 4 pixels wide along two
        // sides: two pieces plus the upper copy make 3. A scaled copy is not cut, so it counts as
        // one unless it is wholly hidden.
        int submitted;
    };
    // Copies on the 4-pixel tile grid, so that what counts as hidden is plain.
    const Case cases[] = {
        {"blended copy wholly under an opaque one", copy(8, 8, 16, 16, false), copy(8, 8, 16, 16, true), 1},
        {"opaque copy moved by (4, 4): the uncovered L in two bands", copy(8, 8, 16, 16, true),
         copy(12, 12, 16, 16, true), 3},
        {"under a blended copy: both drawn", copy(8, 8, 16, 16, false), copy(8, 8, 16, 16, false), 2},
        {"scaled, wholly under", copy(13, 13, 8, 8, false), copy(8, 8, 16, 16, true), 1},
        {"scaled, partly under: drawn whole", copy(4, 4, 20, 20, false), copy(8, 8, 16, 16, true), 2},
        {"beside it", copy(32, 32, 16, 16, false), copy(8, 8, 16, 16, true), 2},
        {"wholly off the target", copy(-40, 8, 16, 16, false), copy(8, 8, 16, 16, true), 1},
    };
    for (const Case& c : cases) {
        SdlCopyQueue queue;
        // The order of adding is the drawing order, so only the second copy can hide the first.
        queue.add(renderer, c.below);
        queue.add(renderer, c.above);
        EXPECT_EQ(queue.flush(), c.submitted) << c.what;
        EXPECT_TRUE(queue.empty());
    }
    // Destroying a renderer also frees its textures, so the texture goes first, and the surface
    // last because the renderer draws into it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
