#include "hint/solver/SolverState.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "hint/solver/SolverPosition.h"
#include "hint/solver/SolverTable.h"

// [SECTION] Keys
// [SECTION] Loading
// [SECTION] Moves and their undo
// [SECTION] Safe foundation moves and the trivial finish
// [SECTION] Move generation

namespace {

// [SECTION] Keys

constexpr int kBottom = 52;  // "lies on the table" in the below index of a key

struct ZobristTable {
    std::uint64_t below[52][53];  // card c lies on card b (or on the table)
    std::uint64_t down[52];       // card c lies face down
    std::uint64_t found[4][14];   // suit s stands at height h on its foundation
    std::uint64_t talon[52];      // card c is in the talon
    std::uint64_t pending[106];   // what the next move must do (none, entry 104, is 0)
    std::uint64_t protect[52];    // card c is protected
};

std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

ZobristTable makeTable(std::uint64_t seed) {
    ZobristTable t{};
    for (auto& row : t.below)
        for (auto& v : row) v = splitMix(seed);
    for (auto& v : t.down) v = splitMix(seed);
    for (auto& row : t.found)
        for (auto& v : row) v = splitMix(seed);
    for (auto& v : t.talon) v = splitMix(seed);
    for (auto& v : t.pending) v = splitMix(seed);
    for (auto& v : t.protect) v = splitMix(seed);
    t.pending[SolverState::kNoPending] = 0;
    return t;
}

const ZobristTable kZ1 = makeTable(0x6272616D626C6531ull);
const ZobristTable kZ2 = makeTable(0x736F6C7665723232ull);

}  // namespace

namespace {

// Bit c' set for each card c' that may lie on card c (the other colour, one rank lower).
struct ChildMasks {
    std::uint64_t of[52];
    ChildMasks() : of() {
        for (int c = 0; c < 52; ++c)
            for (int d = 0; d < 52; ++d)
                if (SolverState::fits(d, c)) of[c] |= 1ull << d;
    }
};
const ChildMasks kChildren;

// Bit p set for each card p that card c may lie on; the four cards of each rank; the red cards.
struct CardMasks {
    std::uint64_t parents[52];
    std::uint64_t ofRank[15];
    std::uint64_t red;
    std::uint64_t ofSuit[4];
    CardMasks() : parents(), ofRank(), red(0), ofSuit() {
        for (int c = 0; c < 52; ++c) {
            for (int d = 0; d < 52; ++d)
                if (SolverState::fits(c, d)) parents[c] |= 1ull << d;
            ofRank[SolverState::rankOf(c)] |= 1ull << c;
            ofSuit[SolverState::suitOf(c)] |= 1ull << c;
            if (SolverState::isRed(c)) red |= 1ull << c;
        }
    }
};
const CardMasks kMasks;
constexpr std::uint64_t bitOf(int card) { return 1ull << card; }

// Bit set for each card of the suit from the two up to the height.
struct FoundationMasks {
    std::uint64_t of[4][14];
    FoundationMasks() : of() {
        for (int suit = 0; suit < 4; ++suit)
            for (int height = 2; height <= 13; ++height)
                of[suit][height] = of[suit][height - 1] | (1ull << SolverState::cardOf(suit, height));
    }
};
const FoundationMasks kFoundationMaskTable;
const auto& kFoundationMask = kFoundationMaskTable.of;

// The card a foundation of `suit` at `height` takes next (none at 13).
constexpr std::uint64_t nextCardBit(int suit, int height) {
    return height < 13 ? 1ull << (suit * 13 + height) : 0;
}

constexpr std::uint64_t kRankBits = (1ull << 13) - 1;
// Bit r - 1 set for each rank r of which `cards` holds a card.
constexpr std::uint64_t ranksOf(std::uint64_t cards) {
    return (cards | cards >> 13 | cards >> 26 | cards >> 39) & kRankBits;
}
// Every card of the ranks in `ranks`.
constexpr std::uint64_t cardsOfRanks(std::uint64_t ranks) {
    return ranks | ranks << 13 | ranks << 26 | ranks << 39;
}

}  // namespace

// What the pruning rules and the equivalent foundation moves need to know about a position.
struct SolverState::Analysis {
    int starts[kPiles];  // runStart of each pile
    std::uint32_t nextUnderRun;  // bit p: a card of pile p's run below its top goes up next
    int empty;           // the first empty pile, -1 when none
    std::uint64_t reach;  // reachable talon indexes (bit i: talon card i)
    std::uint64_t within;  // cards within reach: run cards, reachable talon cards, foundation tops
    std::uint64_t tops;
    std::int8_t pileOfTop[52];  // valid for the cards in `tops`
    std::uint64_t talonCards;
    std::uint64_t foundationCards[4];  // twos and up, by suit
    std::uint64_t movers;
    std::uint64_t targets;
    bool kingWaiting;
};

// Dominance of talon boundaries (draw three). From a boundary b, turning reaches b + 3,
// b + 6, ... and the end, and after a recycle 0, 3, 6, ...; so every talon card a macro move can
// play from a boundary reachable from b is playable from b too, with the same result (the
// boundary just below the card played). Take two positions equal but for the boundary: b, and
// b' = b + 3k or b' in variant 0 (every boundary reaches the end, and from there 0). Each macro
// move of the b' one is a macro move of the b one: a talon move gives the same position, any
// other gives two positions again equal but for the same two boundaries (the flags change
// alike; with draw three the safe moves never touch the talon). So every winning line of the
// b' one, flags and all, is a winning line of the b one, just as long. The move rules keep, for
// each position that can be won, a generated move after which it can be won in fewer moves.
// Hence cutting the b' position once the b one has been entered loses no win: of the entered
// positions that can be won take one with the fewest moves to win; its kept move leads to a
// win, to an entered position, or to a cut one whose entered dominator wins in as few moves,
// each with fewer moves to win, so it must lead to the win, which the search then finds.
std::uint64_t SolverState::dominatingVariants(int variant) {
    constexpr std::uint64_t all = (std::uint64_t{1} << SolverTable::kVariants) - 1;
    if (variant == 0) return all & ~std::uint64_t{1};
    // Variant 1 + 2j + r (r = b % 3 - 1): the same r, a smaller j.
    constexpr std::uint64_t residue0 = 0x2AAAAAAAAAull;  // bits 1, 3, 5, ...
    const std::uint64_t same = (variant % 2 == 1 ? residue0 : residue0 << 1) & all;
    return same & ((std::uint64_t{1} << variant) - 1);
}

