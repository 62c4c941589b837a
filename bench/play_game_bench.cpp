// A whole scripted game on the play screen: the table scene deals a game, then 40 moves by the
// game's own hints (through the touch handlers) and 40 undos back to the deal. Runs it headless
// (update only) and with SDL's off-screen software renderer drawing every frame, and prints the
// time per frame (median, 99th percentile, worst), the peak memory of the process and the card
// nodes created after the deal (the pool keeps that at 0). Targets: p99 under 5 ms rendered on
// one core; no card node after the deal.
//
//   play_game_bench [--moves N] [--seed N]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameScene.h"
#include "app/SharedResources.h"
#include "deal/DealManager.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "ui/LayerHandler.h"
#include "util/ResourceDecoding.h"
#include "view/CardNode.h"

using namespace engine;

namespace {

struct Figures {
    std::vector<double> frameMs;
    long nodesAfterDeal = 0;
    int moves = 0;
    int undos = 0;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// Runs the frames of one scripted game; every frame is timed (update, and drawing when a
/// renderer is set).
Figures playOnce(int moves, std::uint32_t seed, bool render) {
    Figures figures;
    TestHarness harness;
    std::unique_ptr<SdlRenderer> renderer;
    if (render) {
        renderer = SdlRenderer::createOffscreen(720, 1280);
        if (!renderer) {
            std::fprintf(stderr, "play_game_bench: no off-screen renderer\n");
            return figures;
        }
        Director::getInstance()->setRenderer(renderer.get());
    }
    Random::seed(seed);
    LayerHandler::getInstance()->clear();
    GameScene* scene = GameScene::createScene();
    harness.runScene(scene);
    // Every frame from here on is timed: a wrapper around the harness' stepping would hide the
    // per-frame cost, so the frames are run by hand.
    Director* director = Director::getInstance();
    auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(TestHarness::kFrameDelta);  // draws too when a renderer is set
        figures.frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    GameLayer* layer = scene->getGameLayer();
    for (int i = 0; i < 90; ++i) {  // the deal animation
        frame();
    }
    const long nodes = CardNode::getCreatedCount();
    AutoPlayer player(harness, *layer);
    player.setFrameRunner(frame);
    figures.moves = player.play(moves, nullptr);
    for (; figures.undos < figures.moves; ++figures.undos) {
        NotificationCenter::getInstance()->postNotification(kMsgGameUndo);
        player.waitForNormalState();
    }
    figures.nodesAfterDeal = CardNode::getCreatedCount() - nodes;
    director->setRenderer(nullptr);
    return figures;
}

void report(const char* name, const Figures& figures) {
    const double worst = figures.frameMs.empty() ? 0.0 : *std::max_element(figures.frameMs.begin(), figures.frameMs.end());
    std::printf("%-10s frames %6zu  median %7.3f ms  p99 %7.3f ms  worst %7.3f ms  moves %d  undos %d  card nodes after the deal %ld\n",
                name, figures.frameMs.size(), percentile(figures.frameMs, 0.5), percentile(figures.frameMs, 0.99), worst,
                figures.moves, figures.undos, figures.nodesAfterDeal);
}

}  // namespace

int main(int argc, char** argv) {
    int moves = 40;
    std::uint32_t seed = 20270102u;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--moves") == 0 && i + 1 < argc) {
            moves = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: play_game_bench [--moves N] [--seed N]\n");
            return 2;
        }
    }
    Log::setStderrEnabled(false);
    const ScratchFolder scratch("brambleton-play-bench");
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(std::string(BRAMBLETON_RESOURCE_DIR) + "/");
    files->setSearchPaths({});
    enableResourceDecoding();
    {
        TestHarness harness;  // resources are loaded once, with a Director in place
        loadSharedResources();
    }
    const Figures headless = playOnce(moves, seed, false);
    const Figures offscreen = playOnce(moves, seed, true);
    report("headless", headless);
    report("offscreen", offscreen);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return headless.nodesAfterDeal == 0 && offscreen.nodesAfterDeal == 0 ? 0 : 1;
}
