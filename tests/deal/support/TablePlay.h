#pragma once

// Test kit for positions on the deal manager's table: a compact notation to set one up, the
// legal moves of Klondike by the card rules, a move applier, and a check that a tip is legal.

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "deal/DealManager.h"
#include "deal/LayoutText.h"
#include "hint/TipInfo.h"

namespace dealtest {

/// One queue, bottom first: card codes separated by spaces ("3K 1Q 0J"). A leading '#' marks a
/// face-down card, '+' a face-up one; unmarked cards lie face up, except in the stock.
struct Table {
    std::array<const char*, 4> foundations{{"", "", "", ""}};
    std::array<const char*, 7> piles{{"", "", "", "", "", "", ""}};
    const char* waste = "";
    const char* stock = "";
};

inline std::vector<Card> parseCards(const std::string& text, bool openByDefault) {
    std::vector<Card> cards;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        bool open = openByDefault;
        if (word[0] == '#' || word[0] == '+') {
            open = word[0] == '+';
            word.erase(0, 1);
        }
        Card card = DealManager::parseCard(word);
        card.open = open;
        cards.push_back(card);
    }
    return cards;
}

inline DealManager& deal() {
    return *DealManager::getInstance();
}

/// Replaces the deal manager's areas by the table.
inline void setTable(const Table& table) {
    DealManager& d = deal();
    d.reset();
    for (int i = 0; i < 4; ++i) {
        d.getCollectArea()->initQueueCards(i, parseCards(table.foundations[static_cast<std::size_t>(i)], true));
    }
    for (int i = 0; i < 7; ++i) {
        d.getPlaceArea()->initQueueCards(i, parseCards(table.piles[static_cast<std::size_t>(i)], true));
    }
    d.getHandArea()->initQueueCards(parseCards(table.stock, false), parseCards(table.waste, true));
}

/// A move by the card rules: the cards from (from, fromQue, fromIdx) to the top go to (to, toQue).
/// Flip is 2 -> 3, recycle 3 -> 2; fromIdx is a real index everywhere.
struct Move {
    CardArea from;
    int fromQue;
    int fromIdx;
    CardArea to;
    int toQue;
};

inline std::vector<Move> legalMoves() {
    const DealManager& d = deal();
    const PlaceCardArea& place = *d.getPlaceArea();
    const CollectCardArea& collect = *d.getCollectArea();
    const HandCardArea& hand = *d.getHandArea();
    std::vector<Move> moves;
    for (int p = 0; p < 7; ++p) {
        const CardQueue pile = place.getQueue(p);
        for (int idx = pile.size() - 1; idx >= 0 && pile[idx].open; --idx) {
            if (idx == pile.size() - 1) {
                for (int f = 0; f < 4; ++f) {
                    if (collect.getQueue(f).canCollectCard(pile[idx])) {
                        moves.push_back({CARD_AREA_PLACE, p, idx, CARD_AREA_COLLECT, f});
                    }
                }
            }
            for (int q = 0; q < 7; ++q) {
                if (q != p && place.getQueue(q).canPlaceCard(pile[idx])) {
                    moves.push_back({CARD_AREA_PLACE, p, idx, CARD_AREA_PLACE, q});
                }
            }
        }
    }
    const CardQueue waste = hand.getOpenQueue();
    if (!waste.isEmpty()) {
        const Card top = waste.getLastCard();
        for (int f = 0; f < 4; ++f) {
            if (collect.getQueue(f).canCollectCard(top)) {
                moves.push_back({CARD_AREA_HAND_OPEN, 0, waste.size() - 1, CARD_AREA_COLLECT, f});
            }
        }
        for (int q = 0; q < 7; ++q) {
            if (place.getQueue(q).canPlaceCard(top)) {
                moves.push_back({CARD_AREA_HAND_OPEN, 0, waste.size() - 1, CARD_AREA_PLACE, q});
            }
        }
    }
    for (int f = 0; f < 4; ++f) {
        const CardQueue foundation = collect.getQueue(f);
        for (int q = 0; q < 7 && !foundation.isEmpty(); ++q) {
            if (place.getQueue(q).canPlaceCard(foundation.getLastCard())) {
                moves.push_back({CARD_AREA_COLLECT, f, foundation.size() - 1, CARD_AREA_PLACE, q});
            }
        }
    }
    if (hand.canFlip()) {
        moves.push_back({CARD_AREA_HAND_CLOSE, 0, -1, CARD_AREA_HAND_OPEN, 0});
    } else if (hand.canShuffle()) {
        moves.push_back({CARD_AREA_HAND_OPEN, 0, -1, CARD_AREA_HAND_CLOSE, 0});
    }
    return moves;
}

