/*
 * Checks how a single card node draws itself, turns, follows theme messages, shakes and answers
 * touches. Pictures are checked by comparing the sprite's frame with the one cached under an
 * expected name, so the card sheets must be loaded before a node is created. Animated behaviour is
 * observed by stepping the harness clock to a moment inside or after the animation. The filtering
 * test stands apart from the fixture because it needs a harness of its own for each screen size.
 */
#include "view/CardNode.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "theme/ThemeMessages.h"
#include "view/ViewFixture.h"

namespace {

using viewtest::ViewTest;

// Compares frame pointers, so the sprite must use the very frame held in the cache. A name the
// cache doesn't know gives false, because a null frame on the sprite is ruled out first.
bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
           sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

using CardNodeTest = ViewTest;

TEST_F(CardNodeTest, TableGeometryComesFromThemeOnesBackAndTheScreenWidth) {
    EXPECT_FLOAT_EQ(CardNode::getCardSize().width, 92.0f);
    EXPECT_FLOAT_EQ(CardNode::getCardSize().height, 130.0f);
    // Seven columns of 92 take 644 of the 720 points of width; the 76 left over are shared by 8
    // gaps, 9.5 each.
    EXPECT_FLOAT_EQ(CardNode::getCardGap(), 9.5f);
}

TEST_F(CardNodeTest, MissingFaceOrBackFramesFallBackToThemeOne) {
    struct Case {
        bool open;
        int face;
        int back;
        const char* frame;
    };
    const Case cases[] = {
        {true, 2, 0, "card_2_1.png"},  {true, 9, 0, "card_1_1.png"},  // no face 9 in the sheet
        {false, 0, 5, "card_5_0.png"}, {false, 0, 30, "card_1_0.png"},  // no back 30
    };
    for (const Case& c : cases) {
        CardNode* node = CardNode::create(Card(0, 5, c.open), c.face, c.back);
        EXPECT_TRUE(shows(node->getCardSprite(), c.frame)) << c.frame << " face " << c.face << " back " << c.back;
    }
    // A missing face also takes its elements from theme 1.
    CardNode* fallback = CardNode::create(Card(3, 7, true), 9, 0);
    EXPECT_TRUE(shows(fallback->getElementValue(), "card_1_valueBlack_7.png"));
}

TEST_F(CardNodeTest, QueenUsesTheBigSuitInFaceTwoAndTheCourtPictureElsewhere) {
    struct Case {
        int face;
        const char* big;
    };
    // Both names carry suit 1, but only the court picture adds the value 12. Face 2 has the same
    // big suit for the queen as its name without a value shows.
    const Case cases[] = {{2, "card_2_colorBig_1.png"},
                          {1, "card_1_colorBig_1_12.png"},
                          {3, "card_3_colorBig_1_12.png"},
                          {6, "card_6_colorBig_1_12.png"}};
    for (const Case& c : cases) {
        CardNode* node = CardNode::create(Card(1, 12, true), c.face, 0);
        EXPECT_TRUE(shows(node->getElementColorBig(), c.big)) << c.big;
        EXPECT_TRUE(shows(node->getElementValue(), "card_" + std::to_string(c.face) + "_valueRed_12.png"));
        EXPECT_TRUE(node->getElementColorBig()->isVisible());
    }
    // Face 2 stands the small suit at the bottom right; the others at the top right.
    CardNode* two = CardNode::create(Card(1, 12, true), 2, 0);
    EXPECT_EQ(two->getElementColorSmall()->getAnchorPoint(), engine::Vec2(1.0f, 0.0f));
    // Measured from the card's lower left corner: the right edge of the small suit stands at 82,
    // its lower edge at 15.
    EXPECT_EQ(two->getElementColorSmall()->getPosition(), engine::Vec2(92.0f - 10.0f, 15.0f));
}

TEST_F(CardNodeTest, TurningWithoutAnimationShowsTheOtherSideAtOnceAndTheSameSideIsANoOp) {
    struct Case {
        bool startOpen;
        bool open;  // open(false) or close(false)
        bool endOpen;
    };
    // The last two cases ask for the side that is already up and must change nothing.
    const Case cases[] = {{false, true, true}, {true, false, false}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        CardNode* node = CardNode::create(Card(2, 1, c.startOpen));
        m_scene->addChild(node);
        if (c.open) {
            node->open(false);
        } else {
            node->close(false);
        }
        EXPECT_EQ(node->getCardData().open, c.endOpen);
        EXPECT_TRUE(shows(node->getCardSprite(), c.endOpen ? "card_1_1.png" : "card_1_0.png"));
        EXPECT_EQ(node->getCardSprite()->getNumberOfRunningActions(), 0u);
        // A face-down card may have no value element at all or a hidden one; both count as not
        // shown.
        EXPECT_EQ(node->getElementValue() != nullptr && node->getElementValue()->isVisible(), c.endOpen);
    }
}

TEST_F(CardNodeTest, AnimatedOpenFlipsTheFlagAtOnceAndDrawsTheFaceAtTheFold) {
    CardNode* node = CardNode::create(Card(0, 9, false));
    m_scene->addChild(node);
    node->open(true);
    // The data changes when the turn starts, while the sprite keeps the back until the fold. Code
    // that reads the card during the flip therefore already sees it open.
    EXPECT_TRUE(node->getCardData().open);
    EXPECT_TRUE(shows(node->getCardSprite(), "card_1_0.png"));
    m_harness.stepSeconds(0.12f);
    EXPECT_TRUE(shows(node->getCardSprite(), "card_1_1.png"));
    m_harness.stepSeconds(0.12f);
    EXPECT_FLOAT_EQ(node->getCardSprite()->getScaleX(), 1.0f);
    node->close(true);  // 0.05 s per half
    // 0.07 s falls between the fold at 0.05 s and the end at 0.1 s, so the back is drawn before
    // the flip is over.
    m_harness.stepSeconds(0.07f);
    EXPECT_TRUE(shows(node->getCardSprite(), "card_1_0.png"));
}

TEST_F(CardNodeTest, ThemeMessagesRedrawOnlyTheMatchingSideWithoutOverride) {
    CardNode* up = CardNode::create(Card(0, 3, true));
    CardNode* down = CardNode::create(Card(0, 4, false));
    CardNode* forced = CardNode::create(Card(0, 5, true), 6, 0);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();

    // After the face change only the open card without an override is redrawn: the closed one has
    // no face to show, and the forced one keeps face 6.
    ThemesManager::getInstance()->setCardFaceID(2);
    center->postNotification(kMsgThemeCardFace);
    EXPECT_TRUE(shows(up->getCardSprite(), "card_2_1.png"));
    EXPECT_TRUE(shows(down->getCardSprite(), "card_1_0.png"));
    EXPECT_TRUE(shows(forced->getCardSprite(), "card_6_1.png"));

    ThemesManager::getInstance()->setCardBackID(3);
    center->postNotification(kMsgThemeCardBack);
    EXPECT_TRUE(shows(down->getCardSprite(), "card_3_0.png"));
    // The back message leaves the open card on face 2.
    EXPECT_TRUE(shows(up->getCardSprite(), "card_2_1.png"));
}

TEST_F(CardNodeTest, ShakeRunsTaggedElevenAndEndsWhereItStarted) {
    CardNode* node = CardNode::create(Card(0, 1, true));
    m_scene->addChild(node);
    node->shake();
    m_harness.stepFrames(3);
    EXPECT_TRUE(node->isShake());
    EXPECT_NE(node->getCardSprite()->getPositionX(), 0.0f);
    // Stopping in mid-swing has to put the sprite back at zero itself, or the picture would stay
    // off the node's centre.
    node->stopShake();
    EXPECT_FALSE(node->isShake());
    EXPECT_EQ(node->getCardSprite()->getPosition(), engine::Vec2::zero());
    node->shake();
    // Left alone, the shake must be over within 0.4 s.
    m_harness.stepSeconds(0.4f);
    EXPECT_FALSE(node->isShake());
    EXPECT_NEAR(node->getCardSprite()->getPositionX(), 0.0f, 1e-3f);
}

TEST_F(CardNodeTest, HitTestCoversTheCardRectangleCentredOnTheNode) {
    CardNode* node = CardNode::create(Card(0, 1, true));
    node->setPosition(engine::Vec2(100.0f, 200.0f));
    m_scene->addChild(node);
    // Half a card is 46 by 65, so this point is the upper left corner and the edge itself counts
    // as a hit. The two misses below lie half a point beyond the right and lower edges.
    EXPECT_TRUE(node->isContainPos(engine::Vec2(100.0f - 46.0f, 200.0f + 65.0f)));
    EXPECT_FALSE(node->isContainPos(engine::Vec2(100.0f + 46.5f, 200.0f)));
    EXPECT_FALSE(node->isContainPos(engine::Vec2(100.0f, 200.0f - 65.5f)));
    // The offset is the touch minus the node's position: 110 - 100 and 190 - 200.
    EXPECT_EQ(node->getTouchOffset(engine::Vec2(110.0f, 190.0f)), engine::Vec2(10.0f, -10.0f));
}

TEST(CardNodeFiltering, CardArtIsSampledNearestAtWholePixelScalesOnly) {
    viewtest::loadBuiltSheets();
    struct Case {
        engine::Size frame;
        bool smooth;
    };
    // Against a design width of 720 the scales are 1, 2 and 1.5. Only the fractional one needs
    // smoothing.
    const Case cases[] = {{engine::Size(720.0f, 1280.0f), false},
                          {engine::Size(1440.0f, 2560.0f), false},
                          {engine::Size(1080.0f, 1920.0f), true}};
    for (const Case& c : cases) {
        // The harness comes before the node, so the screen scale is set by the time the card picks
        // its texture.
        engine::TestHarness harness(c.frame, engine::Size(720.0f, 1280.0f));
        CardNode* node = CardNode::create(Card(0, 1, true));
        EXPECT_EQ(node->getCardSprite()->getSpriteFrame()->getTexture()->isAntiAliased(), c.smooth)
            << c.frame.width;
    }
}

}  // namespace
