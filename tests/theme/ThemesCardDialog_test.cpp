/*
 * Opens the card dialog for one face and checks its card list, its unlocked count, its Use button
 * and what using the face changes. Cards and cups are unlocked in the shared managers before the
 * dialog opens, so that it shows the prepared state. Face 6 is the one in use at the start of each
 * test, and unlocks made by one case stay in force for the later cases of the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "theme/ThemesCardDialog.h"
#include "theme/ThemesCardItem.h"
#include "theme/ThemesDialogFixture.h"

namespace {

class ThemesCardDialogTest : public themetest::ThemesTest {
protected:
    ThemesCardDialog* openCards(int face) {
        auto* dialog = dynamic_cast<ThemesCardDialog*>(handler()->open(DIALOG_THEMES_CARD, face));
        m_harness.stepSeconds(0.5f);
        m_recorder->posted.clear();
        return dialog;
    }
    // A locked card is recognised by its sprite colour, which must be exactly grey 150 in all
    // three channels.
    static bool tinted(ThemesCardItem* item) {
        const engine::Color3B& color = item->getCard()->getCardSprite()->getColor();
        return color.r == 150 && color.g == 150 && color.b == 150;
    }
};

TEST_F(ThemesCardDialogTest, ListsTheFiftyTwoCardsRowByRowWithTheLockedOnesTintedAndTheirCount) {
    // The first card, one from the second row and the last one cover both ends of the list.
    for (int index : {0, 7, 51}) {
        themes()->unlockCardFaceDesc(5, index);
    }
    ThemesCardDialog* dialog = openCards(5);
    ASSERT_NE(dialog, nullptr);
    const std::vector<ThemesCardItem*>& items = dialog->getCardItems();
    ASSERT_EQ(items.size(), 52u);
    for (int k = 0; k < 52; ++k) {
        ThemesCardItem* item = items[static_cast<std::size_t>(k)];
        const Card card = item->getCard()->getCardData();
        // The suit changes fastest, four to a row: item 7 has colour 3 and value 2, item 51 has
        // colour 3 and value 13.
        EXPECT_EQ(card.color, k % 4) << k;
        EXPECT_EQ(card.value, k / 4 + 1) << k;
        EXPECT_TRUE(card.open) << k;
        EXPECT_EQ(item->getCard()->getFaceOverride(), 5) << k;
        const bool unlocked = k == 0 || k == 7 || k == 51;
        EXPECT_EQ(tinted(item), !unlocked) << k;
    }
    // Row by row: four columns, the first row at the top.
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), items[0]->getPositionY());
    // Heights grow upwards, so the first row has the larger y.
    EXPECT_GT(items[0]->getPositionY(), items[4]->getPositionY());
    EXPECT_LT(items[0]->getPositionX(), items[3]->getPositionX());
    EXPECT_EQ(dialog->getCountText()->getString(), "3/52");
    // Three of 52 cards fill the bar to about 5.77 percent.
    EXPECT_NEAR(dialog->getBar()->getPercent(), 300.0f / 52.0f, 0.01f);
}

TEST_F(ThemesCardDialogTest, TheUseButtonFollowsTheFacesState) {
    struct Case {
        const char* name;
        int face;
        int boughtCards;
        bool cup;
        ThemesCardDialog::UseState state;
        const char* text;
        engine::Color3B color;
        bool anyTint;
    };
    // The order matters because nothing is locked again between the cases: face 5 is tried without
    // cards before it gets one, and the cup face without a cup comes before the cup is earned. One
    // card is enough to make face 5 usable while its other cards stay tinted.
    const Case cases[] = {
        {"the face in use", 6, 0, false, ThemesCardDialog::USE_STATE_USING, "In Use", {101, 101, 101}, false},
        {"a free face", 1, 0, false, ThemesCardDialog::USE_STATE_USABLE, "Use", {135, 70, 0}, false},
        {"face 5 without cards", 5, 0, false, ThemesCardDialog::USE_STATE_LOCKED, "Locked", {50, 50, 50}, true},
        {"face 5 with one card", 5, 1, false, ThemesCardDialog::USE_STATE_USABLE, "Use", {135, 70, 0}, true},
        {"a cup face without a cup, never tinted", 3, 0, false, ThemesCardDialog::USE_STATE_LOCKED, "Locked",
         {50, 50, 50}, false},
        {"a cup face with a cup", 4, 0, true, ThemesCardDialog::USE_STATE_USABLE, "Use", {135, 70, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.boughtCards; ++i) {
            themes()->unlockCardFaceRandom(c.face);
        }
        if (c.cup) {
            earnACup();
        }
        ThemesCardDialog* dialog = openCards(c.face);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getUseState(), c.state);
        EXPECT_EQ(dialog->getUseText()->getString(), c.text);
        const engine::Color3B& color = dialog->getUseButton()->getColor();
        EXPECT_EQ(color.r, c.color.r);
        EXPECT_EQ(color.g, c.color.g);
        EXPECT_EQ(color.b, c.color.b);
        bool anyTint = false;
        for (ThemesCardItem* item : dialog->getCardItems()) {
            anyTint = anyTint || tinted(item);
        }
        EXPECT_EQ(anyTint, c.anyTint);
        tapOn(dialog->getUseButton());
        m_harness.stepSeconds(0.5f);
        // A tap closes the dialog only when the face can be used; a locked face or the one already
        // in use leaves it open.
        EXPECT_EQ(handler()->isOpen(DIALOG_THEMES_CARD), c.state != ThemesCardDialog::USE_STATE_USABLE);
        if (handler()->isOpen(DIALOG_THEMES_CARD)) {
            // A dialog that stayed open is closed by hand, so the next case opens its own.
            dialog->toCloseLayer(false);
            m_harness.stepSeconds(0.1f);
        }
        // A usable case has just changed the face in use, so face 6 is put back for the next one.
        themes()->setCardFaceID(6);
    }
}

TEST_F(ThemesCardDialogTest, UsingAPartlyBoughtFaceChoosesItAndCloses) {
    const int card = themes()->unlockCardFaceRandom(5);
    CardNode* bought = CardNode::create(ThemesManager::getCardFaceDescCardData(card));
    // The bought card is random, so the other one is picked to differ from it: index 1 if card 0
    // was bought, otherwise index 0.
    CardNode* other = CardNode::create(ThemesManager::getCardFaceDescCardData(card == 0 ? 1 : 0));
    m_scene->addChild(bought);
    m_scene->addChild(other);
    ThemesCardDialog* dialog = openCards(5);
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getUseButton());
    // The choice is checked right after the tap, before the half second in which the dialog
    // closes.
    EXPECT_EQ(themes()->getCardFaceID(), 5);
    // The previous face is remembered because cards not yet bought for face 5 are still drawn with
    // it.
    EXPECT_EQ(themes()->getCardFaceLastID(), 6);
    EXPECT_EQ(m_recorder->posted, (std::vector<std::string>{kMsgThemeCardFace, kMsgRefreshCardQueue}));
    EXPECT_TRUE(sent("e_card_face_click_5,position,1"));
    // The table draws the bought card with face 5 and the others still with face 6.
    EXPECT_TRUE(shows(bought->getCardSprite(), "card_5_1.png"));
    // Both card nodes were created before the tap and are not touched by the test again, so they
    // must have been redrawn or kept in response to the change of face.
    EXPECT_TRUE(shows(other->getCardSprite(), "card_6_1.png"));
    m_harness.stepSeconds(0.5f);
    EXPECT_FALSE(handler()->isOpen(DIALOG_THEMES_CARD));
}

}  // namespace
