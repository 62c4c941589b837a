/*
 * Finds legal moves in the current deal and returns them as TipInfo records without carrying any
 * of them out. Each search that scans cards builds its own Table over DealManager's areas, so
 * nothing is remembered between calls and the areas must already exist. The single searches return
 * the first move they find, or INVALID_TIP, and newTip chains them from most to least useful. The
 * list searches collect every candidate they meet with a priority, and newTips reduces those lists
 * to the one with the highest number. Three automatic-collection and dead-end questions are passed
 * on to TipManager.
 */
#include "hint/ParseManager.h"

#include <array>
#include <cstddef>

#include "deal/DealManager.h"
#include "hint/TipManager.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

constexpr int kPiles = PlaceCardArea::kQueueCount;
constexpr int kFoundations = CollectCardArea::kQueueCount;
constexpr int kKing = 13;
constexpr int kAce = 1;

// Each priority is one of these bases minus a card value of 1 to 13. The bases lie at least 900
// apart, so the value only orders moves within a kind and can never lift one kind over another: a
// stock king going to a pile scores 7113 - 13 = 7100, still above a stock ace going to a
// foundation at 6213 - 1 = 6212. Keep the gaps wider than 12 when changing a base.
constexpr int kStockToPlace = 7113;
constexpr int kStockToCollect = 6213;
constexpr int kTopToCollectOverOpen = 4413;
constexpr int kRunToPlace = 3513;
constexpr int kTopToCollectOverClosed = 2613;
constexpr int kOnlyCardToCollect = 1713;

// The live areas with the piles copied once (the areas hand out copies only).
struct Table {
    Table()
        : collect(*DealManager::getInstance()->getCollectArea()),
          place(*DealManager::getInstance()->getPlaceArea()),
          hand(*DealManager::getInstance()->getHandArea()) {
        for (int i = 0; i < kPiles; ++i) {
            piles[static_cast<std::size_t>(i)] = place.getQueue(i);
        }
    }

    const CardQueue& pile(int i) const { return piles[static_cast<std::size_t>(i)]; }
    bool isCollectable(const Card& card) const { return collect.tryToCollectCard(card) != -1; }

    const CollectCardArea& collect;
    const PlaceCardArea& place;
    const HandCardArea& hand;
    std::array<CardQueue, kPiles> piles;
};

// The defaults serve the single searches, which leave the priority at 0; the list searches pass
// their own.
TipInfo makeTip(CardArea fromArea, int fromQueIdx, int fromCardIdx, CardArea toArea, int toQueIdx,
                bool isRevealCard = false, int priority = 0) {
    TipInfo tip;
    tip.fromArea = fromArea;
    tip.fromQueIdx = fromQueIdx;
    tip.fromCardIdx = fromCardIdx;
    tip.toArea = toArea;
    tip.toQueIdx = toQueIdx;
    tip.isRevealCard = isRevealCard;
    tip.priority = priority;
    return tip;
}

// Index of the lowest face-up card of the pile, -1 when none is face up.
int lowestOpenIndex(const CardQueue& pile) {
    for (int i = 0; i < pile.size(); ++i) {
        if (pile[i].open) {
            return i;
        }
    }
    return -1;
}

// Stock cards from the top down, then waste cards from the bottom up, each with the destination
// `destinationOf` gives (-1: none).
template <class Destination>
std::vector<TipInfo> handTips(const Table& table, CardArea toArea, int base, Destination destinationOf) {
    std::vector<TipInfo> tips;
    const CardQueue stock = table.hand.getCloseQueue();
    // The top of the stock is its last index, so counting down visits the top card first. This
    // order decides ties, because newTips keeps the earliest of equal priorities.
    for (int i = stock.size() - 1; i >= 0; --i) {
        const int destination = destinationOf(stock[i]);
        if (destination != -1) {
            // Lower cards score higher within a kind: with base 7113 a five gets 7108 and a queen
            // 7101.
            tips.push_back(makeTip(CARD_AREA_HAND_CLOSE, 0, i, toArea, destination, false, base - stock[i].value));
        }
    }
    const CardQueue waste = table.hand.getOpenQueue();
    for (int i = 0; i < waste.size(); ++i) {
        const int destination = destinationOf(waste[i]);
        if (destination != -1) {
            tips.push_back(makeTip(CARD_AREA_HAND_OPEN, 0, i, toArea, destination, false, base - waste[i].value));
        }
    }
    return tips;
}

