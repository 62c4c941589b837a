/*
 * Converts card codes into a full table position and checks that a position is a legal arrangement
 * of one deck. Text is cut into codes, each code becomes a card hex, and the cards are dealt in
 * order to the piles and then the stock. The result must pass the validity check before it is
 * returned, so a list that fails at some step yields a default position with no cards. That same
 * check also serves positions built elsewhere.
 */
#include "hint/solver/SolverPosition.h"

#include <bitset>

#include "engine/core/Log.h"

namespace {

constexpr int kDealCards = 52;
constexpr int kTableauCards = 28;

// The sign test is needed because division truncates toward zero: -1 / 16 is 0 and would pass as a
// suit. Value 0 is rejected, which leaves hex 0 free to mean "no card" in parseCode.
bool isValidHex(int hex) {
    const int suit = hex / 16;
    const int value = hex % 16;
    return hex >= 0 && suit <= 3 && value >= 1 && value <= 13;
}

}  // namespace

std::string SolverPosition::codeOf(int cardHex) {
    if (!isValidHex(cardHex)) return "??";
    static const char kValues[] = "?1234567890JQK";
    std::string code;
    // The ten is written as the digit 0, so each code stays two characters: 0x1A is 26, suit 1 and
    // value 10, giving "10".
    code += static_cast<char>('0' + cardHex / 16);
    code += kValues[cardHex % 16];
    return code;
}

int SolverPosition::parseCode(const std::string& code) {
    if (code.size() != 2 || code[0] < '0' || code[0] > '3') return 0;
    const int suit = code[0] - '0';
    int value = 0;
    switch (code[1]) {
        case '0': value = 10; break;
        case 'J': value = 11; break;
        case 'Q': value = 12; break;
        case 'K': value = 13; break;
        default:
            if (code[1] < '1' || code[1] > '9') return 0;
            value = code[1] - '0';
    }
    // "2Q" gives 2 * 16 + 12 = 44, which is 0x2C. A valid code gives at least 1, so it can't be
    // confused with the failure value 0.
    return suit * 16 + value;
}

SolverPosition SolverPosition::fromDealCodes(const std::vector<std::string>& codes) {
    if (codes.size() != kDealCards) {
        engine::log("Korrath Error: the deal has %d cards, not 52, by SolverPosition::fromDealCodes",
                    static_cast<int>(codes.size()));
        return {};
    }
    SolverPosition position;
    int next = 0;
    for (int pile = 0; pile < 7; ++pile) {
        for (int i = 0; i <= pile; ++i) {
            const int hex = parseCode(codes[static_cast<size_t>(next)]);
            if (hex == 0) {
                engine::log("Korrath Error: bad card code \"%s\" at %d by SolverPosition::fromDealCodes",
                            codes[static_cast<size_t>(next)].c_str(), next);
                return {};
            }
            position.tableau[static_cast<size_t>(pile)].push_back(hex);
            ++next;
        }
        position.faceDown[static_cast<size_t>(pile)] = pile;
    }
    // `next` carries on from the piles, which took 28 codes, so the remaining 24 become the stock.
    for (; next < kDealCards; ++next) {
        const int hex = parseCode(codes[static_cast<size_t>(next)]);
        if (hex == 0) {
            engine::log("Korrath Error: bad card code \"%s\" at %d by SolverPosition::fromDealCodes",
                        codes[static_cast<size_t>(next)].c_str(), next);
            return {};
        }
        position.stock.push_back(hex);
    }
    static_assert(kTableauCards == 1 + 2 + 3 + 4 + 5 + 6 + 7, "tableau deal size");
    std::string reason;
    // Codes are parsed one by one, so a card listed twice is first noticed here.
    if (!position.isValid(&reason)) {
        engine::log("Korrath Error: %s by SolverPosition::fromDealCodes", reason.c_str());
        return {};
    }
    return position;
}

SolverPosition SolverPosition::fromCardsString(const std::string& text) {
    std::vector<std::string> codes;
    std::string piece;
    for (char ch : text) {
        if (ch == ',') {
            // Empty pieces are skipped, so doubled or trailing commas add no code.
            if (!piece.empty()) codes.push_back(piece);
            piece.clear();
        } else if (ch != ' ' && ch != '"' && ch != '[' && ch != ']' && ch != '\n' && ch != '\r') {
            piece += ch;
        }
    }
    if (!piece.empty()) codes.push_back(piece);
    return fromDealCodes(codes);
}

bool SolverPosition::isValid(std::string* reason) const {
    auto fail = [reason](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    std::bitset<64> seen;
    int total = 0;
    auto take = [&](int hex) {
        // This must come before the bitset is touched: valid hexes end at 0x3D, or 61, while test
        // throws for an index of 64 or more.
        if (!isValidHex(hex)) return fail("invalid card hex " + std::to_string(hex));
        if (seen.test(static_cast<size_t>(hex))) return fail("card " + codeOf(hex) + " appears twice");
        seen.set(static_cast<size_t>(hex));
        ++total;
        return true;
    };
    for (size_t pile = 0; pile < tableau.size(); ++pile) {
        const int down = faceDown[pile];
        if (down < 0 || down > static_cast<int>(tableau[pile].size()))
            return fail("pile " + std::to_string(pile) + " has a bad face-down count");
        for (int hex : tableau[pile])
            if (!take(hex)) return false;
    }
    for (int hex : stock)
        if (!take(hex)) return false;
    for (int hex : waste)
        if (!take(hex)) return false;
    int suitsOnFoundations = 0;
    for (size_t slot = 0; slot < foundations.size(); ++slot) {
        const std::vector<int>& queue = foundations[slot];
        for (size_t i = 0; i < queue.size(); ++i) {
            if (!take(queue[i])) return false;
            // The card at index i must have value i + 1, and its suit is compared with that of the
            // bottom card.
            if (queue[i] % 16 != static_cast<int>(i) + 1 || queue[i] / 16 != queue[0] / 16)
                return fail("foundation " + std::to_string(slot) + " is not an ace-up run of one suit");
        }
        if (!queue.empty()) {
            const int bit = 1 << (queue[0] / 16);
            if (suitsOnFoundations & bit) return fail("a suit lies on two foundations");
            suitsOnFoundations |= bit;
        }
    }
    // Duplicates were refused above, so a total of 52 means the whole deck is present.
    if (total != kDealCards) return fail("the position has " + std::to_string(total) + " cards, not 52");
    return true;
}
