#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/math/Vec2.h"
#include "hint/TipInfo.h"

class GameLayer;
namespace engine {
class TestHarness;
}

/// Plays the deal on the table by the game's own hints, as a player would: each hint becomes a
/// drag from the card to its destination (a tap on the stock for a turn or a recycle), sent
/// through the touch handlers of the play layer, then the frames run until the cards have
/// landed. Used by the desktop game when there is no display, and by the play benchmark.
class AutoPlayer {
public:
    /// Called after every move with the number of moves made so far.
    using MoveHook = std::function<void(int moves)>;

    AutoPlayer(engine::TestHarness& harness, GameLayer& layer);

    /// Plays until the game is won, no hint is left, the same table has come back three times
    /// (the hints go round in a circle) or `maxMoves` moves were made. Returns the number of
    /// moves made.
    int play(int maxMoves, const MoveHook& afterMove);
    /// All 52 cards on the foundations.
    bool isWon() const;
    /// Runs one frame; by default TestHarness::stepFrames(1). A benchmark times its own frames.
    void setFrameRunner(std::function<void()> runner) { m_frame = std::move(runner); }
    /// Frames until the play layer takes input again (at most ten seconds), then six more.
    void waitForNormalState();

private:
    /// The world point where the tip's cards lie / go.
    engine::Vec2 sourcePoint(const TipInfo& tip) const;
    engine::Vec2 targetPoint(const TipInfo& tip) const;
    void drag(const engine::Vec2& from, const engine::Vec2& to);
    void frame();

    engine::TestHarness& m_harness;
    GameLayer& m_layer;
    std::function<void()> m_frame;
};
