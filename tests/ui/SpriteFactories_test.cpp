/*
 * Checks the helpers that build plain sprites, nine-slice sprites and framed nodes from picture
 * names. A missing picture still gives a usable but empty object, so callers can add the result
 * without a null check.
 */
#include "ui/SpriteFactories.h"

#include <gtest/gtest.h>

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "ui/DialogTestSupport.h"
#include "ui/qorNodeFrame.h"

namespace {

using SpriteFactoriesTest = uitest::UiSceneTest;

TEST_F(SpriteFactoriesTest, CreateSpriteFallsBackToAnEmptySpriteAndNeverGivesNull) {
    struct Case {
        const char* name;
        bool hasPicture;
    };
    const Case cases[] = {{"common/icon_coin.png", true}, {"", false}, {"common/no_such_frame.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* sprite = qor_CreateSprite(c.name);
        ASSERT_NE(sprite, nullptr);
        // The requested name is stored on the sprite even when no picture was found, so an empty
        // sprite still tells which one is missing.
        EXPECT_EQ(sprite->getName(), c.name);
        EXPECT_EQ(sprite->getSpriteFrame() != nullptr, c.hasPicture);
    }
}

TEST_F(SpriteFactoriesTest, CreateScale9TakesAPositiveSizeAndFallsBackToAnEmptyNineSlice) {
    engine::Scale9Sprite* sized = qor_CreateScale9Sprite("common/panel_bg.png", engine::Size(300.0f, 200.0f));
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getPreferredSize(), engine::Size(300.0f, 200.0f));
    // A height of 0 makes the whole size count as not given: the 300 is dropped too and the
    // picture keeps its original size.
    engine::Scale9Sprite* natural = qor_CreateScale9Sprite("common/panel_bg.png", engine::Size(300.0f, 0.0f));
    EXPECT_EQ(natural->getPreferredSize(), natural->getOriginalSize());
    engine::Scale9Sprite* missing = qor_CreateScale9Sprite("common/no_such_frame.png", engine::Size(10.0f, 10.0f));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSpriteFrame(), nullptr);
}

TEST_F(SpriteFactoriesTest, NodeFrameStretchesFrameBehindAndCoverInFront) {
    const engine::Size size(400.0f, 250.0f);
    qorNodeFrame* framed = qorNodeFrame::create(size, "common/panel_bg.png", "common/panel_inner.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), size);
    for (engine::Scale9Sprite* picture : {framed->getFrame(), framed->getCover()}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPreferredSize(), size);
        // With centred anchors at the origin, both pictures reach from (-200, -125) to (200, 125)
        // around the node's origin.
        EXPECT_EQ(picture->getPosition(), engine::Vec2());
        EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    EXPECT_EQ(framed->getFrame()->getLocalZOrder(), qorNodeFrame::kFrameZOrder);
    EXPECT_EQ(framed->getCover()->getLocalZOrder(), qorNodeFrame::kCoverZOrder);
    // The cover is optional: without a third name there is none, and getCover() gives null.
    EXPECT_EQ(qorNodeFrame::create(size, "common/panel_bg.png")->getCover(), nullptr);
}

}  // namespace
