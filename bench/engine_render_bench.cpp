// Off-screen rendering of one 720 × 1280 table frame with SDL's software renderer: a full-screen
// opaque background, 59 cards with transparent corners and 10 labels whose textures are cached
// (60 sprites, 10 labels). Argument: every how many cards one is turned (0: none, as on the
// table during play; 3: a third, as in a win animation). Target: under 8 ms per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/backend/SystemFontFolder.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct TableScene {
    std::string root;
    std::unique_ptr<SdlRenderer> renderer;
    bool ok = false;

    explicit TableScene(int turnEvery) {
        Log::setStderrEnabled(false);
        root = (fs::temp_directory_path() / ("brambleton-render-bench-" + std::to_string(::getpid()))).string() + "/";
        FileUtils* files = FileUtils::getInstance();
        files->createDirectory(root);
        Image background;
        background.initWithColor(720, 1280, Color4B(20, 90, 50, 255));
        Image card;
        card.initWithColor(120, 168, Color4B(250, 250, 245, 255));
        card.fillRect(10, 10, 30, 40, Color4B(200, 20, 30, 255));
        for (int corner = 0; corner < 4; ++corner) {  // rounded corners: the card needs blending
            card.fillRect(corner % 2 == 0 ? 0 : 114, corner < 2 ? 0 : 162, 6, 6, Color4B(0, 0, 0, 0));
        }
        if (!background.saveToPNG(root + "bg.png") || !card.saveToPNG(root + "card.png") ||
            !SystemFontFolder::populate(root + "fonts")) {
            return;
        }
        files->setResourceRoot(root);
        files->setSearchPaths({});

        Director* director = Director::getInstance();
        director->setFrameSize(Size(720, 1280));
        director->setDesignResolutionSize(720, 1280, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        Sprite* bg = Sprite::create("bg.png");
        bg->setPosition(Vec2(360, 640));
        scene->addChild(bg);
        for (int i = 0; i < 59; ++i) {
            Sprite* sprite = Sprite::create("card.png");
            sprite->setPosition(Vec2(70.0f + static_cast<float>(i % 7) * 96.0f, 1000.0f - static_cast<float>(i / 7) * 90.0f));
            if (turnEvery > 0 && i % turnEvery == 0) sprite->setRotation(static_cast<float>(i * 7 % 40) - 20.0f);
            scene->addChild(sprite, i);
        }
        for (int i = 0; i < 10; ++i) {
            Label* label = Label::createWithTTF("Moves 123  Time 04:56 " + std::to_string(i), "fonts/arial.ttf", 32);
            if (label == nullptr) return;
            label->setPosition(Vec2(360, 60.0f + static_cast<float>(i) * 40.0f));
            scene->addChild(label, 100 + i);
        }
        director->runWithScene(scene);
        renderer = SdlRenderer::createOffscreen(720, 1280);
        if (!renderer) return;
        director->setRenderer(renderer.get());
        director->renderScene();  // uploads textures and renders the label textures once
        AutoreleasePool::mainPool().clear();
        ok = true;
    }
    ~TableScene() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_RenderTableFrame(benchmark::State& state) {
    TableScene table(static_cast<int>(state.range(0)));
    if (!table.ok) {
        state.SkipWithError("cannot build the scene (fonts or SDL missing)");
        return;
    }
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->renderScene();
    }
    state.counters["triangles"] = static_cast<double>(table.renderer->trianglesThisFrame());
    state.counters["sdl_draws"] = static_cast<double>(table.renderer->drawCallsThisFrame());
}
BENCHMARK(BM_RenderTableFrame)->Unit(benchmark::kMillisecond)->ArgName("turn_every")->Arg(0)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
