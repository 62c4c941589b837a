// One frame of the engine into the headless renderer (the scene is traversed and every draw is
// submitted, no pixels are made): 300 nodes with per-frame updates, 150 of them running actions
// (moves, turns, fades and scales that repeat forever). Target on the
// development machine: under 100 µs per frame. The "allocs_per_frame" counter checks that a
// steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/action/FadeIn.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

namespace {

std::atomic<long> g_allocations{0};

class Ticker : public engine::Node {
public:
    void update(float dt) override { m_clock += dt; }

private:
    float m_clock = 0.0f;
};

engine::FiniteTimeAction* loopBody(int i) {
    switch (i % 4) {
        case 0:
            return engine::Sequence::create(engine::MoveBy::create(0.5f, {40, 0}),
                                            engine::MoveBy::create(0.5f, {-40, 0}));
        case 1:
            return engine::RotateBy::create(2.0f, 360.0f);
        case 2:
            return engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f));
        default:
            return engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f));
    }
}

void buildScene(engine::TestHarness& harness, int nodes, int withActions, bool withUpdates) {
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    for (int i = 0; i < nodes; ++i) {
        auto* node = engine::createObject<Ticker>();
        if (node == nullptr) {
            return;
        }
        node->setContentSize({100, 140});
        node->setPosition(static_cast<float>(i % 20) * 30.0f, static_cast<float>(i / 20) * 60.0f);
        scene->addChild(node, i % 7);
        if (withUpdates) {
            node->scheduleUpdate();
        }
        if (i < withActions) {
            node->runAction(engine::RepeatForever::create(loopBody(i)));
        }
    }
    harness.stepFrames(2);  // settle: first-frame bookkeeping and the pool drain
}

void runFrames(benchmark::State& state) {
    engine::Director& director = *engine::Director::getInstance();
    engine::HeadlessRenderer renderer;
    director.setRenderer(&renderer);
    director.mainLoop(engine::TestHarness::kFrameDelta);  // the renderer's first-frame bookkeeping
    const long before = g_allocations.load();
    for (auto _ : state) {
        director.mainLoop(engine::TestHarness::kFrameDelta);
    }
    const long allocations = g_allocations.load() - before;
    director.setRenderer(nullptr);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_Frame300NodesWith150Actions(benchmark::State& state) {
    engine::TestHarness harness;
    buildScene(harness, 300, 150, true);
    runFrames(state);
}
BENCHMARK(BM_Frame300NodesWith150Actions)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame300Nodes(benchmark::State& state) {
    engine::TestHarness harness;
    buildScene(harness, 300, 0, false);
    runFrames(state);
}
BENCHMARK(BM_IdleFrame300Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counting allocations: every operator new of the program goes through here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc/free pairs by design
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
