#pragma once

#include <cstdint>
#include <vector>

struct SolverPosition;

// The solver's working position: compact arrays changed in place by `apply` and restored by
// `undo`, with two 64-bit Zobrist keys kept up to date. Internal to the solver (KlondikeSolver);
// cards are ids 0..51 (suit * 13 + value - 1) here, not card hex.
//
// The stock and waste are one sequence, the talon: the waste bottom to top, then the stock top
// to bottom. `m_wasteSize` cards of it are in the waste; turning moves that boundary up by the
// draw count (capped at the end), a recycle sets it to 0. Cards only ever leave the talon, so
// the remaining set and the boundary describe it completely.
//
// Keys ignore the pile numbers (each tableau card is keyed by the card it lies on, so the seven
// piles hash as a set) and the foundation slots (each suit is keyed by its height). They leave
// out the talon boundary: the table stores it as a variant of the keyed position. Draw one has
// a single variant, since every talon card can be reached from every boundary; draw three
// folds the boundaries that reach the same cards (multiples of three, and the end) onto one.

// Rank, suit and the cards that may lie on each card (bit c'), looked up in the search's
// innermost loops.
struct SolverCardTables {
    std::uint8_t rank[52];
    std::uint8_t suit[52];
    std::uint64_t children[52];
};

constexpr SolverCardTables makeSolverCardTables() {
    SolverCardTables t{};
    for (int c = 0; c < 52; ++c) {
        t.rank[c] = static_cast<std::uint8_t>(c % 13 + 1);
        t.suit[c] = static_cast<std::uint8_t>(c / 13);
    }
    for (int c = 0; c < 52; ++c) {
        for (int d = 0; d < 52; ++d) {
            const bool redC = t.suit[c] == 1 || t.suit[c] == 2;
            const bool redD = t.suit[d] == 1 || t.suit[d] == 2;
            if (t.rank[c] == t.rank[d] + 1 && redC != redD) t.children[c] |= std::uint64_t{1} << d;
        }
    }
    return t;
}

inline constexpr SolverCardTables kSolverCards = makeSolverCardTables();

enum SolverMoveKind : std::uint8_t {
    kMoveTableauToFoundation,  // from = pile; to = 1 when it empties the pile for a king
    kMoveTalonToFoundation,    // index = waste size after turning to the card (the card is talon[index - 1])
    kMoveTalonToTableau,       // index as above, to = pile
    kMoveTableauToTableau,     // from = pile, index = card index, to = pile
    kMoveFoundationToTableau,  // from = suit, to = pile
};

struct SolverMove {
    std::uint8_t kind = 0;
    std::uint8_t from = 0;
    std::uint8_t index = 0;
    std::uint8_t to = 0;
};

/// What `undo` needs besides the move itself.
struct SolverUndo {
    SolverMove move;
    std::uint8_t card = 0;         // the (lowest) card moved
    std::uint8_t wasteBefore = 0;  // talon boundary before a talon move
    std::uint8_t count = 1;        // cards moved
    std::uint8_t pendingBefore = 0;
    bool revealed = false;         // a face-down card was turned face up
    std::uint64_t protectedBefore = 0;
};

class SolverState {
public:
    static constexpr int kPiles = 7;
    static constexpr int kMaxQueue = 52;
    static constexpr int kNoPending = 104;
    static constexpr int kPendingKing = 105;

    /// False when the position is not valid. `greedy`: every card that can go to its foundation
    /// goes up at once, safe or not (a search for wins only: it may miss some).
    bool load(const SolverPosition& position, int drawCount, bool greedy = false);

    /// Moves of nearby scores are tried in an order shuffled by `seed` (0: the plain order).
    /// The search stays as complete as before; only the first win found changes.
    void setOrderSeed(std::uint64_t seed) { m_orderSeed = seed; }

    SolverUndo apply(const SolverMove& move);
    void undo(const SolverUndo& record);
    /// Undoes the records past `mark`, last first, and drops them.
    void undoTo(std::vector<SolverUndo>& records, std::size_t mark);

    /// Plays the foundation moves that can never lose a win (see safeCards and
    /// applyReversibleUp); appends them to `records`.
    void applySafeMoves(std::vector<SolverUndo>& records);
    /// The candidate moves, best first (safe moves already played).
    void generateMoves(std::vector<SolverMove>& out) const;

    /// Tops of the foundations and the cards left; true once every card is on a foundation.
    bool isWon() const { return m_onFoundations == 52; }
    /// True when no card is hidden and every pile is one run: then the lowest remaining card is
    /// always playable (for draw one, even with cards left in the talon).
    bool isTriviallyWon() const;
    /// Plays the lowest remaining card to its foundation until done; false (and undone) if stuck.
    bool finishTrivially(std::vector<SolverUndo>& records);

    /// The keys of the position without its talon boundary (see boundaryVariant).
    std::uint64_t key1() const { return m_key1; }
    std::uint64_t key2() const { return m_key2; }
    /// The talon boundary as a variant of the keyed position (0 .. 34): 0 for the boundaries
    /// that reach every third card (multiples of three and the end; always 0 for draw one),
    /// otherwise 1 + 2 * (boundary / 3) + (boundary % 3 - 1).
    int boundaryVariant() const { return variantOf(m_wasteSize, m_talonSize); }
    /// The variants of a position that can win whatever `variant` of it can win.
    static std::uint64_t dominatingVariants(int variant);
    /// The keys and variant `apply(move)` and then `applySafeMoves` would lead to, worked out
    /// without playing the move, for a move to the tableau or a card going up after which no
    /// foundation move follows and the game is not finished; false (outputs untouched) for any
    /// other move. Only for a position in which applySafeMoves has nothing left to play.
    bool keysAfter(const SolverMove& move, std::uint64_t& key1, std::uint64_t& key2, std::uint8_t& variant) const;

