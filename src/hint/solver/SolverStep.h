#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Public types of the complete solver: its verdict, its budget, one replayable game step and the
// outcome of a search. Areas and queues are numbered as everywhere in the game: area 0 the
// foundations (queues 0..3), 1 the tableau (piles 0..6), 2 the stock, 3 the waste.

enum class SolverVerdict {
    Winnable,     // the steps win the game
    NotWinnable,  // the whole reachable position space was searched without a win
    Unknown,      // a budget ran out, or the position was invalid; never a claim either way
};

const char* solverVerdictName(SolverVerdict verdict);

/// Limits of one search. The search stops with Unknown at the first limit reached.
struct SolverBudget {
    std::uint64_t maxNodes = 50'000'000;   // moves tried, automatic foundation moves included
    double maxSeconds = 10.0;              // wall-clock time of the search
    std::size_t maxTableBytes = 512u << 20;  // transposition table; 16 bytes a position
};

enum class SolverStepKind : std::uint8_t {
    TurnStock,            // stock (2) -> waste (3): `count` cards, 1 or 3, fewer when fewer remain
    Recycle,              // waste (3) -> stock (2): the whole waste (`count` cards) turned back
    WasteToFoundation,    // the waste top -> foundation `toQueue`
    WasteToTableau,       // the waste top -> pile `toQueue`
    TableauToFoundation,  // the top of pile `fromQueue` -> foundation `toQueue`
    TableauToTableau,     // pile `fromQueue` from card `fromIndex` up (`count` cards) -> pile `toQueue`
    FoundationToTableau,  // the top of foundation `fromQueue` -> pile `toQueue`
};

/// One step of the game, as a player (or the play controller) performs it.
struct SolverStep {
    SolverStepKind kind = SolverStepKind::TurnStock;
    std::int8_t fromQueue = 0;  // pile or foundation the cards leave; 0 for stock and waste
    std::int8_t fromIndex = 0;  // index (from the bottom) of the lowest card moved in its queue
    std::int8_t toQueue = 0;    // pile or foundation the cards go to; 0 for stock and waste
    std::int8_t count = 1;      // cards moved
    std::uint8_t card = 0;      // card hex (suit * 16 + value) of the lowest card moved; 0 for a recycle
    bool revealsCard = false;   // the move turns the card below it face up

    int fromArea() const;
    int toArea() const;
    /// For logs and test failures, for example "T3:2>T5 (2-11)" or "turn 3".
    std::string describe() const;
};

/// The steps as one line of text, 7 characters a step and no separator, for storing a
/// solution beside a deal: the kind (t turn, r recycle, w waste to foundation, v waste to
/// tableau, f tableau to foundation, m tableau to tableau, b foundation to tableau; upper case
/// when the step turns a card face up), fromQueue (one digit), fromIndex (one character of
/// 0-9a-zA-Z, 0..61), toQueue (one digit), count (as fromIndex), then the card code ("1K";
/// "--" for no card). Fields outside those ranges are written as '?', which the reader rejects.
std::string solutionToText(const std::vector<SolverStep>& steps);
/// Reads the text of solutionToText into `steps`; false (and `steps` emptied) when the text
/// is malformed. The empty text is the empty solution.
bool solutionFromText(const std::string& text, std::vector<SolverStep>& steps);

struct SolverOutcome {
    SolverVerdict verdict = SolverVerdict::Unknown;
    std::vector<SolverStep> steps;  // the solution when Winnable, in order; empty otherwise
    std::uint64_t nodes = 0;        // moves tried
    std::uint64_t positions = 0;    // distinct positions stored in the transposition table
    int moves = 0;                  // search moves of the solution (a stock macro counts once)
    double seconds = 0.0;
    bool outOfTime = false;         // which budget ended an Unknown search
    bool outOfNodes = false;
    bool outOfMemory = false;
};
