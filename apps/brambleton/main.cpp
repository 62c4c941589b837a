// brambleton: the desktop game. Opens a window titled "Brambleton" on the splash, which loads
// the shared art and then shows the table; the mouse is the finger, Escape the back key. Desktop
// shortcuts post what their buttons post: Ctrl+Z undo, H hint, N new deal; Space turns the stock;
// F11 switches full screen. A picture dropped onto the window becomes the table.
//
//   brambleton [--deal FILE] [--draw 1|3] [--left-hand] [--data-dir DIR] [--photo FILE]
//              [--headless] [--games N|forever] [--soak N] [--sample-every N] [--seed N] [--help]
//
// Without a display (or with --headless) it says so, runs the same loading steps without the
// splash's waits, and plays one deal by itself off screen, by the game's own hints through the
// same touch handlers, writing a PNG every few moves and the final table into a folder it names.
// --games plays game after game that way (no pictures), each next deal through the game's own
// screens; --soak does the same and samples memory, card nodes, live objects and the scene
// every --sample-every games, and exits 1 when they grew past the warm-up (HeadlessPlay).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "DesktopLaunch.h"
#include "HeadlessPlay.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"
#include "play/GameLayer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAutoPlayMoves = 400;
constexpr int kShotEveryMoves = 10;
constexpr int kLoadingFrameLimit = 600;

const char* const kUsage =
    "Usage: brambleton [--deal FILE] [--draw 1|3] [--left-hand] [--data-dir DIR] [--photo FILE] [--headless] [--help]\n"
    "  --deal FILE     play this deal: a deal file (Base64 of a JSON array of 52 card codes) or\n"
    "                  a saved layout text ({collect}...{/collect}{place}...{/place}{hand}...{/hand})\n"
    "  --draw 1|3      draw one or three cards from the stock (stored as the player's setting)\n"
    "  --left-hand     the left-handed table (stored as the player's setting)\n"
    "  --data-dir DIR  the writable folder (settings store, saved game, logs); default\n"
    "                  $BRAMBLETON_DATA_DIR, else $XDG_DATA_HOME/brambleton, else ~/.local/share/brambleton\n"
    "  --photo FILE    make this PNG or JPEG picture the table (copied into the data folder;\n"
    "                  at most 20 MB and 8192 pixels a side); dropping a picture onto the window does the same\n"
    "  --headless      do not open a window: play one deal by hints off screen\n"
    "  --games N       off screen: play N games by hints, each next deal through the game's screens;\n"
    "                  'forever' plays until killed (the saved game resumes at the next start)\n"
    "  --soak N        off screen: play N games, sample the process every --sample-every games\n"
    "                  (default 500) and exit 1 when memory, card nodes, objects or the scene grew\n"
    "  --seed N        seed the shuffle and the player's choices (draw mode, menu button)\n"
    "Keys: mouse = touch, Escape = back, Ctrl+Z undo, H hint, N new deal, Space turn the stock, F11 full screen.\n";

/// Parses the command line; false (after one line on stderr) for an unknown option or a bad value.
/// What the off-screen play does beyond the one deal with pictures.
struct HeadlessRun {
    long games = 0;  // 0: the one deal with pictures; -1: forever
    long soakGames = 0;
    long sampleEvery = 500;
    bool seeded = false;
    std::uint32_t seed = 0;
};

/// A whole positive number, or false.
bool readCount(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stol(text);
    return value > 0;
}

bool parseOptions(int argc, char** argv, DesktopOptions& options, HeadlessRun& run, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--help" || option == "-h") {
            help = true;
        } else if (option == "--deal" && hasValue) {
            options.dealFile = argv[++i];
        } else if (option == "--draw" && hasValue) {
            const std::string value = argv[++i];
            if (value != "1" && value != "3") {
                std::fprintf(stderr, "brambleton: --draw takes 1 or 3, not %s\n", value.c_str());
                return false;
            }
            options.draw = value == "3" ? 3 : 1;
        } else if (option == "--left-hand") {
            options.leftHand = true;
        } else if (option == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (option == "--photo" && hasValue) {
            options.photo = argv[++i];
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--games" && hasValue) {
            const std::string value = argv[++i];
            if (value == "forever") {
                run.games = -1;
            } else if (!readCount(value, run.games)) {
                std::fprintf(stderr, "brambleton: --games takes a positive number or forever, not %s\n", value.c_str());
                return false;
            }
            options.headless = true;
        } else if ((option == "--soak" || option == "--sample-every" || option == "--seed") && hasValue) {
            const std::string value = argv[++i];
            long number = 0;
            if (!readCount(value, number) && !(option == "--seed" && value == "0")) {
                std::fprintf(stderr, "brambleton: %s takes a positive number, not %s\n", option.c_str(), value.c_str());
                return false;
            }
            if (option == "--soak") {
                run.soakGames = number;
                options.headless = true;
            } else if (option == "--sample-every") {
                run.sampleEvery = number;
            } else {
                run.seeded = true;
                run.seed = static_cast<std::uint32_t>(number);
            }
        } else {
            std::fprintf(stderr, "brambleton: unknown option %s (try --help)\n", option.c_str());
            return false;
        }
    }
    return true;
}

