#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "UiTestSupport.h"

using engine::Button;
using engine::Vec2;
using engine::Widget;

namespace {

// Records a widget's touch events and clicks as letters: B M E C and "click".
struct Recorder {
    std::vector<std::string> events;
    void attach(Widget* widget) {
        widget->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            static const char* const kNames[] = {"B", "M", "E", "C"};
            events.push_back(kNames[static_cast<int>(type)]);
        });
        widget->addClickEventListener([this](engine::Ref*) { events.push_back("click"); });
    }
};

class WidgetTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        picture("ui/button.png", 100, 40);
        m_button = Button::create("ui/button.png");
        m_button->setPosition(Vec2(360, 640));  // covers x 310..410, y 620..660
        scene()->addChild(m_button);
    }
    Button* m_button = nullptr;
};

}  // namespace

TEST_F(WidgetTest, TouchEventsComeInOrderAndAClickNeedsAStillFingerThatEndsInside) {
    const struct {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 end;
        std::vector<std::string> expected;
    } cases[] = {
        {"tap", {}, Vec2(360, 640), {"B", "E", "click"}},
        {"small wobble", {Vec2(363, 641), Vec2(358, 638)}, Vec2(360, 640), {"B", "M", "M", "E", "click"}},
        {"exactly the limit", {Vec2(365, 640)}, Vec2(365, 640), {"B", "M", "E", "click"}},
        {"six points inside", {Vec2(366, 640)}, Vec2(366, 640), {"B", "M", "C"}},
        {"out and back in", {Vec2(360, 700), Vec2(360, 640)}, Vec2(360, 640), {"B", "M", "M", "C"}},
        {"ends outside", {Vec2(450, 640)}, Vec2(450, 640), {"B", "M", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        recorder.attach(m_button);
        ASSERT_TRUE(harness().touchBegan(Vec2(360, 640)));
        for (const Vec2& p : c.moves) harness().touchMoved(p);
        harness().touchEnded(c.end);
        EXPECT_EQ(recorder.events, c.expected);
        EXPECT_FALSE(m_button->isHighlighted());
    }
}

TEST_F(WidgetTest, ACancelledTouchEndsAsCanceledWithoutClick) {
    Recorder recorder;
    recorder.attach(m_button);
    harness().touchBegan(Vec2(360, 640));
    EXPECT_TRUE(m_button->isHighlighted());
    harness().touchCancelled(Vec2(360, 640));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"B", "C"}));
}

TEST_F(WidgetTest, TheClickLimitIsMeasuredInTheWidgetsOwnSpace) {
    m_button->setScale(2.0f);  // 8 screen points are 4 of its own
    Recorder recorder;
    recorder.attach(m_button);
    harness().touchBegan(Vec2(360, 640));
    harness().touchMoved(Vec2(368, 640));
    harness().touchEnded(Vec2(368, 640));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"B", "M", "E", "click"}));
}