    /// The keys of the same cards without the move restrictions (as relaxToDrawOne keys them).
    void plainKeys(std::uint64_t& key1, std::uint64_t& key2) const {
        finishKeysAfter(m_key1, m_key2, kNoPending, 0, key1, key2);
    }
    int drawCount() const { return m_draw; }
    int talonSize() const { return m_talonSize; }
    int wasteSize() const { return m_wasteSize; }
    int pileSize(int pile) const { return m_len[pile]; }
    int pileCard(int pile, int index) const { return m_pile[pile][index]; }
    int faceDown(int pile) const { return m_down[pile]; }
    int foundationHeight(int suit) const { return m_found[suit]; }
    int talonCard(int index) const { return m_talon[index]; }
    int cardsOnFoundations() const { return m_onFoundations; }
    std::uint64_t protectedCards() const { return m_protected; }

    /// Bit q - 1 set when the talon card q - 1 can be brought to the waste top by turning and
    /// recycling.
    std::uint64_t reachableTalon() const;
    /// The cards as a table position (foundation slots by suit; the move restrictions, which
    /// are the search's, are not part of it).
    SolverPosition toPosition() const;
    /// Turns this position into the same cards under draw one with no move restrictions: every
    /// draw three line is a draw one line, so what this cannot win, the original cannot.
    void relaxToDrawOne();
    /// Moves the talon boundary without a search move: the single turns and recycles that
    /// expand a talon move into game steps.
    void setWasteSize(int size) { m_wasteSize = size; }

    static int rankOf(int card) { return kSolverCards.rank[card]; }
    static int suitOf(int card) { return kSolverCards.suit[card]; }
    static bool isRed(int card) { int s = suitOf(card); return s == 1 || s == 2; }
    static int hexOf(int card) { return suitOf(card) * 16 + rankOf(card); }
    static int cardOf(int suit, int rank) { return suit * 13 + rank - 1; }
    /// True when `card` may lie on `parent` in the tableau.
    static bool fits(int card, int parent) { return (kSolverCards.children[parent] >> card) & 1u; }


private:
    struct Analysis;
    int variantOf(int wasteSize, int talonSize) const {
        if (m_draw == 1 || wasteSize % 3 == 0 || wasteSize == talonSize) return 0;
        return 1 + 2 * (wasteSize / 3) + (wasteSize % 3 - 1);
    }
    bool keysAfterFoundationMove(const SolverMove& move, std::uint64_t& key1, std::uint64_t& key2,
                                 std::uint8_t& variant) const;
    void finishKeysAfter(std::uint64_t k1, std::uint64_t k2, int pendingAfter, std::uint64_t protectedAfter,
                         std::uint64_t& key1, std::uint64_t& key2) const;
    std::uint64_t safeCards() const;
    bool canGoUpReversibly(int pile) const;
    bool applyReversibleUp(std::vector<SolverUndo>& records);
    int runStart(int pile) const {
        if (!((m_runsValid >> pile) & 1u)) refreshRun(pile);
        return m_runStart[pile];
    }
    void refreshRun(int pile) const;
    void touch(int pile) { m_runsValid &= ~(1u << pile); }
    std::uint64_t topCards() const;
    void removeTalonCard(int index);
    void insertTalonCard(int index, int card);
    void pushPileCard(int pile, int card);
    int popPileCard(int pile);
    bool revealAfterRemoval(int pile);
    void hideTop(int pile);
    void analyse(Analysis& analysis) const;
    /// The talon indexes of `cards` (all in the talon), ascending; returns how many.
    int talonIndexes(std::uint64_t cards, int* out) const;
    void raiseFoundation(int suit);
    void lowerFoundation(int suit);
    void computeKeys();
    void setPending(int pending);
    void setProtected(std::uint64_t mask);
    void coverTop(int pile);

    std::uint8_t m_pile[kPiles][kMaxQueue] = {};
    std::uint8_t m_len[kPiles] = {};
    std::uint8_t m_down[kPiles] = {};
    std::uint8_t m_found[4] = {};
    std::uint8_t m_talon[kMaxQueue] = {};
    int m_talonSize = 0;
    int m_wasteSize = 0;
    // What the next move must do, after a move whose only use is the move after it: build on
    // card c (c, after c came from the talon with draw one), build on c or dig out the card
    // under it (c + 52, after c came back from a foundation), or move a king into the pile just
    // emptied (kPendingKing); kNoPending otherwise. Part of the keys.
    int m_pending = kNoPending;
    // Cards put into the tableau from the talon or a foundation and not built on yet: they do
    // not go back up by themselves (applyReversibleUp). Part of the keys.
    std::uint64_t m_protected = 0;
    int m_draw = 1;
    bool m_greedy = false;
    std::uint64_t m_orderSeed = 0;
    static constexpr int kOrderSpread = 200;
    int m_hidden = 0;  // face-down tableau cards
    int m_onFoundations = 0;
    std::uint64_t m_key1 = 0;
    std::uint64_t m_key2 = 0;
    std::uint64_t m_talonCards = 0;  // bit c: card c is in the talon
    std::uint64_t m_nextCards = 0;   // bit c: card c is the next card of its foundation
    // Each pile's run start (the lowest face-up card from which the cards up to the top form a
    // run) and the cards from there up, worked out again on demand after the pile changed
    // (bit p of m_runsValid clear): a position's moves are generated far less often than moves
    // are played and undone.
    mutable std::uint8_t m_runStart[kPiles] = {};
    mutable std::uint64_t m_runCards[kPiles] = {};
    mutable std::uint32_t m_runsValid = 0;
};
