/*
 * Checks the loading layer shown through the handler: it spins, takes touches and acts once when
 * its time is up. The tests find it in the scene by name, shorten its timeout and step frames past
 * it. With a callback it stays until hideLoad(); without one it removes itself.
 */
#include "ui/LoadLayer.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "ui/DialogTestSupport.h"

namespace {

using LoadLayerTest = uitest::UiSceneTest;

TEST_F(LoadLayerTest, TimeoutCallbackRunsOnceAfterItsSeconds) {
    int calls = 0;
    engine::Ref* sender = nullptr;
    handler()->showLoad([&](engine::Ref* from) {
        ++calls;
        sender = from;
    });
    auto* load = dynamic_cast<LoadLayer*>(m_scene->getChildByName("LoadLayer"));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->getLocalZOrder(), 700);
    EXPECT_FLOAT_EQ(load->getTimeoutSeconds(), LoadLayer::kDefaultTimeoutSeconds);
    ASSERT_NE(load->getSpinner(), nullptr);
    // Shortened while already showing. The checks then fall at 0.5 s with no call, at 1.5 s with
    // one, and at 3.5 s with still just one.
    load->setTimeoutSeconds(1.0f);

    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(load->getSpinner()->getRotation(), 0.0f);
    m_harness.stepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, load);
    m_harness.stepSeconds(2.0f);
    EXPECT_EQ(calls, 1);

    handler()->hideLoad();
    EXPECT_EQ(m_scene->getChildByName("LoadLayer"), nullptr);
}

TEST_F(LoadLayerTest, ShowingAgainReplacesTheSpinnerAndOneWithoutCallbackRemovesItselfAtTimeout) {
    handler()->showLoad(nullptr);
    handler()->showLoad(nullptr);
    // Counted by name, because getChildByName() gives a single node and would not reveal a second
    // layer.
    std::size_t layers = 0;
    for (engine::Node* child : m_scene->getChildren()) {
        layers += child->getName() == "LoadLayer" ? 1 : 0;
    }
    EXPECT_EQ(layers, 1u);
    auto* load = dynamic_cast<LoadLayer*>(m_scene->getChildByName("LoadLayer"));
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(m_harness.tap(engine::Vec2(100.0f, 100.0f)));  // modal while shown
    load->setTimeoutSeconds(0.5f);
    m_harness.stepSeconds(1.0f);
    EXPECT_EQ(m_scene->getChildByName("LoadLayer"), nullptr);
}

}  // namespace
