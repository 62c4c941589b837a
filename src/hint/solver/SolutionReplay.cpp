/*
 * Plays a list of solver steps on real card areas and reports whether they win, or which step is
 * the first to break a rule. A replay checks the start position, fills the areas from it, then
 * applies the steps in order, each judged against the areas as the earlier steps left them. Each
 * kind of step compares the card and count recorded in it with what the areas hold, asks the
 * destination whether it takes the card, and only then moves anything. Conversions in both
 * directions link the solver's integer cards to the areas' card objects.
 */
#include "hint/solver/SolutionReplay.h"

#include <algorithm>

#include "model/CardArea.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

constexpr int kPiles = 7;
constexpr int kFoundations = 4;

// A card's number is colour times 16 plus value, so 43 (0x2B) is colour 2, value 11. hexOfCard is
// the inverse but drops the face-up flag, which has to be carried separately.
Card cardOfHex(int hex, bool open) { return Card(hex / 16, hex % 16, open); }
int hexOfCard(const Card& card) { return card.color * 16 + card.value; }

std::vector<Card> cardsOf(const std::vector<int>& hexes, bool open) {
    std::vector<Card> cards;
    cards.reserve(hexes.size());
    for (int hex : hexes) cards.push_back(cardOfHex(hex, open));
    return cards;
}

// One replay: the areas and the checks of each step.
class Replayer {
public:
    // Any draw count other than 3 plays as draw one, the same reading the solver uses.
    Replayer(const SolverPosition& start, int drawCount) : m_draw(drawCount == 3 ? 3 : 1) {
        SolutionReplay::fillAreas(start, m_place, m_hand, m_collect);
    }

    // Applies one step, or returns false with the cause in `reason`. The handlers finish their
    // checks before they change an area, so a refused step leaves the areas as they were.
    bool step(const SolverStep& step, std::string& reason) {
        switch (step.kind) {
            case SolverStepKind::TurnStock: return turn(step, reason);
            case SolverStepKind::Recycle: return recycle(step, reason);
            case SolverStepKind::WasteToFoundation:
            case SolverStepKind::WasteToTableau: return fromWaste(step, reason);
            case SolverStepKind::TableauToFoundation:
            case SolverStepKind::TableauToTableau: return fromTableau(step, reason);
            case SolverStepKind::FoundationToTableau: return fromFoundation(step, reason);
        }
        reason = "unknown step kind";
        return false;
    }

    int cardsOnFoundations() const { return m_collect.getCardsNum(); }

private:
    static bool fail(std::string& reason, const std::string& why) {
        reason = why;
        return false;
    }

    static bool isPile(int i) { return i >= 0 && i < kPiles; }
    static bool isFoundation(int i) { return i >= 0 && i < kFoundations; }

    // Works on local copies of stock and waste and stores both at the end. With stock A B C D (D
    // on top) and draw three, the waste receives D, C, B, so B becomes the playable card.
    bool turn(const SolverStep& step, std::string& reason) {
        if (!m_hand.canFlip()) return fail(reason, "turn with an empty stock");
        CardQueue stock = m_hand.getCloseQueue();
        CardQueue waste = m_hand.getOpenQueue();
        // The last turn of a pass may be short: with draw three and 2 cards left, n is 2 and the
        // step must say 2.
        const int n = std::min(m_draw, stock.size());
        if (step.count != n) return fail(reason, "turn of " + std::to_string(step.count) + " cards, the rules turn " + std::to_string(n));
        if (hexOfCard(stock.getLastCard()) != step.card) return fail(reason, "turn: another card is on top of the stock");
        for (Card card : stock.removeLastCards(n)) {  // the stock's top first, so it lies lowest
            card.open = true;
            waste.pushBack(card);
        }
        m_hand.setCloseQueue(stock);
        m_hand.setOpenQueue(waste);
        return true;
    }

