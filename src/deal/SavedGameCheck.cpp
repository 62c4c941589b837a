/*
 * Decides whether a saved layout, the layout as dealt and the move history fit together. check
 * reads both texts into plain Table values through readLayout, tests each with holdsFullDeck, then
 * runs undoMove over the history from newest to oldest and compares the outcome with the dealt
 * table. The deck tests come before the undoing, so a mismatch at the end points to the moves or
 * the order of the cards and not to missing or doubled ones. Each step reports through the same
 * error string, which check prefixes with the stage that failed.
 */
#include "deal/SavedGameCheck.h"

#include <algorithm>

#include "deal/LayoutText.h"
#include "model/CardQueue.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

std::string cardName(const Card& card) { return std::to_string(card.color) + "-" + std::to_string(card.value); }

/// The pile a record names, or null when its index is out of range.
std::vector<Card>* pile(SavedGameCheck::Table& table, CardArea area, int index) {
    // Only the collect and place areas use the index; the waste and the stock are single piles and
    // ignore it. The result points into the table, so it is valid only as long as that table.
    switch (area) {
        case CARD_AREA_COLLECT: return index >= 0 && index < 4 ? &table.collect[index] : nullptr;
        case CARD_AREA_PLACE: return index >= 0 && index < 7 ? &table.place[index] : nullptr;
        case CARD_AREA_HAND_OPEN: return &table.waste;
        case CARD_AREA_HAND_CLOSE: return &table.stock;
    }
    return nullptr;
}

bool isRecycle(const UndoInfo& move) { return move.fromArea == CARD_AREA_HAND_OPEN && move.toArea == CARD_AREA_HAND_CLOSE; }

}  // namespace

bool SavedGameCheck::readLayout(const std::string& text, Table& table, std::string& error) {
    // Scratch areas on this frame, never retained by anyone.
    CollectCardArea collectArea;
    PlaceCardArea placeArea;
    HandCardArea handArea;
    CollectCardArea* collect = &collectArea;
    PlaceCardArea* place = &placeArea;
    HandCardArea* hand = &handArea;
    // The sections are read left to right and the first failure stops the rest. The table is
    // filled only after all three have succeeded, so a failed read leaves it unchanged.
    if (!LayoutText::readCollectSection(text, *collect) || !LayoutText::readPlaceSection(text, *place) ||
        !LayoutText::readHandSection(text, *hand)) {
        error = "the layout cannot be read: " + text;
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        table.collect[i] = collect->getQueue(i).getCards();
    }
    for (int i = 0; i < 7; ++i) {
        table.place[i] = place->getQueue(i).getCards();
    }
    table.waste = hand->getOpenQueue().getCards();
    table.stock = hand->getCloseQueue().getCards();
    return true;
}

bool SavedGameCheck::holdsFullDeck(const Table& table, std::string& error) {
    // Indexed by suit and by value as it stands, 1 to 13, so column 0 stays unused.
    int seen[4][14] = {};
    auto count = [&seen](const std::vector<Card>& cards) {
        for (const Card& card : cards) {
            // Keeps the index inside the array whatever cards the caller's table holds.
            if (card.color >= 0 && card.color < 4 && card.value >= 1 && card.value <= 13) {
                ++seen[card.color][card.value];
            }
        }
    };
    // std::for_each copies the lambda, but the copies count into the same array because it is
    // captured by reference.
    std::for_each(table.collect.begin(), table.collect.end(), count);
    std::for_each(table.place.begin(), table.place.end(), count);
    count(table.waste);
    count(table.stock);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            if (seen[suit][value] != 1) {
                error = "card " + cardName(Card(suit, value, false)) + " is there " + std::to_string(seen[suit][value]) +
                        " times";
                return false;
            }
        }
    }
    return true;
}

