/*
 * Plays the reward overlay frame by frame and checks what the player sees, which messages are
 * posted and when the completion callback runs. A test starts an effect through the dialog
 * manager, steps the harness, then reads the overlay and the message recorder that the base
 * fixture sets up. The counter and button positions are stored before a show, because the coins
 * and the wand fly to them. The message and the callback are separate events: gold is announced
 * when the first coin lands, the callback runs once the whole effect is over or is cut short.
 */
#include "theme/EffectAniLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "theme/RewardTestFixture.h"
#include "ui/LayerHandler.h"

namespace {

using engine::Vec2;

class EffectAniLayerTest : public rewardtest::RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        // Where the menu bar and the themes dialog store their counters and the booster button.
        data()->setTopGoldPos(Vec2(130.0f, 1210.0f));
        // The stored points lie far apart, so the place where a coin lands shows which counter the
        // target number chose.
        data()->setThemeGoldPos(Vec2(600.0f, 1150.0f));
        data()->setMagicPos(Vec2(640.0f, 230.0f));
    }
    /// Shows through the dialog manager, as the shop and the menu bar do; counts the callback.
    void showEffect(RewardEnum kind, int amount, int target, int* calls) {
        LayerHandler::getInstance()->showEffect(kind, amount, target, [calls] { ++*calls; });
    }
    // Half a unit of slack per axis absorbs the rounding of positions that are moved a little
    // every frame.
    static void expectNear(const Vec2& actual, const Vec2& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.5f);
        EXPECT_NEAR(actual.y, expected.y, 0.5f);
    }
};

