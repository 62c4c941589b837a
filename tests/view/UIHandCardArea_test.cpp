#include "view/UIHandCardArea.h"

#include <gtest/gtest.h>

#include "deal/UndoManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/ViewFixture.h"
#include "view/ViewMessages.h"

namespace {

using viewtest::columnX;

/// n cards 0..n-1 of suits and values spread over the deck; face up when `open`.
std::vector<Card> cards(int n, bool open) {
    std::vector<Card> list;
    for (int i = 0; i < n; ++i) {
        list.emplace_back(i % 4, i / 4 + 1, open);
    }
    return list;
}

class UIHandCardAreaTest : public viewtest::ViewTest {
protected:
    void SetUp() override {
        viewtest::ViewTest::SetUp();
        engine::NotificationCenter::getInstance()->addObserver(this, kMsgGameMoveHandEnd,
                                                               [this](engine::Ref*) { ++m_handEnds; });
    }
    void TearDown() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    UIHandCardArea* makeArea(int stock, int waste, bool three = false) {
        m_model = HandCardArea::create();
        std::vector<Card> all = cards(stock + waste, false);
        std::vector<Card> open(all.begin() + stock, all.end());
        for (Card& card : open) {
            card.open = true;
        }
        m_model->initQueueCards(std::vector<Card>(all.begin(), all.begin() + stock), open);
        UIHandCardArea* area = UIHandCardArea::create(m_model);
        area->setIsThreeCardGame(three);
        m_scene->addChild(area);
        return area;
    }
    static float rowY() { return viewtest::kPlaceY + 172.0f - 65.0f + 2.0f; }

    HandCardArea* m_model = nullptr;
    int m_handEnds = 0;
};

TEST_F(UIHandCardAreaTest, WasteFanShowsTheTopThreeCards) {
    struct Case {
        int n;
        std::vector<float> xs;  // card widths, bottom first
        std::vector<bool> visible;
    };
    const Case cases[] = {{2, {-0.38f, 0.0f}, {true, true}},
                          {3, {-0.76f, -0.38f, 0.0f}, {true, true, true}},
                          {5, {-0.76f, -0.76f, -0.76f, -0.38f, 0.0f}, {false, false, true, true, true}}};
    for (const Case& c : cases) {
        UIHandOpenCardQueue* waste = makeArea(0, c.n)->getOpenQueue();
        ASSERT_EQ(waste->size(), c.n);
        for (int i = 0; i < c.n; ++i) {
            const CardNode* node = waste->getCards()[static_cast<std::size_t>(i)];
            EXPECT_NEAR(node->getPositionX(), c.xs[static_cast<std::size_t>(i)] * 92.0f, 1e-3f) << c.n << " " << i;
            EXPECT_EQ(node->isVisible(), c.visible[static_cast<std::size_t>(i)]) << c.n << " " << i;
        }
    }
}

TEST_F(UIHandCardAreaTest, StockAndWasteSitAboveTheirColumnsForEitherHand) {
    struct Case {
        bool left;
        float stockX;
        float wasteX;
    };
    const Case cases[] = {{false, columnX(6), columnX(5)}, {true, columnX(0), columnX(1) + 0.76f * 92.0f}};
    for (const Case& c : cases) {
        GameData::getInstance()->setIsLeftHand(c.left);
        UIHandCardArea* area = makeArea(3, 2);
        EXPECT_NEAR(area->getCloseAreaCardPosW().x, c.stockX, 1e-3f);
        EXPECT_FLOAT_EQ(area->getCloseAreaCardPosW().y, rowY());
        EXPECT_NEAR(area->getOpenAreaLastCardPosW().x, c.wasteX, 1e-3f);
        EXPECT_TRUE(area->isContainPosInCloseArea(engine::Vec2(c.stockX + 45.0f, rowY() - 64.0f)));
        EXPECT_FALSE(area->isContainPosInCloseArea(engine::Vec2(c.stockX + 47.0f, rowY())));
        UIMoveCardQueue* tap = area->searchTouchQue(engine::Vec2(c.stockX, rowY()));
        ASSERT_NE(tap, nullptr);
        EXPECT_TRUE(tap->isEmpty());
        EXPECT_EQ(tap->getArea(), CARD_AREA_HAND_CLOSE);
        UIMoveCardQueue* top = area->searchTouchQue(engine::Vec2(c.wasteX + 30.0f, rowY()));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->getArea(), CARD_AREA_HAND_OPEN);
        EXPECT_EQ(top->getQueData()[0], Card(0, 2, true));
        EXPECT_NEAR(top->getTouchOffset().x, 30.0f, 1e-3f);
        EXPECT_NEAR(top->getTouchOffset().y, 0.0f, 1e-3f);
        EXPECT_EQ(area->getOpenAreaSize(), 1);
    }
}

