// The win celebration and the table effects in motion, on the built resources, drawn every
// frame by SDL's off-screen software renderer at 720 x 1280:
// - BM_ClassicBounceFrame/offscreen:1: the bouncing cards with their trails (win animation 5),
//   from its start (the card pool already filled) until the last card is out, at most 40 s of
//   frames; /offscreen:0 the same frames updated without drawing;
// - BM_RainFrame: the rain effect over a table background, 20 s of frames.
// Each frame is one Director::mainLoop step, which draws it when the renderer is set. The
// counters frame_median_us and frame_p99_us are the median and 99th percentile of the frame
// times, frames the number timed, and for the bouncing cards max_nodes the most nodes on the
// layer in one frame (cards in flight and trail cards).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "celebrate/EffectLayer.h"
#include "celebrate/WinActionClassic.h"
#include "celebrate/WinActionFactory.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"
#include "util/ResourceDecoding.h"
#include "util/ResourceHandler.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

using namespace engine;

namespace {

// The settings the game writes while it plays go to a scratch folder, never the player's.
const engine::ScratchFolder kScratch("brambleton-celebrate-bench");

/// A running 720 x 1280 scene on the built sheets, with a table background, drawn off screen.
struct Table {
    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;

    explicit Table(bool draw) {
        Log::setStderrEnabled(false);
        FileUtils* files = FileUtils::getInstance();
        files->setResourceRoot(std::string(BRAMBLETON_RESOURCE_DIR) + "/");
        files->setSearchPaths({});
        enableResourceDecoding();
        harness = std::make_unique<TestHarness>();
        for (const char* sheet : {"cards", "GameScene", "common"}) {
            ResourceHandler::getInstance()->toloadPlistWithFileName(sheet);
        }
        MultiLangManager::getInstance();
        CardNode::setCardScaleAndSize();
        scene = Scene::create();
        if (Sprite* bg = Sprite::create("background/game_bg_2.jpg")) {
            bg->setScale(std::max(720.0f / bg->getContentSize().width, 1280.0f / bg->getContentSize().height));
            bg->setPosition(360.0f, 640.0f);
            scene->addChild(bg, -1);
        }
        harness->runScene(scene);
        if (draw) {
            renderer = SdlRenderer::createOffscreen(720, 1280);
            if (renderer) {
                Director::getInstance()->setRenderer(renderer.get());
            }
        }
    }
    ~Table() {
        Director::getInstance()->setRenderer(nullptr);
        harness.reset();
    }

    /// One frame (the main loop draws it when a renderer is set); microseconds.
    static double frame() {
        const auto start = std::chrono::steady_clock::now();
        Director::getInstance()->mainLoop(TestHarness::kFrameDelta);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
};

void report(benchmark::State& state, std::vector<double> times, const char* what) {
    if (times.empty()) {
        return;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["frame_median_us"] = median;
    state.counters["frame_p99_us"] = p99;
    state.counters["frames"] = static_cast<double>(times.size());
    std::printf("%s: %zu frames, median %.0f us, p99 %.0f us, max %.0f us\n", what, times.size(), median, p99,
                times.back());
}

void BM_ClassicBounceFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Table table(draw);
    if (draw && !table.renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    while (CardNodePool::getInstance()->size() < WinActionClassic::kPoolTarget + 52) {
        CardNodePool::getInstance()->put(CardNode::create());  // the pre-fill is not what is timed
    }
    std::vector<double> times;
    std::size_t maxNodes = 0;
    for (auto _ : state) {
        Random::seed(5);
        const std::vector<CardColor> suits = {0, 1, 3, 2};
        const std::vector<Vec2> foundations = {{55.5f, 1130.0f}, {157.0f, 1130.0f}, {258.5f, 1130.0f}, {360.0f, 1130.0f}};
        WinActionLayer* layer =
            WinActionFactory::getInstance()->showWinAction(WIN_ACTION_CLASSIC, suits, foundations, Vec2(664.5f, 1130.0f));
        for (int i = 0; i < 40 * 60 && table.scene->getChildByName(WinActionLayer::kLayerName) == layer; ++i) {
            times.push_back(Table::frame());
            maxNodes = std::max(maxNodes, layer->getChildrenCount());
        }
        WinActionFactory::getInstance()->removeWinAction();
    }
    state.counters["max_nodes"] = static_cast<double>(maxNodes);
    report(state, times, draw ? "classic bounce with trails, off-screen" : "classic bounce with trails, update only");
}
BENCHMARK(BM_ClassicBounceFrame)->Arg(0)->Arg(1)->ArgName("offscreen")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RainFrame(benchmark::State& state) {
    Table table(true);
    if (!table.renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        Random::seed(5);
        EffectLayer* rain = EffectLayer::getEffectLayer(EffectLayer::kEffectRain);
        table.scene->addChild(rain, 10);
        for (int i = 0; i < 20 * 60; ++i) {
            times.push_back(Table::frame());
        }
        rain->clear();
        rain->removeFromParent();
    }
    report(state, times, "rain");
}
BENCHMARK(BM_RainFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
