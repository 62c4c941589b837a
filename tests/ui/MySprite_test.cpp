/*
 * Checks the touch button from touch down to click: press looks, cancelling, touch area, refusals
 * and creation. The tests put a sprite at a fixed point, send touches through the harness and
 * count clicks in the fixture. A harness touch returns whether it was taken, which is how refusals
 * are seen. Clicks and release animations mostly need further frames, so settle() comes between a
 * touch and the final check.
 */
#include "ui/MySprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/render/Sprite.h"
#include "ui/DialogTestSupport.h"
#include "ui/UIHelper.h"

namespace {

const engine::Vec2 kCentre(360.0f, 640.0f);
// Around kCentre this covers x 260 to 460 and y 590 to 690, so a touch leaves the sprite after 100
// points sideways or 50 points up or down.
const engine::Size kSize(200.0f, 100.0f);

class MySpriteTest : public uitest::UiSceneTest {
protected:
    void TearDown() override {
        // The click gate belongs to the shared UIHelper, so it is reopened even when a test stops
        // early; left closed, it would block clicks in the tests that follow.
        UIHelper::getInstance()->setTouchEnable(true);
        UiSceneTest::TearDown();
    }
    /// A 200 x 100 sprite of the green button frame, centred at kCentre, counting clicks.
    MySprite* addSprite(EClickEffect effect) {
        // The callback captures the fixture, so the sprite must not be clicked after the fixture
        // is gone.
        MySprite* sprite = MySprite::createScale9WithSpriteFrameName(
            "common/btn_green.png", kSize, [this](MySprite*) { ++clicks; }, effect);
        sprite->setPosition(kCentre);
        m_scene->addChild(sprite);
        return sprite;
    }
    // Ten frames are enough for the press and release animations and for a click put off to the
    // next frame.
    void settle() { m_harness.stepFrames(10); }

