#include "hint/TipManager.h"

#include <array>
#include <initializer_list>

#include "deal/DealManager.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"
#include "player/GameData.h"

// Every public operation builds one Table over the deal manager's live areas and hands it to the
// searches below. The areas give out piles only as copies, so the Table copies each tableau pile
// at most once per operation (on first use); the rules themselves are always the model's.

namespace {

constexpr int kPiles = PlaceCardArea::kQueueCount;
constexpr int kFoundations = CollectCardArea::kQueueCount;
constexpr int kKing = 13;
constexpr int kAce = 1;

class Table {
public:
    Table()
        : collect(*DealManager::getInstance()->getCollectArea()),
          place(*DealManager::getInstance()->getPlaceArea()),
          hand(*DealManager::getInstance()->getHandArea()) {}

    /// Pile i, copied on first use; valid while this Table lives.
    const CardQueue& pile(int i) const {
        const unsigned bit = 1u << i;
        if ((m_loaded & bit) == 0) {
            m_piles[static_cast<std::size_t>(i)] = place.getQueue(i);
            m_loaded |= bit;
        }
        return m_piles[static_cast<std::size_t>(i)];
    }
    bool isCollectable(const Card& card) const { return collect.tryToCollectCard(card) != -1; }

    /// PlaceCardArea::tryToPlaceCard, after a quick test of what any pile could take at all (a
    /// card one rank below a face-up top, or a king when a pile is empty), which most cards fail.
    int placeIndex(const Card& card) const {
        if (!m_topsKnown) {
            for (int i = 0; i < kPiles; ++i) {
                const Card top = pile(i).getLastCard();
                m_anyEmpty = m_anyEmpty || pile(i).isEmpty();
                if (top.open && top.value >= 1 && top.value <= kKing) {
                    m_openTopValues |= 1u << top.value;
                }
            }
            m_topsKnown = true;
        }
        const bool possible =
            (card.value == kKing && m_anyEmpty) ||
            (card.value >= 0 && card.value < kKing && (m_openTopValues & (1u << (card.value + 1))) != 0);
        return possible ? place.tryToPlaceCard(card) : -1;
    }

    const CollectCardArea& collect;
    const PlaceCardArea& place;
    const HandCardArea& hand;

private:
    mutable std::array<CardQueue, kPiles> m_piles;
    mutable unsigned m_loaded = 0;
    mutable bool m_topsKnown = false;
    mutable bool m_anyEmpty = false;
    mutable unsigned m_openTopValues = 0;  // bit v: some pile's top is a face-up card of value v
};

// The repeat-hint state the searches read: a candidate equal to lastTip is skipped while the
// next-tip flag is set, and a scan without result gives lastTip back when it is of its kind.
struct Repeat {
    bool isNextTip;
    const TipInfo& lastTip;