// The keys after a move worked out ahead: `k1`, `k2` with the move's cards changed, then the
// move restrictions it leaves.
void SolverState::finishKeysAfter(std::uint64_t k1, std::uint64_t k2, int pendingAfter, std::uint64_t protectedAfter,
                                  std::uint64_t& key1, std::uint64_t& key2) const {
    k1 ^= kZ1.pending[m_pending] ^ kZ1.pending[pendingAfter];
    k2 ^= kZ2.pending[m_pending] ^ kZ2.pending[pendingAfter];
    for (std::uint64_t diff = protectedAfter ^ m_protected; diff != 0; diff &= diff - 1) {
        const int card = __builtin_ctzll(diff);
        k1 ^= kZ1.protect[card];
        k2 ^= kZ2.protect[card];
    }
    key1 = k1;
    key2 = k2;
}

// The same changes as apply makes to the keys, on copies. Before the move applySafeMoves had
// nothing to play: no pile top or (draw one) talon card was safe, no top could go up
// reversibly. A move to the tableau leaves the foundations, the other piles' tops and their
// protection as they were, and takes a card out of the talon at most; so afterwards only the
// two new tops could go up, and when neither is the next card of its foundation nothing does.
bool SolverState::keysAfter(const SolverMove& move, std::uint64_t& key1, std::uint64_t& key2,
                            std::uint8_t& variant) const {
    if (move.kind == kMoveTableauToFoundation || move.kind == kMoveTalonToFoundation)
        return keysAfterFoundationMove(move, key1, key2, variant);
    if (move.kind != kMoveTableauToTableau && move.kind != kMoveTalonToTableau) return false;
    const int to = move.to;
    const int toLen = m_len[to];
    const int newBelow = toLen > 0 ? m_pile[to][toLen - 1] : kBottom;
    std::uint64_t k1 = m_key1;
    std::uint64_t k2 = m_key2;
    std::uint64_t protectedAfter = m_protected;
    if (toLen > 0) protectedAfter &= ~bitOf(newBelow);
    int pendingAfter = kNoPending;
    int wasteAfter = m_wasteSize;
    int talonSizeAfter = m_talonSize;
    if (move.kind == kMoveTableauToTableau) {
        const int from = move.from;
        const int i = move.index;
        const int base = m_pile[from][i];
        std::uint64_t newTops = bitOf(m_pile[from][m_len[from] - 1]);
        const int oldBelow = i > 0 ? m_pile[from][i - 1] : kBottom;
        k1 ^= kZ1.below[base][oldBelow] ^ kZ1.below[base][newBelow];
        k2 ^= kZ2.below[base][oldBelow] ^ kZ2.below[base][newBelow];
        int hiddenAfter = m_hidden;
        if (i > 0) {
            newTops |= bitOf(oldBelow);
            if (m_down[from] == i) {
                k1 ^= kZ1.down[oldBelow];
                k2 ^= kZ2.down[oldBelow];
                --hiddenAfter;
            }
        }
        if (hiddenAfter == 0 || (newTops & m_nextCards) != 0) return false;  // may finish, or go up
        if (i == 0) pendingAfter = kPendingKing;
    } else {
        const int card = m_talon[move.index - 1];
        if (m_hidden == 0 || (bitOf(card) & m_nextCards) != 0) return false;
        k1 ^= kZ1.talon[card] ^ kZ1.below[card][newBelow];
        k2 ^= kZ2.talon[card] ^ kZ2.below[card][newBelow];
        wasteAfter = move.index - 1;
        --talonSizeAfter;
        protectedAfter |= bitOf(card);
        if (m_draw == 1) pendingAfter = card;
    }
    finishKeysAfter(k1, k2, pendingAfter, protectedAfter, key1, key2);
    variant = static_cast<std::uint8_t>(variantOf(wasteAfter, talonSizeAfter));
    return true;
}

// A card going up raises one foundation, so the next card of that suit changes and other cards
// may turn safe. Worked out only when afterwards no pile top (and, draw one, no talon card) is
// the next card of its foundation: then applySafeMoves stops at once.
bool SolverState::keysAfterFoundationMove(const SolverMove& move, std::uint64_t& key1, std::uint64_t& key2,
                                          std::uint8_t& variant) const {
    std::uint64_t k1 = m_key1;
    std::uint64_t k2 = m_key2;
    std::uint64_t tops = topCards();
    std::uint64_t talonCards = m_talonCards;
    int hiddenAfter = m_hidden;
    int pendingAfter = m_pending;
    std::uint64_t protectedAfter = m_protected;
    int wasteAfter = m_wasteSize;
    int talonSizeAfter = m_talonSize;
    int card;
    if (move.kind == kMoveTableauToFoundation) {
        const int from = move.from;
        const int len = m_len[from];
        card = m_pile[from][len - 1];
        const int below = len > 1 ? m_pile[from][len - 2] : kBottom;
        k1 ^= kZ1.below[card][below];
        k2 ^= kZ2.below[card][below];
        tops &= ~bitOf(card);
        if (len > 1) {
            tops |= bitOf(below);
            if (m_down[from] == len - 1) {
                k1 ^= kZ1.down[below];
                k2 ^= kZ2.down[below];
                --hiddenAfter;
            }
        }
        if (pendingAfter < kNoPending && pendingAfter % 52 == card) pendingAfter = kNoPending;
        if (move.to == 1) pendingAfter = kPendingKing;
        protectedAfter &= ~bitOf(card);
    } else {
        card = m_talon[move.index - 1];
        k1 ^= kZ1.talon[card];
        k2 ^= kZ2.talon[card];
        talonCards &= ~bitOf(card);
        wasteAfter = move.index - 1;
        --talonSizeAfter;
    }
    const int suit = suitOf(card);
    const int height = m_found[suit];
    const std::uint64_t nextAfter = m_nextCards ^ nextCardBit(suit, height) ^ nextCardBit(suit, height + 1);
    if (hiddenAfter == 0 || ((tops | (m_draw == 1 ? talonCards : 0)) & nextAfter) != 0) return false;
    k1 ^= kZ1.found[suit][height] ^ kZ1.found[suit][height + 1];
    k2 ^= kZ2.found[suit][height] ^ kZ2.found[suit][height + 1];
    finishKeysAfter(k1, k2, pendingAfter, protectedAfter, key1, key2);
    variant = static_cast<std::uint8_t>(variantOf(wasteAfter, talonSizeAfter));
    return true;
}

