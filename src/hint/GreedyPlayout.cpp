/*
 * Plays a table of patience out by letting the hint search choose each move. The table lives in
 * the DealManager singleton's areas: playTable asks TipManager for one tip at a time, and applyTip
 * checks it against the card rules and carries it out. Each position is turned into a compact key
 * and remembered, so a repeat is noticed before the next search. play fills the areas from a given
 * position first, while playTable starts from whatever they hold.
 */
#include "hint/GreedyPlayout.h"

#include <algorithm>
#include <unordered_set>

#include "deal/DealManager.h"
#include "hint/TipManager.h"
#include "hint/solver/SolutionReplay.h"

namespace {

bool refuse(std::string* why, const char* reason) {
    if (why != nullptr) {
        *why = reason;
    }
    return false;
}

void appendQueue(std::string& key, const CardQueue& queue) {
    for (int i = 0; i < queue.size(); ++i) {
        const Card card = queue[i];
        // Card codes stay below 64, so bit 7 is free for the open flag: a code of 0x21 would
        // become 0xA1 when face up. The same card lying the other way therefore gives a different
        // key.
        key += static_cast<char>(DealManager::getCardHex(card) | (card.open ? 0x80 : 0));
    }
    // The separator has the value 124, above the face-down codes and below the face-up ones, so it
    // cannot be taken for a card and the queue boundaries stay unambiguous.
    key += '|';
}

/// Every card of the table with its open flag, plus the hint search's preference: newTip is a
/// function of exactly these.
std::string tableKey(const DealManager& deal, bool preferPlace) {
    std::string key;
    key.reserve(80);
    key += preferPlace ? 'p' : 'c';
    const CollectCardArea& collect = *deal.getCollectArea();
    for (int f = 0; f < CollectCardArea::kQueueCount; ++f) {
        appendQueue(key, collect.getQueue(f));
    }
    const PlaceCardArea& place = *deal.getPlaceArea();
    for (int p = 0; p < PlaceCardArea::kQueueCount; ++p) {
        appendQueue(key, place.getQueue(p));
    }
    appendQueue(key, deal.getHandArea()->getCloseQueue());
    appendQueue(key, deal.getHandArea()->getOpenQueue());
    return key;
}

bool isPile(int i) { return i >= 0 && i < PlaceCardArea::kQueueCount; }
bool isFoundation(int i) { return i >= 0 && i < CollectCardArea::kQueueCount; }

/// The destination takes `card` by its rule.
bool accepts(const DealManager& deal, const TipInfo& tip, const Card& card) {
    if (tip.toArea == CARD_AREA_COLLECT) {
        return isFoundation(tip.toQueIdx) && deal.getCollectArea()->getQueue(tip.toQueIdx).canCollectCard(card);
    }
    if (tip.toArea == CARD_AREA_PLACE) {
        return isPile(tip.toQueIdx) && deal.getPlaceArea()->getQueue(tip.toQueIdx).canPlaceCard(card);
    }
    return false;
}

// Makes no test of its own: the caller has run accepts and taken the cards off their source. They
// come by value, so turning them face up here does not touch the caller's list.
void land(DealManager& deal, const TipInfo& tip, std::vector<Card> cards) {
    for (Card& card : cards) {
        card.open = true;
    }
    if (tip.toArea == CARD_AREA_COLLECT) {
        deal.getCollectArea()->addCards(tip.toQueIdx, cards);
    } else {
        deal.getPlaceArea()->addCards(tip.toQueIdx, cards);
    }
}

}  // namespace

