#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class DesktopLaunch;
class GameLayer;
namespace engine {
class Node;
class TestHarness;
}  // namespace engine

/// One sample of the soak: the process and the scene after a number of games.
struct SoakSample {
    int games = 0;
    long rssKb = 0;          ///< resident set, from /proc/self/statm
    long cardNodes = 0;      ///< CardNode::getCreatedCount()
    long liveRefs = 0;       ///< engine::Ref::getLiveCount()
    long sceneNodes = 0;     ///< every node under the running scene
    long sceneChildren = 0;  ///< the running scene's direct children
    int won = 0;
};

/// Limits on growth past the first sample (the warm-up: caches filled, pools grown).
struct SoakTolerance {
    long rssKb = 16 * 1024;
    long cardNodes = 0;
    long liveRefs = 256;
    long sceneNodes = 16;
    long sceneChildren = 0;
};

/// The off-screen game, game after game, as a player gets them: the table from the real launch
/// (splash, loading, resume of the saved game), each game played by the game's own hints
/// through the play layer's touch handlers (AutoPlayer), then the next deal through the
/// game's own screens: a won game's celebration tapped away and the win dialog's new-game
/// button (an ad or the rate prompt closed on the way), a lost one through the game menu's deal
/// buttons (a fail dialog closed with the back key first). Draw one and draw three are mixed (the
/// setting is changed before each new deal, as the settings screen does). Frames run as fast
/// as they can with the fixed 1/60 s step; nothing sleeps, except for a tenth of a millisecond per frame
/// while a dialog waits for its background resource load.
///
/// Main thread only; one session at a time (it drives the one Director through `harness`).
class HeadlessPlay {
public:
    HeadlessPlay(DesktopLaunch& launch, engine::TestHarness& harness, std::uint32_t seed);

    /// The launch up to the first touchable table. False (logged on stderr) when it never came.
    bool bringUpTable();
    /// Plays the game on the table to its end (won, or the hints found no way on) and deals the
    /// next one. Returns whether it was won; `moves` gets the moves played.
    bool playGameAndDealNext(int& moves);
    /// Times the flow to the next deal had to fall back to posting the new-game message itself
    /// (a screen did not come up); each is logged.
    int fallbacks() const { return m_fallbacks; }

    SoakSample sample(int games, int won) const;
    /// The samples as a table; false when one grew past the tolerance over the first sample.
    static bool checkFlat(const std::vector<SoakSample>& samples, const SoakTolerance& tolerance, std::string& table);

private:
    GameLayer* layer() const;
    void frames(int count);
    /// Frames until `done` (at most `frameLimit`; then up to two seconds more with a
    /// millisecond's sleep per frame for background loaders). False when it never held.
    template <class Done>
    bool waitFor(Done done, int frameLimit);
    bool tapNode(const engine::Node* node);
    /// The sum of the deal counters, which every new deal raises by one.
    static int dealsStarted();
    void finishWonGame();
    void startNextAfterLoss();
    /// Closes an ad on screen by its close button; true when there was one.
    bool closeAd();
    void pickDrawForNextDeal();
    bool waitForNewDeal(int dealsBefore);
    void fallBackToNewDeal(const char* why);

    DesktopLaunch& m_launch;
    engine::TestHarness& m_harness;
    std::mt19937 m_random;
    int m_fallbacks = 0;
};