TEST_F(EffectAniLayerTest, CoinsBurstFromAboveTheCentreAndLandOnTheCounterTheTargetNames) {
    struct Case {
        int target;
        Vec2 end;
    };
    const Case cases[] = {{1, Vec2(130.0f, 1210.0f)}, {2, Vec2(600.0f, 1150.0f)}};
    // Both cases use the same overlay, so the second round also checks that a finished effect
    // starts afresh: coins left hidden at scale 1.0 must be visible at 1.5 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The previous round leaves its gold message here, and the checks below compare the whole
        // list.
        m_recorder->posted.clear();
        int calls = 0;
        showEffect(REWARD_GOLD, 100, c.target, &calls);
        ASSERT_TRUE(m_effect->isVisible());
        ASSERT_NE(m_effect->getCoinLight(), nullptr);
        EXPECT_TRUE(m_effect->getCoinLight()->isPlaying());
        expectNear(m_effect->getCoinLight()->getPosition(), Vec2(360.0f, 740.0f));
        for (int tag = 0; tag < EffectAniLayer::kCoinCount; ++tag) {
            engine::Sprite* coin = m_effect->getCoin(tag);
            ASSERT_NE(coin, nullptr);
            EXPECT_TRUE(coin->isVisible());
            EXPECT_FLOAT_EQ(coin->getScale(), 1.5f);
        }
        EXPECT_TRUE(m_recorder->posted.empty());  // nothing lands at once

        m_harness.stepSeconds(0.5f);  // burst over, waiting: every coin within the spread
        // Each axis is checked on its own, so a coin may lie anywhere in a square from 289.5 to
        // 430.5 across and 669.5 to 810.5 up.
        for (int tag = 0; tag < EffectAniLayer::kCoinCount; ++tag) {
            const Vec2 p = m_effect->getCoin(tag)->getPosition();
            EXPECT_LE(std::abs(p.x - 360.0f), 70.5f);
            EXPECT_LE(std::abs(p.y - 740.0f), 70.5f);
        }

        // The counter hears of the gold as the first coin lands, while the others still fly.
        for (int frame = 0; frame < 120 && m_effect->getCoin(0)->isVisible(); ++frame) {
            // A single frame at a time, since a longer step could bring the last coin home as
            // well. The limit of 120 frames ends the loop if coin 0 never lands.
            m_harness.stepFrames(1);
        }
        EXPECT_FALSE(m_effect->getCoin(0)->isVisible());
        EXPECT_TRUE(m_effect->getCoin(EffectAniLayer::kCoinCount - 1)->isVisible());
        EXPECT_EQ(m_recorder->posted, std::vector<std::string>{kMsgGameAddGold});
        EXPECT_EQ(calls, 0);

        // This gives up after five seconds, so it is the checks below that prove the effect ended.
        runEffectToTheEnd();
        for (int tag = 0; tag < EffectAniLayer::kCoinCount; ++tag) {
            engine::Sprite* coin = m_effect->getCoin(tag);
            expectNear(coin->getPosition(), c.end);
            EXPECT_FLOAT_EQ(coin->getScale(), 1.0f);
            EXPECT_FALSE(coin->isVisible());
        }
        // Still a single entry: the coins that land after the first one post nothing more.
        EXPECT_EQ(m_recorder->posted, std::vector<std::string>{kMsgGameAddGold});
        EXPECT_EQ(m_effect->getShownAmount(), 100);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(m_effect->isVisible());
        // One more second would expose a leftover action that runs the callback again.
        m_harness.stepSeconds(1.0f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(EffectAniLayerTest, TheAmountLabelRollsUpToTheRewardWhileTheCoinsBurst) {
    int calls = 0;
    showEffect(REWARD_GOLD, 250, 1, &calls);
    engine::Label* label = m_effect->getAmountLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "+0");
    m_harness.stepSeconds(0.3f);
    // At 0.3 s the roll is under way, so the number is strictly between 0 and 250. At 0.7 s it is
    // complete, yet the callback has still not run.
    EXPECT_GT(m_effect->getShownAmount(), 0);
    EXPECT_LT(m_effect->getShownAmount(), 250);
    m_harness.stepSeconds(0.4f);
    EXPECT_EQ(label->getString(), "+250");
    EXPECT_EQ(calls, 0);
}

TEST_F(EffectAniLayerTest, TheWandShowsUpThenFliesToTheBoosterButtonAndAnnouncesItOnArrival) {
    int calls = 0;
    showEffect(REWARD_MAGIC, 1, 0, &calls);
    engine::Node* wand = m_effect->getWand();
    ASSERT_NE(wand, nullptr);
    EXPECT_NE(dynamic_cast<engine::Armature*>(wand), nullptr);
    EXPECT_TRUE(wand->isVisible());
    expectNear(wand->getPosition(), Vec2(360.0f, 740.0f));
    // This message is posted during the show itself, before any frame is stepped. The recorder
    // adds the "(1)" from the integer the message carries.
    EXPECT_EQ(m_recorder->posted, std::vector<std::string>{std::string(kMsgGameShowMenu) + "(1)"});

    runEffectToTheEnd();
    // The wand stops beside the stored button position, not on it: (640, 230) becomes (626, 248).
    expectNear(wand->getPosition(), Vec2(640.0f - 14.0f, 230.0f + 18.0f));
    EXPECT_NEAR(wand->getScale(), 0.33f, 1e-3f);
    EXPECT_EQ(m_recorder->posted,
              (std::vector<std::string>{std::string(kMsgGameShowMenu) + "(1)", kMsgGameGetMagic}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::Armature*>(wand)->isPlaying());
}

TEST_F(EffectAniLayerTest, ASecondShowEndsTheRunningEffectWithItsMessageAndCallbackThenPlaysItsOwn) {
    struct Case {
        RewardEnum first;
        RewardEnum second;
        const char* owed;  // what the cut effect had not announced yet
        const char* announced;
    };
    // With gold after gold the owed and the new message have the same name, so the list is cleared
    // between the two phases to tell them apart.
    const Case cases[] = {
        {REWARD_GOLD, REWARD_MAGIC, kMsgGameAddGold, kMsgGameGetMagic},
        {REWARD_MAGIC, REWARD_GOLD, kMsgGameGetMagic, kMsgGameAddGold},
        {REWARD_GOLD, REWARD_GOLD, kMsgGameAddGold, kMsgGameAddGold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        int firstCalls = 0;
        int secondCalls = 0;
        showEffect(c.first, 100, 1, &firstCalls);
        // 0.3 s is early enough that the first effect has not announced its reward. The clear
        // below drops what it posted on starting, such as the wand's menu message.
        m_harness.stepSeconds(0.3f);
        m_recorder->posted.clear();
        showEffect(c.second, 100, 1, &secondCalls);
        // No frame is stepped after the second show, so the first effect's callback must run
        // inside that call.
        EXPECT_EQ(firstCalls, 1);
        ASSERT_FALSE(m_recorder->posted.empty());
        // Only the front is compared, because a wand as the second effect adds its menu message
        // right behind the owed one.
        EXPECT_EQ(m_recorder->posted.front(), c.owed);
        EXPECT_TRUE(m_effect->isVisible());
        EXPECT_EQ(secondCalls, 0);
        m_recorder->posted.clear();
        runEffectToTheEnd();
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(secondCalls, 1);
        ASSERT_FALSE(m_recorder->posted.empty());
        EXPECT_EQ(m_recorder->posted.back(), c.announced);
        EXPECT_FALSE(m_effect->isVisible());
    }
}

TEST_F(EffectAniLayerTest, AnUnknownKindHidesTheOverlayAndRunsTheCallbackAtOnce) {
    int calls = 0;
    // The callback has to run even for a kind that has no effect, or a caller waiting for it would
    // never go on.
    showEffect(static_cast<RewardEnum>(7), 100, 1, &calls);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_FALSE(m_effect->isEffectRunning());
    m_harness.stepSeconds(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_recorder->posted.empty());
}

TEST_F(EffectAniLayerTest, WhileAnEffectPlaysTheTableBelowGetsNoTouch) {
    int tableTouches = 0;
    engine::Node* table = engine::Node::create();
    // The table is as large as the scene and sits at z-order 0, below the overlay at 600, so the
    // tapped point lies on both.
    table->setContentSize(m_scene->getContentSize());
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&tableTouches](engine::Touch*, engine::Event*) {
        ++tableTouches;
        return true;
    };
    table->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, table);
    m_scene->addChild(table, 0);
    int calls = 0;
    showEffect(REWARD_GOLD, 100, 1, &calls);
    m_harness.tap(Vec2(360.0f, 300.0f));
    EXPECT_EQ(tableTouches, 0);
    runEffectToTheEnd();
    // The same tap now reaches the table, which proves that the earlier zero came from the overlay
    // and not from a tap that missed.
    m_harness.tap(Vec2(360.0f, 300.0f));
    EXPECT_EQ(tableTouches, 1);
}

}  // namespace
