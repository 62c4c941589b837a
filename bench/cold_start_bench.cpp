// Cold start: from the start of a process to the first frame of the table that accepts a touch.
// The process is this program started again with --child (so the figure includes loading the
// program and its libraries); it runs the game's own launch on the built resources with SDL's
// off-screen software renderer drawing every frame: the application delegate, the loading
// scene's steps (every sheet and skeleton the table needs; the splash's waits skipped, as off
// screen), then the table scene with the saved game resumed, until a touch on a tableau card is
// taken and that frame is drawn. A first, untimed run deals the game the later runs resume.
// Runs pinned to one core. Target: under 500 ms.
//
//   cold_start_bench [--runs N]
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformFunc.h"
#include "play/GameLayer.h"
#include "view/CardNode.h"
#include "view/UIPlaceCardArea.h"

extern char** environ;

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrameLimit = 1200;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The launch in this process; "ready <ms>" on stdout at the first touchable table frame.
int runChild(const std::string& dataDir, bool prepare, Clock::time_point start) {
    Log::setStderrEnabled(false);
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(std::string(BRAMBLETON_RESOURCE_DIR) + "/");
    files->setSearchPaths({});
    files->setWritablePath(dataDir);
    UserDefault::getInstance()->openFile(dataDir + "UserDefault.sqlite");
    PlatformFunc::setHost(std::make_shared<DesktopHost>());
    LoadingScene::setSkipWaits(true);
    const Size frame = AppDelegate::windowSize();
    TestHarness harness(frame, AppDelegate::designResolution(frame));
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(720, 1280);
    if (!renderer) {
        std::fprintf(stderr, "cold_start_bench: no off-screen renderer\n");
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    AppDelegate app;
    app.applicationDidFinishLaunching();
    for (int frames = 0; frames < kFrameLimit; ++frames) {
        director->mainLoop(TestHarness::kFrameDelta);  // draws the frame too
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        GameLayer* layer = scene != nullptr ? scene->getGameLayer() : nullptr;
        if (layer == nullptr || layer->getState() != NORMAL_STATE) {
            continue;
        }
        UIPlaceCardArea* piles = layer->getPlaceView();
        const int top = piles->getQueueSize(6) - 1;
        const Vec2 card = piles->getCardPosW(6, top) + Vec2(0.0f, CardNode::getCardSize().height * 0.4f);
        if (!harness.touchBegan(card)) {
            continue;
        }
        harness.touchCancelled(card);
        director->mainLoop(TestHarness::kFrameDelta);
        if (!prepare) {
            std::printf("ready %.2f\n", msSince(start));
            std::fflush(stdout);
        }
        director->setRenderer(nullptr);
        return 0;
    }
    std::fprintf(stderr, "cold_start_bench: no touchable table after %d frames\n", kFrameLimit);
    return 1;
}

/// Starts this program with --child; the milliseconds to its "ready" line (-1 on failure) and
/// the figure it measured itself from its main.
double timeChild(const std::string& self, const std::string& dataDir, bool prepare, double& inProcess) {
    int out[2];
    if (pipe(out) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {self, prepare ? "--prepare" : "--child", dataDir};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(&arg[0]);
    }
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1.0;
    }
    std::string line;
    char c = 0;
    double elapsed = -1.0;
    while (read(out[0], &c, 1) == 1) {
        if (c == '\n') {
            elapsed = msSince(start);
            break;
        }
        line += c;
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (prepare) {
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0.0 : -1.0;
    }
    if (line.rfind("ready ", 0) != 0) {
        return -1.0;
    }
    inProcess = std::atof(line.c_str() + 6);
    return elapsed;
}

/// Pins this process (and the children it starts) to the first core it may use.
int pinToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return -1;
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
        }
    }
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (argc == 3 && (std::strcmp(argv[1], "--child") == 0 || std::strcmp(argv[1], "--prepare") == 0)) {
        return runChild(argv[2], std::strcmp(argv[1], "--prepare") == 0, start);
    }
    int runs = 9;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
    }
    const int cpu = pinToOneCore();
    const std::string self = "/proc/self/exe";
    char path[4096] = {};
    const ssize_t length = readlink(self.c_str(), path, sizeof path - 1);
    const std::string program = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string(argv[0]);
    const ScratchFolder scratch("brambleton-cold-start");
    double inProcess = 0.0;
    if (timeChild(program, scratch.path(), true, inProcess) < 0.0) {
        std::fprintf(stderr, "cold_start_bench: the preparing run failed\n");
        return 1;
    }
    std::vector<double> total;
    std::vector<double> fromMain;
    for (int i = 0; i < runs; ++i) {
        const double ms = timeChild(program, scratch.path(), false, inProcess);
        if (ms < 0.0) {
            std::fprintf(stderr, "cold_start_bench: run %d failed\n", i + 1);
            return 1;
        }
        total.push_back(ms);
        fromMain.push_back(inProcess);
    }
    std::printf("cold start to the first touchable table frame (resumed game, off-screen renderer, core %d, %d runs):\n",
                cpu, runs);
    std::printf("  process start: median %.1f ms, best %.1f ms, worst %.1f ms (target < 500 ms)\n", median(total),
                *std::min_element(total.begin(), total.end()), *std::max_element(total.begin(), total.end()));
    std::printf("  from main's first line: median %.1f ms\n", median(fromMain));
    return median(total) < 500.0 ? 0 : 1;
}