    bool recycle(const SolverStep& step, std::string& reason) {
        if (!m_hand.canShuffle()) return fail(reason, "recycle while the stock is not empty or the waste is empty");
        CardQueue waste = m_hand.getOpenQueue();
        if (step.count != waste.size()) return fail(reason, "recycle count differs from the waste size");
        waste.closeAllCards();
        // The waste's bottom card was turned first, so reversing puts it on top of the new stock
        // and the next pass turns the cards in the same order.
        waste.reverse();
        m_hand.setCloseQueue(waste);
        // Without emptying the waste, its cards would lie in both queues.
        m_hand.setOpenQueue(CardQueue());
        return true;
    }

    bool fromWaste(const SolverStep& step, std::string& reason) {
        CardQueue waste = m_hand.getOpenQueue();
        const Card card = waste.getLastCard();
        if (card.isInvalidCard()) return fail(reason, "move from an empty waste");
        // The index must be that of the top card as well: in a waste of 5 cards, fromIndex has to
        // be 4.
        if (hexOfCard(card) != step.card || step.fromIndex != waste.size() - 1)
            return fail(reason, "the waste top is another card");
        if (!accept(step, card, reason)) return false;
        waste.removeLastCard();
        m_hand.setOpenQueue(waste);
        land(step, {card});
        return true;
    }

    bool fromTableau(const SolverStep& step, std::string& reason) {
        if (!isPile(step.fromQueue)) return fail(reason, "no such pile");
        const CardQueue pile = m_place.getQueue(step.fromQueue);
        const int i = step.fromIndex;
        const Card base = pile[i];
        if (base.isInvalidCard() || !base.open) return fail(reason, "the moved card is not a face-up card of the pile");
        if (hexOfCard(base) != step.card) return fail(reason, "the pile holds another card at that index");
        // A move takes everything from index i upwards: in a pile of 6 with i = 4, the count must
        // be 2.
        if (step.count != pile.size() - i) return fail(reason, "the count is not the run to the top");
        if (step.kind == SolverStepKind::TableauToFoundation && step.count != 1)
            return fail(reason, "only a top card goes to a foundation");
        // Each neighbouring pair is tested by putting the lower card alone in a queue and asking
        // the pile rule whether the upper one fits. A single card skips the loop.
        for (int k = i + 1; k < pile.size(); ++k) {
            CardQueue below({pile[k - 1]});
            if (!below.canPlaceCard(pile[k])) return fail(reason, "the cards moved are not one run");
        }
        if (step.kind == SolverStepKind::TableauToTableau && step.toQueue == step.fromQueue)
            return fail(reason, "a run moved onto its own pile");
        if (!accept(step, base, reason)) return false;
        // Read before the removal, while the card under the run still shows its old face. A run
        // starting at index 0 uncovers nothing.
        const bool reveals = i > 0 && !pile[i - 1].open;
        if (reveals != step.revealsCard) return fail(reason, "the step's reveal flag is wrong");
        const std::vector<Card> moved = m_place.removeCards(step.fromQueue, i);
        // Turns up the card the run uncovered, so later steps can play it.
        m_place.openAllLastCard();
        land(step, moved);
        return true;
    }

    bool fromFoundation(const SolverStep& step, std::string& reason) {
        if (!isFoundation(step.fromQueue)) return fail(reason, "no such foundation");
        const Card card = m_collect.getLastCard(step.fromQueue);
        if (card.isInvalidCard()) return fail(reason, "move from an empty foundation");
        if (hexOfCard(card) != step.card || step.fromIndex != m_collect.getQueue(step.fromQueue).size() - 1)
            return fail(reason, "the foundation top is another card");
        if (!accept(step, card, reason)) return false;
        m_collect.removeLastCard(step.fromQueue);
        land(step, {card});
        return true;
    }

    // The destination's rule.
    bool accept(const SolverStep& step, const Card& card, std::string& reason) const {
        // Only the card that will touch the destination is tested; for a run that is its lowest
        // card, since fromTableau has already checked the rest. Nothing is changed here.
        if (step.toArea() == CARD_AREA_COLLECT) {
            if (!isFoundation(step.toQueue)) return fail(reason, "no such foundation");
            if (!m_collect.getQueue(step.toQueue).canCollectCard(card)) return fail(reason, "the foundation does not take the card");
            return true;
        }
        if (!isPile(step.toQueue)) return fail(reason, "no such pile");
        if (!m_place.getQueue(step.toQueue).canPlaceCard(card)) return fail(reason, "the pile does not take the card");
        return true;
    }

