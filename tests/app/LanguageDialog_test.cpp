/*
 * Checks the language list dialog: its rows, the tick on the current language, the effect of a
 * choice on screens already open, and the scroll position on opening. The rows come from the
 * support file that the language manager reads, and that manager outlives a test, so the fixture
 * saves the search paths, reads the file with English current before the test, and restores both
 * afterwards. Choosing a row goes through a real tap, after which the tests read the manager, the
 * recorded messages and the labels.
 */
#include "lang/LanguageDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MenuLayer.h"
#include "app/SettingDialog.h"
#include "app/SettingsFixture.h"
#include "engine/action/CallFuncN.h"  // qorUITableView.h holds CallFuncN references
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "lang/CStrinCfg.h"
#include "lang/LanguageListItem.h"
#include "lang/MultiLangManager.h"
#include "support/TestEnv.h"
#include "ui/qorUITableView.h"
#include "view/CardNode.h"

namespace {

class LanguageDialogTest : public settingstest::SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        // Saved before a test can put its own directory among the paths.
        m_searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        readLanguages();
    }
    void TearDown() override {
        // The paths go back first: reading the languages before that would pick up the support
        // file a test wrote for itself.
        engine::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        readLanguages();
        SettingsDialogTest::TearDown();
    }
    /// The support file read again, English current.
    static void readLanguages() {
        // Reads the records anew, which is what makes a changed search path take effect; the
        // language is set after it.
        MultiLangManager::getInstance()->init();
        MultiLangManager::getInstance()->loadLanguage(LANG_ENGLISH, false);
    }
    static GameLanguage current() { return MultiLangManager::getInstance()->getCurLanguageType(); }

    LanguageDialog* openLanguages() {
        auto* dialog = openDialog<LanguageDialog>(DIALOG_LANGUAGE);
        // Drops what was heard during the opening, so a test can require that a tap posts nothing.
        m_listener->heard.clear();
        return dialog;
    }
    /// The rows in view that show a tick.
    static std::vector<GameLanguage> ticked(LanguageDialog* dialog) {
        std::vector<GameLanguage> out;
        // The bound of 30 exceeds the 25 records of the normal file; rows without an item give
        // null and are skipped.
        for (int i = 0; i < 30; ++i) {
            if (LanguageListItem* item = dialog->getItem(i); item != nullptr && item->isSelected()) {
                out.push_back(item->getLanguage());
            }
        }
        return out;
    }

    std::vector<std::string> m_searchPaths;
};

TEST_F(LanguageDialogTest, RowsShowTheSupportFileInOrderWithTheCurrentLanguageTicked) {
    LanguageDialog* dialog = openLanguages();
    ASSERT_NE(dialog, nullptr);
    const auto& records = MultiLangManager::getInstance()->getDisplayNameList();
    ASSERT_EQ(records.size(), 25u);
    ASSERT_NE(dialog->getTableView(), nullptr);
    EXPECT_EQ(dialog->getTableView()->getCellCount(), 25);
    // Only the first five rows are checked, because a row out of view may have no item.
    for (int i = 0; i < 5; ++i) {
        LanguageListItem* item = dialog->getItem(i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->getLanguage(), records[i].language);
        EXPECT_EQ(item->getNameLabel()->getString(), records[i].displayName);
        EXPECT_EQ(item->getIndex(), i);
    }
    // Comparing the whole list also proves that no other row in view is ticked.
    EXPECT_EQ(ticked(dialog), std::vector<GameLanguage>{LANG_ENGLISH});
}

