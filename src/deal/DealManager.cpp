#include "deal/DealManager.h"

#include "engine/core/Log.h"

namespace {

// Value characters of the card code, indexed by value; index 0 is unused.
constexpr char kValueChars[] = "?1234567890JQK";

int valueFromChar(char c) {
    switch (c) {
        case '0': return 10;
        case 'J': return 11;
        case 'Q': return 12;
        case 'K': return 13;
        default: return (c >= '1' && c <= '9') ? c - '0' : 0;
    }
}

}  // namespace

std::string DealManager::getCardString(const Card& card) {
    if (!isValidColor(card.color) || !isValidValue(card.value)) {
        engine::log("Korrath Error: DealManager::getCardString invalid card %d-%d", card.color, card.value);
        return std::string();
    }
    return std::string{static_cast<char>('0' + card.color), kValueChars[card.value]};
}

Card DealManager::parseCard(const std::string& code) {
    if (code.size() >= 2 && code[0] >= '0' && code[0] <= '9') {
        const CardColor color = code[0] - '0';
        const int value = valueFromChar(code[1]);
        if (isValidColor(color) && isValidValue(value)) {
            return Card(color, value, false);
        }
    }
    engine::log("Korrath Error: DealManager::parseCard bad card code \"%s\"", code.c_str());
    return INVALID_CARD;
}