    bool isSkipped(const TipInfo& tip) const {
        return isNextTip && tip.toArea == lastTip.toArea && tip.toQueIdx == lastTip.toQueIdx &&
               tip.fromArea == lastTip.fromArea && tip.fromQueIdx == lastTip.fromQueIdx &&
               tip.fromCardIdx == lastTip.fromCardIdx;
    }
    TipInfo fallback(CardArea fromArea, CardArea toArea) const {
        return lastTip.fromArea == fromArea && lastTip.toArea == toArea ? lastTip : INVALID_TIP;
    }
};

TipInfo makeTip(CardArea fromArea, int fromQueIdx, int fromCardIdx, CardArea toArea, int toQueIdx,
                bool isRevealCard = false) {
    TipInfo tip;
    tip.fromArea = fromArea;
    tip.fromQueIdx = fromQueIdx;
    tip.fromCardIdx = fromCardIdx;
    tip.toArea = toArea;
    tip.toQueIdx = toQueIdx;
    tip.isRevealCard = isRevealCard;
    return tip;
}

const TipInfo kFlipTip = makeTip(CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0);
const TipInfo kRecycleTip = makeTip(CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0);

// [SECTION] The single searches

TipInfo collectByPlace(const Table& table, const Repeat& repeat, bool isAuto) {
    for (int i = 0; i < kPiles; ++i) {
        const CardQueue& pile = table.pile(i);
        // An empty pile's top is INVALID_CARD, which no foundation accepts.
        const int foundation = table.collect.tryToCollectCard(pile.getLastCard());
        if (foundation == -1) {
            continue;
        }
        const TipInfo tip = makeTip(CARD_AREA_PLACE, i, pile.size() - 1, CARD_AREA_COLLECT, foundation);
        if (!repeat.isSkipped(tip)) {
            return tip;
        }
    }
    return isAuto ? INVALID_TIP : repeat.fallback(CARD_AREA_PLACE, CARD_AREA_COLLECT);
}

TipInfo collectByHand(const Table& table, const Repeat& repeat) {
    const Card waste = table.hand.getOpenQueLastCard();
    if (table.isCollectable(waste)) {
        // Every accepting foundation is a candidate: a waste ace can go to each empty one.
        for (int j = 0; j < kFoundations; ++j) {
            if (!table.collect.getQueue(j).canCollectCard(waste)) {
                continue;
            }
            const TipInfo tip = makeTip(CARD_AREA_HAND_OPEN, 0, 0, CARD_AREA_COLLECT, j);
            if (!repeat.isSkipped(tip)) {
                return tip;
            }
        }
    }
    return repeat.fallback(CARD_AREA_HAND_OPEN, CARD_AREA_COLLECT);
}

TipInfo placeByPlace(const Table& table, const Repeat& repeat) {
    for (int p = 0; p < kPiles; ++p) {
        const CardQueue& pile = table.pile(p);
        const int n = pile.size();
        int m = 0;  // face-up cards
        for (int i = 0; i < n; ++i) {
            m += pile[i].open ? 1 : 0;
        }
        int k = -1;  // position of the card among the face-up cards, bottom first
        for (int i = 0; i < n; ++i) {
            const Card card = pile[i];
            if (!card.open) {
                continue;
            }
            ++k;
            // A king that already lies at the bottom of its pile gains nothing by moving.
            if (m == n && card.value == kKing) {
                continue;
            }
            const int destination = table.placeIndex(card);
            if (destination == -1) {
                continue;
            }
            const int index = pile.getCardIndex(card);
            // Splitting the run only pays when the card it uncovers can go to a foundation.
            if (k > 0 && !table.isCollectable(pile[index - 1])) {
                continue;
            }
            const TipInfo tip = makeTip(CARD_AREA_PLACE, p, index, CARD_AREA_PLACE, destination, k == 0 && m < n);
            if (!repeat.isSkipped(tip)) {
                return tip;
            }
        }
    }
    return repeat.fallback(CARD_AREA_PLACE, CARD_AREA_PLACE);
}

TipInfo placeByHand(const Table& table, const Repeat& repeat) {
    const Card waste = table.hand.getOpenQueLastCard();
    if (!waste.isInvalidCard() && table.placeIndex(waste) != -1) {
        for (int i = 0; i < kPiles; ++i) {
            if (!table.pile(i).canPlaceCard(waste)) {
                continue;
            }
            const TipInfo tip = makeTip(CARD_AREA_HAND_OPEN, 0, 0, CARD_AREA_PLACE, i);
            if (!repeat.isSkipped(tip)) {
                return tip;
            }
        }
    }
    return repeat.fallback(CARD_AREA_HAND_OPEN, CARD_AREA_PLACE);
}

TipInfo placeByCollect(const Table& table, const Repeat& repeat) {
    const Card waste = table.hand.getOpenQueLastCard();
    for (int i = 0; i < kFoundations; ++i) {
        const Card top = table.collect.getLastCard(i);
        if (top.isInvalidCard() || top.value == kAce) {
            continue;
        }
        const int destination = table.placeIndex(top);
        if (destination == -1) {
            continue;
        }
        const TipInfo tip =
            makeTip(CARD_AREA_COLLECT, i, table.collect.getQueue(i).size() - 1, CARD_AREA_PLACE, destination);
        if (repeat.isSkipped(tip)) {
            continue;
        }
        // X: a face-up card that could follow the foundation card onto the pile.
        const std::vector<int> follower = table.place.tryToPlaceToCard(top);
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
                helps = under.open ? table.isCollectable(under) && table.isCollectable(below)
                                   : table.isCollectable(below) || table.placeIndex(below) != -1;
            }
        }
        if (!helps && !waste.isInvalidCard() && !waste.isColorAlike(top) && top.value == waste.value + 1) {
            helps = true;  // the waste top could follow instead
        }
        if (helps) {
            return tip;
        }
    }
    return repeat.fallback(CARD_AREA_COLLECT, CARD_AREA_PLACE);
}