    // Takes the cards by value so that they can be marked face up before they are added.
    void land(const SolverStep& step, std::vector<Card> cards) {
        for (Card& card : cards) card.open = true;
        if (step.toArea() == CARD_AREA_COLLECT)
            m_collect.addCards(step.toQueue, cards);
        else
            m_place.addCards(step.toQueue, cards);
    }

    int m_draw;
    PlaceCardArea m_place;
    HandCardArea m_hand;
    CollectCardArea m_collect;
};

}  // namespace

void SolutionReplay::fillAreas(const SolverPosition& position, PlaceCardArea& place, HandCardArea& hand,
                               CollectCardArea& collect) {
    place.clear();
    for (int p = 0; p < kPiles; ++p) {
        const std::vector<int>& pile = position.tableau[static_cast<size_t>(p)];
        std::vector<Card> cards;
        // faceDown is a count from the bottom: with 3 in a pile of 4, indices 0 to 2 are closed
        // and index 3 is open.
        for (size_t i = 0; i < pile.size(); ++i)
            cards.push_back(cardOfHex(pile[i], static_cast<int>(i) >= position.faceDown[static_cast<size_t>(p)]));
        place.initQueueCards(p, cards);
    }
    place.openAllLastCard();
    hand.initQueueCards(cardsOf(position.stock, false), cardsOf(position.waste, true));
    collect.clear();
    for (int f = 0; f < kFoundations; ++f) collect.initQueueCards(f, cardsOf(position.foundations[static_cast<size_t>(f)], true));
}

// Reverses fillAreas, keeping the bottom-to-top order of the cards and the slot each foundation
// occupies.
SolverPosition SolutionReplay::positionFromAreas(const PlaceCardArea& place, const HandCardArea& hand,
                                                 const CollectCardArea& collect) {
    SolverPosition position;
    for (int p = 0; p < kPiles; ++p) {
        const CardQueue pile = place.getQueue(p);
        int faceDown = 0;
        for (int i = 0; i < pile.size(); ++i) {
            position.tableau[static_cast<size_t>(p)].push_back(hexOfCard(pile[i]));
            // The highest closed card decides the count: if it is at index 2, faceDown becomes 3.
            // A pile with no closed card, or an empty one, gives 0.
            if (!pile[i].open) faceDown = i + 1;  // face-down cards lie under the face-up ones
        }
        position.faceDown[static_cast<size_t>(p)] = faceDown;
    }
    for (const Card& card : hand.getCloseQueue().getCards()) position.stock.push_back(hexOfCard(card));
    for (const Card& card : hand.getOpenQueue().getCards()) position.waste.push_back(hexOfCard(card));
    for (int f = 0; f < kFoundations; ++f)
        for (const Card& card : collect.getQueue(f).getCards())
            position.foundations[static_cast<size_t>(f)].push_back(hexOfCard(card));
    return position;
}

ReplayResult SolutionReplay::replay(const SolverPosition& start, int drawCount, const std::vector<SolverStep>& steps) {
    ReplayResult result;
    // An invalid start returns with won false and failedStep still -1, so callers tell it from an
    // illegal step by the reason.
    if (!start.isValid(&result.reason)) return result;
    Replayer replayer(start, drawCount);
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!replayer.step(steps[i], result.reason)) {
            result.failedStep = static_cast<int>(i);
            // Puts the step's index and description in front of the cause the replayer left in the
            // same string.
            result.reason = "step " + std::to_string(i) + " (" + steps[i].describe() + "): " + result.reason;
            return result;
        }
    }
    // Legal steps alone are no win. A list that stops early also leaves failedStep at -1, and an
    // empty list wins only from a position whose 52 cards are already on the foundations.
    result.won = replayer.cardsOnFoundations() == 52;
    if (!result.won)
        result.reason = "the steps end with " + std::to_string(replayer.cardsOnFoundations()) + " cards on the foundations";
    return result;
}
