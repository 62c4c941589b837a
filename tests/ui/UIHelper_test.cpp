#include "ui/UIHelper.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "ui/DialogTestSupport.h"
#include "ui/NodeEx.h"

namespace {

engine::Node* named(const char* name, engine::Node* parent) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    if (parent != nullptr) {
        parent->addChild(node);
    }
    return node;
}

// root ─ a ─ b ─ c (deep)
//      └ x ─ c (shallow, added later)
struct Tree {
    engine::RefPtr<engine::Node> root;
    engine::Node* deepC;
    engine::Node* shallowC;
    Tree() : root(named("root", nullptr)) {
        engine::Node* b = named("b", named("a", root.get()));
        deepC = named("c", named("deep", b));
        shallowC = named("c", named("x", root.get()));
    }
};

TEST(UIHelperSeek, FindsTheShallowestNodeOfTheNameBreadthFirst) {
    Tree tree;
    EXPECT_EQ(UIHelper::seekNodeByName(tree.root.get(), "c"), tree.shallowC);
    EXPECT_EQ(UIHelper::seekNodeByName(tree.root.get(), "root"), tree.root.get());
    EXPECT_EQ(UIHelper::seekNodeByName(tree.root.get(), "nothing"), nullptr);
    EXPECT_EQ(UIHelper::seekNodeByName(nullptr, "c"), nullptr);
}

TEST(NodeExFind, FollowsThePathChildByChildAndNeverSearchesDeeper) {
    Tree tree;
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"a/b/deep/c", true}, {"x/c", true},   {"a/missing/deep", false},
        {"a/c", false},       {"c", false},    {"", false},
        {"a//b", false},      {"a/b/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Node* node = NodeEx::findPath(tree.root.get(), c.path);
        EXPECT_EQ(node != nullptr, c.found);
    }
    EXPECT_EQ(NodeEx::findPath(tree.root.get(), "a/b/deep/c"), tree.deepC);
}

class UIHelperClickTest : public uitest::UiSceneTest {
protected:
    void TearDown() override {
        UIHelper::getInstance()->setTouchEnable(true);
        UiSceneTest::TearDown();
    }
    engine::ImageView* addView(const char* name, float x) {
        engine::ImageView* view = engine::ImageView::create("common/btn_green.png", engine::Widget::TextureResType::Plist);
        view->setName(name);
        view->setPosition(x, 640.0f);
        m_scene->addChild(view);
        return view;
    }
};

TEST_F(UIHelperClickTest, AClosedClickGateIgnoresImageClicksUntilACancelledPressReopensIt) {
    UIHelper* helper = UIHelper::getInstance();
    addView("image", 150.0f);
    addView("once", 360.0f);
    engine::ImageView* guide = addView("guide", 570.0f);
    int imageClicks = 0;
    int onceClicks = 0;
    helper->initImageView(m_scene, "image", [&imageClicks](engine::Ref*) { ++imageClicks; });
    helper->initBtnImageView(m_scene, "once", [&onceClicks](engine::Ref*) { ++onceClicks; }, CLICK_ACTION_SCALE, true);
    guide->setTouchEnabled(true);
    guide->addTouchEventListener([helper](engine::Ref* sender, engine::Widget::TouchEventType type) {
        helper->onGuideButtonImageClick(sender, type, nullptr, CLICK_ACTION_SCALE, 1.0f, 1.0f, false);
    });

    m_harness.tap(engine::Vec2(150.0f, 640.0f));
    EXPECT_EQ(imageClicks, 1);
    m_harness.tap(engine::Vec2(360.0f, 640.0f));  // the one-shot button closes the gate
    EXPECT_EQ(onceClicks, 1);
    EXPECT_FALSE(helper->getTouchEnable());
    m_harness.tap(engine::Vec2(150.0f, 640.0f));
    m_harness.tap(engine::Vec2(360.0f, 640.0f));
    EXPECT_EQ(imageClicks, 1);
    EXPECT_EQ(onceClicks, 1);

    // A press on the guide button dragged away ends cancelled.
    m_harness.touchBegan(engine::Vec2(570.0f, 640.0f));
    m_harness.touchMoved(engine::Vec2(570.0f, 740.0f));
    m_harness.touchEnded(engine::Vec2(570.0f, 740.0f));
    EXPECT_TRUE(helper->getTouchEnable());
    m_harness.tap(engine::Vec2(150.0f, 640.0f));
    EXPECT_EQ(imageClicks, 2);
}

TEST_F(UIHelperClickTest, DisablingTouchCoversTheSceneWithOneBlockerThatSwallowsEveryTouch) {
    UIHelper* helper = UIHelper::getInstance();
    addView("image", 150.0f);
    int imageClicks = 0;
    helper->initImageView(m_scene, "image", [&imageClicks](engine::Ref*) { ++imageClicks; });
    helper->setTouchEnable(false);
    helper->setTouchEnable(false);
    engine::Node* blocker = m_scene->getChildByTag(UIHelper::kTouchBlockerTag);
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->getLocalZOrder(), UIHelper::kTouchBlockerZOrder);
    std::size_t blockers = 0;
    for (engine::Node* child : m_scene->getChildren()) {
        blockers += child->getTag() == UIHelper::kTouchBlockerTag ? 1 : 0;
    }
    EXPECT_EQ(blockers, 1u);
    EXPECT_TRUE(m_harness.tap(engine::Vec2(150.0f, 640.0f)));
    EXPECT_EQ(imageClicks, 0);
    helper->setTouchEnable(true);
    EXPECT_EQ(m_scene->getChildByTag(UIHelper::kTouchBlockerTag), nullptr);
    m_harness.tap(engine::Vec2(150.0f, 640.0f));
    EXPECT_EQ(imageClicks, 1);
}

TEST_F(UIHelperClickTest, SpritesOfMissingFramesAreNull) {
    EXPECT_EQ(UIHelper::createSpriteByFrameName("common/no_such_frame.png"), nullptr);
    EXPECT_NE(UIHelper::createSpriteByFrameName("common/circle_progress.png"), nullptr);
}

}  // namespace
