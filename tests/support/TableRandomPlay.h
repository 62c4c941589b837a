#pragma once

// Random legal moves played through the three table views, the way the play controller hands
// cards on: the lifted cards leave their pile, travel as a moving stack, the stack goes, the
// destination takes them. Shared by the view tests and the table benchmark.
#include <functional>
#include <random>
#include <vector>

#include "view/UICollectCardArea.h"
#include "view/UICollectCardQueue.h"
#include "view/UIHandCardArea.h"
#include "view/UIHandCloseCardQueue.h"
#include "view/UIHandOpenCardQueue.h"
#include "view/UIMoveCardQueue.h"
#include "view/UIPlaceCardArea.h"
#include "view/UIPlaceCardQueue.h"

namespace tablesupport {

struct TableRandomPlay {
    UICollectCardArea* collect = nullptr;
    UIPlaceCardArea* place = nullptr;
    UIHandCardArea* hand = nullptr;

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
            const CardQueue pile = place->getQueueByIndex(k)->getQueData();
            for (int i = 0; i < pile.size(); ++i) {
                if (!pile[i].open) {
                    continue;
                }
                for (int m = 0; m < 7; ++m) {
                    if (m != k && place->getQueueByIndex(m)->canPlaceCard(pile[i])) {
                        moves.push_back({0, k, i, m});
                    }
                }
            }
            for (int j = 0; j < 4 && !pile.isEmpty(); ++j) {
                if (collect->getQueue(j)->canCollectCard(pile.getLastCard())) {
                    moves.push_back({1, k, pile.size() - 1, j});
                }
            }
        }
        const Card waste = hand->getOpenQueue()->getQueData().getLastCard();
        for (int m = 0; m < 7 && !waste.isInvalidCard(); ++m) {
            if (place->getQueueByIndex(m)->canPlaceCard(waste)) {
                moves.push_back({2, 0, 0, m});
            }
        }
        for (int j = 0; j < 4 && !waste.isInvalidCard(); ++j) {
            if (collect->getQueue(j)->canCollectCard(waste)) {
                moves.push_back({3, 0, 0, j});
            }
        }
        for (int j = 0; j < 4; ++j) {
            const Card top = collect->getQueue(j)->getQueData().getLastCard();
            for (int m = 0; m < 7 && !top.isInvalidCard(); ++m) {
                if (place->getQueueByIndex(m)->canPlaceCard(top)) {
                    moves.push_back({4, j, 0, m});
                }
            }
        }
        if (!hand->isEmpty()) {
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
            UIPlaceCardQueue* source = place->getQueueByIndex(move.from);
            UIMoveCardQueue* stack = UIMoveCardQueue::create(source->removeCardsAfterIdx(move.index), CARD_AREA_PLACE,
                                                             source->getCalcGapYPercent(), move.from);
            if (move.kind == 0) {
                land(stack, [&](const CardQueue& cards) { place->addCards(cards, move.to); });
            } else {
                land(stack, [&](const CardQueue& cards) { collect->addCards(cards, move.to); });
            }
            place->tryToOpenLastCardAction(move.from);
            break;
        }
        case 2:
        case 3: {
            UIMoveCardQueue* stack =
                UIMoveCardQueue::create(hand->removeLastCardsOfOpen(1), CARD_AREA_HAND_OPEN, 0);
            hand->openAreaRemoveCardAction();
            if (move.kind == 2) {
                land(stack, [&](const CardQueue& cards) { place->addCards(cards, move.to); });
            } else {
                land(stack, [&](const CardQueue& cards) { collect->addCards(cards, move.to); });
            }
            break;
        }
        case 4: {
            UIMoveCardQueue* stack =
                UIMoveCardQueue::create(collect->removeLastCards(move.from, 1), CARD_AREA_COLLECT, move.from);
            land(stack, [&](const CardQueue& cards) { place->addCards(cards, move.to); });
            break;
        }
        default:
            hand->flipCard();
            break;
        }
        return true;
    }

};

}  // namespace tablesupport
