/*
 * Plays the game off screen, deal after deal, and measures whether the process grows meanwhile.
 * bringUpTable() comes first; after that each game is played by an AutoPlayer and followed by the
 * won or the lost flow. Both flows note the sum of the deal counters, tap through the screens, and
 * finish once that sum has risen and the table is back in its normal state. If that fails,
 * fallBackToNewDeal() posts the message itself. Waiting steps the harness, since the game advances
 * only when frames are run. sample() and checkFlat() turn the state between games into a verdict.
 */
#include "HeadlessPlay.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "DesktopLaunch.h"
#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "app/MenuLayer.h"
#include "celebrate/WinActionLayer.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/SimulatedButton.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "ui/BaseDialog.h"
#include "ui/DialogName.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "view/CardNode.h"
#include "view/UIPlaceCardArea.h"

namespace {

// At the fixed step of 1/60 s, 600 frames are ten seconds of game time.
constexpr int kLoadingFrameLimit = 600;
/// Moves per game before the play gives up (a won game takes 100 to 250).
constexpr int kMaxMovesPerGame = 600;
/// Frames for a screen to come up before the background-loader grace period starts.
constexpr int kScreenFrames = 240;
// Measured in real time, because off-screen frames can run far faster than a background thread
// loads.
constexpr int kLoaderGraceMs = 2000;
/// Real time per frame while a background loader is awaited (a fast frame rate, not a busy loop).
constexpr int kLoaderNapUs = 100;
/// The celebration runs this long before it is tapped away (seconds).
constexpr float kCelebrationSeconds = 1.0f;

// The node itself is counted, so a leaf gives 1 and a parent with two leaves gives 3.
long countNodes(const engine::Node* node) {
    long count = 1;
    for (const engine::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

// The first two fields of statm are total and resident size in pages. With 4096-byte pages, 25000
// resident pages give 25000 * 4 = 100000 kB. If the file cannot be read the result is 0.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Looks only at the running scene's direct children, not deeper in the tree.
SimulatedAdOverlay* adOverlay() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* overlay = dynamic_cast<SimulatedAdOverlay*>(child)) {
            return overlay;
        }
    }
    return nullptr;
}

/// The named button of an open dialog, once it shows and takes touches.
engine::Node* dialogButton(DialogName name, const char* button) {
    // The dialog must be the topmost one. A button covered by another dialog counts as not there,
    // so a waiting caller keeps waiting instead of tapping the wrong screen.
    BaseDialog* dialog = LayerHandler::getInstance()->get(name);
    if (dialog == nullptr || LayerHandler::getInstance()->getTopDialog() != dialog) {
        return nullptr;
    }
    engine::Node* node = UIHelper::seekNodeByName(dialog, button);
    return node != nullptr && node->isVisibleInTree() ? node : nullptr;
}

}  // namespace

HeadlessPlay::HeadlessPlay(DesktopLaunch& launch, engine::TestHarness& harness, std::uint32_t seed)
    : m_launch(launch), m_harness(harness), m_random(seed) {}

// Fetched anew on each call, since the scene and its layer can change while frames run.
GameLayer* HeadlessPlay::layer() const {
    GameScene* scene = DesktopLaunch::tableScene();
    return scene != nullptr ? scene->getGameLayer() : nullptr;
}

void HeadlessPlay::frames(int count) { m_harness.stepFrames(count); }

template <class Done>
bool HeadlessPlay::waitFor(Done done, int frameLimit) {
    // The condition is tested before each frame, so one that already holds costs no frame at all.
    for (int i = 0; i < frameLimit; ++i) {
        if (done()) {
            return true;
        }
        frames(1);
    }
    // Second stage: the frames have run out, but a loader may still be busy. Frames go on with a
    // short sleep between them until the condition holds or the real-time deadline passes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoaderGraceMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            engine::log("Korrath HeadlessPlay: waited %d frames and %d ms in vain", frameLimit, kLoaderGraceMs);
            return false;
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(kLoaderNapUs));
    }
    return true;
}