void SolverState::setPending(int pending) {
    if (pending == m_pending) return;
    m_key1 ^= kZ1.pending[m_pending] ^ kZ1.pending[pending];
    m_key2 ^= kZ2.pending[m_pending] ^ kZ2.pending[pending];
    m_pending = pending;
}

void SolverState::setProtected(std::uint64_t mask) {
    for (std::uint64_t diff = mask ^ m_protected; diff != 0; diff &= diff - 1) {
        const int card = __builtin_ctzll(diff);
        m_key1 ^= kZ1.protect[card];
        m_key2 ^= kZ2.protect[card];
    }
    m_protected = mask;
}

// A card put on a pile's top ends that top's protection.
void SolverState::coverTop(int pile) {
    if (m_len[pile] == 0) return;
    const std::uint64_t bit = 1ull << m_pile[pile][m_len[pile] - 1];
    if (m_protected & bit) setProtected(m_protected & ~bit);
}

void SolverState::computeKeys() {
    m_key1 = kZ1.pending[m_pending];
    m_key2 = kZ2.pending[m_pending];
    for (int p = 0; p < kPiles; ++p) {
        for (int i = 0; i < m_len[p]; ++i) {
            const int c = m_pile[p][i];
            const int below = i > 0 ? m_pile[p][i - 1] : kBottom;
            m_key1 ^= kZ1.below[c][below];
            m_key2 ^= kZ2.below[c][below];
            if (i < m_down[p]) {
                m_key1 ^= kZ1.down[c];
                m_key2 ^= kZ2.down[c];
            }
        }
    }
    for (int s = 0; s < 4; ++s) {
        m_key1 ^= kZ1.found[s][m_found[s]];
        m_key2 ^= kZ2.found[s][m_found[s]];
    }
    for (int i = 0; i < m_talonSize; ++i) {
        m_key1 ^= kZ1.talon[m_talon[i]];
        m_key2 ^= kZ2.talon[m_talon[i]];
    }
}

// [SECTION] Loading

bool SolverState::load(const SolverPosition& position, int drawCount, bool greedy) {
    if (!position.isValid()) return false;
    auto id = [](int hex) { return (hex / 16) * 13 + hex % 16 - 1; };
    *this = SolverState();
    m_draw = drawCount == 3 ? 3 : 1;
    m_greedy = greedy;
    for (int p = 0; p < kPiles; ++p) {
        const std::vector<int>& pile = position.tableau[static_cast<size_t>(p)];
        m_len[p] = static_cast<std::uint8_t>(pile.size());
        for (size_t i = 0; i < pile.size(); ++i) m_pile[p][i] = static_cast<std::uint8_t>(id(pile[i]));
        int down = position.faceDown[static_cast<size_t>(p)];
        if (down == m_len[p] && down > 0) --down;  // a pile's top card lies face up
        m_down[p] = static_cast<std::uint8_t>(down);
        m_hidden += down;
    }
    for (const std::vector<int>& queue : position.foundations) {
        if (queue.empty()) continue;
        m_found[queue[0] / 16] = static_cast<std::uint8_t>(queue.size());
        m_onFoundations += static_cast<int>(queue.size());
    }
    for (int hex : position.waste) m_talon[m_talonSize++] = static_cast<std::uint8_t>(id(hex));
    for (auto it = position.stock.rbegin(); it != position.stock.rend(); ++it)
        m_talon[m_talonSize++] = static_cast<std::uint8_t>(id(*it));
    m_wasteSize = static_cast<int>(position.waste.size());
    for (int i = 0; i < m_talonSize; ++i) m_talonCards |= bitOf(m_talon[i]);
    for (int suit = 0; suit < 4; ++suit) m_nextCards |= nextCardBit(suit, m_found[suit]);
    m_runsValid = 0;
    computeKeys();
    return true;
}

SolverPosition SolverState::toPosition() const {
    SolverPosition position;
    for (int p = 0; p < kPiles; ++p) {
        for (int i = 0; i < m_len[p]; ++i) position.tableau[static_cast<size_t>(p)].push_back(hexOf(m_pile[p][i]));
        position.faceDown[static_cast<size_t>(p)] = m_down[p];
    }
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= m_found[suit]; ++rank)
            position.foundations[static_cast<size_t>(suit)].push_back(hexOf(cardOf(suit, rank)));
    for (int i = 0; i < m_wasteSize; ++i) position.waste.push_back(hexOf(m_talon[i]));
    for (int i = m_talonSize - 1; i >= m_wasteSize; --i) position.stock.push_back(hexOf(m_talon[i]));
    return position;
}

void SolverState::relaxToDrawOne() {
    m_draw = 1;
    m_greedy = false;
    m_orderSeed = 0;
    m_pending = kNoPending;
    m_protected = 0;
    computeKeys();
}

// [SECTION] Moves and their undo

void SolverState::raiseFoundation(int suit) {
    const int h = m_found[suit];
    m_key1 ^= kZ1.found[suit][h] ^ kZ1.found[suit][h + 1];
    m_key2 ^= kZ2.found[suit][h] ^ kZ2.found[suit][h + 1];
    m_found[suit] = static_cast<std::uint8_t>(h + 1);
    m_nextCards ^= nextCardBit(suit, h) ^ nextCardBit(suit, h + 1);
    ++m_onFoundations;
}

