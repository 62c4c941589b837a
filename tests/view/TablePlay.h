#pragma once

// The three table areas together: built from the model areas, played through their views by
// random legal moves (the way the play controller hands cards on), copied back with syncData.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <random>

#include "view/CardNodePool.h"
#include "view/UICollectCardArea.h"
#include "view/UICollectCardQueue.h"
#include "view/UIHandCardArea.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/UIPlaceCardQueue.h"
#include "support/TableRandomPlay.h"
#include "view/ViewFixture.h"

namespace viewtest {

class TablePlayTest : public viewtest::ViewTest {
protected:
    void build() {
        m_collect = UICollectCardArea::create(m_collectModel.get());
        m_place = UIPlaceCardArea::create(m_placeModel.get());
        m_hand = UIHandCardArea::create(m_handModel.get());
        m_hand->setIsThreeCardGame(m_three);
        for (engine::Node* area : {static_cast<engine::Node*>(m_collect), static_cast<engine::Node*>(m_place),
                                   static_cast<engine::Node*>(m_hand)}) {
            m_scene->addChild(area);
        }
    }
    void removeViews() {
        m_collect->removeSelf();
        m_place->removeSelf();
        m_hand->removeSelf();
    }

    /// One random legal move through the views (tablesupport::TableRandomPlay), its flights and
    /// flips landed; false when there was none to make.
    bool playRandomMove(std::mt19937& random) {
        tablesupport::TableRandomPlay play{m_collect, m_place, m_hand};
        if (!play.playRandomMove(random)) {
            return false;
        }
        m_harness.stepSeconds(0.2f);
        return true;
    }

    /// Each view's nodes show its data; the model after syncData holds the same cards.
    void expectModelMatchesViews() {
        m_collect->syncData();
        m_place->syncData();
        m_hand->syncData();
        for (int j = 0; j < 4; ++j) {
            viewtest::expectSameCards(m_collect->getQueue(j)->getQueData(), m_collectModel->getQueue(j), "foundation", j);
            expectNodesShowData(m_collect->getQueue(j), "foundation", j);
        }
        for (int k = 0; k < 7; ++k) {
            viewtest::expectSameCards(m_place->getQueueByIndex(k)->getQueData(), m_placeModel->getQueue(k), "pile", k);
            expectNodesShowData(m_place->getQueueByIndex(k), "pile", k);
        }
        viewtest::expectSameCards(m_hand->getCloseQueue()->getQueData(), m_handModel->getCloseQueue(), "stock", 0);
        viewtest::expectSameCards(m_hand->getOpenQueue()->getQueData(), m_handModel->getOpenQueue(), "waste", 0);
        expectNodesShowData(m_hand->getCloseQueue(), "stock", 0);
        expectNodesShowData(m_hand->getOpenQueue(), "waste", 0);
        EXPECT_EQ(m_collectModel->getCardsNum() + m_placeModel->getCardsNum() + m_handModel->getCardsNum(), 52);
    }
    static void expectNodesShowData(const UICardQueue* pile, const char* where, int index) {
        std::vector<Card> shown;
        for (const CardNode* node : pile->getCards()) {
            shown.push_back(node->getCardData());
        }
        viewtest::expectSameCards(pile->getQueData(), CardQueue(shown), where, index);
    }

    engine::RefPtr<CollectCardArea> m_collectModel{CollectCardArea::create()};
    engine::RefPtr<PlaceCardArea> m_placeModel{PlaceCardArea::create()};
    engine::RefPtr<HandCardArea> m_handModel{HandCardArea::create()};
    UICollectCardArea* m_collect = nullptr;
    UIPlaceCardArea* m_place = nullptr;
    UIHandCardArea* m_hand = nullptr;
    bool m_three = false;
};

}  // namespace viewtest
