/*
 * Runs the themes dialog on a live test scene by tapping its tabs, items and buttons, then checks
 * what the player sees against what the themes manager stored. The starting state (gold, host
 * photo support, saved photo, cards on the table) is set first, then the dialog opens on the
 * tables and a tab tap brings up backs, faces or effects. The message recorder keeps posted
 * messages in order, so tests compare whole lists and clear it between steps where needed. Dialogs
 * opened on top, such as the shop, the unlock notice or the card list, are closed before the test
 * goes on tapping below them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "theme/ThemeCardBackItem.h"
#include "theme/ThemeCardEffItem.h"
#include "theme/ThemeCardFaceItem.h"
#include "theme/ThemeCardTableItem.h"
#include "theme/ThemesDialogFixture.h"
#include "theme/ThemesUnlockDialog.h"
#include "ui/qorUIProgressBar.h"

namespace {

using themetest::ThemesTest;

// Helpers that read the grid of the current tab. Item indices are numbered per tab: a table's or
// effect's index is its id, with -1 for the photo item and 0 for the player's own photo, while
// backs and faces use id - 1. Index 8 is therefore table 8 on the first tab but back 9 on the
// second.
class ThemesDialogTest : public ThemesTest {
protected:
    /// The item indices of the visible grid, in display order (hidden items left out).
    static std::vector<int> shownIndices(ThemesDialog* dialog) {
        // Display order: top row first, left to right.
        std::vector<std::pair<std::pair<float, float>, int>> placed;
        // Y grows upwards, so it is negated to make the top row sort first. Items at (10, 300),
        // (200, 300) and (10, 100) get the keys (-300, 10), (-300, 200) and (-100, 10), which is
        // reading order. Items of one row need exactly the same y, or x would not decide between
        // them.
        for (ThemeItem* item : dialog->getItems()) {
            if (item->isVisible()) {
                placed.push_back({{-item->getPositionY(), item->getPositionX()}, item->getItemIndex()});
            }
        }
        std::sort(placed.begin(), placed.end());
        std::vector<int> indices;
        for (const auto& entry : placed) {
            indices.push_back(entry.second);
        }
        return indices;
    }
    // Sorted by index, not by place on screen, so expected lists are written in ascending order.
    // Visibility is not checked: a hidden item that still carries the mark would show up here too.
    static std::vector<int> selectedIndices(ThemesDialog* dialog) {
        std::vector<int> indices;
        for (ThemeItem* item : dialog->getItems()) {
            if (item->isSelectVisible()) {
                indices.push_back(item->getItemIndex());
            }
        }
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    /// A photo of the player's own saved where the host would put it.
    static std::string savePhoto() {
        const std::string path = testenv::freshDir("themes_photo") + "custom_bg.png";
        // Copies a picture from the built resources, so the photo is one that can really be
        // decoded. Binary mode keeps the bytes unchanged on platforms that translate line ends.
        std::ifstream in(engine::FileUtils::getInstance()->fullPathForFilename("LayerTheme.png"), std::ios::binary);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed on.
        std::ofstream(path, std::ios::binary) << in.rdbuf();
        UDManager::getInstance()->setCustomBgPath(path);
        return path;
    }
    // Faces count from 1 and indices from 0, so face 5 is index 4. The result is null when the
    // lookup finds nothing or finds an item of another type, for instance while another tab is
    // shown; callers check it before use.
    ThemeCardFaceItem* faceItem(ThemesDialog* dialog, int face) {
        return dynamic_cast<ThemeCardFaceItem*>(dialog->findItem(face - 1));
    }
};

// Closing posts both messages although nothing was chosen here. The list is compared whole, so an
// extra message or the reverse order fails as well.
TEST_F(ThemesDialogTest, OpensOnTheTablesWithTheGoldHidesTheTableAndRepostsTableAndBackOnClosing) {
    data()->setGameGold(1234);
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCurrentTab(), THEME_CARD_TABLE);
    ASSERT_NE(dialog->getGoldText(), nullptr);
    EXPECT_EQ(dialog->getGoldText()->getString(), "1234");
    EXPECT_FALSE(m_gameLayer->isVisible());
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{1});

    tapOn(dialog->getCloseButton());
    // Gives the closing animation time to end; only then is the dialog no longer open.
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_THEMES));
    EXPECT_TRUE(m_gameLayer->isVisible());
    EXPECT_EQ(m_recorder->posted, (std::vector<std::string>{kMsgThemeCardTable, kMsgThemeCardBack}));
}

TEST_F(ThemesDialogTest, TheTablesListThePhotoItemOnlyWhenTheHostSupportsPhotosAndTheOwnPhotoOnlyWhenSaved) {
    // The expected order is not plain id order: 1 to 5, then 9 to 23, then 6 to 8, which makes 23
    // tables.
    std::vector<int> builtIn = {1, 2, 3, 4, 5};
    for (int id = 9; id <= 23; ++id) {
        builtIn.push_back(id);
    }
    builtIn.insert(builtIn.end(), {6, 7, 8});
    struct Case {
        bool photos;
        bool saved;
        std::vector<int> head;
    };
    // All four combinations, to show that the two leading items are independent: -1 depends only
    // on the host's photo support and 0 only on a saved photo.
    const Case cases[] = {{true, false, {-1}}, {true, true, {-1, 0}}, {false, false, {}}, {false, true, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "photos " << c.photos << " saved " << c.saved);
        m_host->custom = c.photos;
        // Set in each case, so a photo saved for one case does not carry over into the next.
        UDManager::getInstance()->setCustomBgPath(c.saved ? savePhoto() : std::string());
        ThemesDialog* dialog = openThemes();
        ASSERT_NE(dialog, nullptr);
        std::vector<int> expected = c.head;
        expected.insert(expected.end(), builtIn.begin(), builtIn.end());
        EXPECT_EQ(shownIndices(dialog), expected);
        if (c.saved) {
            auto* own = dynamic_cast<ThemeCardTableItem*>(dialog->findItem(0));
            ASSERT_NE(own, nullptr);
            EXPECT_NE(own->getPhoto(), nullptr);
        }
        dialog->toCloseLayer(false);
        // Lets the delayed part of the close finish before the next case opens the dialog again.
        m_harness.stepSeconds(0.1f);
    }
}

// The path is set but the file behind it holds no picture. The item's visibility follows the path,
// so it stays in the grid, while its photo stays null.
TEST_F(ThemesDialogTest, AnUnreadablePhotoIsLoggedAndLeavesTheOwnPhotoItemWithoutAPicture) {
    const std::string path = testenv::freshDir("themes_photo") + "broken.jpg";
    std::ofstream(path) << "not a picture";
    UDManager::getInstance()->setCustomBgPath(path);
    // Created before the dialog opens, because the message is logged while the table items are
    // being built.
    engine::LogCapture log;
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    auto* own = dynamic_cast<ThemeCardTableItem*>(dialog->findItem(0));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->getPhoto(), nullptr);
    EXPECT_TRUE(log.contains("QQQ Error :: updateCustomBg the get custom image is null"));
}

// Goes through the whole life of a custom table: an ordinary choice, the request to the host, then
// the finished photo arriving by notification.
TEST_F(ThemesDialogTest, TappingATableChoosesItAndThePhotoItemAsksTheHostThenShowsAndSelectsTheNewPhoto) {
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    tapItem(dialog->getScrollView(), dialog->findItem(9));
    EXPECT_EQ(themes()->getCardTableID(), 9);
    EXPECT_EQ(m_recorder->posted, std::vector<std::string>{kMsgThemeCardTable});
    EXPECT_TRUE(sent("e_background_click_9"));
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{9});

    // A second tap on table 9 must not post again, so the count stays at 1.
    tapItem(dialog->getScrollView(), dialog->findItem(9));  // the current table: nothing
    EXPECT_EQ(m_recorder->count(kMsgThemeCardTable), 1);

    ASSERT_FALSE(dialog->findItem(0)->isVisible());
    // This tap only asks the host for a picture. Table 9 stays current until a photo has actually
    // been saved.
    tapItem(dialog->getScrollView(), dialog->findItem(-1));
    EXPECT_EQ(m_host->callsStartingWith("getPhotoByGallery(").size(), 1u);
    EXPECT_TRUE(sent("background_custom"));
    EXPECT_EQ(themes()->getCardTableID(), 9);

    // The table scene made the saved photo the table and tells the dialog.
    savePhoto();
    // The test plays the table scene's part. Photo and table id have to be in place before the
    // post, because the dialog reads them while handling it; no frame is stepped before the checks
    // below.
    themes()->setCardTableID(0);
    engine::NotificationCenter::getInstance()->postNotification(kMsgAppCustomThemesDialog);
    auto* own = dynamic_cast<ThemeCardTableItem*>(dialog->findItem(0));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_NE(own->getPhoto(), nullptr);
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{0});
    EXPECT_TRUE(sent("e_background_click_0"));
}

// Tries the same back twice, first one gold short of the price and then with exactly the price, so
// both sides of the limit are covered.
TEST_F(ThemesDialogTest, ALockedBackIsBoughtWithAThousandGoldAndOtherwiseOpensTheShop) {
    // Dealt face down, so its sprite shows the current back and reveals whether the purchase
    // reaches cards already on the table.
    CardNode* tableCard = CardNode::create(Card(0, 5, false));
    m_scene->addChild(tableCard);
    data()->setGameGold(999);
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 2);
    ASSERT_EQ(dialog->getCurrentTab(), THEME_CARD_BACK);
    auto* back7 = dynamic_cast<ThemeCardBackItem*>(dialog->findItem(6));
    ASSERT_NE(back7, nullptr);
    EXPECT_TRUE(back7->getIsLocked());
    EXPECT_TRUE(back7->getPriceTag()->isVisible());

    tapItem(dialog->getScrollView(), back7);
    EXPECT_TRUE(handler()->isOpen(DIALOG_SHOP));
    uitest::TestDialog* shop = testDialog(DIALOG_SHOP);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getDialogParam(), 2);
    EXPECT_EQ(data()->getGameGold(), 999);
    EXPECT_TRUE(themes()->isLockedCardBack(7));
    EXPECT_EQ(themes()->getCardBackID(), 1);
    // The refused purchase posts nothing, which also lets the list after the real purchase be
    // compared without clearing the recorder.
    EXPECT_TRUE(m_recorder->posted.empty());
    handler()->get(DIALOG_SHOP)->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);

    // Exactly the price: 1000 - 1000 leaves 0, and the purchase must still go through.
    data()->setGameGold(1000);
    tapItem(dialog->getScrollView(), back7);
    EXPECT_EQ(data()->getGameGold(), 0);
    EXPECT_FALSE(themes()->isLockedCardBack(7));
    EXPECT_EQ(themes()->getCardBackID(), 7);
    EXPECT_FALSE(back7->getPriceTag()->isVisible());
    // The gold message comes before the one for the new back. Buying also selects the back; no
    // second tap is needed.
    EXPECT_EQ(m_recorder->posted, (std::vector<std::string>{kMsgGameAddGold, kMsgThemeCardBack}));
    EXPECT_TRUE(sent("coin_card_back_7"));
    EXPECT_TRUE(sent("e_card_back_click_7"));
    EXPECT_TRUE(shows(tableCard->getCardSprite(), "card_7_0.png"));

    // Owned backs first, then the locked ones, each group by id.
    std::vector<int> order = {1, 2, 3, 4, 7, 19, 20, 21, 22, 23, 24, 5, 6};
    // Back 7 now sits between 4 and 19 in the owned group, and the locked group runs 5, 6, 8 to
    // 18. Together that is 24 backs.
    for (int id = 8; id <= 18; ++id) {
        order.push_back(id);
    }
    std::vector<int> shown;
    // Turns indices back into ids, so the comparison reads in the same numbers as the order above.
    for (int index : shownIndices(dialog)) {
        shown.push_back(index + 1);
    }
    EXPECT_EQ(shown, order);
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{6});

    // The notice shows the bought back; the gold label follows after its pulse.
    auto* notice = dynamic_cast<ThemesUnlockDialog*>(handler()->get(DIALOG_THEMES_UNLOCK));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(handler()->isOpen(DIALOG_THEMES_UNLOCK));
    EXPECT_EQ(notice->getKind(), THEME_CARD_BACK);
    EXPECT_EQ(notice->getItemId(), 7);
    EXPECT_TRUE(shows(notice->getRewardBack(), "card_7_0.png"));
    m_harness.stepSeconds(0.5f);
    EXPECT_EQ(dialog->getGoldText()->getString(), "0");
    tapOn(notice->getClaimButton());
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_THEMES_UNLOCK));
    EXPECT_TRUE(handler()->isOpen(DIALOG_THEMES));
}

// 150 gold pays for the first card at 100 and leaves 50, which is too little for the second at
// 200. One starting amount thus covers both a purchase and a refusal.
TEST_F(ThemesDialogTest, TheFirstCardOfFaceFiveCostsAHundredAndMakesTheFaceCurrentWithTheLastFaceStandingIn) {
    data()->setGameGold(150);
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 3);
    EXPECT_EQ(shownIndices(dialog), (std::vector<int>{4, 5, 0, 1, 2, 3}));  // faces 5, 6, 1, 2, 3, 4
    ThemeCardFaceItem* face5 = faceItem(dialog, 5);
    ASSERT_NE(face5, nullptr);
    EXPECT_TRUE(face5->getBuyButton()->isVisible());
    EXPECT_EQ(face5->getPriceText()->getString(), "100");
    EXPECT_FALSE(face5->getUseButton()->isVisible());
    EXPECT_TRUE(face5->getLockMark()->isVisible());

    tapItem(dialog->getScrollView(), face5);  // outside the buttons: the card list
    EXPECT_TRUE(handler()->isOpen(DIALOG_THEMES_CARD));
    EXPECT_EQ(handler()->get(DIALOG_THEMES_CARD)->getDialogParam(), 5);
    handler()->get(DIALOG_THEMES_CARD)->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);

    tapOn(face5->getBuyButton());
    EXPECT_EQ(data()->getGameGold(), 50);
    EXPECT_EQ(themes()->getCardFaceDescNum(5), 1);
    EXPECT_EQ(themes()->getCardFaceID(), 5);
    // Face 5 now has only 1 of its 52 cards, so the face used before, 6, is kept as the last one.
    // Choosing a complete face instead sets both ids to that face, as the tests for faces 1 and 3
    // show.
    EXPECT_EQ(themes()->getCardFaceLastID(), 6);
    EXPECT_EQ(m_recorder->posted,
              (std::vector<std::string>{kMsgGameAddGold, kMsgThemeCardFace, kMsgRefreshCardQueue}));
    EXPECT_TRUE(sent("coin_card_face_5"));
    EXPECT_EQ(face5->getPriceText()->getString(), "200");
    EXPECT_EQ(face5->getCountText()->getString(), "1/52");
    // One card of 52 is about 1.92 percent.
    EXPECT_NEAR(face5->getProgressBar()->getPercentage(), 100.0f / 52.0f, 0.01f);
    EXPECT_EQ(selectedIndices(dialog), (std::vector<int>{4, 5}));  // current 5 and last 6

    auto* notice = dynamic_cast<ThemesUnlockDialog*>(handler()->get(DIALOG_THEMES_UNLOCK));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getKind(), THEME_CARD_FACE);
    EXPECT_EQ(notice->getItemId(), 5);
    // Which of the 52 cards is bought is not assumed. The index is taken from the notice and then
    // checked against the manager's list, where an owned card has the value 1.
    const int bought = notice->getCardIndex();
    ASSERT_EQ(themes()->getCardFaceDesc(5)[static_cast<std::size_t>(bought)], 1);
    ASSERT_NE(notice->getRewardCard(), nullptr);
    EXPECT_EQ(notice->getRewardCard()->getFaceOverride(), 5);
    // Maps the colour and value of the card shown back to its index, which proves that the notice
    // displays the very card that was bought.
    EXPECT_EQ(ThemesManager::getCardFaceDescCardIndex(notice->getRewardCard()->getCardData().color,
                                                      notice->getRewardCard()->getCardData().value),
              bought);
    notice->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);

    // 50 gold is short of 200: the shop, nothing bought.
    m_recorder->posted.clear();
    // The price rose to 200 after the first card, so the same button now leads to the shop.
    tapOn(face5->getBuyButton());
    EXPECT_TRUE(handler()->isOpen(DIALOG_SHOP));
    EXPECT_EQ(themes()->getCardFaceDescNum(5), 1);
    EXPECT_EQ(data()->getGameGold(), 50);
    EXPECT_TRUE(m_recorder->posted.empty());
}

TEST_F(ThemesDialogTest, ChoosingAFaceRedrawsTheTablesFaceUpCardsAndAFaceWithEveryCardCannotBeBought) {
    // One card of each side: a change of face must redraw the first and leave the second alone.
    CardNode* open = CardNode::create(Card(2, 7, true));
    CardNode* closed = CardNode::create(Card(2, 8, false));
    m_scene->addChild(open);
    m_scene->addChild(closed);
    // The picture name holds the theme id and then the side, 1 for face up and 0 for face down.
    // The game starts with face 6, hence card_6_1.
    ASSERT_TRUE(shows(open->getCardSprite(), "card_6_1.png"));
    // More than enough gold, so when the purchase further down is refused, money cannot be the
    // reason.
    data()->setGameGold(5000);
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 3);
    ThemeCardFaceItem* face1 = faceItem(dialog, 1);
    ASSERT_NE(face1, nullptr);
    EXPECT_FALSE(face1->getBuyButton()->isVisible());  // a free face
    tapOn(face1->getUseButton());
    EXPECT_EQ(themes()->getCardFaceID(), 1);
    EXPECT_EQ(themes()->getCardFaceLastID(), 1);
    EXPECT_EQ(m_recorder->posted, (std::vector<std::string>{kMsgThemeCardFace, kMsgRefreshCardQueue}));
    EXPECT_TRUE(sent("e_card_face_click_1,position,2"));
    EXPECT_TRUE(shows(open->getCardSprite(), "card_1_1.png"));
    EXPECT_TRUE(shows(closed->getCardSprite(), "card_1_0.png"));  // a back stays a back
    // Current and last face are both 1, so only one item is marked.
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{0});

    m_recorder->posted.clear();
    tapOn(face1->getUseButton());  // already in use
    EXPECT_TRUE(m_recorder->posted.empty());

    ThemeCardFaceItem* face5 = faceItem(dialog, 5);
    ASSERT_NE(face5, nullptr);
    // Completes the face directly in the manager, which is why the dialog is then told to refresh
    // by hand.
    themes()->unlockCardFaceDesc(5);
    dialog->msgThemeChanged();
    EXPECT_FALSE(face5->getBuyButton()->isVisible());
    EXPECT_TRUE(face5->getUseButton()->isVisible());
    // A hidden button cannot be tapped, so its handler is called directly. It has to check for a
    // complete face itself: the gold stays untouched and a toast appears.
    face5->onClickBuy();  // a stale tap on the hidden button
    EXPECT_EQ(data()->getGameGold(), 5000);
    EXPECT_NE(m_scene->getChildByName(LayerHandler::kToastLayerName), nullptr);
}

// Faces 3 and 4 cannot be bought: while locked they show neither a buy nor a use button. The first
// cup completes both at once, from 0/52 to 52/52.
TEST_F(ThemesDialogTest, CupFacesAreLockedWithoutACupAndCompleteAndUsableAfterTheFirst) {
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    tapTab(dialog, 3);
    for (int face : {3, 4}) {
        ThemeCardFaceItem* item = faceItem(dialog, face);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->getIsLocked()) << face;
        EXPECT_FALSE(item->getUseButton()->isVisible()) << face;
        EXPECT_TRUE(item->getLockMark()->isVisible()) << face;
        EXPECT_FALSE(item->getBuyButton()->isVisible()) << face;
        EXPECT_EQ(item->getCountText()->getString(), "0/52") << face;
    }
    dialog->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);

    // The cup is earned while the dialog is closed, so the new state is seen on the next opening.
    // The item pointers are looked up again after it.
    earnACup();
    dialog = openThemes();
    tapTab(dialog, 3);
    ThemeCardFaceItem* face3 = faceItem(dialog, 3);
    ASSERT_NE(face3, nullptr);
    EXPECT_EQ(themes()->getCardFaceDescNum(3), 52);
    EXPECT_EQ(themes()->getCardFaceDescNum(4), 52);
    EXPECT_FALSE(face3->getIsLocked());
    EXPECT_EQ(face3->getCountText()->getString(), "52/52");
    EXPECT_FLOAT_EQ(face3->getProgressBar()->getPercentage(), 100.0f);
    tapItem(dialog->getScrollView(), face3);  // scrolls it into view, opens its card list
    handler()->get(DIALOG_THEMES_CARD)->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);
    tapOn(face3->getUseButton());
    EXPECT_EQ(themes()->getCardFaceID(), 3);
    EXPECT_EQ(themes()->getCardFaceLastID(), 3);
}

TEST_F(ThemesDialogTest, TappingAnEffectChoosesItAndATabTapDuringTheMarkersMoveIsIgnored) {
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    // Plain taps without a pause between them; the second one must arrive while the marker is
    // still moving to tab 4.
    tapOn(dialog->getTabButton(4));
    tapOn(dialog->getTabButton(2));  // the marker is still on its way
    m_harness.stepSeconds(0.1f);
    EXPECT_EQ(dialog->getCurrentTab(), THEME_CARD_EFFECT);
    // The marker stands exactly on tab 4, so the ignored tap did not divert it halfway.
    EXPECT_FLOAT_EQ(dialog->getTabMarker()->getPositionX(), dialog->getTabButton(4)->getPositionX());
    EXPECT_EQ(shownIndices(dialog), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{0});

    tapItem(dialog->getScrollView(), dialog->findItem(2));
    EXPECT_EQ(themes()->getCardEffectID(), 2);
    EXPECT_EQ(m_recorder->posted, std::vector<std::string>{kMsgThemeCardEffect});
    EXPECT_TRUE(sent("e_bg_effect_click_2"));
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{2});
}

TEST_F(ThemesDialogTest, TheChoicesAndPurchasesSurviveARestart) {
    // Exactly enough for one back at 1000 and the first card of face 5 at 100, so the balance
    // after the restart must be 0.
    data()->setGameGold(1100);
    ThemesDialog* dialog = openThemes();
    ASSERT_NE(dialog, nullptr);
    tapItem(dialog->getScrollView(), dialog->findItem(12));
    tapTab(dialog, 2);
    tapItem(dialog->getScrollView(), dialog->findItem(8));  // back 9, bought
    handler()->get(DIALOG_THEMES_UNLOCK)->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);
    tapTab(dialog, 3);
    ThemeCardFaceItem* face5Item = faceItem(dialog, 5);
    ASSERT_NE(face5Item, nullptr);
    tapOn(face5Item->getBuyButton());
    handler()->get(DIALOG_THEMES_UNLOCK)->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);
    tapTab(dialog, 4);
    tapItem(dialog->getScrollView(), dialog->findItem(1));
    dialog->toCloseLayer(false);
    m_harness.stepSeconds(0.1f);
    // The bought card differs from run to run, so the list is copied before the restart and
    // compared as a whole afterwards.
    const std::vector<int> face5 = themes()->getCardFaceDesc(5);

    relaunch();
    EXPECT_EQ(themes()->getCardTableID(), 12);
    EXPECT_EQ(themes()->getCardBackID(), 9);
    EXPECT_FALSE(themes()->isLockedCardBack(9));
    EXPECT_EQ(themes()->getCardFaceID(), 5);
    EXPECT_EQ(themes()->getCardFaceLastID(), 6);
    EXPECT_EQ(themes()->getCardFaceDesc(5), face5);
    // The next price follows from the one restored card: still 200, not 100 again.
    EXPECT_EQ(themes()->getNeedGoldBuyFace(), 200);
    EXPECT_EQ(themes()->getCardEffectID(), 1);
    EXPECT_EQ(data()->getGameGold(), 0);

    // The restored choices must also be marked in a newly opened dialog, not just be present in
    // the manager.
    dialog = openThemes();
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{12});
    tapTab(dialog, 2);
    EXPECT_EQ(selectedIndices(dialog), std::vector<int>{8});
    ASSERT_NE(dialog->findItem(8), nullptr);
    EXPECT_FALSE(dialog->findItem(8)->getIsLocked());
}

}  // namespace