void SolverState::lowerFoundation(int suit) {
    const int h = m_found[suit];
    m_key1 ^= kZ1.found[suit][h] ^ kZ1.found[suit][h - 1];
    m_key2 ^= kZ2.found[suit][h] ^ kZ2.found[suit][h - 1];
    m_found[suit] = static_cast<std::uint8_t>(h - 1);
    m_nextCards ^= nextCardBit(suit, h) ^ nextCardBit(suit, h - 1);
    --m_onFoundations;
}

void SolverState::removeTalonCard(int index) {
    const int c = m_talon[index];
    m_key1 ^= kZ1.talon[c];
    m_key2 ^= kZ2.talon[c];
    std::memmove(m_talon + index, m_talon + index + 1, static_cast<size_t>(m_talonSize - index - 1));
    --m_talonSize;
    m_talonCards &= ~bitOf(c);
}

void SolverState::insertTalonCard(int index, int card) {
    std::memmove(m_talon + index + 1, m_talon + index, static_cast<size_t>(m_talonSize - index));
    m_talon[index] = static_cast<std::uint8_t>(card);
    ++m_talonSize;
    m_talonCards |= bitOf(card);
    m_key1 ^= kZ1.talon[card];
    m_key2 ^= kZ2.talon[card];
}

void SolverState::pushPileCard(int pile, int card) {
    const int len = m_len[pile];
    const int below = len > 0 ? m_pile[pile][len - 1] : kBottom;
    m_key1 ^= kZ1.below[card][below];
    m_key2 ^= kZ2.below[card][below];
    m_pile[pile][len] = static_cast<std::uint8_t>(card);
    m_len[pile] = static_cast<std::uint8_t>(len + 1);
    touch(pile);
}

int SolverState::popPileCard(int pile) {
    const int len = m_len[pile] - 1;
    const int card = m_pile[pile][len];
    const int below = len > 0 ? m_pile[pile][len - 1] : kBottom;
    m_key1 ^= kZ1.below[card][below];
    m_key2 ^= kZ2.below[card][below];
    m_len[pile] = static_cast<std::uint8_t>(len);
    touch(pile);
    return card;
}

bool SolverState::revealAfterRemoval(int pile) {
    const int len = m_len[pile];
    if (len == 0 || m_down[pile] != len) return false;
    const int top = m_pile[pile][len - 1];
    m_key1 ^= kZ1.down[top];
    m_key2 ^= kZ2.down[top];
    m_down[pile] = static_cast<std::uint8_t>(len - 1);
    touch(pile);
    --m_hidden;
    return true;
}

void SolverState::hideTop(int pile) {
    const int top = m_pile[pile][m_len[pile] - 1];
    m_key1 ^= kZ1.down[top];
    m_key2 ^= kZ2.down[top];
    ++m_down[pile];
    touch(pile);
    ++m_hidden;
}

SolverUndo SolverState::apply(const SolverMove& move) {
    SolverUndo record;
    record.move = move;
    record.wasteBefore = static_cast<std::uint8_t>(m_wasteSize);
    record.pendingBefore = static_cast<std::uint8_t>(m_pending);
    record.protectedBefore = m_protected;
    switch (move.kind) {
        case kMoveTableauToFoundation: {
            const int card = popPileCard(move.from);
            record.card = static_cast<std::uint8_t>(card);
            raiseFoundation(suitOf(card));
            record.revealed = revealAfterRemoval(move.from);
            if (m_pending < kNoPending && m_pending % 52 == card) setPending(kNoPending);
            if (move.to == 1) setPending(kPendingKing);
            if (m_protected & (1ull << card)) setProtected(m_protected & ~(1ull << card));
            break;
        }
        case kMoveTalonToFoundation:
        case kMoveTalonToTableau: {
            const int card = m_talon[move.index - 1];
            record.card = static_cast<std::uint8_t>(card);
            removeTalonCard(move.index - 1);
            m_wasteSize = move.index - 1;
            if (move.kind == kMoveTalonToFoundation) {
                raiseFoundation(suitOf(card));
            } else {
                coverTop(move.to);
                pushPileCard(move.to, card);
                setPending(m_draw == 1 ? card : kNoPending);
                setProtected(m_protected | (1ull << card));
            }
            break;
        }
        case kMoveTableauToTableau: {
            const int from = move.from;
            const int to = move.to;
            const int i = move.index;
            const int count = m_len[from] - i;
            const int base = m_pile[from][i];
            const int oldBelow = i > 0 ? m_pile[from][i - 1] : kBottom;
            const int newBelow = m_len[to] > 0 ? m_pile[to][m_len[to] - 1] : kBottom;
            coverTop(to);
            m_key1 ^= kZ1.below[base][oldBelow] ^ kZ1.below[base][newBelow];
            m_key2 ^= kZ2.below[base][oldBelow] ^ kZ2.below[base][newBelow];
            std::memcpy(m_pile[to] + m_len[to], m_pile[from] + i, static_cast<size_t>(count));
            m_len[to] = static_cast<std::uint8_t>(m_len[to] + count);
            m_len[from] = static_cast<std::uint8_t>(i);
            touch(from);
            touch(to);
            record.card = static_cast<std::uint8_t>(base);
            record.count = static_cast<std::uint8_t>(count);
            record.revealed = revealAfterRemoval(from);
            setPending(i == 0 ? kPendingKing : kNoPending);
            break;
        }
        case kMoveFoundationToTableau: {
            const int card = cardOf(move.from, m_found[move.from]);
            record.card = static_cast<std::uint8_t>(card);
            lowerFoundation(move.from);
            coverTop(move.to);
            pushPileCard(move.to, card);
            setPending(card + 52);
            // The card above it came down to free it: that one's work is done.
            std::uint64_t mask = m_protected | (1ull << card);
            if (rankOf(card) < 13) mask &= ~(1ull << (card + 1));
            setProtected(mask);
            break;
        }
        default: break;
    }
    return record;
}

