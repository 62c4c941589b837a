/*
 * Gives the fuzz targets one process-wide environment and the helpers that work in it. setUp has
 * to run first: it points the file layer and the settings store at the scratch folder, installs
 * the decoding and builds the scene harness. After that a target writes its input as a scratch
 * file, lets a reader load it by name, shows the resulting nodes with runInScene and ends with
 * drainPool. The folder, renderer and harness are function-local statics shared by all inputs.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchFolder.h"
#include "engine/core/UserDefault.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "util/ResourceDecoding.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

engine::ScratchFolder& folder() {
    static engine::ScratchFolder scratch("brambleton-fuzz");  // removed by its destructor at exit
    return scratch;
}

// Made by setUp: making a harness resets the Director, which drains the autorelease pool, so it
// must not happen while a reader's autoreleased nodes wait for a scene. Never destroyed.
engine::TestHarness* sceneHarness() {
    static engine::HeadlessRenderer* renderer = new engine::HeadlessRenderer();
    static engine::TestHarness* harness = [] {
        auto* created = new engine::TestHarness();
        created->director().setRenderer(renderer);
        return created;
    }();
    return harness;
}

}  // namespace

void setUp() {
    // The initializer of a local static runs once, so targets can call setUp for every input and
    // pay for it only the first time.
    static const bool done = [] {
        const char* verbose = std::getenv("FUZZ_LOG");
        engine::Log::setStderrEnabled(verbose != nullptr && verbose[0] == '1');
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(folder().path());
        // The built resources (fonts, sheets) after the scratch folder, when they are there.
        const char* resources = std::getenv("BRAMBLETON_FUZZ_RESOURCES");
        // A variable that is set but empty still wins over the built-in default; the folder test
        // below then fails and only the scratch folder is searched.
        const std::string builtResources = resources != nullptr ? resources : BRAMBLETON_FUZZ_RESOURCES;
        std::vector<std::string> paths{folder().path()};
        std::error_code ec;
        if (fs::is_directory(builtResources, ec)) {
            paths.push_back(builtResources + "/");
        }
        files->setSearchPaths(paths);
        engine::UserDefault::getInstance()->openFile(folder().path() + "UserDefault.sqlite");
        enableResourceDecoding();
        sceneHarness();
        return true;
    }();
    (void)done;
}

const std::string& scratchFolder() { return folder().path(); }

std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = folder().path() + name;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Truncating matters because targets reuse the same names: a short input must not keep the
    // tail of a longer one before it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string writeScratchFile(const std::string& name, const std::string& bytes) {
    return writeScratchFile(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void runInScene(engine::Node* node, int frames) {
    engine::TestHarness* harness = sceneHarness();
    engine::Scene* scene = engine::Scene::create();
    if (node != nullptr) {
        // With a null node the scene stays empty, which lets a target replace the scene that holds
        // its last nodes before it drains the pool.
        scene->addChild(node);
    }
    harness->runScene(scene);
    harness->stepFrames(frames);
}

std::string asRead(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->getDecodeHook() != nullptr && !bytes.empty()) {
        std::size_t length = bytes.size();
        // The hook works in place on the copy and may change length, hence the resize. Empty input
        // skips it and comes back empty.
        files->getDecodeHook()("fuzz", reinterpret_cast<unsigned char*>(&bytes[0]), length, files->getDecodeKey());
        bytes.resize(length);
    }
    return bytes;
}

// Call it after the last use of an input's objects: a pointer nothing else retains is dangling
// afterwards.
void drainPool() { engine::AutoreleasePool::mainPool().clear(); }

}  // namespace fuzz
