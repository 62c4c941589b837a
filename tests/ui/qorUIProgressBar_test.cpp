#include "ui/qorUIProgressBar.h"

#include <gtest/gtest.h>

#include "engine/action/CallFunc.h"
#include "ui/DialogTestSupport.h"

namespace {

using ProgressBarTest = uitest::UiSceneTest;

qorUIProgressBar* makeBar() {
    return qorUIProgressBar::create("common/progress_bar.png", "common/progress_bg.png");
}

TEST_F(ProgressBarTest, StartsEmptyLeftToRightWithAFullBackgroundOfThePictureSize) {
    qorUIProgressBar* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(bar->getBackground()->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getContentSize(), engine::Size(60.0f, 28.0f));
    EXPECT_EQ(bar->getBar()->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getBar()->getMidpoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(bar->getBar()->getBarChangeRate(), engine::Vec2(1.0f, 0.0f));
    EXPECT_EQ(bar->getBar()->getLocalZOrder(), 1);
    EXPECT_EQ(bar->getBackground()->getLocalZOrder(), 0);
}

TEST_F(ProgressBarTest, PercentagesAreClampedToTheBounds) {
    struct Case {
        float set;
        float shown;
    };
    const Case cases[] = {{-10.0f, 0.0f}, {0.0f, 0.0f}, {37.5f, 37.5f}, {100.0f, 100.0f}, {250.0f, 100.0f}};
    qorUIProgressBar* bar = makeBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.shown);
        bar->setProgress("common/progress_bar.png", true);  // a new bar picture keeps the value
        EXPECT_EQ(bar->getPercentage(), c.shown);
    }
}

TEST_F(ProgressBarTest, EachDirectionSetsMidpointAndRateOnBothTimers) {
    struct Case {
        eProgressDirection direction;
        engine::Vec2 midpoint;
        engine::Vec2 rate;
    };
    const Case cases[] = {
        {PROGRESS_LEFT_TO_RIGHT, {0.0f, 0.0f}, {1.0f, 0.0f}},
        {PROGRESS_RIGHT_TO_LEFT, {1.0f, 0.0f}, {1.0f, 0.0f}},
        {PROGRESS_TOP_TO_BOTTOM, {0.0f, 1.0f}, {0.0f, 1.0f}},
        {PROGRESS_BOTTOM_TO_TOP, {0.0f, 0.0f}, {0.0f, 1.0f}},
    };
    qorUIProgressBar* bar = makeBar();
    bar->setPercentage(40.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        bar->setDirection(c.direction);
        for (engine::ProgressTimer* timer : {bar->getBar(), bar->getBackground()}) {
            EXPECT_EQ(timer->getMidpoint(), c.midpoint);
            EXPECT_EQ(timer->getBarChangeRate(), c.rate);
        }
        EXPECT_EQ(bar->getPercentage(), 40.0f);
        bar->setProgress("common/progress_bar.png", true);  // the direction carries to a new picture
        EXPECT_EQ(bar->getBar()->getMidpoint(), c.midpoint);
    }
}

TEST_F(ProgressBarTest, AnimationReachesItsEndThenCallsBackAndANewOneReplacesIt) {
    qorUIProgressBar* bar = makeBar();
    m_scene->addChild(bar);
    int firstDone = 0;
    int secondDone = 0;
    bar->animToVal(0.5f, 80.0f, engine::CallFunc::create([&firstDone] { ++firstDone; }));
    m_harness.stepFrames(6);
    const float midway = bar->getPercentage();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 80.0f);
    bar->animToVal(0.2f, 20.0f, engine::CallFunc::create([&secondDone] { ++secondDone; }));
    m_harness.stepSeconds(1.0f);
    EXPECT_EQ(bar->getPercentage(), 20.0f);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);

    bar->animFromValToVal(0.2f, 150.0f, -5.0f, nullptr);
    m_harness.stepFrames(1);
    EXPECT_LE(bar->getPercentage(), 100.0f);
    m_harness.stepSeconds(1.0f);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
}

TEST_F(ProgressBarTest, RadialBarsAndMissingPicturesStillMakeABar) {
    qorUIProgressBar* radial =
        qorUIProgressBar::create(engine::ProgressTimer::Type::Radial, "common/progress_bar.png", "common/progress_bg.png");
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->getBar()->getType(), engine::ProgressTimer::Type::Radial);

    qorUIProgressBar* missing = qorUIProgressBar::create("common/no_bar.png", "");
    ASSERT_NE(missing, nullptr);
    missing->setPercentage(50.0f);
    EXPECT_EQ(missing->getPercentage(), 50.0f);
    EXPECT_EQ(missing->getContentSize(), engine::Size());
}

TEST_F(ProgressBarTest, AnchorScaleOffsetAndColoursGoToTheirLayers) {
    qorUIProgressBar* bar = makeBar();
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(bar->getBar()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(bar->getBackground()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    bar->setProgressBg("common/progress_bg.png");  // a new picture takes the stored anchor
    EXPECT_EQ(bar->getBackground()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    bar->setProgressBarScale(2.0f);
    EXPECT_EQ(bar->getBar()->getScaleY(), 2.0f);
    bar->setProgressBgScale(1.5f, 0.5f);
    EXPECT_EQ(bar->getBackground()->getScaleX(), 1.5f);
    EXPECT_EQ(bar->getBackground()->getScaleY(), 0.5f);
    bar->setProgressBarOffset(3.0f, -2.0f);
    bar->setProgressBarOffset(1.0f, 0.0f);
    EXPECT_EQ(bar->getBar()->getPosition(), engine::Vec2(4.0f, -2.0f));
    bar->setProgressColor(engine::Color3B(10, 20, 30));
    bar->setProgressBgColor(engine::Color3B(40, 50, 60));
    EXPECT_EQ(bar->getBar()->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(bar->getBackground()->getColor(), engine::Color3B(40, 50, 60));
}

}  // namespace