TipInfo collectByPlaceManual(const Table& table, const Repeat& repeat) {
    return collectByPlace(table, repeat, false);
}

using Search = TipInfo (*)(const Table&, const Repeat&);

// The result of the first search that finds a valid tip, INVALID_TIP when none does.
TipInfo firstValid(const Table& table, const Repeat& repeat, std::initializer_list<Search> searches) {
    for (const Search search : searches) {
        const TipInfo tip = search(table, repeat);
        if (!TipManager::isInvalid(tip)) {
            return tip;
        }
    }
    return INVALID_TIP;
}

// [SECTION] Automatic collection

TipInfo autoCollectFromHand(const Table& table, bool fromWaste) {
    // The card each foundation needs; INVALID_CARD for an empty one, searched as any ace.
    const std::vector<Card> needed = table.collect.getNextCards();
    TipInfo best = INVALID_TIP;
    int bestValue = 0;
    for (int j = 0; j < kFoundations; ++j) {
        const Card& card = needed[static_cast<std::size_t>(j)];
        const int index = fromWaste ? table.hand.getCardIndexByOpenQue(card) : table.hand.getCardIndexByCloseQue(card);
        if (index == -1) {
            continue;
        }
        const int value = card.isInvalidCard() ? kAce : card.value;
        // The lowest needed value wins; the lowest foundation wins ties.
        if (TipManager::isInvalid(best) || value < bestValue) {
            best = makeTip(fromWaste ? CARD_AREA_HAND_OPEN : CARD_AREA_HAND_CLOSE, 0, index, CARD_AREA_COLLECT, j);
            bestValue = value;
        }
    }
    return best;
}

// [SECTION] List helpers

std::vector<TipInfo> handTips(const Table& table, bool toFoundation) {
    const CardArea toArea = toFoundation ? CARD_AREA_COLLECT : CARD_AREA_PLACE;
    auto destinationOf = [&](const Card& card) {
        return toFoundation ? table.collect.tryToCollectCard(card) : table.placeIndex(card);
    };
    std::vector<TipInfo> tips;
    const CardQueue stock = table.hand.getCloseQueue();
    for (int i = stock.size() - 1; i >= 0; --i) {
        const int destination = destinationOf(stock[i]);
        if (destination != -1) {
            tips.push_back(makeTip(CARD_AREA_HAND_CLOSE, 0, i, toArea, destination));
        }
    }
    const CardQueue waste = table.hand.getOpenQueue();
    for (int i = 0; i < waste.size(); ++i) {
        const int destination = destinationOf(waste[i]);
        if (destination != -1) {
            tips.push_back(makeTip(CARD_AREA_HAND_OPEN, 0, i, toArea, destination));
        }
    }
    return tips;
}

}  // namespace

TipManager* TipManager::getInstance() {
    static TipManager* instance = [] {
        auto* created = new TipManager();
        created->init();
        return created;
    }();
    return instance;
}

