/*
 * Ties the engine's application hooks to the game. Launch settles the director's sizes first,
 * because the design resolution is computed from the frame size and the same frame size is later
 * passed to the host. It then extends the search paths from a plist and hands over to the loading
 * scene. Going to the background or returning from it is passed on to SdkTools, with a settings
 * backup taken first on the way out.
 */
#include "app/AppDelegate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/LoadingScene.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Value.h"
#include "engine/scene/Director.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "player/UDManager.h"
#include "ui/UIHelper.h"
#include "util/PlistReader.h"
#include "util/ResourceDecoding.h"

bool AppDelegate::applicationDidFinishLaunching() {
    // Comes before the plist below is read, so that the decode hook is already in place for it.
    enableResourceDecoding();
    engine::Director* director = engine::Director::getInstance();
    // One missing dimension is enough to replace the whole size; a window opened earlier with two
    // positive sides keeps its own.
    if (director->getFrameSize().width <= 0.0f || director->getFrameSize().height <= 0.0f) {
        director->setFrameSize(windowSize());
    }
    director->setDisplayStats(PlatformFunc::isInDebugModel());
    director->setAnimationInterval(1.0 / 60.0);
    const engine::Size design = designResolution(director->getFrameSize());
    director->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string>& known = files->getSearchPaths();
    // New paths are gathered here and appended after the loop, so `known` is not searched while it
    // is being extended. A path named twice in the plist is caught by the search in `added`.
    std::vector<std::string> added;
    for (const engine::Value& entry : PlistReader::getInstance()->getValueVectorFromFile(kConfigsFile, "SearchPaths")) {
        const std::string path = entry.asString();
        // A second launch in one process (tests, tools) must not list the paths twice.
        if (std::find(known.begin(), known.end(), path) == known.end() &&
            std::find(added.begin(), added.end(), path) == added.end()) {
            added.push_back(path);
        }
    }
    for (const std::string& path : added) {
        files->addSearchPath(path);
    }

    const engine::Size& frame = director->getFrameSize();
    PlatformFunc::initAndroidData(static_cast<int>(frame.width), static_cast<int>(frame.height));
    UDManager::getInstance()->checkLocalDataStatistics();

    LoadingScene* scene = LoadingScene::createScene();
    if (scene == nullptr) {
        engine::log("Korrath Error: AppDelegate cannot make the loading scene");
        return true;
    }
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // The player's settings as they are now become the copy a damaged store recovers from.
    engine::UserDefault::getInstance()->backUp();
    SdkTools::getInstance()->onAppEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() { SdkTools::getInstance()->onAppEnterForeground(); }

engine::Size AppDelegate::windowSize() {
    UIHelper* helper = UIHelper::getInstance();
    // Rounded to whole pixels: a defined width of 721 gives 432.6 and so 433.
    return engine::Size(std::round(helper->getDefineWidth() * kWindowScale),
                        std::round(helper->getDefineHeight() * kWindowScale));
}

engine::Size AppDelegate::designResolution(const engine::Size& frame) {
    UIHelper* helper = UIHelper::getInstance();
    return engine::Director::fitDesignResolution(frame, engine::Size(helper->getDefineWidth(), helper->getDefineHeight()),
                                                 PlatformFunc::isChromeBook());
}
