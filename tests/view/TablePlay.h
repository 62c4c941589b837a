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

    /// Moves the lifted cards the way the play controller does: lift (nodes to the pool), the
    /// stack in flight, the stack gone, then the destination takes the cards.
    static void land(UIMoveCardQueue* stack, const std::function<void(const CardQueue&)>& add) {
        const CardQueue cards = stack->getQueData();
        stack->removeSelf();
        add(cards);
    }

    /// One random legal move through the views; false when there was none to make.
    bool playRandomMove(std::mt19937& random) {
        struct Move {
            int kind;  // 0 tableau run to tableau, 1 tableau top to foundation, 2 waste to tableau,
                       // 3 waste to foundation, 4 foundation to tableau, 5 stock tap
            int from;
            int index;
            int to;
        };
        std::vector<Move> moves;
        for (int k = 0; k < 7; ++k) {
            const CardQueue pile = m_place->getQueueByIndex(k)->getQueData();
            for (int i = 0; i < pile.size(); ++i) {
                if (!pile[i].open) {
                    continue;
                }
                for (int m = 0; m < 7; ++m) {
                    if (m != k && m_place->getQueueByIndex(m)->canPlaceCard(pile[i])) {
                        moves.push_back({0, k, i, m});
                    }
                }
            }
            for (int j = 0; j < 4 && !pile.isEmpty(); ++j) {
                if (m_collect->getQueue(j)->canCollectCard(pile.getLastCard())) {
                    moves.push_back({1, k, pile.size() - 1, j});
                }
            }
        }
        const Card waste = m_hand->getOpenQueue()->getQueData().getLastCard();
        for (int m = 0; m < 7 && !waste.isInvalidCard(); ++m) {
            if (m_place->getQueueByIndex(m)->canPlaceCard(waste)) {
                moves.push_back({2, 0, 0, m});
            }
        }
        for (int j = 0; j < 4 && !waste.isInvalidCard(); ++j) {
            if (m_collect->getQueue(j)->canCollectCard(waste)) {
                moves.push_back({3, 0, 0, j});
            }
        }
        for (int j = 0; j < 4; ++j) {
            const Card top = m_collect->getQueue(j)->getQueData().getLastCard();
            for (int m = 0; m < 7 && !top.isInvalidCard(); ++m) {
                if (m_place->getQueueByIndex(m)->canPlaceCard(top)) {
                    moves.push_back({4, j, 0, m});
                }
            }
        }
        if (!m_hand->isEmpty()) {
            moves.push_back({5, 0, 0, 0});
            moves.push_back({5, 0, 0, 0});  // keep the hand moving
        }
        if (moves.empty()) {
            return false;
        }
        const Move move = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
        switch (move.kind) {
        case 0:
        case 1: {
            UIPlaceCardQueue* source = m_place->getQueueByIndex(move.from);
            UIMoveCardQueue* stack = UIMoveCardQueue::create(source->removeCardsAfterIdx(move.index), CARD_AREA_PLACE,
                                                             source->getCalcGapYPercent(), move.from);
            if (move.kind == 0) {
                land(stack, [&](const CardQueue& cards) { m_place->addCards(cards, move.to); });
            } else {
                land(stack, [&](const CardQueue& cards) { m_collect->addCards(cards, move.to); });
            }
            m_place->tryToOpenLastCardAction(move.from);
            break;
        }
        case 2:
        case 3: {
            UIMoveCardQueue* stack =
                UIMoveCardQueue::create(m_hand->removeLastCardsOfOpen(1), CARD_AREA_HAND_OPEN, 0);
            m_hand->openAreaRemoveCardAction();
            if (move.kind == 2) {
                land(stack, [&](const CardQueue& cards) { m_place->addCards(cards, move.to); });
            } else {
                land(stack, [&](const CardQueue& cards) { m_collect->addCards(cards, move.to); });
            }
            break;
        }
        case 4: {
            UIMoveCardQueue* stack =
                UIMoveCardQueue::create(m_collect->removeLastCards(move.from, 1), CARD_AREA_COLLECT, move.from);
            land(stack, [&](const CardQueue& cards) { m_place->addCards(cards, move.to); });
            break;
        }
        default:
            m_hand->flipCard();
            break;
        }
        m_harness.stepSeconds(0.2f);  // flights and flips land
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