// Works backwards: the cards are taken from the pile the move went to and given to the pile it
// came from. Every check runs before the first change, which is what leaves the table unchanged on
// failure. Face-up flags are not restored, and sameCards does not look at them.
bool SavedGameCheck::undoMove(Table& table, const UndoInfo& move, std::string& error) {
    std::vector<Card>* to = pile(table, move.toArea, move.toQueIdx);
    std::vector<Card>* from = pile(table, move.fromArea, move.fromQueIdx);
    const std::string record = move.convertToString();
    // Two equal pointers are refused because the erase and the insert below count on separate
    // piles.
    if (to == nullptr || from == nullptr || to == from) {
        error = "record " + record + " names no two piles";
        return false;
    }
    // Must come before the cards are copied, since end() - cardsNum is only valid when the pile
    // holds that many.
    if (move.cardsNum <= 0 || static_cast<int>(to->size()) < move.cardsNum) {
        error = "record " + record + " takes " + std::to_string(move.cardsNum) + " cards from a pile of " +
                std::to_string(to->size());
        return false;
    }
    // As the play layer undoes: the top cards come off top card first; all but a recycle are
    // put back in their order; the stock takes cards reversed.
    std::vector<Card> cards(to->end() - move.cardsNum, to->end());
    // A recycle turned the waste over into the stock, so a stock of a, b, c from the bottom goes
    // back to the waste as c, b, a.
    if (isRecycle(move)) {
        std::reverse(cards.begin(), cards.end());
    }
    const bool atIndex = move.fromCardIdx != -1;
    // Undoing a flip turns the cards over again: x, y, z on top of the waste return to the stock
    // as z, y, x, with x on top. Cards taken from the middle of the stock keep their order.
    if (move.fromArea == CARD_AREA_HAND_CLOSE && !atIndex) {
        std::reverse(cards.begin(), cards.end());
    }
    // An index equal to the pile's size is allowed and puts the cards on top.
    if (atIndex && (move.fromCardIdx < 0 || move.fromCardIdx > static_cast<int>(from->size()))) {
        error = "record " + record + " puts cards back at " + std::to_string(move.fromCardIdx) + " of a pile of " +
                std::to_string(from->size());
        return false;
    }
    to->erase(to->end() - move.cardsNum, to->end());
    from->insert(atIndex ? from->begin() + move.fromCardIdx : from->end(), cards.begin(), cards.end());
    return true;
}

bool SavedGameCheck::sameCards(const Table& a, const Table& b) {
    // Card::operator== compares suit and value only.
    return a.collect == b.collect && a.place == b.place && a.waste == b.waste && a.stock == b.stock;
}

bool SavedGameCheck::isTableauFaceUp(const Table& table) {
    return std::all_of(table.place.begin(), table.place.end(), [](const std::vector<Card>& pile) {
        return std::all_of(pile.begin(), pile.end(), [](const Card& card) { return card.open; });
    });
}

int SavedGameCheck::collectedCards(const Table& table) {
    int cards = 0;
    for (const std::vector<Card>& foundation : table.collect) {
        cards += static_cast<int>(foundation.size());
    }
    return cards;
}

bool SavedGameCheck::check(const std::string& layout, const std::string& dealt, const std::vector<UndoInfo>& history,
                           std::string& error) {
    if (layout.empty()) {
        return true;
    }
    Table table;
    Table start;
    if (!readLayout(layout, table, error) || !holdsFullDeck(table, error)) {
        error = "saved layout: " + error;
        return false;
    }
    if (!readLayout(dealt, start, error) || !holdsFullDeck(start, error)) {
        error = "dealt layout: " + error;
        return false;
    }
    for (auto move = history.rbegin(); move != history.rend(); ++move) {
        if (!undoMove(table, *move, error)) {
            // The number counts from the oldest move: with 5 moves, a failure in the first pass
            // reads "undo 5 of 5".
            error = "undo " + std::to_string(history.rend() - move) + " of " + std::to_string(history.size()) + ": " + error;
            return false;
        }
    }
    // With no history the loop above did nothing, so the table and its face-up flags are still
    // those of the saved layout. If a tableau card lies face down, the table must equal the dealt
    // one.
    if (history.empty() && isTableauFaceUp(table)) {
        return true;  // an automatic collection under way
    }
    if (!sameCards(table, start)) {
        error = "undoing the " + std::to_string(history.size()) + " moves does not lead back to the dealt layout";
        return false;
    }
    return true;
}