// Each branch finishes its tests before it writes to an area, which is how a refused tip leaves
// the table as it was. A new test belongs above the branch's first set or remove call.
bool GreedyPlayout::applyTip(const TipInfo& tip, int drawCount, std::string* why) {
    DealManager& deal = *DealManager::getInstance();
    HandCardArea& hand = *deal.getHandArea();
    const int draw = drawCount == 3 ? 3 : 1;

    if (tip.fromArea == CARD_AREA_HAND_CLOSE && tip.toArea == CARD_AREA_HAND_OPEN) {
        if (!hand.canFlip()) {
            return refuse(why, "flip with an empty stock");
        }
        CardQueue stock = hand.getCloseQueue();
        CardQueue waste = hand.getOpenQueue();
        // The stock's top is turned first and so lies lowest of the cards turned.
        for (Card card : stock.removeLastCards(std::min(draw, stock.size()))) {
            card.open = true;
            waste.pushBack(card);
        }
        hand.setCloseQueue(stock);
        hand.setOpenQueue(waste);
        return true;
    }
    if (tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE) {
        if (!hand.canShuffle()) {
            return refuse(why, "recycle while the stock is not empty or the waste is empty");
        }
        CardQueue waste = hand.getOpenQueue();
        waste.closeAllCards();
        // Reversing restores the order of the previous pass: a stock of X, Y, Z with Z on top is
        // turned into a waste of Z, Y, X, which reversed is X, Y, Z again.
        waste.reverse();
        hand.setCloseQueue(waste);
        hand.setOpenQueue(CardQueue());
        return true;
    }

    switch (tip.fromArea) {
        case CARD_AREA_HAND_OPEN: {
            CardQueue waste = hand.getOpenQueue();
            const Card card = waste.getLastCard();
            if (card.isInvalidCard()) {
                return refuse(why, "move from an empty waste");
            }
            if (!accepts(deal, tip, card)) {
                return refuse(why, "the destination does not take the waste top");
            }
            waste.removeLastCard();
            hand.setOpenQueue(waste);
            land(deal, tip, {card});
            return true;
        }
        case CARD_AREA_PLACE: {
            if (!isPile(tip.fromQueIdx)) {
                return refuse(why, "no such pile");
            }
            PlaceCardArea& place = *deal.getPlaceArea();
            const CardQueue pile = place.getQueue(tip.fromQueIdx);
            const Card base = pile[tip.fromCardIdx];
            if (base.isInvalidCard() || !base.open) {
                return refuse(why, "the moved card is not a face-up card of the pile");
            }
            for (int k = tip.fromCardIdx + 1; k < pile.size(); ++k) {
                // Each card is tried on a one-card queue holding its predecessor, so a run obeys
                // the same rule as a placement. Moving from index 4 of a 7-card pile tests the
                // pairs 4-5 and 5-6; a single top card needs no test.
                if (!CardQueue({pile[k - 1]}).canPlaceCard(pile[k])) {
                    return refuse(why, "the moved cards are not one run");
                }
            }
            // accepts looks at the base card alone, so without this test a whole run could follow
            // a fitting base onto a foundation.
            if (tip.toArea == CARD_AREA_COLLECT && tip.fromCardIdx != pile.size() - 1) {
                return refuse(why, "only a top card goes to a foundation");
            }
            if ((tip.toArea == CARD_AREA_PLACE && tip.toQueIdx == tip.fromQueIdx) || !accepts(deal, tip, base)) {
                return refuse(why, "the destination does not take the cards");
            }
            const std::vector<Card> moved = place.removeCards(tip.fromQueIdx, tip.fromCardIdx);
            // Read again after the removal: pile is a copy that still holds the moved cards, and
            // writing it back would duplicate them.
            CardQueue rest = place.getQueue(tip.fromQueIdx);
            rest.openLastCard();
            place.setQueue(rest, tip.fromQueIdx);
            land(deal, tip, moved);
            return true;
        }
        case CARD_AREA_COLLECT: {
            if (!isFoundation(tip.fromQueIdx)) {
                return refuse(why, "no such foundation");
            }
            CollectCardArea& collect = *deal.getCollectArea();
            const Card card = collect.getLastCard(tip.fromQueIdx);
            if (card.isInvalidCard()) {
                return refuse(why, "move from an empty foundation");
            }
            if (tip.toArea != CARD_AREA_PLACE || !accepts(deal, tip, card)) {
                return refuse(why, "the pile does not take the foundation top");
            }
            collect.removeLastCard(tip.fromQueIdx);
            land(deal, tip, {card});
            return true;
        }
        default:
            return refuse(why, "a tip from the stock");
    }
}

GreedyResult GreedyPlayout::play(const SolverPosition& start, int drawCount, int stepCap) {
    DealManager& deal = *DealManager::getInstance();
    deal.reset();
    SolutionReplay::fillAreas(start, *deal.getPlaceArea(), *deal.getHandArea(), *deal.getCollectArea());
    return playTable(drawCount, stepCap);
}

// When no tip is left, the result comes back with won, looped and capped false and fault empty,
// which tells a plain loss from the other endings.
GreedyResult GreedyPlayout::playTable(int drawCount, int stepCap) {
    DealManager& deal = *DealManager::getInstance();
    TipManager& tips = *TipManager::getInstance();
    tips.reset();
    GreedyResult result;
    std::unordered_set<std::string> seen;
    bool preferPlace = false;
    while (deal.getCollectArea()->getCardsNum() < 52) {
        // insert reports false for a key already present. This comes before the cap test, so a
        // position that returns exactly at the cap is reported as looped.
        if (!seen.insert(tableKey(deal, preferPlace)).second) {
            result.looped = true;
            return result;
        }
        if (result.steps >= stepCap) {
            result.capped = true;
            return result;
        }
        const TipInfo tip = tips.newTip(preferPlace);
        if (TipManager::isInvalid(tip)) {
            return result;
        }
        std::string why;
        if (!applyTip(tip, drawCount, &why)) {
            result.fault = why;
            return result;
        }
        ++result.steps;
        // Worked out anew after each tip, so the preference lasts for one search unless another
        // card comes down from a foundation.
        preferPlace = tip.fromArea == CARD_AREA_COLLECT && tip.toArea == CARD_AREA_PLACE;
    }
    result.won = true;
    return result;
}
