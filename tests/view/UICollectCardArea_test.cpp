/*
 * Checks the four foundations as one area: which card they need next, where they lie for either
 * hand, which drops and taps they accept, and the effect played on collecting. Each test builds a
 * model from a list of top values, creates the view from it and then asks the view. Touch searches
 * take the card off its foundation, while the canCollectCard calls only answer with an index or a
 * yes or no. The left-hand setting is read from the shared GameData, so it has to be set before
 * the area is built or followed by resetQueuesByMode.
 */
#include "view/UICollectCardArea.h"

#include <gtest/gtest.h>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "view/UICollectCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/ViewFixture.h"

namespace {

using viewtest::columnX;

class UICollectCardAreaTest : public viewtest::ViewTest {
protected:
    /// Foundation j holds suit s from the ace up to `tops[j]` (0: empty).
    UICollectCardArea* makeArea(const std::vector<int>& tops) {
        CollectCardArea* model = CollectCardArea::create();
        for (std::size_t j = 0; j < tops.size(); ++j) {
            std::vector<Card> cards;
            for (int v = 1; v <= tops[j]; ++v) {
                cards.emplace_back(static_cast<int>(j), v, true);
            }
            model->initQueueCards(static_cast<int>(j), cards);
        }
        UICollectCardArea* area = UICollectCardArea::create(model);
        m_scene->addChild(area);
        return area;
    }
    // The vertical centre of the foundations, 109 points above kPlaceY.
    static float rowY() { return viewtest::kPlaceY - 65.0f + 2.0f + 172.0f; }
};

TEST_F(UICollectCardAreaTest, NextCardsOfMinValueAskForTheLowestNeededRankOnly) {
    struct Case {
        std::vector<int> tops;
        std::vector<Card> expected;
    };
    // In the first case the foundations need 4, 1, 6 and 1. The lowest is the ace, and only the
    // first of the two empty foundations asks for it, with a wildcard for the suit. In the second
    // they need 5, 3, 3 and 8, so both threes are named with their suits. Full foundations give an
    // empty list instead of four invalid cards.
    const Case cases[] = {
        {{3, 0, 5, 0}, {INVALID_CARD, ACE_WILDCARD, INVALID_CARD, INVALID_CARD}},
        {{4, 2, 2, 7}, {INVALID_CARD, Card(1, 3, false), Card(2, 3, false), INVALID_CARD}},
        {{13, 13, 13, 13}, {}},
    };
    for (const Case& c : cases) {
        UICollectCardArea* area = makeArea(c.tops);
        const std::vector<Card> next = area->getNextCardsOfMinValue();
        ASSERT_EQ(next.size(), c.expected.size());
        for (std::size_t j = 0; j < next.size(); ++j) {
            EXPECT_EQ(next[j].color, c.expected[j].color) << j;
            EXPECT_EQ(next[j].value, c.expected[j].value) << j;
        }
    }
    UICollectCardArea* area = makeArea({3, 0, 0, 0});
    EXPECT_EQ(area->getQueueSize(0), 3);
    // There is no foundation 4, and its size reads as 0.
    EXPECT_EQ(area->getQueueSize(4), 0);
    // Foundation 1 is empty and still reports suit 1.
    EXPECT_EQ(area->getColor(1), 1);
    EXPECT_EQ(area->getColor(0), 0);
}

TEST_F(UICollectCardAreaTest, FoundationsAreMirroredInLeftHandModeAndHitTestedWhereTheyLie) {
    for (const bool left : {false, true}) {
        GameData::getInstance()->setIsLeftHand(left);
        UICollectCardArea* area = makeArea({1, 2, 3, 4});
        for (int j = 0; j < 4; ++j) {
            const float x = left ? 720.0f - columnX(j) : columnX(j);
            EXPECT_EQ(area->getCardPosW(j), engine::Vec2(x, rowY())) << j << (left ? " left" : " right");
            if (area->getCollectEffect(j) != nullptr) {
                EXPECT_FLOAT_EQ(area->getCollectEffect(j)->getPositionX(), x);
            }
            // The touch is 40 right of the centre and 60 below it, inside the half size of 46 by
            // 65.
            UIMoveCardQueue* stack = area->searchTouchQue(engine::Vec2(x + 40.0f, rowY() - 60.0f));
            ASSERT_NE(stack, nullptr);
            EXPECT_EQ(stack->getPreQueIdx(), j);
            EXPECT_EQ(stack->getQueData()[0], Card(j, j + 1, true));
            EXPECT_EQ(stack->getTouchOffset(), engine::Vec2(40.0f, -60.0f));
            // Foundation j started with j + 1 cards; the search moved the top one into the
            // returned stack.
            EXPECT_EQ(area->getQueueSize(j), j);
        }
        // The foundations take columns 0 to 3, or 6 to 3 when mirrored, so column 5 or column 2
        // has nothing to touch.
        EXPECT_EQ(area->searchTouchQue(engine::Vec2(left ? columnX(2) : columnX(5), rowY())), nullptr);
    }
}

TEST_F(UICollectCardAreaTest, DropsAndTapsAcceptOneCardOnTheFirstFoundationThatTakesIt) {
    UICollectCardArea* area = makeArea({0, 0, 2, 0});
    UIMoveCardQueue* two = UIMoveCardQueue::create(CardQueue({Card(2, 3, true), Card(1, 2, true)}), CARD_AREA_PLACE, 0);
    // Foundation 2 holds ace and two and would take the three alone, but a stack of two cards is
    // refused whatever it contains.
    EXPECT_EQ(area->canCollectCard(two, area->getCardPosW(2)), -1);
    EXPECT_EQ(area->canCollectCard(two), -1);
    // An ace dropped across foundations 0 and 1 goes to 0; the three of suit 2 only to 2.
    UIMoveCardQueue* ace = UIMoveCardQueue::create(CardQueue({Card(3, 1, true)}), CARD_AREA_PLACE, 0);
    const engine::Vec2 between((columnX(0) + columnX(1)) / 2.0f, rowY());
    EXPECT_EQ(area->canCollectCard(ace, between), 0);
    EXPECT_EQ(area->canCollectCard(ace, engine::Vec2(columnX(1), rowY())), 1);
    UIMoveCardQueue* three = UIMoveCardQueue::create(CardQueue({Card(2, 3, true)}), CARD_AREA_PLACE, 0);
    // Here the card reaches only foundations 0 and 1, which are empty and take nothing but an ace.
    // Foundation 2 would fit, but it is not under the drop.
    EXPECT_EQ(area->canCollectCard(three, between), -1);
    EXPECT_TRUE(area->canCollectCard(three, 2));
    EXPECT_FALSE(area->canCollectCard(three, 4));
    // A tap on a foundation's ace never proposes the foundation it came from.
    UIMoveCardQueue* own = UIMoveCardQueue::create(CardQueue({Card(0, 1, true)}), CARD_AREA_COLLECT, 0);
    // The stack comes from foundation 0, which is empty and would otherwise be the first match, so
    // the answer is 1.
    EXPECT_EQ(area->canCollectCard(own), 1);
}

TEST_F(UICollectCardAreaTest, AddingSyncsTheModelAndShowsOnlyTheTopCard) {
    UICollectCardArea* area = makeArea({0, 0, 0, 0});
    area->addCards(CardQueue({Card(1, 1, true), Card(1, 2, true)}), 3);
    area->addCards(CardQueue({Card(1, 3, true)}), 4);  // ignored
    // The model is read without a syncData call, so addCards itself must have updated it.
    EXPECT_EQ(area->getAreaData()->getQueue(3).size(), 2);
    EXPECT_EQ(area->getAllCardsSize(), 2);
    UICollectCardQueue* pile = area->getQueue(3);
    EXPECT_FALSE(pile->getCards()[0]->isVisible());
    EXPECT_TRUE(pile->getCards()[1]->isVisible());
    EXPECT_EQ(pile->getCards()[1]->getPosition(), engine::Vec2::zero());
    // Slashes separate the four foundations, the first three of them empty. Each card is written
    // as suit, value and open flag, so 1-2-1 is the face-up two of suit 1.
    EXPECT_EQ(area->saveAllCards(false), "{collect}///1-1-1,1-2-1{/collect}");
}

TEST_F(UICollectCardAreaTest, CollectEffectPlaysOnceAndAMissingSkeletonIsTolerated) {
    UICollectCardArea* area = makeArea({1, 0, 0, 0});
    ASSERT_NE(area->getCollectEffect(0), nullptr);
    EXPECT_FALSE(area->getCollectEffect(0)->isVisible());
    area->playCollectEffect(0);
    EXPECT_TRUE(area->getCollectEffect(0)->isVisible());
    EXPECT_TRUE(area->getCollectEffect(0)->isPlaying());
    // An index without a foundation must be ignored.
    area->playCollectEffect(7);

    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(viewtest::kCollectSkeleton);
    UICollectCardArea* bare = makeArea({1, 0, 0, 0});
    // The skeleton data is shared, so it goes back as soon as the bare area is built. That area
    // still has no effect, because it looked for the skeleton when it was created.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(viewtest::kCollectSkeleton);
    EXPECT_EQ(bare->getCollectEffect(0), nullptr);
    bare->playCollectEffect(0);
    GameData::getInstance()->setIsLeftHand(true);
    // Laying the piles out again must also cope with the absent effects.
    bare->resetQueuesByMode();
    EXPECT_EQ(bare->getQueueSize(0), 1);
}

}  // namespace