TEST_F(UIHandCardAreaTest, CounterShowsOneDigitUpToNineTwoFromTenAndNoneWhenEmpty) {
    struct Case {
        int n;
        bool tens;
        bool units;
        const char* tensFrame;
        const char* unitsFrame;
    };
    const Case cases[] = {{0, false, false, "", ""},
                          {1, true, false, "card_img_num_1.png", ""},
                          {9, true, false, "card_img_num_9.png", ""},
                          {10, true, true, "card_img_num_1.png", "card_img_num_0.png"},
                          {24, true, true, "card_img_num_2.png", "card_img_num_4.png"}};
    for (const Case& c : cases) {
        UIHandCardArea* area = makeArea(c.n, 0);
        EXPECT_EQ(area->getTensImage()->isVisible(), c.tens) << c.n;
        EXPECT_EQ(area->getUnitsImage()->isVisible(), c.units) << c.n;
        if (c.tens) {
            EXPECT_EQ(area->getTensImage()->getTextureName(), c.tensFrame) << c.n;
            const float single = c.units ? 0.0f : 5.0f;
            EXPECT_FLOAT_EQ(area->getTensImage()->getPositionX(), columnX(6) - 46.0f + 5.0f + single);
        }
        if (c.units) {
            EXPECT_EQ(area->getUnitsImage()->getTextureName(), c.unitsFrame) << c.n;
        }
    }
    // The counter follows the stock as cards leave it.
    UIHandCardArea* area = makeArea(10, 0);
    area->removeLastCardsOfClose(1);
    EXPECT_FALSE(area->getUnitsImage()->isVisible());
    EXPECT_EQ(area->getTensImage()->getTextureName(), "card_img_num_9.png");
}

TEST_F(UIHandCardAreaTest, DrawThreeDealsThreeThenTheLastTwoThenRecycles) {
    UIHandCardArea* area = makeArea(5, 0, true);
    UndoManager* undo = UndoManager::getInstance();
    const UndoInfo turn{CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0, 3, 0, false};

    area->flipCard();
    EXPECT_EQ(area->getCloseAreaSize(), 2);
    EXPECT_EQ(area->getOpenAreaSize(), 0);  // still in flight
    m_harness.stepSeconds(0.2f);
    ASSERT_EQ(area->getOpenAreaSize(), 3);
    EXPECT_EQ(m_handEnds, 1);
    ASSERT_EQ(undo->getUndoInfos().size(), 1u);
    EXPECT_EQ(undo->getBack(), turn);
    // The stock's former top lies lowest, the last card dealt on top, all face up.
    const CardQueue waste = area->getOpenQueue()->getQueData();
    EXPECT_EQ(waste[0], Card(0, 2, true));
    EXPECT_EQ(waste[2], Card(2, 1, true));
    EXPECT_TRUE(waste.isAllOpen());
    EXPECT_TRUE(area->getOpenQueue()->isAllCardsOpen());

    area->flipCard();
    m_harness.stepSeconds(0.2f);
    EXPECT_EQ(area->getCloseAreaSize(), 0);
    ASSERT_EQ(area->getOpenAreaSize(), 5);
    EXPECT_EQ(undo->getBack().cardsNum, 2);
    for (int i = 0; i < 5; ++i) {  // the fan after the slides
        const float expected = -std::min(4 - i, 2) * 0.38f * 92.0f;
        EXPECT_NEAR(area->getOpenQueue()->getCards()[static_cast<std::size_t>(i)]->getPositionX(), expected, 1e-2f) << i;
    }

    area->flipCard();  // empty stock: the waste goes back
    EXPECT_EQ(area->getCloseAreaSize(), 5);
    EXPECT_EQ(area->getOpenAreaSize(), 0);
    EXPECT_EQ(undo->getBack(), (UndoInfo{CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0, 5, 0, false}));
    EXPECT_EQ(m_handEnds, 3);
    EXPECT_FALSE(area->getCloseQueue()->getQueData().getLastCard().open);
    EXPECT_EQ(area->getCloseQueue()->getQueData().getLastCard(), Card(0, 2, false));  // the waste's bottom

    area->syncData();
    viewtest::expectSameCards(area->getCloseQueue()->getQueData(), m_model->getCloseQueue(), "stock", 0);
    EXPECT_TRUE(m_model->getOpenQueue().isEmpty());
    EXPECT_EQ(area->getCloseAreaLastCard()->getCardData(), Card(0, 2, false));
}

