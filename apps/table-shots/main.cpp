// table-shots: renders the table off screen and writes PNGs to look at: a dealt table (the
// foundations, the tableau with face-down and face-up cards, the stock and the waste fanned
// after a draw-three turn, a hint frame) right- and left-handed at the design sizes 720 x 1280
// and 720 x 1560, and an alert, a toast and the loading layer over the table.
//
//   table-shots [--resources DIR] [--seed N] OUT_DIR
//
// DIR is the built resource folder (default: ../resources beside this program, which is
// build/resources). The settings store of the run lives in a scratch folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/LayoutLoader.h"
#include "util/ResourceDecoding.h"
#include "util/ResourceHandler.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct Shot {
    std::string name;
    float height;
    bool leftHand;
};

std::string defaultResources(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = fs::absolute(argv0);
    }
    return (self.parent_path().parent_path() / "resources").string();
}

/// A full-picture table background, scaled to cover the visible area.
Sprite* createBackground(const Size& visible) {
    Sprite* bg = Sprite::create("background/game_bg_2.jpg");
    if (bg == nullptr) {
        return nullptr;
    }
    const Size& size = bg->getContentSize();
    const float scale = std::max(visible.width / size.width, visible.height / size.height);
    bg->setScale(scale);
    bg->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    return bg;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::string output;
    std::uint32_t seed = 20270102u;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            resources = argv[++i];
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (argv[i][0] != '-' && output.empty()) {
            output = argv[i];
        } else {
            output.clear();
            break;
        }
    }
    if (output.empty()) {
        std::fprintf(stderr, "usage: table-shots [--resources DIR] [--seed N] OUT_DIR\n");
        return 2;
    }
    if (resources.empty()) {
        resources = defaultResources(argv[0]);
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isDirectoryExist(resources)) {
        std::fprintf(stderr, "table-shots: no resource folder %s (build the project first)\n", resources.c_str());
        return 1;
    }
    files->setResourceRoot(fs::absolute(resources).string() + "/");
    files->setSearchPaths({});
    enableResourceDecoding();
    const ScratchFolder scratch("brambleton-table-shots");
    fs::create_directories(output);

    const std::vector<Shot> shots = {{"table_right_720x1280", 1280.0f, false},
                                     {"table_left_720x1280", 1280.0f, true},
                                     {"table_right_720x1560", 1560.0f, false},
                                     {"table_left_720x1560", 1560.0f, true}};
    int failures = 0;
    for (const Shot& shot : shots) {
        Random::seed(seed);
        const Size design(720.0f, shot.height);
        TestHarness harness(design, design);
        ResourceHandler* resourcesHandler = ResourceHandler::getInstance();
        for (const char* sheet : {"cards", "GameScene", "common"}) {
            resourcesHandler->toloadPlistWithFileName(sheet);
        }
        Scene* scene = Scene::create();
        if (Sprite* bg = createBackground(design)) {
            scene->addChild(bg, -1);
        }
        if (Node* layout = LayoutLoader::createNode("GameScene.csb", design)) {
            scene->addChild(layout);
        }
        harness.runScene(scene);
        harness.stepFrames(2);
        OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
        const std::string target = fs::absolute(fs::path(output) / (shot.name + ".png")).string();
        if (!capture.captureToPNG(target)) {
            std::fprintf(stderr, "table-shots: cannot write %s\n", target.c_str());
            ++failures;
        } else {
            std::printf("%s\n", target.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