/// One deal played off screen by the hints; PNGs into `folder`.
int playHeadless(DesktopLaunch& launch) {
    const fs::path folder = fs::path(launch.writablePath()) / "autoplay";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    std::printf("brambleton: no display; playing one deal by itself off screen, pictures in %s\n",
                folder.string().c_str());
    std::fflush(stdout);
    const engine::Size frame = DesktopLaunch::windowSize();
    engine::TestHarness harness(frame, AppDelegate::designResolution(frame));
    LoadingScene::setSkipWaits(true);
    launch.launch();
    GameScene* scene = nullptr;
    for (int frames = 0; frames < kLoadingFrameLimit && scene == nullptr; ++frames) {
        harness.stepFrames(1);
        scene = DesktopLaunch::tableScene();
    }
    if (scene == nullptr) {
        std::fprintf(stderr, "brambleton: the table did not come up after the loading\n");
        return 1;
    }
    harness.stepFrames(2);
    GameLayer* layer = scene->getGameLayer();
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    engine::OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
    auto shoot = [&](const std::string& name) {
        const std::string path = (folder / name).string();
        if (!capture.captureToPNG(path)) {
            std::fprintf(stderr, "brambleton: cannot write %s\n", path.c_str());
        }
    };
    AutoPlayer player(harness, *layer);
    player.waitForNormalState();  // the deal has landed
    shoot("move-000.png");
    const int moves = player.play(kAutoPlayMoves, [&](int made) {
        if (made % kShotEveryMoves == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "move-%03d.png", made);
            shoot(name);
        }
    });
    harness.stepSeconds(1.0f);
    shoot("final.png");
    std::printf("brambleton: %d moves, %s; final table %s\n", moves, player.isWon() ? "won" : "not won",
                (folder / "final.png").string().c_str());
    return 0;
}

/// Game after game off screen (--games, --soak); one line per game on stdout.
int playGames(DesktopLaunch& launch, const HeadlessRun& run) {
    const engine::Size frame = DesktopLaunch::windowSize();
    engine::TestHarness harness(frame, AppDelegate::designResolution(frame));
    const std::uint32_t seed = run.seeded ? run.seed : static_cast<std::uint32_t>(std::random_device{}());
    engine::Random::seed(seed);
    HeadlessPlay play(launch, harness, seed);
    if (!play.bringUpTable()) {
        return 1;
    }
    const bool soak = run.soakGames > 0;
    const long total = soak ? run.soakGames : run.games;
    std::printf("brambleton: playing %s games off screen, seed %u\n", total < 0 ? "endless" : std::to_string(total).c_str(), seed);
    std::fflush(stdout);
    std::vector<SoakSample> samples;
    const auto start = std::chrono::steady_clock::now();
    int won = 0;
    for (long game = 1; total < 0 || game <= total; ++game) {
        int moves = 0;
        const bool win = play.playGameAndDealNext(moves);
        won += win ? 1 : 0;
        if (!soak) {
            std::printf("brambleton: game %ld %s in %d moves\n", game, win ? "won" : "not won", moves);
            std::fflush(stdout);
        } else if (game % run.sampleEvery == 0 || game == total) {
            samples.push_back(play.sample(static_cast<int>(game), won));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("brambleton: %ld games, %d won, %.0f s\n", game, won, seconds);
            std::fflush(stdout);
        }
    }
    if (!soak) {
        return 0;
    }
    std::string table;
    const bool flat = HeadlessPlay::checkFlat(samples, SoakTolerance{}, table);
    const SoakTolerance limits;
    std::printf("%s", table.c_str());
    std::printf("brambleton: growth allowed past the first sample: rss %ld kB, card nodes %ld, live objects %ld, "
                "scene nodes %ld, scene children %ld; fallbacks to a direct new deal: %d\n",
                limits.rssKb, limits.cardNodes, limits.liveRefs, limits.sceneNodes, limits.sceneChildren,
                play.fallbacks());
    std::printf("brambleton: soak %s\n", flat && play.fallbacks() == 0 ? "flat" : "FAILED");
    return flat && play.fallbacks() == 0 ? 0 : 1;
}

int playInWindow(DesktopLaunch& launch, std::unique_ptr<engine::SdlWindow> window) {
    window->attach();
    // A large window (1080 pixels wide and up, or a high-density drawable) gets the double-size
    // pictures; chosen once, before anything is loaded, so a later resize keeps the set.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    director->setContentScaleFactor(
        static_cast<float>(engine::Director::chooseContentScale(frame, AppDelegate::designResolution(frame))));
    AppDelegate& app = launch.delegate();
    window->setBackgroundHook([&app] { app.applicationDidEnterBackground(); });
    window->setForegroundHook([&app] { app.applicationWillEnterForeground(); });
    window->setDropFileHook([&launch](const std::string& path) { launch.dropPhoto(path); });
    launch.launch();
    if (engine::Director::getInstance()->getRunningScene() == nullptr) {
        return 1;
    }
    window->run();
    engine::Director::getInstance()->reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    HeadlessRun run;
    bool help = false;
    if (!parseOptions(argc, argv, options, run, help)) {
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    DesktopLaunch launch(options, argv[0]);
    std::string error;
    if (!launch.prepare(error)) {
        std::fprintf(stderr, "brambleton: %s\n", error.c_str());
        return 2;
    }
    // A desktop without an X or Wayland display: SDL could still open a window on a driver no
    // one sees (the console, a dummy), so the game plays off screen instead.
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!options.headless && hasDisplay) {
        const engine::Size size = DesktopLaunch::windowSize();
        std::unique_ptr<engine::SdlWindow> window =
            engine::SdlWindow::create("Brambleton", static_cast<int>(size.width), static_cast<int>(size.height));
        if (window) {
            return playInWindow(launch, std::move(window));
        }
    }
    if (run.games != 0 || run.soakGames > 0) {
        return playGames(launch, run);
    }
    if (run.seeded) {
        engine::Random::seed(run.seed);
    }
    return playHeadless(launch);
}
