// The double-size picture set (res-2x/), read the way the game reads it at content scale 2: the
// same frames in points, twice the pixels, and layouts whose nodes and touch areas do not move.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// Each entry is loaded on its own at both scales, so a sheet added here must exist in both picture
// sets.
const char* const kSheets[] = {"cards.plist",      "GameScene.plist",         "common.plist",
                               "LayerChalleng.plist", "LayerTheme.plist",     "LayerGuide.plist",
                               "LayerRate.plist",  "language/english.plist", "anim/congratulation0.plist",
                               "loading0.plist"};

// Being in points, the slack doubles where pixels of the double-size set are compared: 6 pixels
// instead of 3.
constexpr float kTrimSlack = 3.0f;  // points

// A copy of a frame's geometry, held by value so that it outlives the frame when the caches are
// emptied between scales. `pixels` is in texture pixels, the other fields are in points.
struct FrameSeen {
    Rect rect;
    Rect pixels;
    Vec2 offset;
    Size original;
};

class DoubleSizeSetTest : public ::testing::Test {
protected:
    // The scale and the caches sit in shared singletons, and the tests here finish at scale 2, so
    // this puts them back before the fixture's members are destroyed.
    void TearDown() override { useScale(1); }

    /// Empties the caches and switches the set: what is loaded next comes from it.
    static void useScale(int scale) {
        // The pool goes first, because autoreleased objects still waiting in it can hold on to
        // frames and textures. The scale changes last, once nothing loaded at the old one is left
        // in the caches.
        engine::AutoreleasePool::mainPool().clear();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Director::getInstance()->setContentScaleFactor(static_cast<float>(scale));
    }

    // Collects every name in the cache, not just those of `plist`, so the cache must be empty on
    // entry; useScale() and the removal at the end see to that. A failed load is reported without
    // stopping, as a function that returns a value cannot use ASSERT_TRUE.
    static std::map<std::string, FrameSeen> framesOf(const char* plist) {
        std::map<std::string, FrameSeen> seen;
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        EXPECT_TRUE(cache->addSpriteFramesWithFile(plist)) << plist;
        for (const std::string& name : cache->getSpriteFrameNames()) {
            const engine::SpriteFrame* f = cache->getSpriteFrameByName(name);
            seen[name] = FrameSeen{f->getRect(), f->getRectInPixels(), f->getOffset(), f->getOriginalSize()};
        }
        cache->removeSpriteFrames();
        return seen;
    }

    engine::TestHarness m_harness;
    assettest::BuiltResources m_resources;
};

// Every node under `node` (itself first), with its box in world points.
void collect(engine::Node* node, const std::string& path, std::vector<std::pair<std::string, Rect>>& out,
             std::vector<engine::Widget*>& widgets) {
    // The box is in the parent's coordinates, so the parent, not the node, converts it to world
    // points.
    const Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    const Vec2 origin = parent != nullptr ? parent->convertToWorldSpace(box.origin) : box.origin;
    // Converting the far corner too lets the ancestors' scale show in the size. If the parent
    // doubles and then shifts by (100, 50), a 20 × 30 box at (10, 10) runs from (120, 70) to (160,
    // 130): 40 × 60.
    const Vec2 corner = parent != nullptr ? parent->convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY())) : Vec2(box.getMaxX(), box.getMaxY());
    out.emplace_back(path, Rect(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y));
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widgets.push_back(widget);
    }
    // Parents come before children, in child order. Siblings may share a name and so a path, which
    // is why the results are matched by index.
    for (engine::Node* child : node->getChildren()) {
        collect(child, path + "/" + child->getName(), out, widgets);
    }
}

}  // namespace

TEST_F(DoubleSizeSetTest, EverySheetHasTheSameFramesInPointsAndTwiceThePixels) {
    for (const char* plist : kSheets) {
        SCOPED_TRACE(plist);
        useScale(1);
        const std::map<std::string, FrameSeen> design = framesOf(plist);
        useScale(2);
        // Stops early if the lookup did not switch sets, before any sizes are compared.
        ASSERT_NE(engine::FileUtils::getInstance()->fullPathForFilename(plist).find("/res-2x/"), std::string::npos);
        const std::map<std::string, FrameSeen> doubled = framesOf(plist);
        ASSERT_FALSE(design.empty());
        // Equal counts, together with finding each design name below, prove that the two sets of
        // names are identical.
        ASSERT_EQ(doubled.size(), design.size());
        for (const auto& [name, one] : design) {
            auto two = doubled.find(name);
            ASSERT_NE(two, doubled.end()) << name;
            const FrameSeen& d = two->second;
            EXPECT_EQ(d.original, one.original) << name;
            // Trims fall on finer pixels, and the faintest edge of a glow or an antialiased
            // outline reaches half as far: the stored part may differ by a few points.
            EXPECT_NEAR(d.rect.size.width, one.rect.size.width, kTrimSlack) << name;
            EXPECT_NEAR(d.rect.size.height, one.rect.size.height, kTrimSlack) << name;
            EXPECT_NEAR(d.offset.x, one.offset.x, kTrimSlack) << name;
            EXPECT_NEAR(d.offset.y, one.offset.y, kTrimSlack) << name;
            // A stored part 100 pixels wide in the design set may be 194 to 206 wide here.
            EXPECT_NEAR(d.pixels.size.width, 2 * one.pixels.size.width, 2 * kTrimSlack) << name;
            EXPECT_NEAR(d.pixels.size.height, 2 * one.pixels.size.height, 2 * kTrimSlack) << name;
        }
    }
}