// Taps the middle of the node's world box: an origin of 100 and a width of 60 give x = 130. Null
// is accepted, so a lookup can be passed in directly. The two frames let the tap take effect
// before the caller looks again.
bool HeadlessPlay::tapNode(const engine::Node* node) {
    if (node == nullptr) {
        return false;
    }
    const engine::Rect box = node->getWorldBoundingBox();
    m_harness.tap(engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
    frames(2);
    return true;
}

// The waits must be switched off before launch(), which starts the loading scene. False means that
// no table appeared within the frame limit.
bool HeadlessPlay::bringUpTable() {
    LoadingScene::setSkipWaits(true);
    m_launch.launch();
    for (int i = 0; i < kLoadingFrameLimit && layer() == nullptr; ++i) {
        frames(1);
    }
    if (layer() == nullptr) {
        std::fprintf(stderr, "brambleton: the table did not come up after the loading\n");
        return false;
    }
    frames(2);
    return true;
}

// The sum covers both kinds of deal in both draw modes, so a caller need not know which counter
// its new deal will raise. Only the difference between two readings matters.
int HeadlessPlay::dealsStarted() {
    const GameData* data = GameData::getInstance();
    return data->getDealWinningCount() + data->getDealWinningThreeCount() + data->getDealRandomCount() +
           data->getDealRandomThreeCount();
}

bool HeadlessPlay::playGameAndDealNext(int& moves) {
    GameLayer* table = layer();
    if (table == nullptr) {
        moves = 0;
        return false;
    }
    // The player is bound to this one table, so each game gets its own.
    AutoPlayer player(m_harness, *table);
    moves = player.play(kMaxMovesPerGame, nullptr);
    const bool won = player.isWon();
    if (won) {
        finishWonGame();
    } else {
        startNextAfterLoss();
    }
    return won;
}

// Goes from the last card of a won game to the next deal. The counters are read first, before any
// screen can start a new game.
void HeadlessPlay::finishWonGame() {
    const int before = dealsStarted();
    GameLayer* table = layer();
    // The win runs 0.3 s after the last card lands; the celebration follows.
    waitFor([table] { return table->getState() == WIN_STATE; }, kScreenFrames);
    // Some celebrations end by themselves within a few frames; then the next screen is up.
    auto celebrating = [] { return UIHelper::seekNodeByName(runningScene(), WinActionLayer::kLayerName) != nullptr; };
    // True once any screen that can follow the celebration is up: an ad, the win dialog or the
    // rate prompt.
    auto nextScreen = [] {
        return adOverlay() != nullptr || LayerHandler::getInstance()->isOpen(DIALOG_GAME_WIN) ||
               LayerHandler::getInstance()->getTopName() == DIALOG_RATE;
    };
    // The wait ends on either outcome; the second check then tells whether there is still a
    // celebration to tap away. Without it, the tap could land on the screen that came next.
    if (waitFor([&] { return celebrating() || nextScreen(); }, kScreenFrames) && celebrating()) {
        m_harness.stepSeconds(kCelebrationSeconds);
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        m_harness.tap(engine::Vec2(size.width / 2.0f, size.height / 2.0f));  // "Tap to skip"
    }
    // Chosen before the new-game button is pressed, so that the setting is in place when the cards
    // are dealt.
    pickDrawForNextDeal();
    // Then the rate prompt or an interstitial may come before the win dialog.
    for (int step = 0; step < 6; ++step) {
        // Each round deals with one screen and then looks again, because closing one may bring up
        // another. Six rounds bound the loop, and a round in which nothing shows ends it early.
        engine::Node* newButton = nullptr;
        const bool ready = waitFor(
            [&newButton] {
                newButton = dialogButton(DIALOG_GAME_WIN, "newBtn");
                return newButton != nullptr || adOverlay() != nullptr ||
                       LayerHandler::getInstance()->getTopName() == DIALOG_RATE;
            },
            kScreenFrames);
        if (!ready) {
            break;
        }
        // The ad goes first even if the button was found as well, since the overlay has to be gone
        // before the dialog is used.
        if (closeAd()) {
            continue;
        }
        if (LayerHandler::getInstance()->getTopName() == DIALOG_RATE) {
            m_harness.pressBack();
            frames(30);
            continue;
        }
        // The dialog's buttons take touches once its entry has played.
        m_harness.stepSeconds(1.0f);
        // Looked up again instead of using newButton: a second of frames has passed and the dialog
        // may have closed. If this brings no new deal, the next round tries again.
        tapNode(dialogButton(DIALOG_GAME_WIN, "newBtn"));
        if (waitForNewDeal(before)) {
            return;
        }
    }
    fallBackToNewDeal("the win dialog's new game");
}

// Leaves a game that the hints could not finish: close what covers the table, open the menu, and
// press one of its two deal buttons at random. A missing table, menu or button leads to the
// fallback.
void HeadlessPlay::startNextAfterLoss() {
    const int before = dealsStarted();
    pickDrawForNextDeal();
    closeAd();
    // Another dialog over the table (the guide, a second chance): the back key, as a player.
    for (int tries = 0; tries < 3 && LayerHandler::getInstance()->isShow(); ++tries) {
        // At most three presses, so a dialog that ignores the back key cannot hold up the run.
        m_harness.pressBack();
        frames(30);
    }
    GameLayer* table = layer();
    if (table != nullptr && table->getMenu() != nullptr) {
        tapNode(UIHelper::seekNodeByName(table->getMenu(), "playBtn"));
        const char* choice = std::uniform_int_distribution<int>(0, 1)(m_random) == 0 ? "dealBtn" : "randomBtn";
        engine::Node* button = nullptr;
        if (waitFor([&button, choice] { return (button = dialogButton(DIALOG_GAME_CTRL, choice)) != nullptr; },
                    kScreenFrames)) {
            m_harness.stepSeconds(0.5f);
            // Fetched again after the half second of frames, for the same reason as in the win
            // dialog.
            tapNode(dialogButton(DIALOG_GAME_CTRL, choice));
            if (waitForNewDeal(before)) {
                return;
            }
        }
    }
    fallBackToNewDeal("the game menu's new deal");
}

// Waits up to 60 * 30 = 1800 frames, thirty seconds of game time, for the countdown, and taps the
// close button even if that wait runs out. True means an ad was found; callers look again to learn
// what is on screen now.
bool HeadlessPlay::closeAd() {
    SimulatedAdOverlay* overlay = adOverlay();
    if (overlay == nullptr) {
        return false;
    }
    // A rewarded ad counts as viewed only after its countdown.
    waitFor([overlay] { return overlay->isCountdownDone(); }, 60 * 30);
    tapNode(overlay->getCloseButton());
    frames(10);
    return true;
}

// Draws from m_random, as the menu choice does. Adding, removing or reordering a draw changes the
// whole sequence that a given seed produces.
void HeadlessPlay::pickDrawForNextDeal() {
    GameData::getInstance()->setIsThreeCard(std::uniform_int_distribution<int>(0, 1)(m_random) == 1);
}

// Both conditions are needed. After a lost game the old table may still be in its normal state,
// and a raised counter alone does not show that the new table is ready for moves. The limit is 240
// * 2 = 480 frames, plus the grace period.
bool HeadlessPlay::waitForNewDeal(int dealsBefore) {
    const bool dealt = waitFor(
        [this, dealsBefore] {
            GameLayer* table = layer();
            // A dialog over the new table (a dead end found at once) is the next game's to close.
            return dealsStarted() > dealsBefore && table != nullptr && table->getState() == NORMAL_STATE;
        },
        kScreenFrames * 2);
    frames(6);
    return dealt;
}

// The last resort that keeps a long run going. Each use is counted, and one is enough to fail a
// soak even when nothing grew.
void HeadlessPlay::fallBackToNewDeal(const char* why) {
    ++m_fallbacks;
    engine::log("Korrath HeadlessPlay: %s did not come up; the next deal is started directly", why);
    std::fprintf(stderr, "brambleton: %s did not come up; the next deal is started directly\n", why);
    // Repeats until no overlay is left, as several ads may follow one another.
    while (closeAd()) {
    }
    LayerHandler::getInstance()->closeAll();
    frames(30);
    // Counted afresh after the screens are closed, so a deal started late by an earlier tap is not
    // taken for the one requested here.
    const int before = dealsStarted();
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameRandom);
    if (!waitForNewDeal(before)) {
        std::fprintf(stderr, "brambleton: no new deal came up\n");
    }
}