void append(std::vector<TipInfo>& tips, const std::vector<TipInfo>& more) {
    tips.insert(tips.end(), more.begin(), more.end());
}

}  // namespace

ParseManager* ParseManager::getInstance() {
    // The static local is initialised once, and init() has run before any caller can see the
    // pointer.
    static ParseManager* instance = [] {
        auto* created = new ParseManager();
        created->init();
        return created;
    }();
    return instance;
}

// Each later search runs only while the tip is still invalid. Taking a card back from a foundation
// comes after all ordinary moves, and recycling the waste is the last resort. INVALID_TIP comes
// back when every step fails.
TipInfo ParseManager::newTip(bool preferPlace) const {
    TipInfo tip = preferPlace ? tryToPlace() : tryToCollect();
    if (isInvalid(tip)) {
        tip = preferPlace ? tryToCollect() : tryToPlace();
    }
    if (isInvalid(tip)) {
        tip = tryToPlaceByCollectArea();
    }
    if (isInvalid(tip)) {
        tip = tryToFlip();
    }
    if (isInvalid(tip)) {
        tip = tryToShuffle();
    }
    return tip;
}

// [SECTION] Single searches

TipInfo ParseManager::tryToCollectByPlaceArea(bool /*isAuto*/) const {
    const Table table;
    for (int i = 0; i < kPiles; ++i) {
        const CardQueue& pile = table.pile(i);
        // Empty piles need no test of their own: their last card is the invalid card, which no
        // foundation accepts.
        const int foundation = table.collect.tryToCollectCard(pile.getLastCard());
        if (foundation != -1) {
            return makeTip(CARD_AREA_PLACE, i, pile.size() - 1, CARD_AREA_COLLECT, foundation);
        }
    }
    return INVALID_TIP;
}

TipInfo ParseManager::tryToCollectByHandArea() const {
    const Table table;
    const int foundation = table.collect.tryToCollectCard(table.hand.getOpenQueLastCard());
    return foundation == -1 ? INVALID_TIP : makeTip(CARD_AREA_HAND_OPEN, 0, 0, CARD_AREA_COLLECT, foundation);
}

TipInfo ParseManager::tryToPlaceByPlaceArea() const {
    const Table table;
    for (int p = 0; p < kPiles; ++p) {
        const CardQueue& pile = table.pile(p);
        const int first = lowestOpenIndex(pile);
        if (first == -1) {
            continue;
        }
        const bool allOpen = pile.isAllOpen();
        for (int index = first; index < pile.size(); ++index) {
            const Card card = pile[index];
            // With face-up K Q J as the whole pile, the king is passed over but the scan goes on
            // to the queen and the jack.
            if (!card.open || (allOpen && card.value == kKing)) {
                continue;
            }
            const int destination = table.place.tryToPlaceCard(card);
            if (destination == -1 || destination == p) {
                continue;
            }
            // Moving the whole face-up run needs no further reason. It uncovers a face-down card
            // unless the entire pile is face up, hence !allOpen as the reveal flag.
            if (index == first) {
                return makeTip(CARD_AREA_PLACE, p, index, CARD_AREA_PLACE, destination, !allOpen);
            }
            // Part of the run moves only when the card it uncovers can go to a foundation.
            if (table.isCollectable(pile[index - 1])) {
                return makeTip(CARD_AREA_PLACE, p, index, CARD_AREA_PLACE, destination);
            }
        }
    }
    return INVALID_TIP;
}

TipInfo ParseManager::tryToPlaceByHandArea() const {
    const Table table;
    const int pile = table.place.tryToPlaceCard(table.hand.getOpenQueLastCard());
    return pile == -1 ? INVALID_TIP : makeTip(CARD_AREA_HAND_OPEN, 0, 0, CARD_AREA_PLACE, pile);
}