bool TipManager::isSameLastTip(const TipInfo& tip) const {
    return Repeat{true, m_lastTip}.isSkipped(tip);
}

void TipManager::reset() {
    m_isNextTip = false;
    m_lastTip = INVALID_TIP;
}

TipInfo TipManager::newTip(bool preferPlace) {
    if (!m_isNextTip) {
        m_lastTip = INVALID_TIP;
    }
    const Table table;
    const Repeat repeat{m_isNextTip, m_lastTip};
    TipInfo tip = preferPlace
                      ? firstValid(table, repeat, {placeByPlace, placeByHand, collectByPlaceManual, collectByHand})
                      : firstValid(table, repeat, {collectByPlaceManual, collectByHand, placeByPlace, placeByHand});
    if (isInvalid(tip)) {
        tip = placeByCollect(table, repeat);
    }
    if (isInvalid(tip) && table.hand.canFlip()) {
        tip = kFlipTip;
    }
    if (isInvalid(tip) && table.hand.canShuffle()) {
        tip = kRecycleTip;
    }
    m_lastTip = tip;
    return tip;
}

// [SECTION] Single searches

TipInfo TipManager::tryToCollectByPlaceArea(bool isAuto) {
    return collectByPlace(Table(), Repeat{m_isNextTip, m_lastTip}, isAuto);
}

TipInfo TipManager::tryToCollectByHandArea() {
    return collectByHand(Table(), Repeat{m_isNextTip, m_lastTip});
}

TipInfo TipManager::tryToPlaceByPlaceArea() {
    return placeByPlace(Table(), Repeat{m_isNextTip, m_lastTip});
}

TipInfo TipManager::tryToPlaceByHandArea() {
    return placeByHand(Table(), Repeat{m_isNextTip, m_lastTip});
}

TipInfo TipManager::tryToPlaceByCollectArea() {
    return placeByCollect(Table(), Repeat{m_isNextTip, m_lastTip});
}

TipInfo TipManager::tryToFlip() {
    return Table().hand.canFlip() ? kFlipTip : INVALID_TIP;
}

TipInfo TipManager::tryToShuffle() {
    return Table().hand.canShuffle() ? kRecycleTip : INVALID_TIP;
}

TipInfo TipManager::tryToPlace() {
    const TipInfo tip = tryToPlaceByPlaceArea();
    return isInvalid(tip) ? tryToPlaceByHandArea() : tip;
}

TipInfo TipManager::tryToCollect() {
    const TipInfo tip = tryToCollectByPlaceArea(false);
    return isInvalid(tip) ? tryToCollectByHandArea() : tip;
}

// [SECTION] Automatic collection and dead ends

TipInfo TipManager::newTipWithAutoCollect() {
    const Table table;
    TipInfo tip = collectByPlace(table, Repeat{m_isNextTip, m_lastTip}, true);
    if (isInvalid(tip)) {
        tip = autoCollectFromHand(table, true);
    }
    if (isInvalid(tip)) {
        tip = autoCollectFromHand(table, false);
    }
    return tip;
}

TipInfo TipManager::tryToAutoCollectByHandOpenArea() {
    return autoCollectFromHand(Table(), true);
}

TipInfo TipManager::tryToAutoCollectByHandCloseArea() {
    return autoCollectFromHand(Table(), false);
}

