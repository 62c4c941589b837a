/*
 * Colour comparison and text form of a single card.
 */
#include "model/Card.h"

#include <cstdio>

namespace {

bool isRed(CardColor color) { return color == 1 || color == 2; }
bool isBlack(CardColor color) { return color == 0 || color == 3; }

}  // namespace

bool Card::isColorAlike(const Card& other) const {
    return (isRed(color) && isRed(other.color)) || (isBlack(color) && isBlack(other.color));
}

std::string Card::convertToString() const {
    char buffer[40];
    // Two 32-bit numbers take at most 11 characters each, so the text needs 26 bytes at most,
    // terminator included.
    std::snprintf(buffer, sizeof(buffer), "%d-%d-%d", color, value, open ? 1 : 0);
    return buffer;
}
