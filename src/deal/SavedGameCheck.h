#pragma once

#include <array>
#include <string>
#include <vector>

#include "deal/UndoInfo.h"
#include "model/Card.h"

/// Whether a saved game is one consistent game: its layout ("key_play_cards") and the layout as
/// dealt ("key_play_cards_new") each hold the 52 cards once, and undoing the stored history
/// ("key_play_undos") newest first, the way the play layer undoes a move, leads from the layout
/// back to the dealt one (suits and values in place; the dealt layout is all face down, so the
/// face-up flags are not compared). One exception: the automatic collection empties the history
/// as it starts and records none of its steps, so a game saved during it has no history and a
/// table that is not the dealt one; a layout with no history passes when every tableau card in
/// it lies face up (the collection's own condition).
///
/// Used by the store checker of the kill campaign (apps/save-check) and by the tests. Plain
/// values, no store access: the caller reads the texts.
class SavedGameCheck {
public:
    /// The 13 piles of a table, each bottom card first.
    struct Table {
        std::array<std::vector<Card>, 4> collect;
        std::array<std::vector<Card>, 7> place;
        std::vector<Card> waste;
        std::vector<Card> stock;
    };

    /// Reads a layout text with the game's own section readers. False with the reason.
    static bool readLayout(const std::string& text, Table& table, std::string& error);
    /// Each of the 52 cards exactly once. False with the first card missing or doubled.
    static bool holdsFullDeck(const Table& table, std::string& error);
    /// Undoes one recorded move on the table; false (the table unchanged) when the record does
    /// not fit it (too few cards where the move put them, a pile index out of range).
    static bool undoMove(Table& table, const UndoInfo& move, std::string& error);
    /// Same suits and values on every pile, face-up flags ignored.
    static bool sameCards(const Table& a, const Table& b);
    /// Every tableau card face up (an empty tableau too): an automatic collection may run.
    static bool isTableauFaceUp(const Table& table);
    /// The cards on the foundations.
    static int collectedCards(const Table& table);

    /// The whole check. An empty layout (no game to resume) passes. False with the reason.
    static bool check(const std::string& layout, const std::string& dealt, const std::vector<UndoInfo>& history,
                      std::string& error);
};