bool TipManager::isFail() {
    const Table table;
    const bool three = GameData::getInstance()->getIsThreeCardCurGame();

    // Tests A and B: a waste card the next passes can reach fits a foundation or a pile. Draw
    // three reaches the third card of every group of three from the bottom, and the top card.
    const CardQueue waste = table.hand.getOpenQueue();
    const int n = waste.size();
    for (int i = 0; i < n; ++i) {
        if (three && i % 3 != 2 && i != n - 1) {
            continue;
        }
        const Card card = waste[i];
        if (table.isCollectable(card) || table.placeIndex(card) != -1) {
            return false;
        }
    }

    // Test C: a foundation card F that can come down onto pile e, with a face-up X that could
    // follow it from pile h, where moving X (or what that frees) leads somewhere.
    for (int k = 0; k < kFoundations; ++k) {
        const Card top = table.collect.getLastCard(k);
        if (top.isInvalidCard() || top.value == kAce) {
            continue;
        }
        const int e = table.placeIndex(top);
        if (e == -1) {
            continue;
        }
        const std::vector<int> follower = table.place.tryToPlaceToCard(top);
        const int h = follower[0];
        const int x = follower[1];
        if (h == -1 || x == 0) {
            continue;
        }
        const CardQueue& pile = table.pile(h);
        const Card below = pile[x - 1];
        if (!below.open) {
            return false;
        }
        if (!table.isCollectable(below)) {
            continue;
        }
        for (int l = 0; l < kPiles; ++l) {
            if (l == h) {
                if (x >= 2 && table.isCollectable(pile[x - 2])) {
                    return false;
                }
            } else if (l != e) {
                const Card other = table.pile(l).getLastCard();
                if (!other.isInvalidCard() && table.isCollectable(other)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// [SECTION] List operations

std::vector<TipInfo> TipManager::newTips() {
    std::vector<TipInfo> tips = getTipsByCollect();
    const std::vector<TipInfo> place = getTipsByPlace();
    tips.insert(tips.end(), place.begin(), place.end());
    return tips;
}

std::vector<TipInfo> TipManager::getTipsByCollect() {
    std::vector<TipInfo> tips = getCollectTipsByPlace();
    if (tips.empty()) {
        const std::vector<TipInfo> hand = getCollectTipsByHand();
        if (!hand.empty()) {
            tips.push_back(hand.front());
        }
    }
    return tips;
}

std::vector<TipInfo> TipManager::getTipsByPlace() {
    std::vector<TipInfo> tips = getPlaceTipsByPlace();
    if (tips.empty()) {
        const std::vector<TipInfo> hand = getPlaceTipsByHand();
        if (!hand.empty()) {
            tips.push_back(hand.front());
        }
    }
    return tips;
}

std::vector<TipInfo> TipManager::getCollectTipsByPlace() {
    const Table table;
    std::vector<TipInfo> tips;
    for (int i = 0; i < kPiles; ++i) {
        const CardQueue& pile = table.pile(i);
        const int foundation = table.collect.tryToCollectCard(pile.getLastCard());
        if (foundation != -1) {
            tips.push_back(makeTip(CARD_AREA_PLACE, i, pile.size() - 1, CARD_AREA_COLLECT, foundation));
        }
    }
    return tips;
}

std::vector<TipInfo> TipManager::getCollectTipsByHand() {
    return handTips(Table(), true);
}

std::vector<TipInfo> TipManager::getPlaceTipsByPlace() {
    const Table table;
    std::vector<TipInfo> tips;
    for (int p = 0; p < kPiles; ++p) {
        const CardQueue& pile = table.pile(p);
        const std::vector<Card> open = pile.getAllOpenCards();
        const bool allOpen = open.size() == static_cast<std::size_t>(pile.size());
        for (std::size_t k = 0; k < open.size(); ++k) {
            const Card& card = open[k];
            const int destination = table.placeIndex(card);
            if (destination == -1) {
                continue;
            }
            const int index = pile.getCardIndex(card);
            const bool moves = k == 0 ? !(allOpen && card.value == kKing) : table.isCollectable(pile[index - 1]);
            if (moves) {
                tips.push_back(makeTip(CARD_AREA_PLACE, p, index, CARD_AREA_PLACE, destination));
            }
        }
    }
    return tips;
}

std::vector<TipInfo> TipManager::getPlaceTipsByHand() {
    return handTips(Table(), false);
}