TEST_F(DoubleSizeSetTest, PicturesOutsideTheSheetsHaveTwiceThePixelsAndTheSameSizeInPoints) {
    for (const char* file : {"background/game_bg_1.jpg", "background/game_bg_14.jpg", "loading.jpg",
                             "background/classic_shop_bg.png", "fonts/win_rank_num.png", "particle/crown_tail_1.png"}) {
        useScale(1);
        // The reference keeps the design texture alive while useScale(2) empties the texture
        // cache; a plain pointer could dangle by the time the sizes are compared.
        engine::RefPtr<engine::Texture2D> design(engine::TextureCache::getInstance()->addImage(file));
        useScale(2);
        engine::RefPtr<engine::Texture2D> doubled(engine::TextureCache::getInstance()->addImage(file));
        ASSERT_TRUE(design && doubled) << file;
        EXPECT_EQ(doubled->getPixelsWide(), 2 * design->getPixelsWide()) << file;
        EXPECT_EQ(doubled->getPixelsHigh(), 2 * design->getPixelsHigh()) << file;
        // Points are pixels divided by the scale, so twice the pixels at scale 2 must give the
        // same size.
        EXPECT_EQ(doubled->getContentSize(), design->getContentSize()) << file;
    }
}

TEST_F(DoubleSizeSetTest, LayoutsKeepTheirNodeBoxesAndTouchAreasAtEitherScale) {
    for (const char* layout : {"GameScene.csb", "GameWinLayer.csb", "SetLayer.csb", "ChallengeLayer.csb"}) {
        SCOPED_TRACE(layout);
        // Index 0 holds the results at scale 1, index 1 those at scale 2.
        std::vector<std::pair<std::string, Rect>> boxes[2];
        std::vector<std::vector<bool>> hits[2];
        for (int scale : {1, 2}) {
            useScale(scale);
            // useScale() has just emptied the frame cache, so the sheets are loaded again before
            // the layout is built.
            for (const char* sheet : {"cards.plist", "GameScene.plist", "common.plist", "LayerChalleng.plist"}) {
                SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
            }
            // The tree lives for one pass of the loop and owns the nodes behind `widgets`; only
            // copied boxes and hit results are kept for the comparison.
            engine::RefPtr<engine::Node> root(engine::LayoutLoader::createNode(layout, Size(720, 1280)));
            ASSERT_NE(root.get(), nullptr);
            std::vector<engine::Widget*> widgets;
            collect(root.get(), root->getName(), boxes[scale - 1], widgets);
            for (engine::Widget* widget : widgets) {
                // The centre, just inside a corner and just outside three sides of its box.
                const Size size = widget->getContentSize();
                // Points in the widget's own space. For a 100 × 40 widget: (50, 20), (1, 1), (-1,
                // 20), (101, 20) and (50, 41).
                const Vec2 probes[] = {Vec2(size.width / 2, size.height / 2), Vec2(1, 1), Vec2(-1, size.height / 2),
                                       Vec2(size.width + 1, size.height / 2), Vec2(size.width / 2, size.height + 1)};
                std::vector<bool> row;
                for (const Vec2& probe : probes) {
                    // No particular answer is expected, since a widget may refuse touches; only a
                    // difference between the scales fails.
                    row.push_back(widget->hitTest(widget->convertToWorldSpace(probe)));
                }
                hits[scale - 1].push_back(row);
            }
        }
        // The loop below indexes both lists with the same `i`, so unequal lengths must stop the
        // test first.
        ASSERT_EQ(boxes[1].size(), boxes[0].size());
        // A layout that came out almost empty would otherwise match itself and pass.
        ASSERT_GT(boxes[0].size(), 3u);
        for (std::size_t i = 0; i < boxes[0].size(); ++i) {
            const Rect& one = boxes[0][i].second;
            const Rect& two = boxes[1][i].second;
            EXPECT_EQ(boxes[1][i].first, boxes[0][i].first);
            EXPECT_NEAR(two.origin.x, one.origin.x, 0.01f) << boxes[0][i].first;
            EXPECT_NEAR(two.origin.y, one.origin.y, 0.01f) << boxes[0][i].first;
            EXPECT_NEAR(two.size.width, one.size.width, 0.01f) << boxes[0][i].first;
            EXPECT_NEAR(two.size.height, one.size.height, 0.01f) << boxes[0][i].first;
        }
        // Rows line up by widget, as collect() visits the tree in the same order at both scales.
        EXPECT_EQ(hits[1], hits[0]);
    }
}