TEST_F(LanguageDialogTest, ChoosingALanguageRelabelsTheMenuBarAndTheOpenDialogsAtOnce) {
    // The card sheet is loaded before the card size is set and before the menu bar is created.
    ResourceHandler::getInstance()->toloadPlistWithFileName("cards");
    CardNode::setCardScaleAndSize();
    MenuLayer* menu = MenuLayer::create();
    ASSERT_NE(menu, nullptr);
    m_game->addChild(menu, 100);
    auto* setting = openDialog<SettingDialog>(DIALOG_SETTING);
    ASSERT_NE(setting, nullptr);
    // Row 5 of the settings opens the language dialog, so both dialogs are open when the language
    // changes.
    tapOn(setting->getRow(5));
    m_harness.stepSeconds(0.5f);
    auto* dialog = dynamic_cast<LanguageDialog*>(handler()->get(DIALOG_LANGUAGE));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(handler()->isOpen(DIALOG_LANGUAGE));
    engine::Node* menuLabel = UIHelper::seekNodeByName(menu->getCsbRoot(), "setTxt");
    engine::Node* soundRow = UIHelper::seekNodeByName(setting->getRow(0), "text_1");
    engine::Node* title = UIHelper::seekNodeByName(dialog->getCsbRoot(), "title");
    // Kept to prove that the label really changed; equality with the current string alone would
    // also hold if the language had stayed English.
    const std::string englishSound = textOf(soundRow);
    // Taken after the tap on the settings row, so the difference below belongs to the language row
    // alone.
    const int clicksBefore = clicks();
    m_listener->heard.clear();

    LanguageListItem* german = dialog->getItem(2);
    ASSERT_NE(german, nullptr);
    ASSERT_EQ(german->getLanguage(), LANG_GERMAN);
    tapOn(german);
    EXPECT_EQ(current(), LANG_GERMAN);
    EXPECT_EQ(m_listener->count(kMsgAppChangeLanguage), 1);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    // In the same frame, without reopening anything.
    EXPECT_EQ(textOf(menuLabel), "Optionen");
    EXPECT_EQ(textOf(soundRow), getLocalString("set_sound"));
    EXPECT_NE(textOf(soundRow), englishSound);
    EXPECT_EQ(textOf(title), getLocalString("set_language"));
    EXPECT_EQ(ticked(dialog), std::vector<GameLanguage>{LANG_GERMAN});
    // The default of -1 makes a missing key fail the comparison instead of passing for a language.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("key_app_language", -1), LANG_GERMAN);
    ResourceHandler::getInstance()->unloadPlistWithFileName("cards");
}

TEST_F(LanguageDialogTest, TappingTheCurrentLanguageOnlyPlaysTheClick) {
    LanguageDialog* dialog = openLanguages();
    ASSERT_NE(dialog, nullptr);
    // Row 0 is English, the language the fixture set, so there is nothing to switch: no message
    // may be heard.
    tapOn(dialog->getItem(0));
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(m_listener->heard.empty());
    EXPECT_EQ(current(), LANG_ENGLISH);
}

TEST_F(LanguageDialogTest, AnUnsupportedRecordIsListedAndChoosingItEndsInEnglish) {
    const std::string dir = testenv::freshDir("languages");
    engine::FileUtils::getInstance()->createDirectory(dir + "data");
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // out and closed before it is read below.
    std::ofstream(dir + "data/language_support.json")
        << R"([{"type": "english", "name": "English"}, {"type": "german", "name": "Deutsch", "support": false}])";
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    readLanguages();
    LanguageDialog* dialog = openLanguages();
    ASSERT_NE(dialog, nullptr);
    // Two rows instead of 25 show that the test's own file was read, and that a record with
    // support set to false still gets a row.
    EXPECT_EQ(dialog->getTableView()->getCellCount(), 2);
    LanguageListItem* german = dialog->getItem(1);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->getNameLabel()->getString(), "Deutsch");
    tapOn(german);
    // The tap on the German row leaves English current, and the tick must agree with that result
    // and not with the row tapped.
    EXPECT_EQ(current(), LANG_ENGLISH);
    EXPECT_EQ(ticked(dialog), std::vector<GameLanguage>{LANG_ENGLISH});
}

TEST_F(LanguageDialogTest, ItOpensWithTheCurrentLanguageInView) {
    MultiLangManager::getInstance()->loadLanguage(LANG_CHINESE_TRADITION, false);  // the last row
    LanguageDialog* dialog = openLanguages();
    ASSERT_NE(dialog, nullptr);
    // Index 24 is the last of 25 rows; an item here already means that the list has scrolled down
    // to it.
    LanguageListItem* last = dialog->getItem(24);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isSelected());
    const engine::Rect view = dialog->getTableView()->getTableView()->getWorldBoundingBox();
    const engine::Rect row = last->getWorldBoundingBox();
    // Both edges of the row must lie within the table, with half a unit allowed for rounding, so a
    // row cut off at the border fails.
    EXPECT_GE(row.getMinY(), view.getMinY() - 0.5f);
    EXPECT_LE(row.getMaxY(), view.getMaxY() + 0.5f);
    tapOn(last);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(m_listener->heard.empty());
}

}  // namespace