// With no running scene the two scene figures stay 0, while the process and object counts are
// still filled in.
SoakSample HeadlessPlay::sample(int games, int won) const {
    SoakSample s;
    s.games = games;
    s.won = won;
    s.rssKb = residentKb();
    s.cardNodes = CardNode::getCreatedCount();
    s.liveRefs = engine::Ref::getLiveCount();
    if (engine::Scene* scene = runningScene()) {
        s.sceneNodes = countNodes(scene);
        s.sceneChildren = static_cast<long>(scene->getChildrenCount());
    }
    return s;
}

// Compares each sample with the first, not with its neighbour, so slow growth adds up until it
// shows. With no samples the table is just its heading and the result is true.
bool HeadlessPlay::checkFlat(const std::vector<SoakSample>& samples, const SoakTolerance& tolerance, std::string& table) {
    char line[256];
    std::snprintf(line, sizeof line, "%8s %10s %10s %10s %11s %9s %6s\n", "games", "rss_kb", "card_nodes", "live_refs",
                  "scene_nodes", "children", "won");
    table = line;
    bool flat = true;
    for (const SoakSample& s : samples) {
        const SoakSample& base = samples.front();
        // A limit may be reached but not passed: with 16384 kB allowed over a base of 100000,
        // 116384 passes and 116385 counts as grown. The number of wins is only printed.
        const bool grew = s.rssKb - base.rssKb > tolerance.rssKb || s.cardNodes - base.cardNodes > tolerance.cardNodes ||
                          s.liveRefs - base.liveRefs > tolerance.liveRefs ||
                          s.sceneNodes - base.sceneNodes > tolerance.sceneNodes ||
                          s.sceneChildren - base.sceneChildren > tolerance.sceneChildren;
        // One grown sample settles the result, but the loop goes on so that the table shows every
        // row.
        flat = flat && !grew;
        std::snprintf(line, sizeof line, "%8d %10ld %10ld %10ld %11ld %9ld %6d%s\n", s.games, s.rssKb, s.cardNodes,
                      s.liveRefs, s.sceneNodes, s.sceneChildren, s.won, grew ? "  <- grew" : "");
        table += line;
    }
    return flat;
}
