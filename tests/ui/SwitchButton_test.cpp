#include "ui/SwitchButton.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "lang/MultiLangLabelTTF.h"
#include "ui/DialogTestSupport.h"
#include "util/ResourceHandler.h"

namespace {

using SwitchButtonTest = uitest::UiSceneTest;

bool shows(const engine::Sprite* sprite, const char* frame) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
}

void expectLooksLike(const SwitchButton& button, bool on) {
    EXPECT_TRUE(shows(button.getBackground(), on ? SwitchButton::kOnBackground : SwitchButton::kOffBackground));
    const float trackWidth = button.getBackground()->getContentSize().width;
    const float knobHalf = button.getKnob()->getContentSize().width / 2.0f;
    EXPECT_FLOAT_EQ(button.getKnob()->getPositionX(), on ? trackWidth - (knobHalf - 5.0f) : knobHalf - 5.0f);
    EXPECT_FLOAT_EQ(button.getKnob()->getPositionY(), button.getBackground()->getContentSize().height / 2.0f - 14.0f);
    EXPECT_EQ(button.getOnLabel()->isVisible(), on);
    EXPECT_EQ(button.getOffLabel()->isVisible(), !on);
}

TEST_F(SwitchButtonTest, ShowsItsStateWithTrackKnobAndLabel) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        SwitchButton* button = SwitchButton::create(on);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getIsOn(), on);
        EXPECT_EQ(button->getContentSize(), button->getBackground()->getContentSize());
        expectLooksLike(*button, on);
        EXPECT_EQ(button->getOnLabel()->getKey(), "ON");
        EXPECT_EQ(button->getOffLabel()->getKey(), "OFF");
        EXPECT_EQ(button->getOnLabel()->getColor(), engine::Color3B(135, 70, 0));
        EXPECT_EQ(button->getOnLabel()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
        EXPECT_EQ(button->getOffLabel()->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    }
}

TEST_F(SwitchButtonTest, AnimatedSwitchSlidesTheKnobBeforeThePicturesChange) {
    SwitchButton* button = SwitchButton::create(false);
    m_scene->addChild(button);
    const float offX = button->getKnob()->getPositionX();
    button->setSwitch(true, true);
    EXPECT_TRUE(button->getIsOn());
    m_harness.stepFrames(1);
    EXPECT_GT(button->getKnob()->getPositionX(), offX);
    EXPECT_TRUE(shows(button->getBackground(), SwitchButton::kOffBackground));  // still sliding
    EXPECT_FALSE(button->getOnLabel()->isVisible());
    m_harness.stepFrames(10);
    expectLooksLike(*button, true);

    button->setSwitch(false, false);
    expectLooksLike(*button, false);
}

TEST_F(SwitchButtonTest, SwitchingToTheCurrentStateDoesNothing) {
    SwitchButton* button = SwitchButton::create(true);
    m_scene->addChild(button);
    button->getKnob()->setPositionX(50.0f);  // a look that initView would reset
    button->setSwitch(true, true);
    button->setSwitch(true, false);
    EXPECT_EQ(button->getKnob()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(button->getKnob()->getPositionX(), 50.0f);
}

TEST_F(SwitchButtonTest, SetIsOnStoresTheStateOnly) {
    SwitchButton* button = SwitchButton::create(false);
    button->setIsOn(true);
    expectLooksLike(*button, false);
    button->initView();
    expectLooksLike(*button, true);
}

TEST_F(SwitchButtonTest, CreationFailsWithoutTheCommonSheet) {
    ResourceHandler::getInstance()->unloadPlistWithFileName("common");
    EXPECT_EQ(SwitchButton::create(true), nullptr);
}

}  // namespace