TEST_F(WidgetTest, HiddenDisabledOrClippedWidgetsRefuseTouches) {
    const struct {
        const char* what;
        std::function<void(Button*)> setup;
        Vec2 point;
        bool taken;
    } cases[] = {
        {"visible and enabled", [](Button*) {}, Vec2(360, 640), true},
        {"outside its box", [](Button*) {}, Vec2(420, 640), false},
        {"hidden", [](Button* b) { b->setVisible(false); }, Vec2(360, 640), false},
        {"disabled", [](Button* b) { b->setEnabled(false); }, Vec2(360, 640), false},
        {"touch off", [](Button* b) { b->setTouchEnabled(false); }, Vec2(360, 640), false},
        {"inside a hidden panel",
         [](Button* b) {
             auto* panel = engine::Layout::create();
             b->getParent()->addChild(panel);
             engine::RefPtr<Button> keep(b);
             b->removeFromParent();
             panel->addChild(b);
             panel->setVisible(false);
         },
         Vec2(360, 640), false},
        {"in the part a clipping panel cuts off",
         [](Button* b) {
             auto* panel = engine::Layout::create();
             panel->setContentSize(engine::Size(360, 1280));  // x 0..360
             panel->setClippingEnabled(true);
             b->getParent()->addChild(panel);
             engine::RefPtr<Button> keep(b);
             b->removeFromParent();
             panel->addChild(b);
         },
         Vec2(380, 640), false},
        {"in the part a clipping panel shows",
         [](Button* b) {
             auto* panel = engine::Layout::create();
             panel->setContentSize(engine::Size(360, 1280));
             panel->setClippingEnabled(true);
             b->getParent()->addChild(panel);
             engine::RefPtr<Button> keep(b);
             b->removeFromParent();
             panel->addChild(b);
         },
         Vec2(340, 640), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_button->removeFromParent();
        m_button = Button::create("ui/button.png");
        m_button->setPosition(Vec2(360, 640));
        scene()->addChild(m_button);
        c.setup(m_button);
        EXPECT_EQ(harness().touchBegan(c.point), c.taken);
        harness().touchEnded(c.point);
    }
}

TEST_F(WidgetTest, ASwallowingWidgetHidesTheTouchFromWidgetsBelow) {
    for (const bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
        Button* top = Button::create("ui/button.png");
        top->setPosition(Vec2(360, 640));
        top->setSwallowTouches(swallow);
        scene()->addChild(top, 1);
        Recorder below;
        below.attach(m_button);
        harness().tap(Vec2(360, 640));
        EXPECT_EQ(below.events.size(), swallow ? 0u : 3u);
        top->removeFromParent();
    }
}

TEST_F(WidgetTest, AButtonZoomsWhilePressedUnlessTurnedOffAndGreysWhenDisabled) {
    engine::Scale9Sprite* picture = m_button->getVirtualRenderer();
    harness().touchBegan(Vec2(360, 640));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.1f);
    harness().touchEnded(Vec2(360, 640));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    m_button->setPressedActionEnabled(false);
    harness().touchBegan(Vec2(360, 640));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    harness().touchEnded(Vec2(360, 640));
    m_button->setEnabled(false);
    EXPECT_EQ(picture->getState(), engine::Scale9Sprite::State::Grey);
    m_button->setEnabled(true);
    EXPECT_EQ(picture->getState(), engine::Scale9Sprite::State::Normal);
}

TEST_F(WidgetTest, AnImageViewKeepsItsPictureSizeUntilToldToStretch) {
    picture("ui/photo.png", 60, 30);
    engine::ImageView* view = engine::ImageView::create("ui/photo.png");
    EXPECT_EQ(view->getContentSize(), engine::Size(60, 30));
    view->setContentSize(engine::Size(200, 200));  // ignored while the size follows the picture
    EXPECT_EQ(view->getContentSize(), engine::Size(60, 30));
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(engine::Size(200, 100));
    EXPECT_EQ(view->getVirtualRenderer()->getPreferredSize(), engine::Size(200, 100));
    picture("ui/other.png", 10, 20);
    EXPECT_TRUE(view->loadTexture("ui/other.png"));
    EXPECT_EQ(view->getContentSize(), engine::Size(200, 100));
    EXPECT_FALSE(view->loadTexture("ui/absent.png"));
    EXPECT_EQ(view->getTextureName(), "ui/other.png");
}

TEST_F(WidgetTest, ACheckBoxClickTogglesItAndReportsTheNewState) {
    picture("ui/box.png", 30, 30);
    picture("ui/cross.png", 30, 30);
    engine::CheckBox* box = engine::CheckBox::create("ui/box.png", "ui/cross.png");
    box->setPosition(Vec2(100, 100));
    scene()->addChild(box);
    std::vector<engine::CheckBox::EventType> events;
    box->addEventListener([&events](engine::Ref*, engine::CheckBox::EventType type) { events.push_back(type); });
    harness().tap(Vec2(100, 100));
    harness().tap(Vec2(100, 100));
    EXPECT_EQ(events, (std::vector<engine::CheckBox::EventType>{engine::CheckBox::EventType::Selected,
                                                              engine::CheckBox::EventType::Unselected}));
    EXPECT_FALSE(box->isSelected());
}

TEST_F(WidgetTest, ATextAtlasTakesTheColonFromTheCellAfterNine) {
    picture("ui/digits.png", 110, 16);  // cells "0123456789:" of 10 × 16
    engine::TextAtlas* atlas = engine::TextAtlas::create("9:", "ui/digits.png", 10, 16, '0');
    EXPECT_EQ(atlas->getContentSize(), engine::Size(20, 16));
    rendertest::CapturingRenderer renderer;
    atlas->visit(renderer, engine::AffineTransform::identity(), 0);
    ASSERT_EQ(renderer.last.size(), 8u);
    EXPECT_FLOAT_EQ(renderer.last[0].u, 90.0f / 110.0f);   // '9': cell 9
    EXPECT_FLOAT_EQ(renderer.last[4].u, 100.0f / 110.0f);  // ':': cell 10
    EXPECT_FLOAT_EQ(renderer.last[5].u, 1.0f);
}