// Proposes bringing a foundation card back to the tableau, but only when that opens a follow-up:
// either a tableau card X or the waste top can then be laid on it. Without this test the move
// would merely undo progress.
TipInfo ParseManager::tryToPlaceByCollectArea() const {
    const Table table;
    const Card waste = table.hand.getOpenQueLastCard();
    for (int i = 0; i < kFoundations; ++i) {
        const Card top = table.collect.getLastCard(i);
        // An ace is never brought down, since no lower card could be laid on it.
        if (top.isInvalidCard() || top.value == kAce) {
            continue;
        }
        const int destination = table.place.tryToPlaceCard(top);
        if (destination == -1) {
            continue;
        }
        // X: a face-up card that could follow the foundation card onto the pile.
        const std::vector<int> follower = table.place.tryToPlaceToCard(top);
        // The follower is a pair, pile first and then the index of X in it; a pile of -1 means
        // there is no such card.
        const int pileIndex = follower[0];
        const int x = follower[1];
        if (pileIndex == -1) {
            continue;
        }
        const CardQueue& pile = table.pile(pileIndex);
        bool helps = x == 0;  // moving X empties its pile
        if (!helps) {
            const Card below = pile[x - 1];
            if (!below.open) {
                helps = true;  // moving X uncovers a face-down card
            } else if (x >= 2) {
                const Card under = pile[x - 2];
                // Take a pile of face-down card, 9, 8 with the 8 as X, so x is 2. Once the 8 has
                // left, the 9 must be able to go to a foundation or another pile to reach the
                // face-down card. If the card under the 9 is face up instead, both it and the 9
                // must be collectable. With x equal to 1 and a face-up card below, this branch is
                // not entered and only the waste can still help.
                helps = under.open ? table.isCollectable(under) && table.isCollectable(below)
                                   : table.isCollectable(below) || table.place.tryToPlaceCard(below) != -1;
            }
        }
        // A red 7 brought down from its foundation can receive a black 6 from the waste: 7 == 6 +
        // 1 and the colours differ.
        if (!helps && !waste.isInvalidCard() && !waste.isColorAlike(top) && top.value == waste.value + 1) {
            helps = true;  // the waste top could follow instead
        }
        if (helps) {
            return makeTip(CARD_AREA_COLLECT, i, table.collect.getQueue(i).size() - 1, CARD_AREA_PLACE, destination);
        }
    }
    return INVALID_TIP;
}

TipInfo ParseManager::tryToFlip() const {
    return DealManager::getInstance()->getHandArea()->canFlip()
               ? makeTip(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0)
               : INVALID_TIP;
}

TipInfo ParseManager::tryToShuffle() const {
    return DealManager::getInstance()->getHandArea()->canShuffle()
               ? makeTip(CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0)
               : INVALID_TIP;
}

TipInfo ParseManager::tryToPlace() const {
    const TipInfo tip = tryToPlaceByPlaceArea();
    return isInvalid(tip) ? tryToPlaceByHandArea() : tip;
}

TipInfo ParseManager::tryToCollect() const {
    const TipInfo tip = tryToCollectByPlaceArea(false);
    return isInvalid(tip) ? tryToCollectByHandArea() : tip;
}

// [SECTION] Automatic collection and dead ends (TipManager's answers need none of its state)

TipInfo ParseManager::newTipWithAutoCollect() const {
    // Automatic collection looks at the tableau first, then the waste, then the stock, and never
    // proposes a move onto a pile.
    TipInfo tip = tryToCollectByPlaceArea(true);
    if (isInvalid(tip)) {
        tip = tryToAutoCollectByHandOpenArea();
    }
    if (isInvalid(tip)) {
        tip = tryToAutoCollectByHandCloseArea();
    }
    return tip;
}

TipInfo ParseManager::tryToAutoCollectByHandOpenArea() const {
    // Unlike the tableau scan, this does not take the first match: it searches the whole waste for
    // the card each foundation needs next and picks the lowest value, the lower foundation winning
    // ties.
    return TipManager::getInstance()->tryToAutoCollectByHandOpenArea();
}

TipInfo ParseManager::tryToAutoCollectByHandCloseArea() const {
    return TipManager::getInstance()->tryToAutoCollectByHandCloseArea();
}