void SolverState::undo(const SolverUndo& record) {
    const SolverMove& move = record.move;
    setPending(record.pendingBefore);
    setProtected(record.protectedBefore);
    switch (move.kind) {
        case kMoveTableauToFoundation:
            if (record.revealed) hideTop(move.from);
            lowerFoundation(suitOf(record.card));
            pushPileCard(move.from, record.card);
            break;
        case kMoveTalonToFoundation:
        case kMoveTalonToTableau:
            if (move.kind == kMoveTalonToFoundation)
                lowerFoundation(suitOf(record.card));
            else
                popPileCard(move.to);
            insertTalonCard(move.index - 1, record.card);
            m_wasteSize = record.wasteBefore;
            break;
        case kMoveTableauToTableau: {
            const int from = move.from;
            const int to = move.to;
            const int count = record.count;
            if (record.revealed) hideTop(from);
            const int start = m_len[to] - count;
            const int base = record.card;
            const int belowNow = start > 0 ? m_pile[to][start - 1] : kBottom;
            const int belowBack = m_len[from] > 0 ? m_pile[from][m_len[from] - 1] : kBottom;
            m_key1 ^= kZ1.below[base][belowNow] ^ kZ1.below[base][belowBack];
            m_key2 ^= kZ2.below[base][belowNow] ^ kZ2.below[base][belowBack];
            std::memcpy(m_pile[from] + m_len[from], m_pile[to] + start, static_cast<size_t>(count));
            m_len[from] = static_cast<std::uint8_t>(m_len[from] + count);
            m_len[to] = static_cast<std::uint8_t>(start);
            touch(from);
            touch(to);
            break;
        }
        case kMoveFoundationToTableau:
            popPileCard(move.to);
            raiseFoundation(move.from);
            break;
        default: break;
    }
}

void SolverState::undoTo(std::vector<SolverUndo>& records, std::size_t mark) {
    while (records.size() > mark) {
        undo(records.back());
        records.pop_back();
    }
}

// [SECTION] Safe foundation moves and the trivial finish

// A card may go up without branching when no card could ever need it in the tableau: every
// card that could be built on it (the other colour one rank lower, then this colour two lower)
// is already on a foundation. The second condition matters because cards can come back from
// the foundations. Aces and twos are always safe. These are the cards that may go up so now.
std::uint64_t SolverState::safeCards() const {
    if (m_greedy) return m_nextCards;
    std::uint64_t safe = 0;
    const int blackLow = std::min(m_found[0], m_found[3]);
    const int redLow = std::min(m_found[1], m_found[2]);
    for (int suit = 0; suit < 4; ++suit) {
        const int rank = m_found[suit] + 1;
        if (rank > 13) continue;
        const int opponents = suit == 1 || suit == 2 ? blackLow : redLow;
        if (rank <= 2 || (opponents >= rank - 1 && (rank == 3 || m_found[3 - suit] >= rank - 2)))
            safe |= bitOf(cardOf(suit, rank));
    }
    return safe;
}

void SolverState::applySafeMoves(std::vector<SolverUndo>& records) {
    for (;;) {
        // Every move here takes a pile top or talon card that its foundation takes next.
        const std::uint64_t tops = topCards();
        const bool topGoesUp = (tops & m_nextCards) != 0;
        if (!topGoesUp && (m_draw != 1 || (m_talonCards & m_nextCards) == 0)) return;
        bool moved = false;
        // The safe cards, worked out again after each card that goes up.
        std::uint64_t safe = safeCards();
        for (int p = 0; p < kPiles && (tops & safe) != 0; ++p) {
            while (m_len[p] > 0 && (safe & bitOf(m_pile[p][m_len[p] - 1])) != 0) {
                records.push_back(apply(SolverMove{kMoveTableauToFoundation, static_cast<std::uint8_t>(p), 0, 0}));
                moved = true;
                safe = safeCards();
            }
        }
        // With draw one every talon card is within reach whatever the boundary, so taking one
        // out changes nothing else. With draw three it shifts the later groups of three.
        if (m_draw == 1 && (m_talonCards & safe) != 0) {
            for (int i = 0; i < m_talonSize; ++i) {
                if ((safe & bitOf(m_talon[i])) == 0) continue;
                records.push_back(apply(SolverMove{kMoveTalonToFoundation, 0, static_cast<std::uint8_t>(i + 1), 0}));
                moved = true;
                safe = safeCards();
                --i;
            }
        }
        if (!moved && ((tops & m_nextCards & ~m_protected) == 0 || !applyReversibleUp(records))) return;
    }
}

// A pile top that can go up from a fitting face-up card can come back onto the same card at
// any time: up or down, it is the same game, so it goes up. Several such cards come back in
// the reverse order, each onto its own card. A card put into the tableau to be built on, or to
// free the card under it on its foundation, is protected: it stays until it is covered or that
// card has come down. (A talon card has no place to come back to, and a
// card put up from the talon could bury one that went up so.)
bool SolverState::applyReversibleUp(std::vector<SolverUndo>& records) {
    for (int p = 0; p < kPiles; ++p) {
        if (!canGoUpReversibly(p)) continue;
        records.push_back(apply(SolverMove{kMoveTableauToFoundation, static_cast<std::uint8_t>(p), 0, 0}));
        return true;
    }
    return false;
}

bool SolverState::canGoUpReversibly(int pile) const {
    const int len = m_len[pile];
    if (len < 2 || m_down[pile] >= len - 1) return false;
    const int card = m_pile[pile][len - 1];
    if (m_found[suitOf(card)] != rankOf(card) - 1 || !fits(card, m_pile[pile][len - 2])) return false;
    return !(m_protected & (1ull << card));
}

void SolverState::refreshRun(int pile) const {
    const int len = m_len[pile];
    int i = len - 1;
    std::uint64_t cards = 0;
    if (i >= 0) {
        cards = bitOf(m_pile[pile][i]);
        while (i > m_down[pile] && fits(m_pile[pile][i], m_pile[pile][i - 1])) {
            --i;
            cards |= bitOf(m_pile[pile][i]);
        }
    }
    m_runStart[pile] = static_cast<std::uint8_t>(i < 0 ? 0 : i);
    m_runCards[pile] = cards;
    m_runsValid |= 1u << pile;
}

std::uint64_t SolverState::topCards() const {
    std::uint64_t tops = 0;
    for (int p = 0; p < kPiles; ++p)
        if (m_len[p] > 0) tops |= bitOf(m_pile[p][m_len[p] - 1]);
    return tops;
}

