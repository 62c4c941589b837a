/*
 * Tests that a saved layout, once its undo records are taken back, ends at the dealt layout. The
 * tests build a Table, turn it into the saved-game text with layoutText and hand two such texts
 * and a history to SavedGameCheck::check. Histories are ordered oldest first, so the last record
 * is the first to be undone. With an empty history, only a few differences from the deal are
 * accepted.
 */
#include "deal/SavedGameCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deal/UndoManager.h"

namespace {

using Table = SavedGameCheck::Table;

/// The deck in suit order dealt onto the piles (pile 0 gets the ace of suit 0), the rest the stock.
Table dealtTable() {
    Table table;
    int next = 0;
    auto card = [&next] {
        const Card c(next / 13, next % 13 + 1, false);
        ++next;
        return c;
    };
    for (int pile = 0; pile < 7; ++pile) {
        for (int i = 0; i <= pile; ++i) {
            table.place[pile].push_back(card());
        }
    }
    // The piles have used 1 + 2 + ... + 7 = 28 cards, so the stock gets 24, from 2-3 (next is 28)
    // up to 3-13 on top, all face down.
    while (next < 52) {
        table.stock.push_back(card());
    }
    return table;
}

std::string queueText(const std::vector<Card>& cards) {
    std::string text;
    for (const Card& c : cards) {
        text += (text.empty() ? "" : ",") + std::to_string(c.color) + "-" + std::to_string(c.value) + "-" + (c.open ? "1" : "0");
    }
    return text;
}

std::string layoutText(const Table& t) {
    std::string text = "{collect}";
    for (int i = 0; i < 4; ++i) {
        text += (i > 0 ? "/" : "") + queueText(t.collect[i]);
    }
    text += "{/collect}{place}";
    for (int i = 0; i < 7; ++i) {
        text += (i > 0 ? "/" : "") + queueText(t.place[i]);
    }
    return text + "{/place}{hand}" + queueText(t.waste) + "/" + queueText(t.stock) + "{/hand}";
}

/// The table in play: the tops turned up, the ace of pile 0 on foundation 0 (pile 0 empty),
/// then one card turned from the stock.
Table playedTable() {
    Table t = dealtTable();
    for (std::vector<Card>& pile : t.place) {
        pile.back().open = true;
    }
    t.collect[0].push_back(t.place[0].back());
    t.place[0].clear();
    Card turned = t.stock.back();
    turned.open = true;
    t.stock.pop_back();
    t.waste.push_back(turned);
    return t;
}

// The first six fields read: from area 1 (tableau), pile 0, -1, to area 0 (foundations), queue 0,
// one card.
constexpr const char* kAceUp = "1,0,-1,0,0,1,1,0";
constexpr const char* kStockTurn = "2,0,-1,3,0,1,0,0";

struct Case {
    const char* name;
    std::string undos;
    bool consistent;
};

}  // namespace

TEST(SavedGameCheck, UndoingTheStoredHistoryMustLeadBackToTheDealtLayout) {
    const std::string dealt = layoutText(dealtTable());
    const std::string played = layoutText(playedTable());
    // With the ace recorded twice, the second undo finds foundation 0 empty; the fourth case wants
    // two cards from a waste of one; pile 7 lies outside 0 to 6. The first case passes although
    // the played tops are face up and the dealt ones face down, so that difference alone must not
    // fail the check.
    const Case cases[] = {
        {"both moves recorded", std::string(kAceUp) + "/" + kStockTurn, true},
        {"the stock turn missing", kAceUp, false},
        {"the ace move recorded twice", std::string(kAceUp) + "/" + kAceUp + "/" + kStockTurn, false},
        {"a record taking more cards than the waste holds", std::string(kAceUp) + "/2,0,-1,3,0,2,0,0", false},
        {"a record of a pile that does not exist", std::string(kAceUp) + "/" + kStockTurn + "/0,7,-1,0,0,1,0,0", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SavedGameCheck::check(played, dealt, UndoManager::parseString(c.undos, false), error), c.consistent)
            << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(SavedGameCheck::check(dealt, dealt, {}, error)) << error;
    EXPECT_TRUE(SavedGameCheck::check("", dealt, {}, error)) << "no saved game is nothing to resume";
}

TEST(SavedGameCheck, ALayoutWithACardTwiceOrMissingIsRefused) {
    Table doubled = dealtTable();
    // There are still 52 cards, but 2-3 is there twice and 3-13 is gone, so a count of the total
    // would not find it.
    doubled.stock.back() = doubled.stock.front();
    Table missing = dealtTable();
    missing.stock.pop_back();
    const std::string dealt = layoutText(dealtTable());
    for (const Table& bad : {doubled, missing}) {
        std::string error;
        EXPECT_FALSE(SavedGameCheck::check(layoutText(bad), dealt, {}, error));
        EXPECT_NE(error.find("times"), std::string::npos) << error;
        EXPECT_FALSE(SavedGameCheck::check(dealt, layoutText(bad), {}, error));
    }
}

TEST(SavedGameCheck, UndoingARecycleAndThreeCardTurnsRestoresTheStockOrder) {
    Table start = dealtTable();
    Table t = start;
    // Turn three (top card first onto the waste), then recycle the waste into the stock.
    std::vector<UndoInfo> history;
    for (int i = 0; i < 3; ++i) {
        t.waste.push_back(t.stock.back());
        t.stock.pop_back();
    }
    history.push_back(UndoManager::parseString("2,0,-1,3,0,3,0,0", false).front());
    const std::vector<Card> waste = t.waste;
    // Reading the waste backwards puts 3-11, 3-12, 3-13 on the stock again, so the table equals
    // the deal and the two undos have to cancel each other out.
    t.stock.insert(t.stock.end(), waste.rbegin(), waste.rend());
    t.waste.clear();
    history.push_back(UndoManager::parseString("3,0,-1,2,0,3,0,0", false).front());
    std::string error;
    EXPECT_TRUE(SavedGameCheck::check(layoutText(t), layoutText(start), history, error)) << error;
}

// The automatic collection empties the history as it starts and records none of its steps.
TEST(SavedGameCheck, WithoutAHistoryOnlyATableauLyingFaceUpMayDifferFromTheDeal) {
    const std::string dealt = layoutText(dealtTable());
    Table collecting = dealtTable();
    for (std::vector<Card>& pile : collecting.place) {
        for (Card& card : pile) {
            card.open = true;
        }
    }
    collecting.collect[0].push_back(collecting.place[0].back());
    collecting.place[0].clear();
    Table covered = collecting;
    // One hidden card at the bottom of pile 6 is enough to refuse a difference that passes with
    // the whole tableau face up.
    covered.place[6].front().open = false;

    std::string error;
    EXPECT_TRUE(SavedGameCheck::check(layoutText(collecting), dealt, {}, error)) << error;
    EXPECT_FALSE(SavedGameCheck::check(layoutText(covered), dealt, {}, error)) << "a face-down card: not collecting";
    // The waste is empty here, so a stock turn cannot be undone, even though this layout passes
    // without a history.
    EXPECT_FALSE(SavedGameCheck::check(layoutText(collecting), dealt, UndoManager::parseString(kStockTurn, false), error))
        << "a history that is kept must still fit";
}