    int clicks = 0;
};

TEST_F(MySpriteTest, EachClickEffectShowsItsPressLookAndClicksAtOrJustAfterTouchUp) {
    struct Case {
        EClickEffect effect;
        float pressedScaleX;
        float pressedScaleY;
        engine::Color3B pressedColor;
        bool clickAtTouchUp;  // GREY calls at once; the others on the next frame
    };
    const engine::Color3B white = engine::Color3B::white();
    const Case cases[] = {
        {CLICK_EFFECT_NONE, 1.0f, 1.0f, white, false},
        {CLICK_EFFECT_GREY, 1.0f, 1.0f, engine::Color3B(166, 166, 166), true},
        {CLICK_EFFECT_SCALE, 0.95f, 0.95f, white, false},
        {CLICK_EFFECT_SQUASH, 1.05f, 0.95f, white, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        clicks = 0;
        MySprite* sprite = addSprite(c.effect);
        ASSERT_TRUE(m_harness.touchBegan(kCentre));
        settle();
        EXPECT_NEAR(sprite->getScaleX(), c.pressedScaleX, 1e-4f);
        EXPECT_NEAR(sprite->getScaleY(), c.pressedScaleY, 1e-4f);
        // The grey tint is put on the inner nine-slice picture, so the colour is read there and
        // not from the sprite itself.
        EXPECT_EQ(sprite->getScale9Sprite()->getColor(), c.pressedColor);
        EXPECT_TRUE(sprite->isPressing());
        m_harness.touchEnded(kCentre);
        // Read before another frame runs: GREY already has its click, the others still have 0 and
        // reach 1 after settle().
        EXPECT_EQ(clicks, c.clickAtTouchUp ? 1 : 0);
        settle();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(sprite->getCallbackActiveTimes(), 1);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
        EXPECT_EQ(sprite->getScale9Sprite()->getColor(), white);
        EXPECT_FALSE(sprite->isPressing());
        // Takes the sprite away so that the next case's sprite, at the same place, does not share
        // its touches.
        sprite->removeFromParent();
    }
}

TEST_F(MySpriteTest, ASecondTouchDuringTheReleaseIsRefusedAndOnlyOnceClickRefusesEveryLaterTouch) {
    MySprite* sprite = addSprite(CLICK_EFFECT_SCALE);
    m_harness.tap(kCentre);
    // No frame has run since the tap, so the sprite is still releasing and refuses the touch;
    // after settle() the same tap is taken.
    EXPECT_FALSE(m_harness.touchBegan(kCentre));  // the release animation has not run yet
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(m_harness.tap(kCentre));
    settle();
    EXPECT_EQ(clicks, 2);

    // Two clicks have already been counted, so the count goes back to 0 before the once-only
    // setting is turned on. The next tap then clicks, and the one after it is refused.
    sprite->setCallbackActiveTimes(0);
    sprite->setIsOnlyOnceClick(true);
    m_harness.tap(kCentre);
    settle();
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(m_harness.tap(kCentre));
    settle();
    EXPECT_EQ(clicks, 3);
}

TEST_F(MySpriteTest, MovementCancelsAPressByTheSwallowAndAxisSettings) {
    struct Case {
        const char* what;
        bool swallow;
        bool swallowVertical;
        engine::Vec2 move;
        bool clicks;
        bool cancelled;  // the cancel callback: only for leaving the touch area
    };
    // A swallowing sprite lets the finger wander inside its area: (30, 30) stays within 100 by 50,
    // while 60 up passes the 50 and cancels. A sprite that does not swallow watches one axis,
    // vertical when swallowVertical is true and horizontal otherwise. There 5 points still click
    // and 6 end the press without the cancel callback; movement along the other axis is ignored.
    const Case cases[] = {
        {"swallowing, 30 points inside", true, true, {30.0f, 30.0f}, true, false},
        {"swallowing, out of the area", true, true, {0.0f, 60.0f}, false, true},
        {"not swallowing, 5 points up", false, true, {0.0f, 5.0f}, true, false},
        {"not swallowing, 6 points up", false, true, {0.0f, 6.0f}, false, false},
        {"not swallowing, 6 points across", false, true, {6.0f, 0.0f}, true, false},
        {"not swallowing horizontally, 6 points across", false, false, {6.0f, 0.0f}, false, false},
        {"not swallowing horizontally, 20 points up", false, false, {0.0f, 20.0f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        int cancels = 0;
        MySprite* sprite = addSprite(CLICK_EFFECT_SCALE);
        sprite->setIsSwallowTouch(c.swallow);
        sprite->setIsSwallowVertical(c.swallowVertical);
        sprite->setOnCancelCallback([&cancels](MySprite*) { ++cancels; });
        ASSERT_TRUE(m_harness.touchBegan(kCentre));
        // The move comes in two halves. In the 6-point cases each half is only 3, so the distance
        // has to be measured from the touch down and not from the previous move.
        m_harness.touchMoved(kCentre + c.move * 0.5f);
        m_harness.touchMoved(kCentre + c.move);
        m_harness.touchEnded(kCentre + c.move);
        settle();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(cancels, c.cancelled ? 1 : 0);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);
        EXPECT_FALSE(sprite->isPressing());
        sprite->removeFromParent();
    }
}

TEST_F(MySpriteTest, TheTouchAreaIsCentredAndTheDebugLayerCoversIt) {
    MySprite* sprite = addSprite(CLICK_EFFECT_NONE);
    sprite->showDebugColor();
    // Set after the debug layer exists, so the layer has to follow the change. Half of 200 x 100
    // is 100 x 50, and centring it leaves (200 - 100) / 2 = 50 and (100 - 50) / 2 = 25 as its
    // corner.
    sprite->setTouchAreaSizeScale(0.5f);
    engine::LayerColor* layer = sprite->getDebugLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), engine::Size(100.0f, 50.0f));
    EXPECT_EQ(layer->getPosition(), engine::Vec2(50.0f, 25.0f));
    EXPECT_EQ(sprite->touchArea(), engine::Rect(50.0f, 25.0f, 100.0f, 50.0f));

    // In the sprite's own coordinates this is (20, 50), left of the area's edge at 50. The next
    // tap is at (60, 70), inside x 50 to 150 and y 25 to 75.
    EXPECT_FALSE(m_harness.tap(kCentre + engine::Vec2(-80.0f, 0.0f)));  // on the picture, off the area
    EXPECT_TRUE(m_harness.tap(kCentre + engine::Vec2(-40.0f, 20.0f)));
    settle();
    EXPECT_EQ(clicks, 1);

    sprite->showDebugColor();  // replaces the old layer
    int layers = 0;
    for (engine::Node* child : sprite->getChildren()) {
        layers += dynamic_cast<engine::LayerColor*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(layers, 1);
}

TEST_F(MySpriteTest, TheDebugSpotIsAnEmptyTranslucentGreenZoneThatScalesWhenTapped) {
    // The game scene's developer spot: 100 x 100, anchored at its left middle.
    MySprite* spot = MySprite::createEmpty(engine::Size(100.0f, 100.0f), [this](MySprite*) { ++clicks; },
                                           CLICK_EFFECT_SCALE);
    ASSERT_NE(spot, nullptr);
    spot->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    spot->setPosition(0.0f, 400.0f);
    spot->showDebugColor();
    m_scene->addChild(spot, 99);
    EXPECT_EQ(spot->getSprite(), nullptr);
    EXPECT_EQ(spot->getScale9Sprite(), nullptr);
    ASSERT_NE(spot->getDebugLayer(), nullptr);
    EXPECT_EQ(spot->getDebugLayer()->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(spot->getDebugLayer()->getOpacity(), 60);
    EXPECT_EQ(spot->getDebugLayer()->getContentSize(), engine::Size(100.0f, 100.0f));
    // With the anchor at the left middle and the position (0, 400), the zone runs from y 350 to
    // 450 and from x 0 to 100. The tap at x 150 further down therefore misses it.
    EXPECT_EQ(spot->rect(), engine::Rect(0.0f, 350.0f, 100.0f, 100.0f));

    ASSERT_TRUE(m_harness.touchBegan(engine::Vec2(50.0f, 400.0f)));
    m_harness.stepFrames(5);
    EXPECT_NEAR(spot->getScaleX(), 0.95f, 1e-4f);
    m_harness.touchEnded(engine::Vec2(50.0f, 400.0f));
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(m_harness.tap(engine::Vec2(150.0f, 400.0f)));
}

TEST_F(MySpriteTest, RefusesTouchesWhenHiddenDisabledWithoutCallbackOrWhenTheCheckSaysNo) {
    MySprite* sprite = addSprite(CLICK_EFFECT_NONE);
    sprite->setVisible(false);
    // Hiding the sprite is enough to make isEnabled() false, although setEnabled() has not been
    // called.
    EXPECT_FALSE(sprite->isEnabled());
    EXPECT_FALSE(m_harness.tap(kCentre));
    sprite->setVisible(true);
    sprite->setEnabled(false);
    EXPECT_FALSE(m_harness.tap(kCentre));
    sprite->setEnabled(true);

    engine::LogCapture log;
    sprite->setTouchCheckCallback([](MySprite*) { return false; });
    EXPECT_FALSE(m_harness.tap(kCentre));
    const auto& lines = log.lines();
    // Whole lines are compared, so the expected text has to match the logged one letter for
    // letter, spelling included.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Korrath MySprite OnTouchBegan _touchCheckCallback != nullpter"),
              lines.end());
    sprite->setTouchCheckCallback([](MySprite*) { return true; });
    engine::Vec2 touchedAt;
    sprite->setTouchOnCallback([&touchedAt](MySprite*, const engine::Vec2& at) { touchedAt = at; });
    EXPECT_TRUE(m_harness.tap(kCentre + engine::Vec2(10.0f, 0.0f)));
    // The callback receives the touch in world coordinates, not relative to the sprite.
    EXPECT_EQ(touchedAt, kCentre + engine::Vec2(10.0f, 0.0f));
    settle();
    EXPECT_EQ(clicks, 1);

    sprite->setCallback(nullptr);
    // A sprite without a click callback refuses the touch, so it goes unhandled instead of being
    // taken without effect.
    EXPECT_FALSE(m_harness.tap(kCentre));
}

TEST_F(MySpriteTest, CalledBeginClicksSoonAfterTouchDownAndNotAgainAtTouchUp) {
    MySprite* sprite = addSprite(CLICK_EFFECT_NONE);
    sprite->setCalledBegin(true);
    ASSERT_TRUE(m_harness.touchBegan(kCentre));
    // Even with this setting the click does not run inside touch down; it follows within the next
    // frames, while the finger is still on the sprite.
    EXPECT_EQ(clicks, 0);
    settle();
    EXPECT_EQ(clicks, 1);
    m_harness.touchEnded(kCentre);
    settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, RestoreDisabledKeepsThePressedLookButTakesTheNextTouch) {
    MySprite* sprite = addSprite(CLICK_EFFECT_GREY);
    sprite->setIsTouchEndRestoreDisable(true);
    m_harness.tap(kCentre);
    EXPECT_EQ(clicks, 1);
    settle();
    // Normally these frames would bring back white. The grey stays, yet the press itself is over,
    // so the next tap is accepted and clicks at once.
    EXPECT_EQ(sprite->getScale9Sprite()->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_TRUE(m_harness.tap(kCentre));
    EXPECT_EQ(clicks, 2);
}

TEST_F(MySpriteTest, HasItsListenerOnlyInTheRunningSceneAndComesBackUnpressedAfterLeavingMidPress) {
    MySprite* sprite = MySprite::createScale9WithSpriteFrameName(
        "common/btn_green.png", kSize, [this](MySprite*) { ++clicks; }, CLICK_EFFECT_SCALE);
    // Removing the sprite from the scene drops the scene's reference; this one keeps it alive so
    // that it can be checked and added again.
    engine::RefPtr<MySprite> keep(sprite);
    sprite->setPosition(kCentre);
    EXPECT_FALSE(m_harness.tap(kCentre));
    m_scene->addChild(sprite);
    ASSERT_TRUE(m_harness.touchBegan(kCentre));
    settle();
    sprite->removeFromParent();  // a dialog closing under the finger
    m_harness.touchEnded(kCentre);
    EXPECT_FALSE(m_harness.tap(kCentre));
    EXPECT_FALSE(sprite->isPressing());
    // No frame has run since the removal, so the scale is put back on leaving the scene and not by
    // the release animation.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1.0f);

    m_scene->addChild(sprite);
    EXPECT_TRUE(m_harness.tap(kCentre));
    settle();
    // The press that was cut off never clicks, not even after the sprite returns: the single click
    // comes from the last tap.
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, ACancelledTouchEndsThePressWithoutAClick) {
    MySprite* sprite = addSprite(CLICK_EFFECT_SCALE);
    int cancels = 0;
    sprite->setOnCancelCallback([&cancels](MySprite*) { ++cancels; });
    ASSERT_TRUE(m_harness.touchBegan(kCentre));
    // Ends the touch from the dispatcher's side without a touch up. The sprite reports it through
    // the cancel callback and is ready for the next tap.
    m_harness.director().getEventDispatcher()->cancelAllTouches();
    settle();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(sprite->isPressing());
    EXPECT_TRUE(m_harness.tap(kCentre));
    settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, TheClosedClickGateBlocksTheSpriteUntilItReopens) {
    addSprite(CLICK_EFFECT_SCALE);
    UIHelper::getInstance()->setTouchEnable(false);  // an ad covers the game
    // The result of this tap is not checked: the gate is about the click not arriving, whether or
    // not the touch was taken.
    m_harness.tap(kCentre);
    settle();
    EXPECT_EQ(clicks, 0);
    UIHelper::getInstance()->setTouchEnable(true);
    m_harness.tap(kCentre);
    settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MySpriteTest, CreationTakesThePictureSizeAndFailsWithoutAPicture) {
    MySprite* sprite = MySprite::createWithSpriteFrameName("common/icon_coin.png", nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), sprite->getSprite()->getContentSize());
    // Unless told otherwise, the touch area is as large as the picture, and the picture sits in
    // the middle of the sprite.
    EXPECT_EQ(sprite->getTouchAreaSize(), sprite->getContentSize());
    EXPECT_EQ(sprite->getSprite()->getPosition(),
              engine::Vec2(sprite->getContentSize().width / 2.0f, sprite->getContentSize().height / 2.0f));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Callers have to check for null: a missing frame or file gives no sprite at all, in contrast
    // to the fallback of the qor_ factories.
    EXPECT_EQ(MySprite::createWithSpriteFrameName("common/no_such_frame.png", nullptr), nullptr);
    EXPECT_EQ(MySprite::createScale9WithSpriteFrameName("common/no_such_frame.png", kSize, nullptr), nullptr);
    EXPECT_EQ(MySprite::create("no/such/file.png", nullptr), nullptr);
}

}  // namespace