bool SolverState::isTriviallyWon() const {
    if (m_hidden != 0) return false;
    if (m_talonSize > 0 && m_draw != 1) return false;
    for (int p = 0; p < kPiles; ++p)
        if (m_len[p] > 0 && runStart(p) != 0) return false;
    return true;
}

bool SolverState::finishTrivially(std::vector<SolverUndo>& records) {
    const size_t mark = records.size();
    while (!isWon()) {
        SolverMove best;
        int bestRank = 99;
        for (int p = 0; p < kPiles; ++p) {
            if (m_len[p] == 0) continue;
            const int card = m_pile[p][m_len[p] - 1];
            if (m_found[suitOf(card)] == rankOf(card) - 1 && rankOf(card) < bestRank) {
                bestRank = rankOf(card);
                best = SolverMove{kMoveTableauToFoundation, static_cast<std::uint8_t>(p), 0, 0};
            }
        }
        const std::uint64_t reach = reachableTalon();
        for (int i = 0; i < m_talonSize; ++i) {
            const int card = m_talon[i];
            if (((reach >> i) & 1u) && m_found[suitOf(card)] == rankOf(card) - 1 && rankOf(card) < bestRank) {
                bestRank = rankOf(card);
                best = SolverMove{kMoveTalonToFoundation, 0, static_cast<std::uint8_t>(i + 1), 0};
            }
        }
        if (bestRank == 99) {
            undoTo(records, mark);
            return false;
        }
        records.push_back(apply(best));
    }
    return true;
}

// [SECTION] Move generation

std::uint64_t SolverState::reachableTalon() const {
    const int n = m_talonSize;
    const int p = m_wasteSize;
    if (n == 0) return 0;
    if (m_draw == 1) return n >= 64 ? ~0ull : (1ull << n) - 1;
    std::uint64_t mask = 1ull << (n - 1);
    if (p > 0) mask |= 1ull << (p - 1);
    for (int q = p + m_draw; q < n; q += m_draw) mask |= 1ull << (q - 1);
    for (int q = m_draw; q < n; q += m_draw) mask |= 1ull << (q - 1);
    return mask;
}

int SolverState::talonIndexes(std::uint64_t cards, int* out) const {
    int n = 0;
    for (; cards != 0; cards &= cards - 1) {
        const int card = __builtin_ctzll(cards);
        const void* at = std::memchr(m_talon, card, static_cast<size_t>(m_talonSize));
        const int index = static_cast<int>(static_cast<const std::uint8_t*>(at) - m_talon);
        int j = n++;
        for (; j > 0 && out[j - 1] > index; --j) out[j] = out[j - 1];
        out[j] = index;
    }
    return n;
}

void SolverState::analyse(Analysis& a) const {
    const bool drawOne = m_draw == 1;
    a.empty = -1;
    a.tops = 0;
    std::uint64_t kingsBottom = 0;
    std::uint64_t runCards = 0;
    for (int p = kPiles - 1; p >= 0; --p) {
        const int len = m_len[p];
        if (len == 0) {
            a.starts[p] = 0;
            a.empty = p;
            continue;
        }
        a.starts[p] = runStart(p);
#ifndef NDEBUG
        {  // the cached run must match the pile as it stands
            int i = len - 1;
            while (i > m_down[p] && fits(m_pile[p][i], m_pile[p][i - 1])) --i;
            assert(i == a.starts[p]);
        }
#endif
        const int top = m_pile[p][len - 1];
        a.tops |= bitOf(top);
        a.pileOfTop[top] = static_cast<std::int8_t>(p);
        kingsBottom |= bitOf(m_pile[p][0]);
        runCards |= m_runCards[p];
    }
    a.reach = reachableTalon();
    a.talonCards = m_talonCards;
    std::uint64_t reachable = m_talonCards;  // draw one reaches every talon card
    if (!drawOne) {
        reachable = 0;
        for (std::uint64_t bits = a.reach; bits != 0; bits &= bits - 1) reachable |= bitOf(m_talon[__builtin_ctzll(bits)]);
    }
    a.within = reachable | runCards;
    for (int suit = 0; suit < 4; ++suit) {
        a.foundationCards[suit] = kFoundationMask[suit][m_found[suit]];
        if (m_found[suit] >= 2) a.within |= bitOf(cardOf(suit, m_found[suit]));
    }
    constexpr std::uint64_t kings = cardsOfRanks(1ull << 12);
    a.kingWaiting = (a.within & kings & ~kingsBottom) != 0;

    // `movers`: cards whose move onto a fitting card would be worth making. Tableau runs that
    // turn a card face up, free a stuck card, empty a pile for a waiting king, or uncover a card
    // that goes up next; with draw three any reachable talon card (taking it out regroups the
    // turns). `targets`: cards worth putting into the tableau (from the talon with draw one, or
    // back from a foundation) because a mover fits on them; such cards are movers in turn, and
    // so is a foundation card that must come down to free a target under it.
    std::uint64_t movers = drawOne ? 0 : reachable;
    a.nextUnderRun = 0;
    for (int p = 0; p < kPiles; ++p) {
        const int len = m_len[p];
        if (len == 0) continue;
        const int start = a.starts[p];
        const int base = m_pile[p][start];
        if (start > 0 || (rankOf(base) != 13 && a.kingWaiting)) movers |= bitOf(base);
        if ((m_runCards[p] & ~bitOf(m_pile[p][len - 1]) & m_nextCards) == 0) continue;
        a.nextUnderRun |= 1u << p;
        for (int i = start + 1; i < len; ++i)
            if (m_nextCards & bitOf(m_pile[p][i - 1])) movers |= bitOf(m_pile[p][i]);
    }
    // Rank by rank: the targets of a rank depend on the movers one rank lower only. Movers are
    // added only once a target lies on a foundation (or, draw one, in the talon); below the
    // first rank where that happens the targets follow from the movers at once.
    const std::uint64_t onFoundations =
        a.foundationCards[0] | a.foundationCards[1] | a.foundationCards[2] | a.foundationCards[3];
    const std::uint64_t talonTargets = drawOne ? m_talonCards & ~onFoundations : 0;
    const std::uint64_t red = kMasks.red;
    const std::uint64_t black = ~kMasks.red;
    auto targetsOf = [&](std::uint64_t cards) {
        const std::uint64_t blackRanks = ranksOf(cards & black);
        const std::uint64_t redRanks = ranksOf(cards & red);
        return (cardsOfRanks((blackRanks << 1) & kRankBits) & red) | (cardsOfRanks((redRanks << 1) & kRankBits) & black);
    };
    const std::uint64_t plain = targetsOf(movers);
    const std::uint64_t growing = plain & (onFoundations | talonTargets);
    if (growing == 0) {
        a.movers = movers;
        a.targets = plain;
        return;
    }
    const int firstRank = __builtin_ctzll(ranksOf(growing)) + 1;
    a.targets = plain & cardsOfRanks((1ull << (firstRank - 1)) - 1);
    std::uint64_t digging = 0;  // every card of a suit whose foundation holds a target so far
    for (int rank = firstRank; rank <= 13; ++rank) {
        const std::uint64_t lower = movers & kMasks.ofRank[rank - 1];
        std::uint64_t targets = 0;
        if (lower & black) targets |= red;
        if (lower & red) targets |= black;
        targets &= kMasks.ofRank[rank];
        a.targets |= targets;
        for (std::uint64_t up = targets & onFoundations; up != 0; up &= up - 1)
            digging |= kMasks.ofSuit[suitOf(__builtin_ctzll(up))];
        movers |= (digging & onFoundations & kMasks.ofRank[rank]) | (targets & talonTargets);
    }
    a.movers = movers;
}