TEST_F(UIHandCardAreaTest, TapOnAnEmptyHandOnlyEndsTheMove) {
    UIHandCardArea* area = makeArea(0, 0);
    area->flipCard();
    EXPECT_EQ(m_handEnds, 1);
    EXPECT_TRUE(UndoManager::getInstance()->getUndoInfos().empty());
    EXPECT_TRUE(area->isEmpty());
    area->callbackFlipCard(area);  // not a moving stack: ignored
    EXPECT_EQ(m_handEnds, 1);
}

TEST_F(UIHandCardAreaTest, RecycledWasteOfTwentyFourDealsItsBottomCardFirst) {
    UIHandCardArea* area = makeArea(0, 24);
    const Card bottom = area->getOpenQueue()->getQueData()[0];
    area->flipCard();
    EXPECT_EQ(area->getCloseAreaSize(), 24);
    area->flipCard();
    m_harness.stepSeconds(0.2f);
    ASSERT_EQ(area->getOpenAreaSize(), 1);
    EXPECT_EQ(area->getOpenAreaLastCard()->getCardData(), bottom);
    EXPECT_TRUE(area->getOpenAreaLastCard()->getCardData().open);
}

TEST_F(UIHandCardAreaTest, MiddleRemovalsAndInsertionsKeepNodesAndDataInStep) {
    UIHandCardArea* area = makeArea(4, 4);
    EXPECT_EQ(area->removeCardByMiddleInClose(1), Card(1, 1, false));
    EXPECT_EQ(area->removeCardByMiddleInClose(9), INVALID_CARD);
    area->insertCardsAtCloseArea(CardQueue({Card(1, 1, true)}), 1);
    area->insertCardsAtCloseArea(CardQueue({Card(3, 9, true)}), 10);  // on top, face down
    area->removeCardByMiddleInOpen(CardQueue({Card(1, 2, true)}));
    area->insertCardsAtOpenArea(CardQueue({Card(1, 2, true)}), 0);
    for (const UICardQueue* pile : {static_cast<const UICardQueue*>(area->getCloseQueue()),
                                    static_cast<const UICardQueue*>(area->getOpenQueue())}) {
        const CardQueue data = pile->getQueData();
        ASSERT_EQ(data.size(), pile->size());
        for (int i = 0; i < data.size(); ++i) {
            EXPECT_EQ(pile->getCards()[static_cast<std::size_t>(i)]->getCardData(), data[i]) << i;
            EXPECT_EQ(pile->getCards()[static_cast<std::size_t>(i)]->getCardData().open, data[i].open) << i;
        }
    }
    EXPECT_EQ(area->getCloseQueue()->getQueData()[1], Card(1, 1, false));
    EXPECT_FALSE(area->getCloseQueue()->getQueData()[1].open);
    EXPECT_EQ(area->getCloseQueue()->getQueData().getLastCard(), Card(3, 9, false));
    EXPECT_EQ(area->getOpenQueue()->getQueData()[0], Card(1, 2, true));
    EXPECT_EQ(area->getOpenAreaCardPosW(INVALID_CARD), engine::Vec2::zero());
    EXPECT_EQ(area->saveAllCards(true).rfind("{hand}", 0), 0u);
}

}  // namespace
