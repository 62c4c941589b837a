#include "deal/LayoutText.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "deal/DecimalText.h"
#include "engine/core/Log.h"
#include "model/CollectCardArea.h"
#include "model/HandCardArea.h"
#include "model/PlaceCardArea.h"

namespace {

struct Section {
    const char* name;  // "collect", "place", "hand"
    int queueCount;
};
constexpr Section kCollect{"collect", CollectCardArea::kQueueCount};
constexpr Section kPlace{"place", PlaceCardArea::kQueueCount};
constexpr Section kHand{"hand", 2};

void appendInt(std::string& text, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    text.append(digits, result.ptr);
}

// CardQueue::convertToString, written straight into text (the card tokens "suit-value-open"
// joined by ","), without a formatted string per card.
void appendQueue(std::string& text, const CardQueue& queue) {
    for (int i = 0; i < queue.size(); ++i) {
        const Card card = queue[i];
        if (i > 0) {
            text += ',';
        }
        appendInt(text, card.color);
        text += '-';
        appendInt(text, card.value);
        text += card.open ? "-1" : "-0";
    }
}

void appendSection(std::string& text, const Section& section, const CardQueue* const* queues) {
    text += '{';
    text += section.name;
    text += '}';
    for (int i = 0; i < section.queueCount; ++i) {
        if (i > 0) {
            text += '/';
        }
        appendQueue(text, *queues[i]);
    }
    text += "{/";
    text += section.name;
    text += '}';
}

void logError(const Section& section, int code) {
    engine::log("Korrath Error: the parse %s data is error %d", section.name, code);
}

// The pieces of text between the separators; empty pieces are kept ("" is one piece).
std::vector<std::string_view> splitKeepEmpty(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// One card token "suit-value-open"; 0 on success, else the section's error code.
int parseToken(std::string_view token, Card& card) {
    const std::size_t first = token.find('-');
    const std::size_t second = first == std::string_view::npos ? first : token.find('-', first + 1);
    if (second == std::string_view::npos || token.find('-', second + 1) != std::string_view::npos) {
        return 2;
    }
    int suit = 0;
    int value = 0;
    int open = 0;
    // In reading order: the suit, the value, then the face-up part.
    if (!parseDecimal(token.substr(0, first), suit) || suit < 0 || suit > 3) {
        return 3;
    }
    if (!parseDecimal(token.substr(first + 1, second - first - 1), value) || value < 1 || value > 13) {
        return 4;
    }
    if (!parseDecimal(token.substr(second + 1), open)) {
        return 2;
    }
    card = Card(suit, value, open != 0);
    return 0;
}

// Reads one queue piece: tokens joined by ",", empty tokens skipped.
bool parseQueue(std::string_view piece, const Section& section, std::vector<Card>& cards) {
    cards.clear();
    std::size_t start = 0;
    while (start <= piece.size()) {
        std::size_t end = piece.find(',', start);
        if (end == std::string_view::npos) {
            end = piece.size();
        }
        const std::string_view token = piece.substr(start, end - start);
        if (!token.empty()) {
            Card card;
            const int error = parseToken(token, card);
            if (error != 0) {
                logError(section, error);
                return false;
            }
            cards.push_back(card);
        }
        start = end + 1;
    }
    return true;
}

// Finds the section's body and splits it into its queue pieces.
bool findQueues(const std::string& text, const Section& section, std::vector<std::string_view>& pieces) {
    const std::string open = std::string("{") + section.name + "}";
    const std::string close = std::string("{/") + section.name + "}";
    const std::size_t openAt = text.find(open);
    // The closing tag is looked for after the opening one, so a text with the tags swapped
    // fails here instead of giving a body of negative length.
    const std::size_t bodyAt = openAt == std::string::npos ? openAt : openAt + open.size();
    const std::size_t closeAt = bodyAt == std::string::npos ? bodyAt : text.find(close, bodyAt);
    if (closeAt == std::string::npos) {
        engine::log("Korrath Error: the saved layout has no %s section", section.name);
        return false;
    }
    pieces = splitKeepEmpty(std::string_view(text).substr(bodyAt, closeAt - bodyAt), '/');
    if (static_cast<int>(pieces.size()) != section.queueCount) {
        logError(section, 1);
        return false;
    }
    return true;
}

}  // namespace

std::string LayoutText::collectSection(const CollectCardArea& area) {
    std::array<CardQueue, CollectCardArea::kQueueCount> queues;
    std::array<const CardQueue*, CollectCardArea::kQueueCount> pointers{};
    for (int i = 0; i < CollectCardArea::kQueueCount; ++i) {
        queues[i] = area.getQueue(i);
        pointers[i] = &queues[i];
    }
    std::string text;
    appendSection(text, kCollect, pointers.data());
    return text;
}

std::string LayoutText::placeSection(const PlaceCardArea& area) {
    std::array<CardQueue, PlaceCardArea::kQueueCount> queues;
    std::array<const CardQueue*, PlaceCardArea::kQueueCount> pointers{};
    for (int i = 0; i < PlaceCardArea::kQueueCount; ++i) {
        queues[i] = area.getQueue(i);
        pointers[i] = &queues[i];
    }
    std::string text;
    appendSection(text, kPlace, pointers.data());
    return text;
}

std::string LayoutText::handSection(const HandCardArea& area) {
    const CardQueue waste = area.getOpenQueue();
    const CardQueue stock = area.getCloseQueue();
    const CardQueue* const pointers[] = {&waste, &stock};
    std::string text;
    appendSection(text, kHand, pointers);
    return text;
}

std::string LayoutText::layout(const CollectCardArea& collect, const PlaceCardArea& place, const HandCardArea& hand) {
    std::string text;
    text.reserve(400);  // 52 tokens of 5 to 7 characters, the separators and the tags
    text += collectSection(collect);
    text += placeSection(place);
    text += handSection(hand);
    return text;
}

bool LayoutText::readCollectSection(const std::string& text, CollectCardArea& area) {
    std::vector<std::string_view> pieces;
    if (!findQueues(text, kCollect, pieces)) {
        return false;
    }
    std::vector<Card> cards;
    for (int i = 0; i < kCollect.queueCount; ++i) {
        if (!parseQueue(pieces[static_cast<std::size_t>(i)], kCollect, cards)) {
            return false;
        }
        area.initQueueCards(i, cards);
    }
    return true;
}

bool LayoutText::readPlaceSection(const std::string& text, PlaceCardArea& area) {
    std::vector<std::string_view> pieces;
    if (!findQueues(text, kPlace, pieces)) {
        return false;
    }
    std::vector<Card> cards;
    for (int i = 0; i < kPlace.queueCount; ++i) {
        if (!parseQueue(pieces[static_cast<std::size_t>(i)], kPlace, cards)) {
            return false;
        }
        area.initQueueCards(i, cards);
    }
    return true;
}

bool LayoutText::readHandSection(const std::string& text, HandCardArea& area) {
    std::vector<std::string_view> pieces;
    if (!findQueues(text, kHand, pieces)) {
        return false;
    }
    std::vector<Card> waste;
    std::vector<Card> stock;
    if (!parseQueue(pieces[0], kHand, waste) || !parseQueue(pieces[1], kHand, stock)) {
        return false;
    }
    area.initQueueCards(stock, waste);
    return true;
}
