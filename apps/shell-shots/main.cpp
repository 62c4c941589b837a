// shell-shots: runs the game's own launch off screen (the application delegate, the splash, the
// loading steps, the table scene) and writes PNGs to look at: the splash with its animation and
// version label, then the dealt table on a felt (table 1, a mirrored half), on a picture table
// (table 12) and on the player's photo, imported the way a picture dropped onto the window is.
//
//   shell-shots [--resources DIR] [--photo FILE] [--seed N] OUT_DIR
//
// DIR is the built resource folder (default: ../resources beside this program). Without
// --photo a made-up photo (an evening sky over hills, 1080 x 1440) is used. The settings store
// and the photo's copy live in a scratch folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformFunc.h"
#include "player/UDManager.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "util/ToolResources.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

/// An evening sky fading into two rows of hills: a photo-like picture with no sheet behind it.
bool writeMadeUpPhoto(const std::string& path) {
    const int width = 1080;
    const int height = 1440;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float t = static_cast<float>(y) / height;  // 0 at the top
            float r = 40.0f + 200.0f * t;
            float g = 50.0f + 90.0f * t;
            float b = 120.0f - 40.0f * t;
            const float far = 0.62f + 0.05f * std::sin(x * 0.006f);
            const float near = 0.78f + 0.06f * std::sin(x * 0.004f + 1.3f);
            if (t > near) {
                r = 30.0f;
                g = 70.0f + 20.0f * (1.0f - t);
                b = 35.0f;
            } else if (t > far) {
                r = 70.0f;
                g = 90.0f;
                b = 80.0f;
            }
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[at] = static_cast<std::uint8_t>(std::clamp(r, 0.0f, 255.0f));
            rgba[at + 1] = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 255.0f));
            rgba[at + 2] = static_cast<std::uint8_t>(std::clamp(b, 0.0f, 255.0f));
            rgba[at + 3] = 255;
        }
    }
    Image image;
    return image.initWithRawData(width, height, std::move(rgba)) && image.saveToPNG(path);
}

}  // namespace

int main(int argc, char** argv) {
    ShotsArguments args;
    if (!readShotsArguments(argc, argv, "shell-shots", "[--resources DIR] [--photo FILE] [--seed N] OUT_DIR",
                            {"--photo", "--seed"}, args)) {
        return 2;
    }
    const std::string resources = args.resources;
    std::string output = args.output;
    std::string photo = args.values.count("--photo") != 0 ? fs::absolute(args.values["--photo"]).string() : "";
    const std::uint32_t seed =
        args.values.count("--seed") != 0 ? static_cast<std::uint32_t>(std::strtoul(args.values["--seed"].c_str(), nullptr, 10))
                                         : 20270102u;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isDirectoryExist(resources)) {
        std::fprintf(stderr, "shell-shots: no resource folder %s (build the project first)\n", resources.c_str());
        return 1;
    }
    fs::create_directories(output);
    output = fs::absolute(output).string();
    files->setResourceRoot(fs::absolute(resources).string() + "/");
    files->setSearchPaths({});
    const ScratchFolder scratch("brambleton-shell-shots");
    UserDefault::getInstance()->openFile(scratch.path() + "UserDefault.sqlite");
    if (photo.empty()) {
        photo = scratch.path() + "outside/evening.png";
        fs::create_directories(scratch.path() + "outside");
        if (!writeMadeUpPhoto(photo)) {
            std::fprintf(stderr, "shell-shots: cannot write the made-up photo\n");
            return 1;
        }
    }
    // The game's log only with BRAMBLETON_DEBUG=1: the tool prints the files it wrote.
    const char* debug = std::getenv("BRAMBLETON_DEBUG");
    engine::Log::setStderrEnabled(debug != nullptr && std::string(debug) == "1");
    Random::seed(seed);
    auto host = std::make_shared<DesktopHost>();
    PlatformFunc::setHost(host);
    UDManager::getInstance()->init();

    int failures = 0;
    {
        const Size frame = AppDelegate::windowSize();
        TestHarness harness(frame, AppDelegate::designResolution(frame));
        AppDelegate app;
        app.applicationDidFinishLaunching();
        const Size design = Director::getInstance()->getWinSize();
        OffscreenCapture capture(static_cast<int>(design.width), static_cast<int>(design.height));
        auto shoot = [&](const char* name) {
            const std::string target = (fs::path(output) / name).string();
            if (capture.captureToPNG(target)) {
                std::printf("%s\n", target.c_str());
            } else {
                std::fprintf(stderr, "shell-shots: cannot write %s\n", target.c_str());
                ++failures;
            }
        };
        harness.stepSeconds(0.8f);  // the splash skeleton is under way
        shoot("splash.png");

        GameScene* scene = nullptr;
        for (int frames = 0; frames < 600 && scene == nullptr; ++frames) {
            harness.stepFrames(1);
            scene = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
        }
        if (scene == nullptr) {
            std::fprintf(stderr, "shell-shots: the table did not come up\n");
            return 1;
        }
        harness.stepSeconds(3.0f);  // the deal has landed
        const struct {
            int table;
            const char* name;
        } tables[] = {{1, "table_felt.png"}, {12, "table_picture.png"}};
        for (const auto& t : tables) {
            ThemesManager::getInstance()->setCardTableID(t.table);
            NotificationCenter::getInstance()->postNotification(kMsgThemeCardTable);
            harness.stepFrames(2);
            shoot(t.name);
        }
        if (!host->importPhoto(photo)) {
            std::fprintf(stderr, "shell-shots: the photo %s was refused (see the log)\n", photo.c_str());
            ++failures;
        }
        harness.stepFrames(2);
        shoot("table_photo.png");
    }
    PlatformFunc::setHost(nullptr);
    return failures == 0 ? 0 : 1;
}