// Pruning rules below. Each drops a move that a winning line never needs first: any use of
// the move can be postponed to just before the move that profits from it, and then the
// condition tested here holds. "Within reach" means a face-up card at or above the start of
// its pile's run, a talon card that turning can bring up, or a foundation top.
// - A card comes back from a foundation only when it, or a card below it on the foundation,
//   is worth building on (see `targets` below).
// - Draw one: a talon card goes to the tableau only when a card to build on it is within reach
//   (until then it stays reachable in the talon), and to its foundation only when the next
//   card of its suit can follow at once. Draw three does not have this freedom: taking a card
//   out of the talon regroups the later turns.
// - A run leaves the bottom of its pile (emptying it) only when a king that is not at the
//   bottom of a pile is within reach to take the space.
// - A run moves from one fitting card to its twin only when the card it uncovers goes up next.
// - A card put into the tableau for building (talon with draw one, foundation) is followed by
//   a move onto it, or by digging out of a foundation a card to go onto it. A card that came
//   back from a foundation may instead be followed by the card it freed there, or by a card
//   put out for that one to go on. A move that empties a pile only for a king is followed by
//   that king's move.
// - A pile top goes to its foundation only when that turns a card face up, lets the next card
//   of its suit follow at once, is a king, empties the pile for a waiting king, or frees the
//   card below for its other child or for its own foundation.
void SolverState::generateMoves(std::vector<SolverMove>& out) const {
    // Plain fields, so that the list is not cleared on every call.
    struct Move {
        std::uint8_t kind, from, index, to;
    };
    struct Scored {
        Move move;
        int score;
    };
    // At most 7 + 52 foundation moves, 2 parents for each tableau and each talon card and 8
    // pull-backs: fewer than 300.
    Scored list[320];
    int count = 0;
    auto add = [&](std::uint8_t kind, int from, int index, int to, int score) {
        list[count++] = Scored{Move{kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(index),
                                    static_cast<std::uint8_t>(to)},
                               score};
    };
    Analysis a;
    analyse(a);
    // The piles whose top `card` fits on, in pile order.
    auto addOnto = [&](std::uint8_t kind, int from, int index, int card, int score) {
        std::uint64_t onto = kMasks.parents[card] & a.tops;
        if (onto == 0) return;
        int piles[2];
        int n = 0;
        for (; onto != 0; onto &= onto - 1) piles[n++] = a.pileOfTop[__builtin_ctzll(onto)];
        if (n == 2 && piles[1] < piles[0]) std::swap(piles[0], piles[1]);
        for (int k = 0; k < n; ++k)
            if (piles[k] != from || kind != kMoveTableauToTableau) add(kind, from, index, piles[k], score);
    };
    const bool drawOne = m_draw == 1;
    const int empty = a.empty;
    const std::uint64_t reach = a.reach;
    const std::uint64_t within = a.within;
    const std::uint64_t movers = a.movers;
    const std::uint64_t targets = a.targets;
    const bool kingWaiting = a.kingWaiting;
    const int* starts = a.starts;
    const std::uint64_t* foundationCards = a.foundationCards;

    // Cards to the foundations: the piles whose top goes up next, in pile order.
    std::uint32_t upPiles = 0;
    for (std::uint64_t up = a.tops & m_nextCards; up != 0; up &= up - 1)
        upPiles |= 1u << a.pileOfTop[__builtin_ctzll(up)];
    for (; upPiles != 0; upPiles &= upPiles - 1) {
        const int p = __builtin_ctz(upPiles);
        const int len = m_len[p];
        const int card = m_pile[p][len - 1];
        const int rank = rankOf(card);
        const bool reveals = len - 1 > 0 && len - 1 == m_down[p];
        bool useful = reveals || rank == 13 || (within & bitOf(card + 1));
        if (!useful && len == 1 && kingWaiting) {
            add(kMoveTableauToFoundation, p, 0, 1, 1000);  // empties the pile for a king
            continue;
        }
        if (!useful && len > 1) {
            const int below = m_pile[p][len - 2];
            if (!fits(card, below)) {
                useful = true;  // frees a face-up card that does not fit under it
            } else {
                // Freeing the card below helps only to build its other child on it, or to
                // send it up next.
                const std::uint64_t twin = kChildren.of[below] & ~bitOf(card);
                useful = (movers & twin) || m_found[suitOf(below)] == rankOf(below) - 1;
            }
        }
        if (useful) add(kMoveTableauToFoundation, p, 0, 0, 1000 + (reveals ? 50 : 0));
    }
    // Draw one reaches every talon card: the few worth a move are picked out by card and put in
    // talon order, as the scan of the talon would meet them.
    constexpr std::uint64_t kings = cardsOfRanks(1ull << 12);
    int picked[kMaxQueue];
    if (drawOne) {
        const int n = talonIndexes(m_talonCards & m_nextCards & (kings | within >> 1), picked);
        for (int k = 0; k < n; ++k) add(kMoveTalonToFoundation, 0, picked[k] + 1, 0, 900);
    } else {
        for (std::uint64_t bits = reach; bits != 0; bits &= bits - 1) {
            const int i = __builtin_ctzll(bits);
            const int card = m_talon[i];
            if (m_found[suitOf(card)] != rankOf(card) - 1) continue;
            add(kMoveTalonToFoundation, 0, i + 1, 0, 900);
        }
    }

    // Runs between piles.
    for (int p = 0; p < kPiles; ++p) {
        const int len = m_len[p];
        if (len == 0) continue;
        const int start = starts[p];
        // Above the start only runs from a card on one that goes up next are moved.
        const int last = (a.nextUnderRun >> p) & 1u ? len : start + 1;
        for (int i = start; i < last; ++i) {
            const int base = m_pile[p][i];
            int score;
            if (i > start) {
                const int parent = m_pile[p][i - 1];
                if (m_found[suitOf(parent)] != rankOf(parent) - 1) continue;
                score = 950;
            } else if (i == 0) {
                if (rankOf(base) == 13 || !kingWaiting) continue;
                score = 400;
            } else {
                score = 600 + 10 * m_down[p];  // turns a card face up
            }
            if (rankOf(base) == 13) {
                if (empty >= 0) add(kMoveTableauToTableau, p, i, empty, score);
                continue;
            }
            addOnto(kMoveTableauToTableau, p, i, base, score);
        }
    }

    // Talon cards to the tableau.
    auto addTalonToTableau = [&](int i) {
        const int card = m_talon[i];
        if (rankOf(card) == 13) {
            if (empty >= 0) add(kMoveTalonToTableau, 0, i + 1, empty, 500);
            return;
        }
        addOnto(kMoveTalonToTableau, 0, i + 1, card, 500);
    };
    if (drawOne) {
        const int n = talonIndexes(m_talonCards & targets, picked);
        for (int k = 0; k < n; ++k) addTalonToTableau(picked[k]);
    } else {
        for (std::uint64_t bits = reach; bits != 0; bits &= bits - 1) addTalonToTableau(__builtin_ctzll(bits));
    }

    // Cards back from the foundations.
    for (int suit = 0; suit < 4; ++suit) {
        const int height = m_found[suit];
        if (height < 2) continue;
        const int card = cardOf(suit, height);
        if (!(targets & foundationCards[suit])) continue;  // this card, or one to dig out below it
        if (rankOf(card) == 13) {
            if (empty >= 0) add(kMoveFoundationToTableau, suit, 0, empty, 200);
            continue;
        }
        for (int q = 0; q < kPiles; ++q)
            if (m_len[q] > 0 && fits(card, m_pile[q][m_len[q] - 1])) add(kMoveFoundationToTableau, suit, 0, q, 200);
    }

    // A card put into the tableau to be built on is built on at once (or, from a foundation,
    // the card it freed there follows it).
    if (m_pending == kPendingKing) {
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const Move& move = list[k].move;
            if (move.kind != kMoveTableauToFoundation && move.kind != kMoveTalonToFoundation && move.to == empty)
                list[kept++] = list[k];
        }
        count = kept;
    } else if (m_pending != kNoPending) {
        const int pendingCard = m_pending % 52;
        const bool fromFoundation = m_pending >= 52;
        int pile = -1;
        for (int p = 0; p < kPiles; ++p)
            if (m_len[p] > 0 && m_pile[p][m_len[p] - 1] == pendingCard) pile = p;
        // Suits to dig into for a card to build on the pending one.
        int digSuits = 0;
        for (std::uint64_t children = kChildren.of[pendingCard]; children != 0; children &= children - 1) {
            const int child = __builtin_ctzll(children);
            if (m_found[suitOf(child)] > rankOf(child)) digSuits |= 1 << suitOf(child);
        }
        // After a card came down to free the one under it: that card, or a card for it to go on.
        const int freed = fromFoundation && m_found[suitOf(pendingCard)] >= 2
                              ? cardOf(suitOf(pendingCard), m_found[suitOf(pendingCard)])
                              : -1;
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const Move& move = list[k].move;
            bool keep = pile < 0;
            if (move.kind != kMoveTableauToFoundation && move.kind != kMoveTalonToFoundation && move.to == pile) keep = true;
            if (move.kind == kMoveFoundationToTableau && (digSuits & (1 << move.from))) keep = true;
            if (freed >= 0) {
                if (move.kind == kMoveFoundationToTableau && move.from == suitOf(pendingCard)) keep = true;
                int placed = -1;
                if (move.kind == kMoveFoundationToTableau) placed = cardOf(move.from, m_found[move.from]);
                if (move.kind == kMoveTalonToTableau && drawOne) placed = m_talon[move.index - 1];
                if (placed >= 0 && fits(freed, placed)) keep = true;
            }
            if (keep) list[kept++] = list[k];
        }
        count = kept;
    }

    if (m_orderSeed != 0) {
        // A fixed shuffle of nearby scores, the same each time this position is met.
        for (int k = 0; k < count; ++k) {
            std::uint64_t h = m_orderSeed * 0x9E3779B97F4A7C15ull ^ (m_key1 + static_cast<std::uint64_t>(k) * 0xBF58476D1CE4E5B9ull);
            h ^= h >> 31;
            h *= 0x94D049BB133111EBull;
            h ^= h >> 29;
            list[k].score += static_cast<int>(h % kOrderSpread);
        }
    }
    for (int k = 1; k < count; ++k) {  // stable insertion sort, best first
        const Scored item = list[k];
        int j = k;
        for (; j > 0 && list[j - 1].score < item.score; --j) list[j] = list[j - 1];
        list[j] = item;
    }
    const std::size_t first = out.size();
    out.resize(first + static_cast<std::size_t>(count));
    SolverMove* dest = out.data() + first;
    for (int k = 0; k < count; ++k) {
        const Move& move = list[k].move;
        dest[k] = SolverMove{move.kind, move.from, move.index, move.to};
    }
}