/// Plays a legal move as the game does: a flip turns one card (three in draw three) onto the
/// waste, a recycle turns the waste back over, and a tableau pile's new top is turned up.
inline void applyMove(const Move& move, bool three) {
    DealManager& d = deal();
    PlaceCardArea& place = *d.getPlaceArea();
    CollectCardArea& collect = *d.getCollectArea();
    HandCardArea& hand = *d.getHandArea();
    CardQueue waste = hand.getOpenQueue();
    CardQueue stock = hand.getCloseQueue();
    if (move.from == CARD_AREA_HAND_CLOSE) {
        for (int k = 0; k < (three ? 3 : 1) && !stock.isEmpty(); ++k) {
            Card card = stock.removeLastCard();
            card.open = true;
            waste.pushBack(card);
        }
        hand.initQueueCards(stock.getCards(), waste.getCards());
        return;
    }
    if (move.to == CARD_AREA_HAND_CLOSE) {
        waste.reverse();
        waste.closeAllCards();
        hand.initQueueCards(waste.getCards(), {});
        return;
    }
    std::vector<Card> cards;
    if (move.from == CARD_AREA_PLACE) {
        cards = place.removeCards(move.fromQue, move.fromIdx);
        CardQueue pile = place.getQueue(move.fromQue);
        pile.openLastCard();
        place.setQueue(pile, move.fromQue);
    } else if (move.from == CARD_AREA_HAND_OPEN) {
        cards.push_back(waste.removeCardByMiddle(move.fromIdx));
        hand.setOpenQueue(waste);
    } else if (move.from == CARD_AREA_COLLECT) {
        cards.push_back(collect.removeLastCard(move.fromQue));
    }
    if (move.to == CARD_AREA_COLLECT) {
        collect.addCards(move.toQue, cards);
    } else {
        place.addCards(move.toQue, cards);
    }
}

/// The move a tip proposes (single searches give 0 for the waste's top card).
inline Move moveOfTip(const TipInfo& tip) {
    Move move{tip.fromArea, tip.fromQueIdx, tip.fromCardIdx, tip.toArea, tip.toQueIdx};
    if (tip.fromArea == CARD_AREA_HAND_OPEN && tip.fromCardIdx == 0) {
        move.fromIdx = deal().getHandArea()->getOpenQueue().size() - 1;
    }
    return move;
}

