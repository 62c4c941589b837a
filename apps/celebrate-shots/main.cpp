// celebrate-shots: renders the win celebrations and the table effects off screen and writes
// PNGs to look at: each of the six win animations at two moments of its flight over a table
// background (720 x 1280), and the rain and snow effects over the table.
//
//   celebrate-shots [--resources DIR] [--seed N] OUT_DIR
//
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). The settings store of the run lives in a scratch folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "celebrate/EffectLayer.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionLayer.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"
#include "player/GameData.h"
#include "util/ResourceHandler.h"
#include "util/ToolResources.h"
#include "view/CardNode.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kNoAnimation = -1;

struct Shot {
    std::string name;
    int animation;    // WinActionType, or kNoAnimation for an effect alone
    int effect;       // EffectLayer id, 0 for none
    float seconds;    // how long it has run when the frame is taken
};

Sprite* createBackground(const Size& visible) {
    Sprite* bg = Sprite::create("background/game_bg_2.jpg");
    if (bg == nullptr) {
        return nullptr;
    }
    const Size& size = bg->getContentSize();
    bg->setScale(std::max(visible.width / size.width, visible.height / size.height));
    bg->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return bg;
}

/// Column k's centre on a 720-point table: seven card widths and eight equal gaps.
float columnX(int k) {
    const float w = CardNode::getCardSize().width;
    return CardNode::getCardGap() + w / 2.0f + static_cast<float>(k) * (w + CardNode::getCardGap());
}

}  // namespace

int main(int argc, char** argv) {
    ShotsArguments args;
    if (!readShotsArguments(argc, argv, "celebrate-shots", "[--resources DIR] [--seed N] OUT_DIR", {"--seed"}, args)) {
        return 2;
    }
    if (!useToolResourceFolder("celebrate-shots", args.resources)) {
        return 1;
    }
    const std::string& output = args.output;
    const std::uint32_t seed =
        args.values.count("--seed") != 0 ? static_cast<std::uint32_t>(std::strtoul(args.values["--seed"].c_str(), nullptr, 10))
                                         : 20270102u;
    const ScratchFolder scratch("brambleton-celebrate-shots");
    fs::create_directories(output);

    const std::vector<Shot> shots = {
        {"win_0_trigon_1s", WIN_ACTION_TRIGON, 0, 1.2f},      {"win_0_trigon_3s", WIN_ACTION_TRIGON, 0, 2.8f},
        {"win_1_square_1s", WIN_ACTION_SQUARE, 0, 1.2f},      {"win_1_square_3s", WIN_ACTION_SQUARE, 0, 2.8f},
        {"win_2_circle_1s", WIN_ACTION_CIRCLE, 0, 0.9f},      {"win_2_circle_3s", WIN_ACTION_CIRCLE, 0, 2.5f},
        {"win_3_star_2s", WIN_ACTION_FIVE_STAR, 0, 1.6f},     {"win_3_star_4s", WIN_ACTION_FIVE_STAR, 0, 3.6f},
        {"win_4_spade_5s", WIN_ACTION_SPADE, 0, 5.0f},        {"win_4_spade_12s", WIN_ACTION_SPADE, 0, 12.0f},
        {"win_5_classic_3s", WIN_ACTION_CLASSIC, 0, 3.0f},    {"win_5_classic_12s", WIN_ACTION_CLASSIC, 0, 12.0f},
        {"effect_rain", kNoAnimation, EffectLayer::kEffectRain, 2.0f},
        {"effect_snow", kNoAnimation, EffectLayer::kEffectSnow, 24.0f},
    };
    MultiLangManager::getInstance();
    int failures = 0;
    for (const Shot& shot : shots) {
        Random::seed(seed);
        const Size design(720.0f, 1280.0f);
        TestHarness harness(design, design);
        ResourceHandler* handler = ResourceHandler::getInstance();
        for (const char* sheet : {"cards", "GameScene", "common"}) {
            handler->toloadPlistWithFileName(sheet);
        }
        CardNode::setCardScaleAndSize();
        GameData::getInstance()->setBottomLayerH(120.0f);  // the menu bar's height on this design
        WinActionFactory::getInstance()->preloadWinActionPath(WIN_ACTION_SPADE, "data/spade_path.json");
        Scene* scene = Scene::create();
        if (Sprite* bg = createBackground(design)) {
            scene->addChild(bg, -1);
        }
        harness.runScene(scene);
        if (shot.effect != 0) {
            if (EffectLayer* effect = EffectLayer::getEffectLayer(shot.effect)) {
                scene->addChild(effect, 10);
            }
        }
        if (shot.animation != kNoAnimation) {
            const float y = design.height - 150.0f;
            const std::vector<CardColor> suits = {0, 1, 3, 2};
            const std::vector<Vec2> foundations = {{columnX(0), y}, {columnX(1), y}, {columnX(2), y}, {columnX(3), y}};
            WinActionFactory::getInstance()->showWinAction(shot.animation, suits, foundations, Vec2(columnX(6), y));
        }
        harness.stepSeconds(shot.seconds);
        OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
        const std::string target = fs::absolute(fs::path(output) / (shot.name + ".png")).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "celebrate-shots: cannot write %s\n", target.c_str());
            ++failures;
        } else {
            std::printf("%s\n", target.c_str());
        }
        WinActionFactory::getInstance()->removeWinAction();
    }
    return failures == 0 ? 0 : 1;
}
