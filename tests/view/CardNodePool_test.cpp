/*
 * Checks that card nodes are recycled through one shared pool and come back as good as new. The
 * pool tests clear the singleton first, because nodes left idle by earlier tests would upset the
 * counts and the identity checks. They then get a node, change it, put it back and get it again.
 * The table test plays up to 200 random moves through the views and watches the creation counter
 * instead.
 */
#include "view/CardNodePool.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "view/TablePlay.h"
#include "view/ViewFixture.h"

namespace {

using CardNodePoolTest = viewtest::ViewTest;

TEST_F(CardNodePoolTest, AReturnedNodeComesBackResetFromGet) {
    CardNodePool* pool = CardNodePool::getInstance();
    pool->clear();
    CardNode* node = pool->get();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isVisible());
    node->initCard(Card(0, 2, true));
    m_scene->addChild(node, 7);
    node->setRotation(30.0f);
    node->setScale(2.0f);
    node->setCardColor(engine::Color3B(10, 20, 30));
    node->setCardOpacity(40.0f);
    node->getCardSprite()->setScale(0.0f, 1.0f);
    node->getCardSprite()->setPosition(engine::Vec2(5.0f, 5.0f));
    node->open(true);

    pool->put(node);
    EXPECT_EQ(pool->size(), 1u);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_FALSE(node->isVisible());
    pool->put(node);  // already idle
    pool->put(nullptr);
    // Neither the second put nor the null adds an entry. A duplicate entry would let two later
    // callers get the same node.
    EXPECT_EQ(pool->size(), 1u);

    CardNode* again = pool->get();
    EXPECT_EQ(again, node);
    EXPECT_EQ(pool->size(), 0u);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->getRotation(), 0.0f);
    EXPECT_EQ(again->getLocalZOrder(), 0);
    EXPECT_EQ(again->getScale(), 1.0f);
    EXPECT_EQ(again->getCardSprite()->getScaleX(), 1.0f);
    EXPECT_EQ(again->getCardSprite()->getPosition(), engine::Vec2::zero());
    EXPECT_EQ(again->getCardSprite()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(again->getElementValue()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(again->getCardOpacity(), 255.0f);
    EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
    m_scene->addChild(again);
}

TEST_F(CardNodePoolTest, ANodeFromAThemePreviewFollowsTheThemesAgainOnTheTable) {
    CardNodePool* pool = CardNodePool::getInstance();
    pool->clear();
    CardNode* preview = pool->get();
    // Face 3 and back 4 are forced here, and the plain initCard below has to bring both overrides
    // back to 0.
    preview->initCard(Card(1, 5, true), 3, 4);
    pool->put(preview);
    CardNode* node = pool->get();
    ASSERT_EQ(node, preview);
    node->initCard(Card(2, 7, true));
    EXPECT_EQ(node->getFaceOverride(), 0);
    EXPECT_EQ(node->getBackOverride(), 0);
    m_scene->addChild(node);
}

using viewtest::TablePlayTest;

TEST_F(TablePlayTest, MovesBetweenPilesCreateNoCardNodeAfterTheFirstDeal) {
    m_three = true;
    viewtest::dealRandom(42u, *m_collectModel, *m_placeModel, *m_handModel);
    build();
    // Read after the deal is built, so a higher count later means that a move created a node.
    const long created = CardNode::getCreatedCount();
    std::mt19937 random(42u);
    int played = 0;
    for (; played < 200 && playRandomMove(random); ++played) {
    }
    // An unchanged counter proves little if the play stalls after a few moves.
    EXPECT_GT(played, 20);
    EXPECT_EQ(CardNode::getCreatedCount(), created);
    expectModelMatchesViews();
    removeViews();
    // A table built again takes its nodes from the pool.
    build();
    EXPECT_EQ(CardNode::getCreatedCount(), created);
    removeViews();
}

}  // namespace
