#pragma once

#include <array>
#include <string>
#include <vector>

/// A table position for the solver, every card known. Cards are card hex values
/// (suit * 16 + value: 0x01..0x0D, 0x11..0x1D, 0x21..0x2D, 0x31..0x3D). Every queue lists its
/// cards from the bottom up, as `CardQueue` does.
struct SolverPosition {
    std::array<std::vector<int>, 7> tableau;
    std::array<int, 7> faceDown{};  // how many cards at the bottom of each pile lie face down
    std::vector<int> stock;         // the last card is the next one turned
    std::vector<int> waste;         // the last card is the playable one
    std::array<std::vector<int>, 4> foundations;  // by foundation slot, ace first

    /// The fresh deal of 52 card codes ("01".."3K") in deal-file order: position 0 pile 0,
    /// 1-2 pile 1, ..., 21-27 pile 6 (each bottom to top, only the top card face up), 28-51 the
    /// stock bottom to top (51 is turned first). A malformed list gives an empty position (which
    /// `isValid` rejects) and a log line.
    static SolverPosition fromDealCodes(const std::vector<std::string>& codes);
    /// The same from the cards string: the codes joined by ",".
    static SolverPosition fromCardsString(const std::string& text);

    /// 52 distinct valid cards, face-down counts within their piles, each foundation an ace-up
    /// run of one suit and no suit on two foundations. `reason` receives the first fault.
    bool isValid(std::string* reason = nullptr) const;

    /// The card code ("01".."3K") of a card hex, "??" for an invalid one.
    static std::string codeOf(int cardHex);
    /// The card hex of a card code; 0 when malformed.
    static int parseCode(const std::string& code);
};
