// brambleton-table: shuffles a 52-card deck, deals it into the table's model areas and prints
// the table as text. A window onto the card model, not the game: nothing is played or saved.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

// This tool's symbols for the suit values; the game's card images are chosen by the theme.
const char* const kSuitSymbols[] = {"\u2660", "\u2665", "\u2666", "\u2663"};  // 0 ♠, 1 ♥, 2 ♦, 3 ♣

void printHelp() {
    std::printf(
        "Usage: brambleton-table [--seed N] [--help]\n"
        "\n"
        "Shuffles a 52-card deck, deals a Klondike table into the game's model areas and prints\n"
        "it: the four foundations, the stock count, the waste and the seven tableau piles\n"
        "(bottom card first; face-down cards as ##). Pile i (0..6) gets i+1 cards, its top card\n"
        "face up; the other 24 cards form the stock. Foundations show their top card. Nothing\n"
        "is played, saved or shown in a window.\n"
        "\n"
        "Suit symbols: 0 %s, 1 %s, 2 %s, 3 %s (this tool's choice; suits 1 and 2 are red).\n"
        "\n"
        "Options:\n"
        "  --seed N   seed the random generator (0..4294967295); the same seed deals the same\n"
        "             table. Without it a seed is drawn and printed.\n"
        "  --help     show this text\n",
        kSuitSymbols[0], kSuitSymbols[1], kSuitSymbols[2], kSuitSymbols[3]);
}

bool parseSeed(const char* text, std::uint32_t& seed) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

std::string cardText(const Card& card) {
    if (!card.open) {
        return "##";
    }
    static const char* const kRanks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const bool known = card.value >= 1 && card.value <= 13 && card.color >= 0 && card.color <= 3;
    if (!known) {
        return "??";
    }
    return std::string(kRanks[card.value]) + kSuitSymbols[card.color];
}

std::string queueText(const CardQueue& queue) {
    if (queue.isEmpty()) {
        return "--";
    }
    std::string text;
    for (const Card& card : queue.getCards()) {
        if (!text.empty()) {
            text += ' ';
        }
        text += cardText(card);
    }
    return text;
}

// Every suit 0..3 with values 1..13, face down, shuffled with the engine's generator
// (Fisher-Yates, so a seed gives the same deck everywhere).
std::vector<Card> shuffledDeck() {
    std::vector<Card> deck;
    for (CardColor color = 0; color < 4; ++color) {
        for (int value = 1; value <= 13; ++value) {
            deck.emplace_back(color, value, false);
        }
    }
    for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i) {
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(engine::Random::range(0, i))]);
    }
    return deck;
}

// Pile i takes i + 1 cards from the end of the deck (the first taken at the bottom); the other
// cards become the stock, reversed so that the front of the deck is turned first.
void deal(std::vector<Card> deck, PlaceCardArea& place, HandCardArea& hand) {
    for (int pile = 0; pile < PlaceCardArea::kQueueCount; ++pile) {
        std::vector<Card> cards;
        for (int k = 0; k <= pile && !deck.empty(); ++k) {
            cards.push_back(deck.back());
            deck.pop_back();
        }
        place.initQueueCards(pile, cards);
    }
    place.openAllLastCard();
    CardQueue stock(deck);
    stock.reverse();
    hand.initQueueCards(stock.getCards(), {});
}

}  // namespace

int main(int argc, char** argv) {
    bool seeded = false;
    std::uint32_t seed = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--seed") == 0) {
            if (i + 1 >= argc || !parseSeed(argv[i + 1], seed)) {
                std::fprintf(stderr, "brambleton-table: --seed needs a number from 0 to 4294967295\n");
                return 2;
            }
            seeded = true;
            ++i;
            continue;
        }
        std::fprintf(stderr, "brambleton-table: unknown option %s (try --help)\n", argv[i]);
        return 2;
    }
    if (!seeded) {
        seed = std::random_device{}();
    }
    engine::Random::seed(seed);

    engine::AutoreleasePool pool;
    engine::RefPtr<CollectCardArea> collect = CollectCardArea::create();
    engine::RefPtr<HandCardArea> hand = HandCardArea::create();
    engine::RefPtr<PlaceCardArea> place = PlaceCardArea::create();
    if (!collect || !hand || !place) {
        std::fprintf(stderr, "brambleton-table: out of memory\n");
        return 1;
    }
    deal(shuffledDeck(), *place, *hand);

    std::printf("Brambleton table, seed %u\n\n", seed);
    std::printf("Foundations:");
    for (int i = 0; i < CollectCardArea::kQueueCount; ++i) {
        const Card top = collect->getLastCard(i);
        std::printf("  %s", top.isInvalidCard() ? "--" : cardText(top).c_str());
    }
    std::printf("\nStock:        %d cards\n", hand->getCloseQueue().size());
    std::printf("Waste:        %s\n\n", queueText(hand->getOpenQueue()).c_str());
    for (int i = 0; i < PlaceCardArea::kQueueCount; ++i) {
        std::printf("Pile %d:  %s\n", i, queueText(place->getQueue(i)).c_str());
    }
    return 0;
}
