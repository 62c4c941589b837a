/*
 * Checks two services of the base layer: relabelling texts when the language changes, and finding
 * typed nodes in a loaded layout. Each test creates its own layers and holds them in reference
 * pointers, without adding them to the scene.
 */
#include "ui/BaseLayer.h"

#include <gtest/gtest.h>

#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "lang/LangMessages.h"
#include "ui/DialogTestSupport.h"
#include "ui/UIHelper.h"

namespace {

using BaseLayerTest = uitest::UiSceneTest;

// Both layers label a text as soon as it is added, but only the one registered for language
// changes labels it again on the message.
TEST_F(BaseLayerTest, LanguageChangeRelabelsRegisteredTextsOnlyOnLayersThatRegister) {
    engine::RefPtr<BaseLayer> registering(engine::createObject<BaseLayer>());
    engine::RefPtr<BaseLayer> plain(engine::createObject<BaseLayer>());
    registering->setRegisterMultiLang(true);
    engine::RefPtr<engine::Text> a(engine::Text::create());
    engine::RefPtr<engine::Text> b(engine::Text::create());
    registering->addMultiLangText(a.get(), "mode_ok");
    plain->addMultiLangText(b.get(), "mode_ok");
    const std::string text = getLocalString("mode_ok");
    EXPECT_EQ(a->getString(), text);
    EXPECT_EQ(b->getString(), text);

    // The language itself stays the same, so the texts are overwritten first; otherwise a
    // relabelling could not be seen.
    a->setString("stale");
    b->setString("stale");
    engine::NotificationCenter::getInstance()->postNotification(kMsgAppChangeLanguage);
    EXPECT_EQ(a->getString(), text);
    EXPECT_EQ(b->getString(), "stale");

    // A removed text is left alone by later messages, even on a registered layer.
    registering->removeMultiLangText(a.get());
    a->setString("stale");
    engine::NotificationCenter::getInstance()->postNotification(kMsgAppChangeLanguage);
    EXPECT_EQ(a->getString(), "stale");
}

TEST_F(BaseLayerTest, LayoutLookupsStartAtTheLayoutRootAndFindTypedNodes) {
    engine::RefPtr<BaseLayer> layer(engine::createObject<BaseLayer>());
    ASSERT_TRUE(layer->initCSB("AlterLayer.csb", "mode_info"));
    ASSERT_NE(layer->getRootPanel(), nullptr);
    ASSERT_NE(layer->getCloseButton(), nullptr);
    EXPECT_EQ(layer->getManagedWidgetCount(), 1u);
    EXPECT_NE(layer->findButtonByName("root/okBtn"), nullptr);
    // The node exists but has another type, so the typed lookup returns null instead of a wrong
    // pointer.
    EXPECT_EQ(layer->findTextByName("root/okBtn"), nullptr);  // a button, not a text
    // The second argument sets where the search begins: the button is found below the root panel,
    // then its label below the button.
    EXPECT_NE(layer->findTextByName("txt", layer->findButtonByName("okBtn", layer->getRootPanel())), nullptr);
    EXPECT_EQ(layer->findListViewByName("root"), nullptr);
    engine::Text* title = dynamic_cast<engine::Text*>(UIHelper::seekNodeByName(layer->getCsbRoot(), "title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), getLocalString("mode_info"));
    // A title too long for its box is made smaller.
    EXPECT_EQ(title->getOverflow(), engine::Label::Overflow::Shrink);

    layer->setButtonsTouchEnabled(false);
    EXPECT_FALSE(layer->getCloseButton()->isTouchEnabled());
}

}  // namespace
