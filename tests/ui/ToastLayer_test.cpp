#include "ui/ToastLayer.h"

#include <gtest/gtest.h>

#include "ui/DialogTestSupport.h"

namespace {

using ToastLayerTest = uitest::UiSceneTest;

TEST_F(ToastLayerTest, AtMostFiveToastsShowAndTheLayerHidesWhenTheLastIsGone) {
    for (int i = 0; i < 7; ++i) {
        handler()->showToast("mode_ok");
    }
    auto* toast = dynamic_cast<ToastLayer*>(m_scene->getChildByName("ToastLayer"));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 600);
    EXPECT_EQ(toast->getChildrenCount(), ToastLayer::kMaxToasts);
    EXPECT_TRUE(toast->isVisible());

    m_harness.stepSeconds(3.0f);
    EXPECT_EQ(toast->getChildrenCount(), 0u);
    EXPECT_FALSE(toast->isVisible());

    handler()->showToast("mode_ok");
    EXPECT_EQ(m_scene->getChildByName("ToastLayer"), toast);
    EXPECT_EQ(toast->getChildrenCount(), 1u);
    EXPECT_TRUE(toast->isVisible());
}

}  // namespace