// The answer depends on the current game's draw-three setting as well as on the cards. It weighs
// reachable waste cards and foundation cards that could come down, not the stock or plain tableau
// moves, so true alone does not mean that no move exists.
bool ParseManager::isFail() const {
    return TipManager::getInstance()->isFail();
}

// [SECTION] List operations

std::vector<TipInfo> ParseManager::newTips() const {
    std::vector<TipInfo> tips = getTipsByCollect();
    append(tips, getTipsByPlace());
    // Must come before front(), which is undefined on an empty vector.
    if (tips.empty()) {
        return tips;
    }
    const TipInfo* best = &tips.front();
    for (const TipInfo& tip : tips) {
        // The strict comparison keeps the earlier of two equals. If a stock 7 and a waste 7 both
        // fit a pile, both score 7106 and the stock card is chosen because handTips lists it
        // first.
        if (tip.priority > best->priority) {
            best = &tip;
        }
    }
    return {*best};
}

std::vector<TipInfo> ParseManager::getTipsByCollect() const {
    // The order of joining matters, here and in getTipsByPlace, because newTips settles ties by
    // position.
    std::vector<TipInfo> tips = getCollectTipsByPlace();
    append(tips, getCollectTipsByHand());
    return tips;
}

std::vector<TipInfo> ParseManager::getTipsByPlace() const {
    std::vector<TipInfo> tips = getPlaceTipsByPlace();
    append(tips, getPlaceTipsByHand());
    return tips;
}

std::vector<TipInfo> ParseManager::getCollectTipsByPlace() const {
    const Table table;
    std::vector<TipInfo> tips;
    for (int i = 0; i < kPiles; ++i) {
        const CardQueue& pile = table.pile(i);
        const Card top = pile.getLastCard();
        const int foundation = table.collect.tryToCollectCard(top);
        if (foundation == -1) {
            continue;
        }
        const int n = pile.size();
        // An accepted top means n is at least 1, and testing n == 1 first keeps n - 2 in range. A
        // 3 scores 4410 over a face-up card, 2610 over a face-down one and 1710 when it is alone.
        const int base =
            n == 1 ? kOnlyCardToCollect : (pile[n - 2].open ? kTopToCollectOverOpen : kTopToCollectOverClosed);
        tips.push_back(makeTip(CARD_AREA_PLACE, i, n - 1, CARD_AREA_COLLECT, foundation, false, base - top.value));
    }
    return tips;
}

std::vector<TipInfo> ParseManager::getCollectTipsByHand() const {
    const Table table;
    // Capturing the table by reference is fine because handTips calls the lambda only before it
    // returns.
    return handTips(table, CARD_AREA_COLLECT, kStockToCollect,
                    [&table](const Card& card) { return table.collect.tryToCollectCard(card); });
}

std::vector<TipInfo> ParseManager::getPlaceTipsByPlace() const {
    const Table table;
    std::vector<TipInfo> tips;
    for (int p = 0; p < kPiles; ++p) {
        const CardQueue& pile = table.pile(p);
        const int index = lowestOpenIndex(pile);
        if (index == -1) {
            continue;
        }
        const Card card = pile[index];
        if (card.value == kKing && pile.isAllOpen()) {
            continue;  // a king already at the bottom of its pile gains nothing by moving
        }
        // The first other pile: a pile whose face-up cards are out of order could take its own
        // run, and moving a run onto itself would repeat forever.
        for (int d = 0; d < kPiles; ++d) {
            // Asking each pile in turn, rather than taking the single answer of tryToPlaceCard,
            // lets the search pass over pile p and still find a later one.
            if (d != p && table.pile(d).canPlaceCard(card)) {
                // The run's lowest card sets the priority, so a run starting at a 9 scores 3504
                // whatever its length. The reveal flag stays false even if a face-down card is
                // uncovered.
                tips.push_back(makeTip(CARD_AREA_PLACE, p, index, CARD_AREA_PLACE, d, false, kRunToPlace - card.value));
                break;
            }
        }
    }
    return tips;
}

std::vector<TipInfo> ParseManager::getPlaceTipsByHand() const {
    const Table table;
    return handTips(table, CARD_AREA_PLACE, kStockToPlace,
                    [&table](const Card& card) { return table.place.tryToPlaceCard(card); });
}