/// Whether the tip is a legal move on the current table by the card rules. With wasteTopIsZero
/// (the single searches) a waste index of 0 names the waste's top card; otherwise the index is
/// real and any waste or stock card may go to a foundation (automatic collection).
inline bool isLegalTip(const TipInfo& tip, bool wasteTopIsZero, std::string* why = nullptr) {
    auto fail = [why](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    const DealManager& d = deal();
    const PlaceCardArea& place = *d.getPlaceArea();
    const CollectCardArea& collect = *d.getCollectArea();
    const HandCardArea& hand = *d.getHandArea();
    if (tip.fromArea == CARD_AREA_HAND_CLOSE && tip.toArea == CARD_AREA_HAND_OPEN) {
        return tip.fromCardIdx == -1 ? (hand.canFlip() || fail("flip of an empty stock")) : fail("stock card to waste");
    }
    if (tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE) {
        return hand.canShuffle() || fail("recycle while the stock holds cards or the waste is empty");
    }
    Card card;
    switch (tip.fromArea) {
        case CARD_AREA_PLACE: {
            const CardQueue pile = place.getQueue(tip.fromQueIdx);
            if (tip.fromQueIdx < 0 || tip.fromQueIdx > 6 || tip.fromCardIdx < 0 || tip.fromCardIdx >= pile.size()) {
                return fail("no such tableau card");
            }
            for (int i = tip.fromCardIdx; i < pile.size(); ++i) {
                if (!pile[i].open) {
                    return fail("moves a face-down card");
                }
            }
            if (tip.toArea == CARD_AREA_COLLECT && tip.fromCardIdx != pile.size() - 1) {
                return fail("more than one card to a foundation");
            }
            if (tip.toArea == CARD_AREA_PLACE && tip.toQueIdx == tip.fromQueIdx) {
                return fail("onto its own pile");
            }
            card = pile[tip.fromCardIdx];
            break;
        }
        case CARD_AREA_HAND_OPEN: {
            const CardQueue waste = hand.getOpenQueue();
            if (waste.isEmpty()) {
                return fail("empty waste");
            }
            if (wasteTopIsZero) {
                if (tip.fromCardIdx != 0) {
                    return fail("waste index other than 0");
                }
                card = waste.getLastCard();
            } else {
                if (tip.fromCardIdx < 0 || tip.fromCardIdx >= waste.size() || tip.toArea != CARD_AREA_COLLECT) {
                    return fail("no such waste card");
                }
                card = waste[tip.fromCardIdx];
            }
            break;
        }
        case CARD_AREA_HAND_CLOSE: {
            const CardQueue stock = hand.getCloseQueue();
            if (wasteTopIsZero || tip.toArea != CARD_AREA_COLLECT || tip.fromCardIdx < 0 ||
                tip.fromCardIdx >= stock.size()) {
                return fail("no such stock card");
            }
            card = stock[tip.fromCardIdx];
            break;
        }
        case CARD_AREA_COLLECT: {
            const CardQueue foundation = collect.getQueue(tip.fromQueIdx);
            if (foundation.isEmpty() || tip.fromCardIdx != foundation.size() - 1 || tip.toArea != CARD_AREA_PLACE) {
                return fail("not the top card of a foundation");
            }
            card = foundation.getLastCard();
            break;
        }
    }
    if (tip.toArea == CARD_AREA_COLLECT) {
        return (tip.toQueIdx >= 0 && tip.toQueIdx < 4 && collect.getQueue(tip.toQueIdx).canCollectCard(card)) ||
               fail("the foundation does not take the card");
    }
    if (tip.toArea == CARD_AREA_PLACE) {
        return (tip.toQueIdx >= 0 && tip.toQueIdx < 7 && place.getQueue(tip.toQueIdx).canPlaceCard(card)) ||
               fail("the pile does not take the card");
    }
    return fail("bad destination");
}

/// A simple player: half of the time the first legal move to a foundation, otherwise a legal
/// move drawn uniformly. False when there is no legal move.
class RandomPlayer {
public:
    RandomPlayer(unsigned seed, bool three) : m_rng(seed), m_three(three) {}

    bool step() {
        const std::vector<Move> moves = legalMoves();
        if (moves.empty()) {
            return false;
        }
        if (std::uniform_int_distribution<int>(0, 1)(m_rng) == 0) {
            for (const Move& move : moves) {
                if (move.to == CARD_AREA_COLLECT) {
                    applyMove(move, m_three);
                    return true;
                }
            }
        }
        const auto pick = std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(m_rng);
        applyMove(moves[pick], m_three);
        return true;
    }

private:
    std::mt19937 m_rng;
    bool m_three;
};

/// The layout text of the deal manager's table, as the saved game stores it.
inline std::string layoutText() {
    const DealManager& d = deal();
    return LayoutText::layout(*d.getCollectArea(), *d.getPlaceArea(), *d.getHandArea());
}

}  // namespace dealtest
